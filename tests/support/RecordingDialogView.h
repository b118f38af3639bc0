#pragma once

#include <notation/Prompter.h>

#include <vector>

namespace quillon::notation
{

// The recording half of every dialog's view in tests: the last screen the presenter showed, how
// often it showed one, and how the dialog was closed. A test's view derives from it and adds what
// its dialog asks for besides.
template <typename View, typename Screen> class RecordingDialogView : public View
{
public:
    void Update(const Screen& screen) override
    {
        shown = screen;
        ++updates;
    }
    void Close(DialogResult result) override { closed.push_back(result); }

    Screen shown;
    int updates = 0;
    std::vector<DialogResult> closed;
};

} // namespace quillon::notation
