// The main window's line tools: the editor's right-button gestures and the tools' dialogs.

#include <app/ui/main.h>

#include <neck/ui/NeckPanel.h>
#include <platform/qt/QtText.h>
#include <tablature/ui/tab.h>
#include <tools/ui/FindDlg.h>
#include <tools/ui/RepDlg.h>
#include <tools/ui/enternumber.h>
#include <tools/ui/micromanageline.h>
#include <tools/ui/notemath.h>

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QTabWidget>

namespace quillon::app::ui
{

// A right-button press in the editor with Ctrl, Shift or Alt is a gesture of the presenter's
// when nothing plays; the pop-up menu that would follow it stays shut.
bool TfrmMain::EditorGesture(QObject* watched, QEvent* event)
{
    if (watched != m_editor->viewport() && watched != m_editor)
    {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_editor->viewport())
    {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers keys = mouse->modifiers();
        m_gestureTookPress = mouse->button() == Qt::RightButton &&
                             m_presenter->EditorRightButtonPressed(
                                 keys.testFlag(Qt::ControlModifier),
                                 keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::AltModifier));
        return m_gestureTookPress;
    }
    // The pop-up menu that follows the press (or, on some systems, the release) stays shut; one
    // asked for from the keyboard is not the gesture's.
    if (event->type() == QEvent::ContextMenu && m_gestureTookPress)
    {
        m_gestureTookPress = false;
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse;
    }
    return false;
}

// --- MainView: the line tools' dialogs --------------------------------------------------------

void TfrmMain::RunFindDialog()
{
    m_findDialog->ShowModal();
}

void TfrmMain::RunReplaceDialog()
{
    m_replaceDialog->ShowModal();
}

std::optional<int> TfrmMain::RunGoToLineDialog(int lineCount)
{
    return m_goToLineDialog->Execute(lineCount);
}

void TfrmMain::RunNoteMathDialog(const tools::NoteMathScreen& screen)
{
    m_noteMathDialog->Execute(screen);
}

std::optional<std::string> TfrmMain::RunMicroManageDialog(const notation::NoteLineContext& context,
                                                          std::string_view line)
{
    return m_microManageDialog->Execute(context, line);
}

std::optional<std::string> TfrmMain::PickOneTimeDuration(std::string_view caption)
{
    return m_durationPicker->PickOneTimeDuration(caption);
}

void TfrmMain::ChooseCurrentDuration()
{
    m_neck->Presenter().NoteDurationSelectorClicked();
}

void TfrmMain::RunTablatureWindow(const tablature::TabSong& song, tablature::TabOptions& options)
{
    m_tabWindow->Execute(song, options);
}

void TfrmMain::SetPageCaption(std::string_view caption)
{
    m_pages->setTabText(0, platform::ToQString(caption));
}

} // namespace quillon::app::ui
