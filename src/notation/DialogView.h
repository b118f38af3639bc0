#pragma once

#include <notation/Prompter.h>

namespace quillon::notation
{

// The view of a dialog as its presenter drives it: the Qt dialog copies the screen (a struct of
// plain values) into its widgets, without reporting the copies back as the user's changes, and
// closes when told. A dialog whose presenter asks for more (a focus, a colour chooser) has a view
// interface that derives from this one.
template <typename Screen> class DialogView
{
public:
    virtual ~DialogView() = default;
    virtual void Update(const Screen& screen) = 0;
    virtual void Close(DialogResult result) = 0;
};

} // namespace quillon::notation
