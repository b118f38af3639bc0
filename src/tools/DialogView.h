#pragma once

#include <notation/Prompter.h>

namespace quillon::tools
{

// The view of a tools dialog as its presenter drives it: the Qt dialog copies the screen into
// its widgets (without reporting the copies back as the user's changes) and closes when told.
template <typename Screen> class DialogView
{
public:
    virtual ~DialogView() = default;
    virtual void Update(const Screen& screen) = 0;
    virtual void Close(notation::DialogResult result) = 0;
};

} // namespace quillon::tools
