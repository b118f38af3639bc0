/*
 * Checks that the HTML user guide can be found, shown and trusted to match the program's menus.
 * Two plain tests need no window: one looks for the built copy in the program folder, the other
 * compares the sound advice with the guide's headings. The window tests share a fixture that
 * copies the guide into a temporary program folder, starts the main window on it with Start, and
 * then opens the help window with PressF1. The last test reads the guide as plain text and looks
 * up the words and keys of the live menus in it.
 */
#include <app/core/HelpGuide.h>
#include <app/core/ShellTexts.h>
#include <app/ui/HelpWindow.h>
#include <app/ui/QtFileAccess.h>
#include <app/ui/main.h>

#include <support/QtTestMain.h>

#include <midi/cmpMidiOutput.h>
#include <notation/ScriptedPrompter.h>
#include <platform/MemorySettingsStore.h>
#include <platform/RecordingDevice.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillon::app::ui
{
namespace
{

// Goes through QTextDocument so that tags and entities are gone, and simplified() turns each run
// of blanks and line breaks into one blank, so a phrase wrapped in the HTML still matches. An
// unreadable file gives an empty string, which the caller has to check for.
QString GuideText()
{
    QFile file(QUILLON_USER_GUIDE);
    if (!file.open(QIODevice::ReadOnly))
    {
        return {};
    }
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return document.toPlainText().simplified();
}

// A menu item's words as the guide writes them: without the access key's "&".
QString Words(const QAction& action)
{
    QString text = action.text();
    // A doubled "&&" stands for a real ampersand, so it is parked as \x01 while the single ones
    // are removed: "&Rock && Roll" becomes "Rock & Roll".
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace('\x01', '&');
    return text.simplified();
}

// Walks depth first: a submenu's own item is added before the items inside it, so its title is
// checked too.
void CollectActions(const QList<QAction*>& actions, QList<QAction*>& into)
{
    for (QAction* action : actions)
    {
        into.push_back(action);
        if (action->menu())
        {
            CollectActions(action->menu()->actions(), into);
        }
    }
}

TEST(HelpGuideTest, TheBuildPutsTheGuideBesideTheProgram)
{
    const QtFileAccess files;
    const std::string programFolder = QUILLON_PROGRAM_DIR;
    EXPECT_EQ(FindHelpContents({.programFolder = programFolder, .currentFolder = "/nowhere"}, files),
              QDir(QString::fromStdString(programFolder))
                  .filePath("HelpHTML/helpcontents.html")
                  .toStdString());
}

class HelpWindowTest : public quillon::testing::WidgetTest
{
protected:
    HelpWindowTest()
    {
        m_devices = std::make_shared<platform::RecordingDevice>();
        midi::SetMidiOutputDevices(m_devices);
    }
    ~HelpWindowTest() override
    {
        // The window goes first, while the recording device it was given is still installed.
        m_window.reset();
        midi::SetMidiOutputDevices(nullptr);
    }

    // The main window of a program whose folder holds the guide.
    TfrmMain& Start()
    {
        // The guide has to be in place before the window is built on this folder.
        QDir(m_dir.path()).mkpath("HelpHTML");
        QFile::copy(QUILLON_USER_GUIDE, m_dir.filePath("HelpHTML/helpcontents.html"));
        m_window = std::make_unique<TfrmMain>(MainWindowServices{
            .settings = m_store,
            .devices = m_devices,
            .folders = {.programFolder = m_dir.path().toStdString(), .currentFolder = "/nowhere"},
            .parameters = {},
            .prompter = &m_prompter,
            .dialogs = nullptr,
        });
        m_window->show();
        m_window->FirstActivation();
        return *m_window;
    }

    // F1 in the shown window; its help window, or null.
    THelpWindow* PressF1(TfrmMain& window)
    {
        if (!QTest::qWaitForWindowExposed(&window))
        {
            return nullptr;
        }
        window.activateWindow();
        QTest::keyClick(&window, Qt::Key_F1);
        return window.HelpWindow();
    }

    QTemporaryDir m_dir;
    std::shared_ptr<platform::RecordingDevice> m_devices;
    platform::MemorySettingsStore m_store;
    notation::ScriptedPrompter m_prompter;
    // Declared last, so that it is destroyed before the store and the prompter it was handed.
    std::unique_ptr<TfrmMain> m_window;
};

TEST_F(HelpWindowTest, F1ShowsTheGuideInTheProgramsOwnWindow)
{
    TfrmMain& window = Start();
    THelpWindow* help = PressF1(window);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Quillon Guitar Help");
    QTextBrowser& browser = help->Browser();
    EXPECT_TRUE(browser.toPlainText().contains("Your first song"));

    // The contents link to the sections; Back returns from one.
    auto* back = help->findChild<QToolButton*>("btnHelpBack");
    EXPECT_FALSE(back->isEnabled());
    // A jump to a fragment counts as a step in the browser's history, so Back becomes available; a
    // single step back uses that history up again.
    browser.setSource(QUrl("#nosound"));
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_FALSE(back->isEnabled());

    help->findChild<QLineEdit*>("EditHelpFind")->setText("fluid-soundfont-gm");
    EXPECT_TRUE(help->FindNext());
    EXPECT_EQ(browser.textCursor().selectedText(), "fluid-soundfont-gm");

    // A second F1 brings the same window back.
    help->close();
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_F1);
    // The same pointer shows that closing only hid the window and that F1 reused it.
    EXPECT_EQ(window.HelpWindow(), help);
    EXPECT_TRUE(help->isVisible());
}

// A link clicked with the mouse, then Back and Forward: Forward shows the section the link led
// to again, not the link itself.
TEST_F(HelpWindowTest, ForwardAfterAClickedLinkShowsItsSectionAgain)
{
    TfrmMain& window = Start();
    THelpWindow* help = PressF1(window);
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    QTextBrowser& browser = help->Browser();
    const QTextCursor link = browser.document()->find("When there is no sound");
    ASSERT_FALSE(link.isNull());
    QTextCursor inside(browser.document());
    // find() leaves the cursor at the end of the match; two characters back lies within the link's
    // text, so the click lands on the anchor and not on its edge.
    inside.setPosition(link.position() - 2);
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, browser.cursorRect(inside).center());
    ASSERT_EQ(browser.source().fragment(), "nosound");
    const int section = browser.verticalScrollBar()->value();
    // With the section at the very top, the scroll comparisons after Back and Forward would prove
    // nothing.
    ASSERT_GT(section, 0);

    help->findChild<QToolButton*>("btnHelpBack")->click();
    EXPECT_EQ(browser.verticalScrollBar()->value(), 0);
    help->findChild<QToolButton*>("btnHelpForward")->click();
    EXPECT_EQ(browser.source().fragment(), "nosound");
    EXPECT_EQ(browser.verticalScrollBar()->value(), section);
}

// The no-sound advice sends the user to a section of the guide by its heading.
TEST(HelpGuideTest, TheNoSoundAdviceNamesAHeadingOfTheGuide)
{
    QFile file(QUILLON_USER_GUIDE);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    const QString advice = QString::fromUtf8(kNoSoundAdvice.data(), kNoSoundAdvice.size());
    const QString pointer = "says more under \"";
    const qsizetype start = advice.indexOf(pointer);
    ASSERT_GE(start, 0);
    // Cuts out what stands between the quotes: from just after the opening quote, which ends the
    // pointer text, up to the next one.
    const qsizetype from = start + pointer.size();
    const QString heading = advice.mid(from, advice.indexOf('"', from) - from);
    EXPECT_TRUE(html.contains("<h2>" + heading + "</h2>")) << heading.toStdString();
}

TEST_F(HelpWindowTest, TheGuideNamesEveryMenuItemAndShortcut)
{
    const QString guide = GuideText();
    ASSERT_FALSE(guide.isEmpty());
    TfrmMain& window = Start();
    window.SetAdvancedMode(true);
    QList<QAction*> actions;
    CollectActions(window.menuBar()->actions(), actions);
    int checked = 0;
    for (QAction* action : actions)
    {
        const QString words = Words(*action);
        const bool recentFile = action->objectName().startsWith("Recent");
        // toInt() gives 0 for text that is no number, so "Undo" passes this test while "1" or "-3"
        // is skipped.
        if (action->isSeparator() || recentFile || words.isEmpty() ||
            words.toInt() != 0) // the half steps of the Transpose menus
        {
            continue;
        }
        SCOPED_TRACE(words.toStdString());
        EXPECT_TRUE(guide.contains(words));
        for (const QKeySequence& key : action->shortcuts())
        {
            EXPECT_TRUE(guide.contains(key.toString(QKeySequence::PortableText)))
                << key.toString(QKeySequence::PortableText).toStdString();
        }
        ++checked;
    }
    // Guards against a walk that skipped nearly everything and so found nothing wrong.
    EXPECT_GT(checked, 40);
}

} // namespace
} // namespace quillon::app::ui
