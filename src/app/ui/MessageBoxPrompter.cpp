/*
 * Shows the program's messages and questions as modal Qt message boxes and turns the button
 * pressed into a PromptAnswer. The texts pass through DisplayText first, and the boxes share the
 * parent and caption held by the object. Each call returns only after its box has been closed.
 */
#include <app/ui/MessageBoxPrompter.h>

#include <platform/qt/QtText.h>

#include <QMessageBox>

namespace quillon::app::ui
{
namespace
{

// Buttons other than these three count as Ok, so AskYesNoCancel passes on only Yes and No and
// handles the rest itself.
notation::PromptAnswer ToAnswer(QMessageBox::StandardButton button)
{
    switch (button)
    {
    case QMessageBox::Yes:
        return notation::PromptAnswer::Yes;
    case QMessageBox::No:
        return notation::PromptAnswer::No;
    case QMessageBox::Cancel:
        return notation::PromptAnswer::Cancel;
    default:
        return notation::PromptAnswer::Ok;
    }
}

} // namespace

QString MessageBoxPrompter::DisplayText(std::string_view text)
{
    QString shown = platform::ToQString(text);
    // Pairs must be replaced before single '\r' characters; in the other order "a\r\nb" would show
    // an empty line between a and b.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    return shown;
}

void MessageBoxPrompter::Warning(std::string_view text)
{
    QMessageBox::warning(m_parent, m_caption, DisplayText(text));
}

void MessageBoxPrompter::Error(std::string_view text)
{
    QMessageBox::critical(m_parent, m_caption, DisplayText(text));
}

void MessageBoxPrompter::WarningWithDetail(std::string_view text, std::string_view detail)
{
    ShowWithDetail(false, text, detail);
}

void MessageBoxPrompter::ErrorWithDetail(std::string_view text, std::string_view detail)
{
    ShowWithDetail(true, text, detail);
}

// The static QMessageBox functions take no informative text, so the box is built by hand here.
void MessageBoxPrompter::ShowWithDetail(bool error, std::string_view text, std::string_view detail)
{
    QMessageBox box(error ? QMessageBox::Critical : QMessageBox::Warning, m_caption,
                    DisplayText(text), QMessageBox::Ok, m_parent);
    box.setInformativeText(DisplayText(detail));
    box.exec();
}

void MessageBoxPrompter::Information(std::string_view text)
{
    QMessageBox::information(m_parent, m_caption, DisplayText(text));
}

// Yes is the default button, so pressing Enter agrees.
notation::PromptAnswer MessageBoxPrompter::AskYesNo(std::string_view text)
{
    const auto answer = QMessageBox::question(m_parent, m_caption, DisplayText(text),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // Closing the box with Escape or its close button is No.
    return answer == QMessageBox::Yes ? notation::PromptAnswer::Yes : notation::PromptAnswer::No;
}

notation::PromptAnswer MessageBoxPrompter::AskYesNoCancel(std::string_view text)
{
    const auto answer = QMessageBox::question(
        m_parent, m_caption, DisplayText(text),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // A box closed without a choice must not pass for consent, so everything but Yes and No
    // becomes Cancel.
    return answer == QMessageBox::Yes || answer == QMessageBox::No ? ToAnswer(answer)
                                                                   : notation::PromptAnswer::Cancel;
}

} // namespace quillon::app::ui
