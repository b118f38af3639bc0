#pragma once

// "&Go To Line...": the dialog "Go to line..." (enternumber) asks for a line number 1 .. the
// number of editor lines; OK scrolls that line to the top and selects it.

#include <notation/DialogView.h>

#include <notation/NoteLineContext.h>
#include <notation/Prompter.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillon::tools
{

inline constexpr std::string_view kGoToLineCaption = "Go to line...";

struct EnterNumberScreen
{
    std::string caption{kGoToLineCaption};
    int value = 1;
    int minimum = 1;
    int maximum = 1;

    bool operator==(const EnterNumberScreen&) const = default;
};

using EnterNumberView = notation::DialogView<EnterNumberScreen>;

class EnterNumberPresenter
{
public:
    explicit EnterNumberPresenter(EnterNumberView& view);

    // Opens on 1 with the range 1 .. lineCount (at least 1).
    void Open(int lineCount);
    // The number field; a number outside the range is held at its nearer end.
    void ValueChanged(int value);
    void OkClicked();
    void CancelClicked();

    const EnterNumberScreen& Screen() const { return m_screen; }
    // The number after OK, no value after Cancel.
    std::optional<int> Result() const { return m_result; }

private:
    EnterNumberView& m_view;
    EnterNumberScreen m_screen;
    std::optional<int> m_result;
};

// The dialog as the command shows it: modally; the chosen 1-based number, or no value.
class EnterNumberDialog
{
public:
    virtual ~EnterNumberDialog() = default;
    virtual std::optional<int> Execute(int lineCount) = 0;
};

// The command: line k (1-based) becomes the editor's top line and is selected whole; a number
// beyond the text is ignored.
void GoToLine(const notation::NoteLineContext& context, EnterNumberDialog& dialog);

} // namespace quillon::tools
