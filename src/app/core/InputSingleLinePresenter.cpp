/*
 * Runs the one-line input box: Open sets the limit, the filter and the screen, AcceptsKey judges
 * typing, and the button handlers settle the result or empty the box. The view passes in its
 * current text, since typing does not update the stored screen.
 */
#include <app/core/InputSingleLinePresenter.h>

#include <cctype>

namespace quillon::app
{
namespace
{

bool Allowed(char c)
{
    // The cast is needed because isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ' ' || c == '-' || c == '\b';
}

std::size_t TrimmedLength(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
    {
        return 0;
    }
    return text.find_last_not_of(' ') - first + 1;
}

} // namespace

void InputSingleLinePresenter::Open(std::string_view caption, std::string_view text, int maxLength,
                                    bool filter)
{
    m_maxLength = maxLength;
    m_filter = filter;
    // Drops the text of an earlier OK, so a reopened box does not start with an old result.
    m_result.clear();
    m_screen = InputSingleLineScreen{.caption = std::string(caption),
                                     .text = std::string(text),
                                     .widthInLetters = maxLength + 1};
    m_view.Update(m_screen);
}

bool InputSingleLinePresenter::AcceptsKey(char key, std::string_view currentText) const
{
    if (static_cast<int>(TrimmedLength(currentText)) > m_maxLength && key != '\b' && key != ' ')
    {
        return false;
    }
    return !m_filter || Allowed(key);
}

void InputSingleLinePresenter::OkClicked(std::string_view text)
{
    m_result.clear();
    for (const char c : text)
    {
        // With the filter off every character is kept, Backspace included.
        if (!m_filter || (c != '\b' && Allowed(c)))
        {
            m_result += c;
        }
    }
    // The result is complete before the view closes, so code run by Close can already read it.
    m_view.Close(DialogResult::Ok);
}

void InputSingleLinePresenter::CancelClicked()
{
    // Clears the shown text only and does not close; the update comes before the focus call.
    m_screen.text.clear();
    m_view.Update(m_screen);
    m_view.FocusEdit();
}

void InputSingleLinePresenter::CloseClicked()
{
    m_result.clear();
    m_view.Close(DialogResult::Cancel);
}

} // namespace quillon::app
