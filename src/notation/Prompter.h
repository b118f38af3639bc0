#pragma once

#include <string>
#include <string_view>

namespace quillon::notation
{

// The message-box kinds the program shows.
enum class PromptKind
{
    Warning,     // OK button
    Error,       // OK button
    Information, // OK button
    YesNo,       // a question with Yes and No
    YesNoCancel, // a question with Yes, No and Cancel
};

enum class PromptAnswer
{
    Ok,
    Yes,
    No,
    Cancel,
};

// How a dialog closed: None while it is open.
enum class DialogResult
{
    None,
    Ok,
    Cancel,
};

// What long loops on the UI thread ask when the user asked them to stop.
inline constexpr std::string_view kStopQuestion = "Process not completed. Stop anyways?";

// Shows messages to the user and asks questions; the UI shows modal message boxes, tests record.
// Texts are shown as they are (a '\r' is a line break).
class Prompter
{
public:
    virtual ~Prompter() = default;

    virtual void Warning(std::string_view text) = 0;
    virtual void Error(std::string_view text) = 0;
    virtual void Information(std::string_view text) = 0;
    // The same boxes with a detail under the message: the fault's own reason, what to do. A
    // prompter with no place for it shows it after the text, two line breaks apart.
    virtual void WarningWithDetail(std::string_view text, std::string_view detail)
    {
        Warning(WithDetail(text, detail));
    }
    virtual void ErrorWithDetail(std::string_view text, std::string_view detail)
    {
        Error(WithDetail(text, detail));
    }
    // Yes or No.
    virtual PromptAnswer AskYesNo(std::string_view text) = 0;
    // Yes, No or Cancel.
    virtual PromptAnswer AskYesNoCancel(std::string_view text) = 0;

    // The text and its detail as one text.
    static std::string WithDetail(std::string_view text, std::string_view detail)
    {
        std::string joined(text);
        if (!detail.empty())
        {
            joined.append("\r\r").append(detail);
        }
        return joined;
    }
};

} // namespace quillon::notation
