// The main window's help: the user guide in the program's own help window.

#include <app/ui/HelpWindow.h>
#include <app/ui/main.h>

#include <platform/qt/QtText.h>

namespace quillon::app::ui
{

void TfrmMain::ShowHelpWindow(std::string_view caption, std::string_view guidePath)
{
    if (!m_helpWindow)
    {
        m_helpWindow = new THelpWindow(this);
    }
    m_helpWindow->ShowPage(platform::ToQString(caption), platform::ToQString(guidePath));
}

} // namespace quillon::app::ui
