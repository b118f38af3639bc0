#pragma once

#include <notation/DialogView.h>

#include <string>
#include <string_view>

namespace quillon::app
{

using notation::DialogResult;

// Everything the one-line input box shows.
struct InputSingleLineScreen
{
    std::string caption;
    std::string text;
    // The edit box is as wide as this many letters "X": the caller's limit + 1.
    int widthInLetters = 21;

    bool operator==(const InputSingleLineScreen&) const = default;
};

class InputSingleLineView : public notation::DialogView<InputSingleLineScreen>
{
public:
    // The edit box takes the focus (after Cancel emptied it).
    virtual void FocusEdit() = 0;
};

// The rules of the one-line input box. maxLength is the caller's limit n; filter is on unless the
// caller turns it off. Cancel empties the box and keeps the dialog open; closing the window ends it
// without a text.
class InputSingleLinePresenter
{
public:
    explicit InputSingleLinePresenter(InputSingleLineView& view) : m_view(view) {}

    void Open(std::string_view caption, std::string_view text, int maxLength, bool filter = true);

    // Whether a typed character (or '\b' for Backspace) is taken, given the box's current text.
    // Once the trimmed text is longer than maxLength only Backspace and blank are taken; with the
    // filter on only letters, digits, Backspace, blank and '-' are.
    bool AcceptsKey(char key, std::string_view currentText) const;
    // OK with the box's text: with the filter on, every other character is removed.
    void OkClicked(std::string_view text);
    void CancelClicked();
    // The window's close box: the dialog ends without a text.
    void CloseClicked();

    // The text of the last OK.
    const std::string& Result() const { return m_result; }

private:
    InputSingleLineView& m_view;
    InputSingleLineScreen m_screen;
    int m_maxLength = 20;
    bool m_filter = true;
    std::string m_result;
};

} // namespace quillon::app
