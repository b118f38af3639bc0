/*
 * Drives the real main window through its widgets, menus, keys and dialogs, and checks the song
 * text, the status panels, the stored settings and the MIDI messages that result. The fixture puts
 * an in-memory settings store, scripted prompts and file dialogs and a recording MIDI device in
 * the place of the real ones; they live longer than the window, so a test can destroy it with
 * Restart and call Start again to see what was kept. Answers and dialog actions have to be set up
 * before the command that needs them, because a modal dialog or the player blocks the calling line
 * until it ends.
 */
#include <app/ui/main.h>

#include <support/QtTestMain.h>
#include <support/SmallDisk.h>

#include <app/core/ShellTexts.h>
#include <app/ui/options.h>
#include <chords/ui/chordcalc.h>
#include <midi/cmpMidiOutput.h>
#include <midi/ui/cmpPosDisplay.h>
#include <neck/NeckGeometry.h>
#include <neck/ui/FretboardWidget.h>
#include <neck/ui/NeckPanel.h>
#include <neck/ui/noteselect.h>
#include <neck/ui/selectPatch.h>
#include <neck/ui/selecttuning.h>
#include <notation/ScriptedPrompter.h>
#include <platform/MemorySettingsStore.h>
#include <platform/RecordingDevice.h>
#include <sequencing/LinePosition.h>
#include <song/ui/EnterTempo.h>
#include <song/ui/EnterTimeSig.h>
#include <tablature/ui/tab.h>
#include <tools/LineRange.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace quillon::app::ui
{
namespace
{

using notation::PromptAnswer;
using notation::PromptKind;

// Binary mode keeps the "\r\n" line ends that the tests compare. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held. The stream is a temporary, so the text is flushed and the file
// closed by the end of the statement, before the window reads it.
void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The status is in the low byte and the velocity in the third. Masking with 0xF0 drops the
// channel, and a note-on with velocity 0 is left out because MIDI treats it as a note-off:
// 0x643C90 (note 60, velocity 100) counts, 0x003C90 does not.
bool AnyNoteOn(const std::vector<std::uint32_t>& messages)
{
    return std::any_of(messages.begin(), messages.end(),
                       [](std::uint32_t m)
                       { return (m & 0xF0) == 0x90 && ((m >> 16) & 0x7F) > 0; });
}

// Runs action on the next turn of the event loop: for modal dialogs, which block until closed.
void WhenModal(std::function<void()> action)
{
    // Must be called before the command that opens the dialog. The action waits in the event queue
    // until the dialog's own loop takes it, and it has to close the dialog, or the command does
    // not return.
    QTimer::singleShot(0, std::move(action));
}

// Runs action once dialog is shown: for a command that lets the event loop run before it opens
// its window (a long tool's loop would run WhenModal's action too early).
void WhenShown(QWidget& dialog, std::function<void()> action)
{
    // The timer belongs to the dialog, so it goes away with it if the dialog is never shown.
    auto* poll = new QTimer(&dialog);
    QObject::connect(poll, &QTimer::timeout, &dialog,
                     [poll, &dialog, action = std::move(action)]
                     {
                         if (dialog.isVisible())
                         {
                             poll->deleteLater();
                             // Stopped before the action runs: the action may itself turn the
                             // event loop, and a further tick would then run it a second time.
                             poll->stop();
                             action();
                         }
                     });
    poll->start(5);
}

// Holds everything a window needs from outside, so that one test can run several windows in turn
// on the same settings, folder and devices. Each test calls Start itself, after it has written the
// settings or files that the window is to find.
class MainWindowTest : public quillon::testing::WidgetTest
{
protected:
    MainWindowTest()
    {
        // Two ports, numbered 0 and 1. The options dialog lists them after the system default, so
        // port n is found in row n + 1.
        m_devices = std::make_shared<platform::RecordingDevice>(
            std::vector<std::string>{"Port A", "Port B"});
        midi::SetMidiOutputDevices(m_devices);
    }
    ~MainWindowTest() override
    {
        // The window has to go while its output device is still installed.
        m_window.reset();
        midi::SetMidiOutputDevices(nullptr);
    }

    std::string Folder() const { return m_dir.path().toStdString(); }
    std::string PathOf(const char* name) const { return m_dir.filePath(name).toStdString(); }

    // Builds and shows a new window on the shared services. Call Restart first if one is open:
    // otherwise the new window would be built before the old one is destroyed and has written its
    // settings.
    TfrmMain& Start(std::vector<std::string> parameters = {})
    {
        m_window = std::make_unique<TfrmMain>(MainWindowServices{
            .settings = m_store,
            .devices = m_devices,
            .folders = {.programFolder = Folder(), .currentFolder = Folder()},
            .parameters = std::move(parameters),
            .prompter = &m_prompter,
            .dialogs = &m_dialogs,
        });
        m_window->show();
        m_window->FirstActivation();
        return *m_window;
    }
    // Closes the window as the user does and forgets it (the settings are then written).
    void Restart() { m_window.reset(); }

    // Looks a widget or action up by its object name and gives null when there is none. Several
    // tests use the result without a check, so renaming an object in the window breaks them here.
    template <typename T> T* Find(const char* name) { return m_window->findChild<T*>(name); }
    QString Panel(int index)
    {
        // The temporary byte array behind constData() lives until the end of the full expression,
        // long enough for the lookup. The panel must exist, since the label is used at once.
        return Find<QLabel>(QString("StatusPanel%1").arg(index).toUtf8().constData())->text();
    }
    // Compares the whole caption, with its "&" and its dots, over every action below the window,
    // hidden ones included. The first match wins; null means that no action has this caption.
    QAction* MenuItem(const QString& text)
    {
        for (QAction* action : m_window->findChildren<QAction*>())
        {
            if (action->text() == text)
            {
                return action;
            }
        }
        return nullptr;
    }
    // Sends key events one by one, so the text takes the path of real typing, with undo steps and
    // the modified mark, which SetLines does not set.
    void Type(const char* text) { QTest::keyClicks(Find<QWidget>("MemoSong"), text); }

    QTemporaryDir m_dir;
    std::shared_ptr<platform::RecordingDevice> m_devices;
    platform::MemorySettingsStore m_store;
    notation::ScriptedPrompter m_prompter;
    song::ScriptedFileDialogs m_dialogs;
    // Last of the members, so it is destroyed first: the window was given pointers to the prompter
    // and the dialogs above it.
    std::unique_ptr<TfrmMain> m_window;
};

TEST_F(MainWindowTest, FirstRunIsSimpleModeWithTheDefaultFont)
{
    TfrmMain& window = Start();
    EXPECT_EQ(window.windowTitle(), "Quillon Guitar  -  Untitled.qvg[*]");
    EXPECT_FALSE(window.AdvancedMode());
    EXPECT_TRUE(window.Settings().showHints);
    // With nothing stored the device number is -1, which stands for the system default and not for
    // one of the numbered ports.
    EXPECT_EQ(window.Device().Current(), -1);
    const QFont font = Find<QWidget>("MemoSong")->font();
    EXPECT_EQ(font.family(), "Courier New");
    EXPECT_EQ(font.pointSize(), 8);
    EXPECT_FALSE(font.bold());
    EXPECT_EQ(Find<QWidget>("MemoSong")->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(Find<QLabel>("lblTempo")->text(), "Tempo: 120");
    EXPECT_EQ(Find<QLabel>("LabelSigUpper")->text(), "4");
    EXPECT_EQ(Find<QLabel>("LabelSigLower")->text(), "4");
    EXPECT_EQ(Find<QStatusBar>("StatusBarTop")->findChildren<QLabel*>()[0]->text(), "Bar: 1");
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(MainWindowTest, AdvancedModeShowsItsControlsAndIsKept)
{
    TfrmMain& window = Start();
    // Checked twice, hidden before the switch and visible after it, so a control that ignores the
    // mode fails on one side.
    const char* const advancedOnly[] = {"StatusBarBottom",    "StatusBarTop",
                                        "GroupBoxMixer",      "GroupBoxPlaySettings",
                                        "PanelQuickCommands", "LabelOneTimeNoteSelector"};
    for (const char* name : advancedOnly)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Find<QWidget>(name)->isVisible());
    }
    EXPECT_FALSE(MenuItem("&Play")->isVisible());
    EXPECT_FALSE(MenuItem("Save &Midi File...")->isVisible());
    // Ordinary editing commands have to stay within reach in simple mode.
    EXPECT_TRUE(MenuItem("Cu&t")->isVisible());
    EXPECT_TRUE(MenuItem("&Undo")->isVisible());
    EXPECT_TRUE(MenuItem("Red&o")->isVisible());

    Find<QCheckBox>("chkAdvancedMode")->click();
    EXPECT_TRUE(window.AdvancedMode());
    for (const char* name : advancedOnly)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Find<QWidget>(name)->isVisible());
    }
    EXPECT_TRUE(MenuItem("&Play")->isVisible());
    EXPECT_TRUE(MenuItem("Select To &Bottom")->isVisible());
    const QRect group = Find<QWidget>("GroupBoxEditor")->geometry();
    EXPECT_EQ(Find<QWidget>("MemoSong")->height(), group.height() - 66);

    // The mode is written when the window is destroyed; the second window can know it only from
    // the store that both share.
    Restart();
    Start();
    EXPECT_TRUE(m_window->AdvancedMode());
    EXPECT_TRUE(Find<QCheckBox>("chkAdvancedMode")->isChecked());
}

TEST_F(MainWindowTest, CaptionsAreTheProgramsOwnAndMarkUnsavedChangesInSimpleMode)
{
    Start();
    // Qt appends a display name, once one is set, to every caption of the program.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    ASSERT_FALSE(m_window->AdvancedMode());
    // The native window holds the caption as the user sees it, with Qt's "[*]" already resolved to
    // a star or to nothing, whereas windowTitle() still holds the placeholder. The handle exists
    // only once the window has been shown.
    QWindow* shown = m_window->windowHandle();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "Quillon Guitar  -  Untitled.qvg");
    Type("C, x, 3, 2, 0, 1, 0, Q");
    EXPECT_TRUE(m_window->isWindowModified());
    EXPECT_EQ(shown->title(), "Quillon Guitar  -  Untitled.qvg*");

    // A "[*]" of the file name is the name's, not the mark.
    m_dialogs.Answer(PathOf("odd [*] name.qvg"));
    // The song has no file yet, so Save takes its name from the scripted file dialog; the answer
    // has to be there first.
    ASSERT_TRUE(m_window->Document().Save());
    EXPECT_FALSE(m_window->isWindowModified());
    EXPECT_EQ(shown->title(), "Quillon Guitar  -  odd [*] name.qvg");
    Type("x");
    EXPECT_EQ(shown->title(), "Quillon Guitar  -  odd [*] name.qvg*");
    // Playing leaves the song as modified as it was.
    Find<QPushButton>("btnPlayMidi")->click();
    EXPECT_TRUE(m_window->isWindowModified());
}

TEST_F(MainWindowTest, StoredFontStyleCodeReachesTheEditor)
{
    struct Case
    {
        int code;
        bool bold;
        bool strikeOut;
    };
    // The stored style is a number: 8 gives bold, 1 gives strikeout and 0 gives neither. Each
    // round writes its code before Start, because the window takes the font over at startup, and
    // so overrides what the previous window left in the store.
    for (const Case& c : {Case{8, true, false}, Case{1, false, true}, Case{0, false, false}})
    {
        SCOPED_TRACE(c.code);
        platform::WriteInteger(m_store, "Font", "Style", c.code);
        Start();
        const QFont font = Find<QWidget>("MemoSong")->font();
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.strikeOut(), c.strikeOut);
        Restart();
    }
}

TEST_F(MainWindowTest, EditorPanelsAndBackgroundFollowTheText)
{
    Start(); // simple mode: the panels are hidden but kept up to date
    auto* editor = Find<QWidget>("MemoSong");
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    Type("x");
    // The background tells whether the editor holds text: grey while it is empty, white from the
    // first character on.
    EXPECT_EQ(editor->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(Panel(0), "Line:  1 of 1");
    EXPECT_EQ(Panel(1), "*");
    EXPECT_EQ(Panel(2), "Bytes: 1");
    EXPECT_EQ(Panel(3), "Insert");
    QTest::keyClick(editor, Qt::Key_Insert);
    EXPECT_EQ(Panel(3), "Overwrite");
    // Other tests pick these labels by index: 0 is the bar, 1 the beat, 2 the tick and 3 the time.
    // A label added to this bar would shift them.
    EXPECT_EQ(Find<QStatusBar>("StatusBarTop")->findChildren<QLabel*>().size(), 4);
}

TEST_F(MainWindowTest, PositionPanelsShowTheCaretLine)
{
    Start();
    // A note line is a name, six frets from the lowest string to the highest, and a duration. Four
    // quarter notes fill one 4/4 bar, so the line with index 4 begins bar 2 at beat 1, tick 0.
    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q",
                                 "C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q", "x"});
    auto* bar = Find<QStatusBar>("StatusBarTop");
    const auto panels = bar->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 4);
    m_window->Editor().SetCaretPosition(m_window->Editor().LineStart(4));
    EXPECT_EQ(panels[0]->text(), "Bar: 2");
    EXPECT_EQ(panels[1]->text(), "Beat: 1");
    EXPECT_EQ(panels[2]->text(), "Tick: 0");
    m_window->Editor().SetCaretPosition(0);
    EXPECT_EQ(panels[0]->text(), "Bar: 1");
    EXPECT_EQ(panels[3]->text(), "Time: 00:00:00.00");
}

TEST_F(MainWindowTest, CommandLinePathWithBlanksOpensThatSong)
{
    const std::string path = PathOf("My Best Song.qvg");
    WriteFile(path, "*ZTEMPOZ: 90\r\nC, x, 3, 2, 0, 1, 0, Q\r\n");
    // A shell splits an unquoted path at its blanks. The three pieces, joined again with single
    // blanks, give the path of the file written above.
    Start({PathOf("My"), "Best", "Song.qvg"});
    EXPECT_EQ(m_window->windowTitle(), "Quillon Guitar  -  My Best Song.qvg[*]");
    // The header line is taken out of the text: it sets the tempo label and does not show up in
    // the editor.
    EXPECT_EQ(m_window->Editor().Lines(), std::vector<std::string>{"C, x, 3, 2, 0, 1, 0, Q"});
    EXPECT_EQ(Find<QLabel>("lblTempo")->text(), "Tempo: 90");
    EXPECT_EQ(m_window->Document().Recent()[0], path);
}

TEST_F(MainWindowTest, DroppedFilesLoadOnlySongFiles)
{
    const std::string song = PathOf("drop.qvg");
    const std::string text = PathOf("drop.txt");
    WriteFile(song, "*ZSIGUPPERZ: 3\r\nE, 0, x, x, x, x, x, H\r\n");
    WriteFile(text, "not a song\r\n");
    Start();
    Type("typed");
    // The list starts with a text file, so nothing is loaded, not even the song behind it, and the
    // unsaved text raises no question.
    m_window->OpenDroppedFile({text, song});
    EXPECT_EQ(m_window->Editor().Lines(), std::vector<std::string>{"typed"});
    EXPECT_TRUE(m_prompter.Messages().empty());

    m_prompter.Answer(PromptAnswer::Cancel);
    m_window->OpenDroppedFile({song});
    EXPECT_EQ(m_window->Editor().Lines(), std::vector<std::string>{"typed"});
    // An unsaved song already has a full path, made of the start folder and the default name.
    EXPECT_EQ(m_prompter.LastText(), "Save changes to " + PathOf("Untitled.qvg") + "?");

    m_prompter.Answer(PromptAnswer::No);
    m_window->OpenDroppedFile({song});
    EXPECT_EQ(m_window->Editor().Lines(), std::vector<std::string>{"E, 0, x, x, x, x, x, H"});
    EXPECT_EQ(Find<QLabel>("LabelSigUpper")->text(), "3");
    // A freshly loaded song counts as unmodified, although loading replaced the whole text.
    EXPECT_EQ(Panel(1), "");
}

TEST_F(MainWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow)
{
    Start();
    Type("C, x, 3, 2, 0, 1, 0, Q");
    // The answer has to be scripted first, because close() asks the question before it returns.
    // Cancel makes it return false and leaves both window and text alone.
    m_prompter.Answer(PromptAnswer::Cancel);
    EXPECT_FALSE(m_window->close());
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->Editor().Lines(), std::vector<std::string>{"C, x, 3, 2, 0, 1, 0, Q"});

    // Yes saves as "&Save" does: with the header lines.
    const std::string path = PathOf("kept.qvg");
    // Two answers are needed: Yes to the question, and a file name, since the song was never
    // saved.
    m_dialogs.Answer(path);
    m_prompter.Answer(PromptAnswer::Yes);
    EXPECT_TRUE(m_window->close());
    const std::string saved = ReadFile(path);
    EXPECT_NE(saved.find("*ZTEMPOZ: 120\r\n"), std::string::npos);
    EXPECT_NE(saved.find("C, x, 3, 2, 0, 1, 0, Q"), std::string::npos);
    // close() only hides the window. Destroying it is what writes the recent list that the next
    // window shows.
    Restart();
    Start();
    EXPECT_TRUE(m_window->findChild<QAction*>("Recent1")->isVisible());
    EXPECT_EQ(m_window->Document().Recent()[0], path);
}

TEST_F(MainWindowTest, TempoLabelOpensTheTempoDialog)
{
    Start();
    // Queued first, since lblTempoClick returns only when the dialog has closed. Half of the
    // default 120 gives the 60 expected below.
    WhenModal(
        [this]
        {
            auto& dialog = m_window->TempoDialog();
            dialog.findChild<QPushButton*>("btnHalf")->click();
            dialog.findChild<QPushButton*>("BitBtnOK")->click();
        });
    m_window->lblTempoClick();
    EXPECT_EQ(Find<QLabel>("lblTempo")->text(), "Tempo: 60");
    EXPECT_EQ(m_window->Document().Tempo(), 60);
    EXPECT_EQ(Panel(1), "*");
}

TEST_F(MainWindowTest, SameTimeSignatureMarksNothingModified)
{
    Start();
    // Opens the dialog and picks 3/4 with a double click, which also closes it. It is used twice:
    // once to change the signature, and once to choose the one already set.
    const auto chooseThreeFour = [this]
    {
        WhenModal(
            [this]
            {
                QTest::mouseDClick(m_window->TimeSigDialog().findChild<QWidget*>("lblCaption34"),
                                   Qt::LeftButton);
            });
        m_window->LabelTimeSigClick();
    };
    chooseThreeFour();
    EXPECT_EQ(Find<QLabel>("LabelSigUpper")->text(), "3");
    // The document keeps the signature as two digits for each number, so 3/4 is "0304".
    EXPECT_EQ(m_window->Document().TimeSignature(), "0304");
    EXPECT_EQ(Panel(1), "*");

    // Saving clears the mark; choosing 3/4 again must not set it.
    m_dialogs.Answer(PathOf("sig.qvg"));
    ASSERT_TRUE(m_window->Document().Save());
    EXPECT_EQ(Panel(1), "");
    chooseThreeFour();
    EXPECT_EQ(Panel(1), "");
    EXPECT_FALSE(m_window->Document().AnyTabModified());
}

TEST_F(MainWindowTest, SessionOnlyDeviceIsGoneAfterRestart)
{
    platform::WriteInteger(m_store, "Midi", "Device", 0);
    struct Case
    {
        const char* button;
        int nextRunDevice;
    };
    // The order matters. Session-only leaves the stored 0 as it was, so the second round starts
    // from port 0 as well; OK stores 1 and therefore has to come last.
    for (const Case& c : {Case{"BitBtnSessionOnly", 0}, Case{"BitBtnOK", 1}})
    {
        SCOPED_TRACE(c.button);
        // Set before Start, so that the window's device list can show it in the system default's
        // row.
        m_devices->SetDefaultDeviceName("built-in synthesizer, SoundFont TimGM6mb.sf2");
        Start();
        EXPECT_EQ(m_window->OutputPort().PortId(), 0);
        WhenModal(
            [this, &c]
            {
                auto& dialog = m_window->OptionsDialog();
                auto* devices = dialog.findChild<QListWidget*>("ListBoxDevices");
                EXPECT_EQ(devices->count(), 3);
                EXPECT_EQ(devices->item(0)->text(), "System Default (Midi Mapper) - built-in "
                                                    "synthesizer, SoundFont TimGM6mb.sf2");
                // Row 0 is the system default, so port 0 is in row 1 and the row 2 chosen next is
                // port 1.
                EXPECT_EQ(devices->currentRow(), 1);
                devices->setCurrentRow(2);
                dialog.findChild<QPushButton*>(c.button)->click();
            });
        m_window->ShowOptions();
        EXPECT_EQ(m_window->Device().Current(), 1);
        EXPECT_EQ(m_window->OutputPort().PortId(), 1);
        Restart();
        // Read after the window is gone. The fallback -5 is no device number, so a missing entry
        // cannot pass for an expected value.
        EXPECT_EQ(platform::ReadInteger(m_store, "Midi", "Device", -5), c.nextRunDevice);
    }
}

TEST_F(MainWindowTest, OptionsCancelPutsTheFontBack)
{
    Start();
    auto* editor = Find<QWidget>("MemoSong");
    WhenModal(
        [this, editor]
        {
            auto& dialog = m_window->OptionsDialog();
            dialog.findChild<QCheckBox*>("chkBold")->click();
            // The dialog applies the change to the editor while it is still open, so Cancel has
            // something to put back.
            EXPECT_TRUE(editor->font().bold());
            dialog.findChild<QPushButton*>("BitBtnCancel")->click();
        });
    m_window->ShowOptions();
    EXPECT_FALSE(editor->font().bold());
    WhenModal(
        [this]
        {
            auto& dialog = m_window->OptionsDialog();
            dialog.findChild<QCheckBox*>("chkBold")->click();
            dialog.findChild<QPushButton*>("BitBtnOK")->click();
        });
    m_window->ShowOptions();
    EXPECT_TRUE(editor->font().bold());
    Restart();
    // 8 is the style number for bold, the same one that gives a bold editor when it is read at
    // startup.
    EXPECT_EQ(platform::ReadInteger(m_store, "Font", "Style", -1), 8);
}

TEST_F(MainWindowTest, NoDevicesAndNoDefaultWarns)
{
    // Takes the place of the fixture's two-port device and has to be installed before Start, since
    // the check for sound hardware runs while the window starts. No port exists, and the default
    // refuses to open as well.
    m_devices = std::make_shared<platform::RecordingDevice>(std::vector<std::string>{});
    m_devices->SetRefuseOpen(true);
    m_devices->SetDefaultDeviceName("built-in synthesizer, SoundFont TimGM6mb.sf2");
    midi::SetMidiOutputDevices(m_devices);
    Start();
    // Stops the test here if nothing was shown, before the first message is read.
    ASSERT_FALSE(m_prompter.Messages().empty());
    EXPECT_EQ(m_prompter.Messages()[0],
              (notation::ScriptedPrompter::Shown{
                  PromptKind::Warning, "Warning: No sound hardware found on this computer.",
                  "Not available: System Default (Midi Mapper) - built-in synthesizer, "
                  "SoundFont TimGM6mb.sf2.\r\r" +
                      std::string(kNoSoundAdvice)}));
    EXPECT_EQ(m_window->Device().Current(), -1);
    EXPECT_FALSE(m_window->OutputPort().Active());

    // As the advice says: once sound can be had, OK in the options opens the output.
    m_devices->SetRefuseOpen(false);
    // No other device has to be chosen: OK with the same choice tries to open the output again.
    WhenModal([this]
              { m_window->OptionsDialog().findChild<QPushButton*>("BitBtnOK")->click(); });
    m_window->ShowOptions();
    EXPECT_TRUE(m_window->OutputPort().Active());
}

TEST_F(MainWindowTest, ArrowKeySoundsTheCaretLineAndNamesASingleNote)
{
    Start();
    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, Q", "x, x, x, x, x, 1, x, Q"});
    // Drops what was sent before, so that the messages checked below come from the key press
    // alone.
    m_devices->ClearEvents();
    auto* editor = Find<QWidget>("MemoSong");
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_EQ(Panel(4), "C");
    const auto sent = m_devices->ShortMessages();
    ASSERT_TRUE(AnyNoteOn(sent));
    // The guitar's channel carries the tab's program and the note C4 (slot 1, fret 1).
    const int channel = m_window->Document().Current().channel;
    // The second string is tuned to B, note 59, so fret 1 is note 60. The channel is or-ed into
    // the note-on status 0x90, and the velocity is 100.
    EXPECT_NE(
        std::find(sent.begin(), sent.end(),
                  platform::PackShortMessage(static_cast<std::uint8_t>(0x90 | channel), 60, 100)),
        sent.end());
    // The notes end by themselves.
    EXPECT_TRUE(QTest::qWaitFor(
        [&]
        { return m_window->OutputPort().OpenNotes(static_cast<midi::TChannel>(channel), 60) == 0; },
        10000));
    // Other keys name the note without sounding it.
    m_devices->ClearEvents();
    QTest::keyClick(editor, Qt::Key_End);
    EXPECT_EQ(Panel(4), "C");
    EXPECT_FALSE(AnyNoteOn(m_devices->ShortMessages()));
}

TEST_F(MainWindowTest, SaveMidiFileWritesAStandardMidiFile)
{
    Start();
    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, Q"});
    const std::string path = PathOf("song.mid");
    m_dialogs.Answer(path);
    // Found by object name, because the shortcut of this very action is checked too.
    QAction* save = m_window->findChild<QAction*>("SaveMidiFile");
    EXPECT_EQ(save->shortcut(), QKeySequence("Ctrl+M"));
    save->trigger();
    // "MThd" is the tag with which the header chunk of a standard MIDI file begins.
    EXPECT_EQ(ReadFile(path).substr(0, 4), "MThd");
}

// Runs each of the three save commands on a disk with too little room. Each has to report the
// error, keep the old file byte for byte, leave no stray file behind and keep the song marked as
// modified.
TEST_F(MainWindowTest, SavesOnAFullDiskShowTheReasonAndKeepTheOldFiles)
{
    // A song of about 9.6 KB: more than a nearly full disk's 8 KB, less than Qt's write buffer.
    std::vector<std::string> lines;
    std::size_t size = 0;
    // Counts 24 bytes for each line, its 23 characters and a line end, so 9600 makes 400 lines.
    for (; size < 9600; size += 24)
    {
        lines.push_back("C , x, 3, 2, 0, 1, 0, Q");
    }
    const struct
    {
        const char* command;
        const char* file;
        bool asks; // the command asks for the file's name
    } saves[] = {
        {"&Save", "song.qvg", false},
        {"Save &Midi File...", "song.mid", true},
        {"Sa&ve Editor Lines In Text File...", "song_Guitar.txt", true},
    };
    const std::string song = "*ZTEMPOZ: 90\r\nE, 0, x, x, x, x, x, H\r\n";
    // With no byte free not even the start can be written. With 8192 free part of the song fits,
    // so a save that wrote straight over the old file would leave it cut off.
    for (const std::size_t freeBytes : {std::size_t{0}, std::size_t{8192}})
    {
        for (const auto& save : saves)
        {
            SCOPED_TRACE(std::string(save.command) + " with " + std::to_string(freeBytes) +
                         " bytes free");
            quillon::testing::SmallDisk disk;
            // The small disk cannot be mounted on every machine; the test is then skipped with the
            // reason and does not fail.
            if (!disk.Mounted())
            {
                GTEST_SKIP() << disk.Why();
            }
            disk.Write("song.qvg", song);
            if (save.asks)
            {
                // The target already exists with known content, so the check can tell an untouched
                // file from an emptied one.
                disk.Write(save.file, std::string("old ") + save.file);
                m_dialogs.Answer(disk.Path(save.file));
            }
            const std::string old = disk.Read(save.file);
            Start({disk.Path("song.qvg")});
            m_window->Editor().SetLines(lines);
            // Setting the lines does not mark the song as modified, but a typed character does.
            Type("x");
            ASSERT_EQ(Panel(1), "*");
            // Comes after all the set-up writes, which need the room themselves.
            disk.LeaveFree(freeBytes);

            MenuItem(save.command)->trigger();
            EXPECT_EQ(m_prompter.LastText(), "Cannot create file \"" + disk.Path(save.file) +
                                                 "\". No space left on device");
            ASSERT_FALSE(m_prompter.Messages().empty());
            EXPECT_EQ(m_prompter.Messages().back().kind, PromptKind::Error);
            EXPECT_EQ(Panel(1), "*");
            EXPECT_TRUE(m_window->Document().Current().modified);
            EXPECT_EQ(disk.Read(save.file), old);
            EXPECT_EQ(disk.Read("song.qvg"), song);
            // The names on the disk are counted to catch a half-written temporary file: the song
            // alone for Save, the song and the target for the two exports.
            EXPECT_EQ(disk.Names().size(), save.asks ? 2U : 1U);

            // Closing still asks, so the song is not lost with the window.
            m_prompter.Answer(PromptAnswer::Cancel);
            EXPECT_FALSE(m_window->close());
            // Cancel has shown that the question comes; No then lets the window close, so that it
            // is gone before the disk leaves its scope.
            m_prompter.Answer(PromptAnswer::No);
            EXPECT_TRUE(m_window->close());
            Restart();
        }
    }
}

TEST_F(MainWindowTest, RecentMenuItemsOpenTheirSongs)
{
    const std::string path = PathOf("recent song.qvg");
    WriteFile(path, "*ZTEMPOZ: 75\r\nA, x, 0, 2, 2, 2, 0, H\r\n");
    // The store counts from 0 while the menu counts from 1, so RecentFile0 appears as "Recent1"
    // with the caption "&1" and the path.
    platform::WriteString(m_store, "Recent", "RecentFile0", path);
    Start();
    QAction* first = MenuItem("&1 " + QString::fromStdString(path));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // An item without a stored path stays hidden.
    EXPECT_FALSE(m_window->findChild<QAction*>("Recent2")->isVisible());
    first->trigger();
    EXPECT_EQ(m_window->Editor().Lines(), std::vector<std::string>{"A, x, 0, 2, 2, 2, 0, H"});
    EXPECT_EQ(Find<QLabel>("lblTempo")->text(), "Tempo: 75");
}

TEST_F(MainWindowTest, MixerShowsTheTabsSoundAndTuningInAdvancedMode)
{
    Start();
    auto* patch = Find<QLabel>("LabelSelectPatch");
    auto* tuning = Find<QLabel>("LabelSelectTuning");
    ASSERT_NE(patch, nullptr);
    ASSERT_NE(tuning, nullptr);
    // The caption is compared with the document's own name for the sound, so the test does not
    // depend on which sound is the default.
    EXPECT_EQ(patch->text(),
              "Instrument: " + QString::fromStdString(m_window->Document().Current().patchName));
    EXPECT_EQ(tuning->text(), "E A D G B E");
    // Simple mode hides the mixer and the two labels with it.
    EXPECT_FALSE(patch->isVisible());
    Find<QCheckBox>("chkAdvancedMode")->click();
    EXPECT_TRUE(patch->isVisible());
    EXPECT_TRUE(tuning->isVisible());
    // Both sit inside the mixer group, clear of each other and of its controls.
    const QRect mixer = Find<QWidget>("GroupBoxMixer")->rect();
    EXPECT_TRUE(mixer.contains(patch->geometry()));
    EXPECT_TRUE(mixer.contains(tuning->geometry()));
    EXPECT_FALSE(patch->geometry().intersects(tuning->geometry()));
    EXPECT_FALSE(patch->geometry().intersects(Find<QWidget>("EditMixerVolume")->geometry()));
}

TEST_F(MainWindowTest, SoundLabelOpensTheSoundDialog)
{
    Start();
    Find<QCheckBox>("chkAdvancedMode")->click();
    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, Q"});
    auto* label = Find<QLabel>("LabelSelectPatch");

    // Esc keeps the sound and marks nothing.
    const std::string before = m_window->Document().Current().patchName;
    // Escape goes to the dialog itself, and the click on the label returns once it has closed.
    WhenModal([this] { QTest::keyClick(&m_window->PatchDialog(), Qt::Key_Escape); });
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(label->text(), "Instrument: " + QString::fromStdString(before));
    EXPECT_EQ(Panel(1), "");

    // A double click makes the sound the tab's and marks the song modified.
    WhenModal([this] { QTest::mouseDClick(m_window->PatchDialog().Label(33), Qt::LeftButton); });
    // The click opens the dialog. The queued double click picks number 33 and closes it, so the
    // results can be read straight afterwards.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(m_window->Document().Current().patch, 33);
    EXPECT_EQ(label->text(), "Instrument: Electric Bass (finger) (33)");
    EXPECT_EQ(Panel(1), "*");

    // A click previews: program 32 on channel 0, then E3; a Shift-click writes the command line
    // into the window's editor below the caret line.
    m_devices->ClearEvents();
    m_window->Editor().SetCaretPosition(0);
    WhenModal(
        [this] {
            QTest::mouseClick(m_window->PatchDialog().Label(32), Qt::LeftButton, Qt::ShiftModifier);
        });
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(
        m_window->Editor().Lines(),
        (std::vector<std::string>{"C, x, 3, 2, 0, 1, 0, Q", "*Instrument Acoustic Bass", ""}));
    // The command line changes the sound from that place in the song on; the tab keeps the sound
    // chosen before.
    EXPECT_EQ(m_window->Document().Current().patch, 33);
    const auto sent = m_devices->ShortMessages();
    // 0xC0 and 0x90 are program change and note-on for channel 0. The note is 52, eight half steps
    // below C4 at 60, which makes it E3.
    EXPECT_NE(std::find(sent.begin(), sent.end(), platform::PackShortMessage(0xC0, 32, 0)),
              sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), platform::PackShortMessage(0x90, 52, 100)),
              sent.end());
}

TEST_F(MainWindowTest, TuningLabelOpensTheTuningDialog)
{
    Start();
    Find<QCheckBox>("chkAdvancedMode")->click();
    auto* label = Find<QLabel>("LabelSelectTuning");

    // A string-list change retunes at once; Cancel puts the tuning and its caption back.
    WhenModal(
        [this]
        {
            auto& dialog = m_window->TuningDialog();
            // List 5 is the lowest string. Index 22 instead of 24 tunes it two half steps lower,
            // and Cancel has to bring all six values back.
            dialog.List(5)->setCurrentIndex(22);
            dialog.findChild<QPushButton*>("BitBtnCancel")->click();
        });
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(m_window->Document().Current().tuning, "242424242424");
    EXPECT_EQ(label->text(), "E A D G B E");
    EXPECT_EQ(Panel(1), "");

    // OK with Drop D (row label 4) shows the new caption and marks the song modified.
    WhenModal(
        [this]
        {
            auto& dialog = m_window->TuningDialog();
            QTest::mouseClick(dialog.RowLabel(4), Qt::LeftButton);
            dialog.findChild<QPushButton*>("BitBtnOK")->click();
        });
    QTest::mouseClick(label, Qt::LeftButton);
    // Two digits for each string, the lowest string last. Drop D lowers it from E to D, two half
    // steps, so the last pair goes from 24 to 22.
    EXPECT_EQ(m_window->Document().Current().tuning, "242424242422");
    EXPECT_EQ(label->text(), "D A D G B E");
    EXPECT_EQ(Panel(1), "*");

    // The tuning goes into the song file and comes back with it.
    const std::string path = PathOf("drop d.qvg");
    m_dialogs.Answer(path);
    ASSERT_TRUE(m_window->Document().Save());
    // Goes back to the standard tuning first, so that the caption seen after opening can only come
    // from the file.
    m_window->Document().NewSong(false);
    EXPECT_EQ(label->text(), "E A D G B E");
    ASSERT_TRUE(m_window->Document().OpenSongFile(path));
    EXPECT_EQ(label->text(), "D A D G B E");
}

// --- the neck and the chord calculator ---------------------------------------------------------

// The middle of the note marker of a position, as the fretboard's geometry places it for the
// board's size and the window's width.
QPoint MarkerCentre(TfrmMain& window, int slot, int fret)
{
    const QWidget* board = window.Neck().Board();
    const neck::NeckRect marker =
        neck::ComputeNeckGeometry(board->width(), board->height(), 6, window.width())
            .NoteMarker(slot, fret);
    return {marker.x + marker.width / 2, marker.y + marker.height / 2};
}

// Looks for one exact message. The status has to carry the channel already, as in 0x90 | channel,
// and a different velocity counts as no match.
bool Sent(const std::vector<std::uint32_t>& messages, int status, int data1, int data2)
{
    return std::find(messages.begin(), messages.end(),
                     platform::PackShortMessage(
                         static_cast<std::uint8_t>(status), static_cast<std::uint8_t>(data1),
                         static_cast<std::uint8_t>(data2))) != messages.end();
}

TEST_F(MainWindowTest, ClicksOnTheNeckWriteLinesAndTheCaretLineShowsOnIt)
{
    TfrmMain& window = Start();
    neck::ui::FretboardWidget* board = window.Neck().Board();
    // The board fills the neck's area above the mixer.
    EXPECT_EQ(board->size(), Find<QWidget>("PanelNeck")->size());
    EXPECT_GT(board->height(), 100);
    const int channel = window.Document().Current().channel;

    m_devices->ClearEvents();
    // Slot 5 is the low E, note 40, so fret 3 sounds note 43. In the text this is the first of the
    // six fret fields.
    QTest::mouseClick(board, Qt::LeftButton, {}, MarkerCentre(window, 5, 3));
    EXPECT_EQ(window.Editor().Lines(),
              (std::vector<std::string>{"Guitar, 3, x, x, x, x, x, E", ""}));
    // The caret moves on to the new empty line, so the next left click would start another line
    // and not change this one.
    EXPECT_EQ(window.Editor().CaretLine(), 1);
    EXPECT_TRUE(Sent(m_devices->ShortMessages(), 0x90 | channel, 43, 100));
    EXPECT_EQ(Panel(1), "*");

    // Back on the line, the neck shows its fret; a right click adds the open first string.
    window.Editor().SetCaretPosition(0);
    EXPECT_TRUE(window.Neck().Presenter().Board().NoteMarked(5, 3));
    // The right button adds to the caret line and starts no new one: slot 0 is the last fret
    // field, which goes from x to 0.
    QTest::mouseClick(board, Qt::RightButton, {}, MarkerCentre(window, 0, 0));
    EXPECT_EQ(window.Editor().Line(0), "Guitar, 3, x, x, x, x, 0, E");

    // Hovering names the note in the hint panel.
    Find<QCheckBox>("chkAdvancedMode")->click();
    QTest::mouseMove(board, MarkerCentre(window, 0, 2));
    // Two frets above the open high E lies F sharp, shown under both of its names.
    EXPECT_EQ(Panel(4), "Gb/F#");

    // The larger window's board is larger, and its clicks still hit their positions.
    window.resize(1250, 860);
    // Lets the layout settle first: the marker positions are worked out from the board's width and
    // height, which would still be the old ones.
    QApplication::processEvents();
    window.Editor().SetCaretPosition(window.Editor().LineStart(1));
    QTest::mouseClick(board, Qt::LeftButton, {}, MarkerCentre(window, 4, 12));
    EXPECT_EQ(window.Editor().Line(1), "Guitar, x, 12, x, x, x, x, E");
}

TEST_F(MainWindowTest, NoteValuesAndTheScaleRowWorkFromTheirNewPlaces)
{
    TfrmMain& window = Start();
    // The note-value bar stands above the editor in the top panel, the scale row under the board.
    auto* values = Find<QWidget>("PanelNoteValues");
    EXPECT_EQ(values->parentWidget(), Find<QWidget>("PanelTop"));
    EXPECT_LE(values->geometry().bottom(), Find<QWidget>("GroupBoxEditor")->geometry().top());
    auto* scale = Find<QLabel>("LabelScale");
    ASSERT_TRUE(scale->isVisible());
    // The label and the board may have different parents, so both are mapped to the window before
    // their heights are compared.
    EXPECT_GE(
        scale->mapTo(&window, QPoint(0, 0)).y(),
        window.Neck().Board()->mapTo(&window, QPoint(0, window.Neck().Board()->height())).y());

    // The Edit menu's note values rewrite the caret line; the selector has Ctrl+F5.
    QAction* selector = MenuItem("Note &Duration Selector (Ctrl+RMB)");
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    QAction* quarter = MenuItem("&Quarter Note");
    ASSERT_NE(quarter, nullptr);
    EXPECT_EQ(quarter->shortcut(), QKeySequence(Qt::Key_F7));
    window.Editor().SetLines({"Guitar, 3, x, x, x, x, x, E"});
    window.Editor().SetCaretPosition(0);
    quarter->trigger();
    EXPECT_EQ(window.Editor().Line(0), "Guitar, 3, x, x, x, x, x, Q");
    // The chosen value is also the one for lines written later, which is why the click on the neck
    // further down ends in Q and not E.
    EXPECT_EQ(window.Document().DurationCode(), " Q");

    // With a scale shown the restrictor lets only its notes be clicked: F# is not in C major.
    window.Editor().SetLines({});
    QTest::mouseClick(scale, Qt::LeftButton);
    ASSERT_TRUE(window.Neck().Presenter().Board().ScaleShown());
    neck::ui::FretboardWidget* board = window.Neck().Board();
    // Slot 5, fret 2 is two half steps above E, the F sharp that the scale does not hold.
    QTest::mouseClick(board, Qt::LeftButton, {}, MarkerCentre(window, 5, 2));
    EXPECT_EQ(window.Editor().TextLength(), 0);

    // The tuning dialog's OK takes the scale away, since its positions changed.
    WhenModal([this] { m_window->TuningDialog().findChild<QPushButton*>("BitBtnOK")->click(); });
    window.LabelSelectTuningClick();
    EXPECT_FALSE(window.Neck().Presenter().Board().ScaleShown());
    QTest::mouseClick(board, Qt::LeftButton, {}, MarkerCentre(window, 5, 2));
    EXPECT_EQ(window.Editor().Line(0), "Guitar, 2, x, x, x, x, x, Q");
}

TEST_F(MainWindowTest, ChordCalculatorFromTheToolsMenuWritesChordsAtTheCaret)
{
    TfrmMain& window = Start();
    window.Editor().SetLines({"Guitar, 3, x, x, x, x, x, E", "Guitar, x, 2, x, x, x, x, E"});
    // The caret stands on the second line, so the chords have to go in between the two lines and
    // not at the end.
    window.Editor().SetCaretPosition(window.Editor().LineStart(1));
    QAction* command = MenuItem("C&hord Calculator");
    ASSERT_NE(command, nullptr);
    std::vector<std::string> used;
    WhenModal(
        [&]
        {
            auto& calc = m_window->ChordCalculator();
            EXPECT_TRUE(calc.isVisible());
            EXPECT_EQ(calc.windowTitle(), "Quillon Chord Calculator");
            // The search starts by itself on an empty list.
            ASSERT_TRUE(QTest::qWaitFor([&] { return calc.VoicingList()->count() > 1; }, 10000));
            // The chords' duration comes from the neck's note-duration dialog and becomes the
            // window's current one: a dotted quarter.
            QTimer::singleShot(0, [this]
                               { m_window->Neck().NoteSelectDialog().Button(1, 3)->click(); });
            calc.Presenter().SetDurationClicked();
            calc.VoicingList()->item(0)->setSelected(true);
            calc.VoicingList()->item(1)->setSelected(true);
            // The texts are copied while the dialog is open and are later compared with the lines
            // in the editor.
            used = {calc.VoicingList()->item(0)->text().toStdString(),
                    calc.VoicingList()->item(1)->text().toStdString()};
            calc.findChild<QPushButton*>("btnUseSelected")->click();
            calc.findChild<QPushButton*>("BitBtnClose")->click();
        });
    command->trigger();
    // Zero here means that the dialog's part did not run to its end; the texts could then not be
    // indexed.
    ASSERT_EQ(used.size(), 2u);
    EXPECT_TRUE(used[0].starts_with("C Major,"));
    EXPECT_TRUE(used[0].ends_with(", .Q"));
    EXPECT_EQ(window.Editor().Lines(),
              (std::vector<std::string>{"Guitar, 3, x, x, x, x, x, E", used[0], used[1],
                                        "Guitar, x, 2, x, x, x, x, E"}));
    // The caret stays on the line it was on, which the two inserted chords pushed from index 1 to
    // 3.
    EXPECT_EQ(window.Editor().CaretLine(), 3);
    EXPECT_EQ(Panel(1), "*");
    EXPECT_EQ(window.Document().DurationCode(), " .Q");
    // The note-value controls have to follow a duration that was chosen in another dialog.
    EXPECT_TRUE(Find<QCheckBox>("chkDotted")->isChecked());
    // The tab keeps what the calculator found for the next time it opens.
    EXPECT_FALSE(window.Document().Current().chordList.empty());
}

TEST_F(MainWindowTest, PositionTimeFollowsTheSongTempoBeforeAnyBuild)
{
    Start();
    const std::vector<std::string> lines(4, "C, x, 3, 2, 0, 1, 0, Q");
    std::vector<std::string> song = lines;
    song.push_back("x");
    m_window->Editor().SetLines(song);
    const auto panels = Find<QStatusBar>("StatusBarTop")->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 4);
    m_window->Editor().SetCaretPosition(m_window->Editor().LineStart(4));
    // Four quarter notes at 120 beats a minute take 4 x 0.5 = 2 seconds. Nothing has been played
    // here, so the time comes from the text and the tempo alone.
    EXPECT_EQ(panels[3]->text(), "Time: 00:00:02.00");

    // A new tempo moves the line at once.
    WhenModal(
        [this]
        {
            auto& dialog = m_window->TempoDialog();
            dialog.findChild<QPushButton*>("btnHalf")->click();
            dialog.findChild<QPushButton*>("BitBtnOK")->click();
        });
    m_window->lblTempoClick();
    // At 60 beats each quarter note lasts one second. The caret has not moved, so the panel has to
    // be refreshed by the tempo change itself.
    EXPECT_EQ(panels[3]->text(), "Time: 00:00:04.00");

    // So does a song file's tempo.
    const std::string path = PathOf("fast.qvg");
    std::string text = "*ZTEMPOZ: 240\r\n";
    for (const std::string& line : song)
    {
        text += line + "\r\n";
    }
    WriteFile(path, text);
    ASSERT_TRUE(m_window->Document().OpenSongFile(path));
    m_window->Editor().SetCaretPosition(m_window->Editor().LineStart(4));
    // 240 beats a minute halve the first time: four quarter notes of a quarter second each.
    EXPECT_EQ(panels[3]->text(), "Time: 00:00:01.00");
}

TEST_F(MainWindowTest, PositionTimeFollowsATempoLineTypedAbove)
{
    Start();
    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q", "x"});
    const auto panels = Find<QStatusBar>("StatusBarTop")->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 4);
    m_window->Editor().SetCaretPosition(0);
    // Typed at the very start, and "\r" acts as the Enter key, so both new lines push the old ones
    // down. The "x" line ends up at index 4.
    Type("*Tempo 60\r");
    Type("C, x, 3, 2, 0, 1, 0, H\r");
    m_window->Editor().SetCaretPosition(m_window->Editor().LineStart(4));
    EXPECT_EQ(panels[0]->text(), "Bar: 2");
    // A half note and two quarter notes make four beats, a full bar. At the 60 of the tempo line
    // that is four seconds, whatever the song's own tempo is.
    EXPECT_EQ(panels[3]->text(), "Time: 00:00:04.00");
    // A change above the caret line moves it without the caret moving.
    m_window->Editor().ReplaceLine(0, "*Tempo 30");
    // The panel is brought up to date in the event loop and not inside ReplaceLine. Half the tempo
    // doubles the time to eight seconds.
    QApplication::processEvents();
    EXPECT_EQ(panels[3]->text(), "Time: 00:00:08.00");
}

// On a 1920 x 1080 screen at 200 % the window has 960 x 540 logical pixels: it can be that small,
// and every control, the mixer's sound and tuning links too, can be scrolled into view.
TEST_F(MainWindowTest, ASmallWindowScrollsToEveryControl)
{
    Start();
    // Advanced mode comes first, because it shows the extra controls that need the room.
    m_window->SetAdvancedMode(true);
    m_window->resize(960, 480);
    QApplication::processEvents();
    // If a minimum size kept the window larger, the scrolling below would prove nothing.
    ASSERT_EQ(m_window->size(), QSize(960, 480));
    auto* scroll = Find<QScrollArea>("ScrollBoxMain");
    ASSERT_NE(scroll, nullptr);
    for (const char* name : {"LabelSelectPatch", "LabelSelectTuning", "btnPlayMidi",
                             "lblPlayFromBookmark", "StatusBarBottom"})
    {
        SCOPED_TRACE(name);
        auto* control = Find<QWidget>(name);
        ASSERT_NE(control, nullptr);
        scroll->ensureWidgetVisible(control, 0, 0);
        // The control's rectangle in the coordinates of the visible area. All of it has to be
        // inside, so a control cut at its edge fails.
        const QRect shown(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown));
    }
}

// The play group's controls keep the height they need in either mode: the window grows or
// scrolls instead of squeezing them (the song key box was cut to half its height).
TEST_F(MainWindowTest, ThePlayGroupsControlsAreNeverSqueezed)
{
    Start();
    // Advanced comes up twice, so that the layout is also checked on the way back from the smaller
    // simple mode.
    for (bool advanced : {true, false, true})
    {
        SCOPED_TRACE(advanced);
        m_window->SetAdvancedMode(advanced);
        QApplication::processEvents();
        auto* group = Find<QWidget>("GroupBoxPlay");
        EXPECT_GE(group->height(), group->minimumSizeHint().height());
        auto* songKey = Find<QWidget>("EditSongKey");
        if (advanced)
        {
            // Checked in advanced mode only, as the song key box is measured while that mode is
            // on.
            EXPECT_GE(songKey->height(), songKey->minimumSizeHint().height());
        }
    }
}

TEST_F(MainWindowTest, RecentSongWithAmpersandInItsNameReopens)
{
    const std::string path = PathOf("Rock & Roll.qvg");
    WriteFile(path, "*ZTEMPOZ: 140\r\nE, 0, x, x, x, x, x, Q\r\n");
    platform::WriteString(m_store, "Recent", "RecentFile0", path);
    Start();
    QAction* item = m_window->findChild<QAction*>("Recent1");
    ASSERT_NE(item, nullptr);
    // The menu doubles the "&" so that it shows as it is; the item's number is its access key.
    EXPECT_EQ(item->text(), "&1 " + QString::fromStdString(path).replace("&", "&&"));
    item->trigger();
    // A path that kept the doubled "&&" would name a file that does not exist. No message means
    // that the item handed on the real path.
    EXPECT_TRUE(m_prompter.Messages().empty());
    EXPECT_EQ(m_window->Editor().Lines(), std::vector<std::string>{"E, 0, x, x, x, x, x, Q"});
    EXPECT_EQ(m_window->windowTitle(), "Quillon Guitar  -  Rock & Roll.qvg[*]");
    EXPECT_EQ(Find<QLabel>("lblTempo")->text(), "Tempo: 140");
}

// What a new user does: types a song, hears it, sets tempo, time signature, sound, tuning and a
// mixer value, saves, closes, starts again and reopens the song from the recent list.
TEST_F(MainWindowTest, NewUserSongSurvivesARestartThroughTheRecentList)
{
    Start();
    Find<QCheckBox>("chkAdvancedMode")->click();
    Type("C, x, 3, 2, 0, 1, 0, F");
    QTest::keyClick(Find<QWidget>("MemoSong"), Qt::Key_Return);
    Type("E, 0, x, x, x, x, x, F");
    m_devices->ClearEvents();
    Find<QPushButton>("btnPlayMidi")->click();
    // The click on the play button returns when the song has ended, so its messages are all
    // recorded by now.
    EXPECT_TRUE(AnyNoteOn(m_devices->ShortMessages()));

    // Each of the four dialogs that follow gets its action queued first and is then opened by a
    // click on its label, as a user would do it. The order is tempo, time signature, sound,
    // tuning.
    WhenModal(
        [this] {
            QTest::mouseDClick(m_window->TempoDialog().findChild<QWidget*>("lblPresto"),
                               Qt::LeftButton);
        });
    QTest::mouseClick(Find<QLabel>("lblTempo"), Qt::LeftButton);
    WhenModal(
        [this]
        {
            QTest::mouseDClick(m_window->TimeSigDialog().findChild<QWidget*>("lblCaption34"),
                               Qt::LeftButton);
        });
    QTest::mouseClick(Find<QLabel>("LabelSigUpper"), Qt::LeftButton);
    WhenModal([this] { QTest::mouseDClick(m_window->PatchDialog().Label(25), Qt::LeftButton); });
    QTest::mouseClick(Find<QLabel>("LabelSelectPatch"), Qt::LeftButton);
    WhenModal(
        [this]
        {
            QTest::mouseClick(m_window->TuningDialog().RowLabel(2), Qt::LeftButton); // Open G
            m_window->TuningDialog().findChild<QPushButton*>("BitBtnOK")->click();
        });
    QTest::mouseClick(Find<QLabel>("LabelSelectTuning"), Qt::LeftButton);
    // Changed from the default of 100, so that the check after the restart can tell a kept value
    // from a fresh one.
    Find<QSpinBox>("EditMixerVolume")->setValue(90);
    EXPECT_EQ(m_window->Document().Current().volume, 90);
    EXPECT_EQ(Panel(1), "*");

    const std::string path = PathOf("first song.qvg");
    m_dialogs.Answer(path);
    MenuItem("&Save")->trigger();
    EXPECT_EQ(Panel(1), "");
    // The song was just saved, so closing has no question to ask and no answer is scripted.
    EXPECT_TRUE(m_window->close());
    Restart();

    Start();
    // The new window starts with an empty song; what it shows afterwards comes from the file
    // opened through the recent list.
    EXPECT_TRUE(m_window->Editor().Lines().empty());
    QAction* recent = m_window->findChild<QAction*>("Recent1");
    ASSERT_TRUE(recent->isVisible());
    recent->trigger();
    EXPECT_EQ(m_window->Editor().Lines(),
              (std::vector<std::string>{"C, x, 3, 2, 0, 1, 0, F", "E, 0, x, x, x, x, x, F"}));
    EXPECT_EQ(m_window->windowTitle(), "Quillon Guitar  -  first song.qvg[*]");
    EXPECT_EQ(Find<QLabel>("lblTempo")->text(), "Tempo: 160");
    EXPECT_EQ(Find<QLabel>("LabelSigUpper")->text(), "3");
    EXPECT_EQ(Find<QLabel>("LabelSelectPatch")->text(), "Instrument: Acoustic Guitar (steel) (25)");
    // Open G from the lowest string to the highest, read back from the song file.
    EXPECT_EQ(Find<QLabel>("LabelSelectTuning")->text(), "D G D G B D");
    // Mixer values belong to the session, not to the file.
    EXPECT_EQ(m_window->Document().Current().volume, 100);
    // The prompter outlives both windows, so this covers the whole run: no step, before or after
    // the restart, raised a message.
    EXPECT_TRUE(m_prompter.Messages().empty());
}

TEST_F(MainWindowTest, PlayerDisplayShowsTheBarAndBeatOnceCounted)
{
    Start();
    auto* box = m_window->findChild<midi::ui::TPosDisplay*>("PosDisplay1");
    ASSERT_NE(box, nullptr);
    struct Case
    {
        const char* name;
        sequencing::PlayerDisplay display;
        std::array<std::string, 3> shown;
    };
    // The position is handed to the window directly, without playing, so the numbers do not depend
    // on timing. Bar 0 stands for the count-in before the song begins and is shown as it is.
    const Case cases[] = {
        {"second beat of the first bar", {.bar = 1, .beat = 2, .tick = 161}, {"1", "2", "161"}},
        {"during the count-in", {.bar = 0, .beat = 3, .tick = 0}, {"0", "3", "0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_window->ShowPlayerDisplay(c.display);
        EXPECT_EQ(midi::ui::PosDisplayTexts(box->Bar(), box->Beat(), box->Tick()), c.shown);
    }
}

TEST_F(MainWindowTest, HintsShowInTheStatusBarOnlyWhenSwitchedOn)
{
    for (const bool hints : {true, false})
    {
        SCOPED_TRACE(hints);
        // Written before Start, because the window takes the switch over at startup; the second
        // round replaces what the first window stored.
        platform::WriteBool(m_store, "Options", "ShowHints", hints);
        Start();
        // One enter event is sent to each widget in turn, so the real mouse pointer does not have
        // to move.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(Find<QLabel>("lblTempo"), &enter);
        EXPECT_EQ(Panel(4), hints ? "Click to change the tempo" : "");
        QCoreApplication::sendEvent(Find<QWidget>("MemoSong"), &enter);
        EXPECT_EQ(Panel(4), "");
        // The tab strip empties the panel as well.
        QCoreApplication::sendEvent(Find<QLabel>("lblTempo"), &enter);
        QCoreApplication::sendEvent(Find<QTabWidget>("PageControl1")->tabBar(), &enter);
        EXPECT_EQ(Panel(4), "");
        // The mixer's controls give their hints as status tips, which the switch holds back too.
        QCoreApplication::sendEvent(Find<QWidget>("EditMixerDelay"), &enter);
        // This hint goes to the status bar's message and not to the panel; it has to be empty
        // exactly when hints are off.
        EXPECT_EQ(Find<QStatusBar>("StatusBarHints")->currentMessage().isEmpty(), !hints);
        Restart();
    }
}

TEST_F(MainWindowTest, ASelectionUnticksAndDisablesTheCountIn)
{
    Start();
    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q"});
    auto* countIn = Find<QCheckBox>("chkCountIn");
    countIn->setChecked(true);
    // A selection is enough to switch the count-in off and lock it, even though it was ticked by
    // hand.
    m_window->Editor().Select(0, 10);
    EXPECT_FALSE(countIn->isChecked());
    EXPECT_FALSE(countIn->isEnabled());
    m_window->Editor().SetCaretPosition(3);
    // Moving the caret drops the selection, which unlocks the box. Whether the tick comes back is
    // left open here.
    EXPECT_TRUE(countIn->isEnabled());
}

TEST_F(MainWindowTest, PlayFromBookmarkOnAnEmptyEditorAsksForMusicFirst)
{
    Start();
    m_window->SetAdvancedMode(true);
    QTest::mouseClick(Find<QWidget>("lblPlayFromBookmark"), Qt::LeftButton);
    EXPECT_EQ(m_prompter.LastText(),
              "First, please click on the instrument neck and enter at least one line of music");
}

TEST_F(MainWindowTest, PlayMidiSoundsTheSongAndUnlocksAfterwards)
{
    Start();
    // The high tempo keeps the playing time, and so the test, short.
    m_window->Editor().SetLines({"*Tempo 500", "C, x, 3, 2, 0, 1, 0, F", "E, 0, x, x, x, x, x, F"});
    m_devices->ClearEvents();
    bool lockedWhilePlaying = false;
    bool otherButtonLooksLocked = false;
    // Runs in the event loop that turns while the song plays, since the click below returns only
    // afterwards. The states are copied out here and checked once playing is over.
    WhenModal(
        [&]
        {
            lockedWhilePlaying = Find<QWidget>("MemoSong")->property("readOnly").toBool();
            // The animate button is disabled and shows it: not in its green caption colour.
            auto* play = Find<QPushButton>("btnPlay");
            // Being disabled is not enough: the button's disabled text colour has to differ from
            // its normal one, or the user could not see the lock.
            otherButtonLooksLocked =
                !play->isEnabled() &&
                play->palette().color(QPalette::Disabled, QPalette::ButtonText) !=
                    play->palette().color(QPalette::Active, QPalette::ButtonText);
        });
    Find<QPushButton>("btnPlayMidi")->click();
    EXPECT_TRUE(lockedWhilePlaying);
    EXPECT_TRUE(otherButtonLooksLocked);
    EXPECT_TRUE(AnyNoteOn(m_devices->ShortMessages()));
    EXPECT_FALSE(m_window->Playback().Playing());
    EXPECT_EQ(Find<QPushButton>("btnPlayMidi")->text(), "Play MIDI");
    // The lock has to be undone when the song ends, or the editor would stay read-only.
    EXPECT_FALSE(Find<QWidget>("MemoSong")->property("readOnly").toBool());
    EXPECT_TRUE(Find<QPushButton>("btnPlay")->isEnabled());
}

TEST_F(MainWindowTest, RightClickOnPlayMidiPlaysAndUnlocksAfterwards)
{
    Start();
    m_window->Editor().SetLines({"*Tempo 500", "C, x, 3, 2, 0, 1, 0, F", "E, 0, x, x, x, x, x, F"});
    m_window->Editor().SelectLine(2);
    m_devices->ClearEvents();
    // A push button does nothing on its own with the right button; the window plays.
    QTest::mouseClick(Find<QPushButton>("btnPlayMidi"), Qt::RightButton);
    // The messages were cleared just before, so a sounding note can only come from this click.
    EXPECT_TRUE(AnyNoteOn(m_devices->ShortMessages()));
    EXPECT_FALSE(m_window->Playback().Playing());
    EXPECT_EQ(Find<QPushButton>("btnPlayMidi")->text(), "Play MIDI");
}

TEST_F(MainWindowTest, TheEmptyEditorHintsAtANoteLineAndHelpButIsNoTextOfTheSong)
{
    Start();
    auto* editor = Find<QPlainTextEdit>("MemoSong");
    EXPECT_TRUE(editor->placeholderText().contains("C , x, 3, 2, 0, 1, 0, Q"));
    EXPECT_TRUE(editor->placeholderText().contains("F1 for help"));
    // The hint is the editor's placeholder, which is no part of its text: the length and the byte
    // count stay 0, and the saved file must not contain it.
    EXPECT_EQ(m_window->Editor().TextLength(), 0);
    EXPECT_EQ(Panel(2), "Bytes: 0");
    // The first line typed is the song's only text.
    Type("E, 0, x, x, x, x, x, Q");
    m_dialogs.Answer(PathOf("hint.qvg"));
    ASSERT_TRUE(m_window->Document().Save());
    const std::string saved = ReadFile(PathOf("hint.qvg"));
    EXPECT_NE(saved.find("E, 0, x, x, x, x, x, Q"), std::string::npos);
    EXPECT_EQ(saved.find("F1 for help"), std::string::npos);
}

TEST_F(MainWindowTest, UndoAndRedoOutlivePlayMidiAndStop)
{
    Start();
    auto* editor = Find<QPlainTextEdit>("MemoSong");
    editor->setFocus();
    Type("C, x, 3, 2, 0, 1, 0, F");
    QAction* undo = MenuItem("&Undo");
    QAction* redo = MenuItem("Red&o");
    EXPECT_EQ(redo->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+Y"),
                                                      QKeySequence("Ctrl+Shift+Z")}));
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    Find<QPushButton>("btnPlayMidi")->click(); // plays to its end, then stops
    ASSERT_FALSE(m_window->Playback().Playing());
    // Playing locks the editor and unlocks it again; neither step may clear the undo history.
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    // A single Undo takes back the whole line, since the characters typed in one go form one step.
    EXPECT_EQ(editor->toPlainText(), "");
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(editor->toPlainText(), "C, x, 3, 2, 0, 1, 0, F");

    // Both Redo keys work in the editor.
    for (const QKeyCombination key : {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
                                      QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier,
                                                      Qt::Key_Z)})
    {
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->toPlainText(), "");
        // Cleared by hand, so that the check below shows that Redo itself marks the song as
        // modified.
        m_window->Document().Tab(1).modified = false;
        QTest::keyClick(editor, key.key(), key.keyboardModifiers());
        EXPECT_EQ(editor->toPlainText(), "C, x, 3, 2, 0, 1, 0, F");
        EXPECT_TRUE(m_window->Document().AnyTabModified());
    }
}

TEST_F(MainWindowTest, ClosingDuringAnimatedPlaybackIsRefused)
{
    Start();
    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, W", "C, x, 3, 2, 0, 1, 0, W"});
    // Tries to close from inside the player's event loop. Two whole notes leave enough time for
    // that at the default tempo.
    WhenModal([this] { EXPECT_FALSE(m_window->close()); });
    Find<QPushButton>("btnPlay")->click();
    EXPECT_EQ(m_prompter.Messages().back(),
              (notation::ScriptedPrompter::Shown{
                  PromptKind::Warning, "Please stop instrument playback before exiting program"}));
    EXPECT_TRUE(m_window->isVisible());
    // The refused close must not upset the player: when the click returns, playing is over and the
    // button has its caption back.
    EXPECT_FALSE(m_window->Playback().Playing());
    EXPECT_EQ(Find<QPushButton>("btnPlay")->text(), "Play");
}

TEST_F(MainWindowTest, DroppingASongWhilePlayingLoadsNothing)
{
    const std::string song = PathOf("later.qvg");
    WriteFile(song, "E, 0, x, x, x, x, x, H\r\n");
    Start();
    const std::vector<std::string> lines{"C, x, 3, 2, 0, 1, 0, H", "C, x, 3, 2, 0, 1, 0, H"};
    m_window->Editor().SetLines(lines);
    WhenModal(
        [&]
        {
            m_window->OpenDroppedFile({song});
            // Ends the playing early, after the drop was tried, so the test does not wait for both
            // notes.
            m_window->Playback().Interrupt();
        });
    Find<QPushButton>("btnPlay")->click();
    EXPECT_EQ(m_window->Editor().Lines(), lines);
}

// --- the line tools ---------------------------------------------------------------------------

TEST_F(MainWindowTest, TransposeHigherThroughTheMenuIsOneStepOfUndo)
{
    TfrmMain& window = Start();
    window.SetAdvancedMode(true);
    const std::vector<std::string> song = {"C, x, 3, 2, 0, 1, 0, Q", "*Tempo 90",
                                           "G, 3, 2, 0, 0, 0, 3, Q", "E, 0, x, x, x, x, x, Q"};
    window.Editor().SetLines(song);
    // The selection ends right at the start of the fourth line, which therefore stays as it is.
    window.Editor().Select(0, window.Editor().LineStart(3));
    Find<QAction>("TransposeHigher2")->trigger();
    // Two half steps add 2 to each fret, so 3, 2, 0, 1, 0 become 5, 4, 2, 3, 2. Unplayed strings,
    // the line's name and the tempo command stay the same.
    EXPECT_EQ(window.Editor().Lines(),
              (std::vector<std::string>{"C, x, 5, 4, 2, 3, 2, Q", "*Tempo 90",
                                        "G, 5, 4, 2, 2, 2, 5, Q", "E, 0, x, x, x, x, x, Q"}));
    EXPECT_EQ(Panel(1), "*");

    // One Undo brings back every changed line, so the tool must not leave one step for each line.
    MenuItem("&Undo")->trigger();
    EXPECT_EQ(window.Editor().Lines(), song);
}

// Near the editor's limit a tool whose lines grow (9 becomes 10 five times a line) must not cut
// the song's end to fit: it changes nothing, says why, and Redo brings back nothing either.
TEST_F(MainWindowTest, AToolThatWouldPassTheEditorsLimitChangesNothing)
{
    TfrmMain& window = Start();
    window.SetAdvancedMode(true);
    const std::string line = "C, x, 9, 9, 9, 9, 9, Q";
    // A line has 22 characters and a line end. Keeping 30 back leaves room for the last line of
    // 22, so the song fits with 8 to 30 characters to spare, while one half step up would add five
    // to each line.
    std::vector<std::string> song((SongEditor::kMaxLength - 30) / (line.size() + 1), line);
    song.push_back("E, 0, x, x, x, x, x, W");
    window.Editor().SetLines(song);
    ASSERT_EQ(window.Editor().Lines(), song);
    // Cleared first, so that a mark found afterwards can only come from the refused tool.
    window.Document().Tab(1).modified = false;
    window.Editor().Select(0, window.Editor().TextLength());
    Find<QAction>("TransposeHigher1")->trigger();
    // The message comes through the event loop and may arrive after trigger() has returned, so the
    // test waits up to two seconds for it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_prompter.Messages().empty(); }, 2000));
    EXPECT_EQ(m_prompter.LastText(), tools::TooLongForEditor(SongEditor::kMaxLength));
    EXPECT_EQ(window.Editor().Lines(), song);
    // Nothing changed, so there is nothing to save either.
    EXPECT_FALSE(window.Document().AnyTabModified());
    EXPECT_EQ(Panel(1), "");
    MenuItem("Red&o")->trigger();
    EXPECT_EQ(window.Editor().Lines(), song);

    // One line through the fretboard's seam is held to the same rule.
    m_prompter.Clear();
    // At most 30 characters are free, so 40 blanks more are too many for the editor. The old line
    // has to stay.
    window.Editor().ReplaceLine(0, line + std::string(40, ' '));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_prompter.Messages().empty(); }, 2000));
    EXPECT_EQ(window.Editor().Lines(), song);
}

TEST_F(MainWindowTest, GroupLinesByBarsFromTheMenuAndFromAltRightClick)
{
    TfrmMain& window = Start();
    window.SetAdvancedMode(true);
    // In 4/4 the whole note fills the first bar and the two half notes the second. Each bar gets
    // an empty line and a heading in front of it.
    const std::vector<std::string> song = {"E, 0, x, x, x, x, x, W", "E, 3, x, x, x, x, x, H",
                                           "E, 5, x, x, x, x, x, H"};
    const std::vector<std::string> grouped = {"",
                                              "*** Bar 1 ***",
                                              "E, 0, x, x, x, x, x, W",
                                              "",
                                              "*** Bar 2 ***",
                                              "E, 3, x, x, x, x, x, H",
                                              "E, 5, x, x, x, x, x, H"};
    window.Editor().SetLines(song);
    Find<QAction>("GroupLinesByBars")->trigger();
    EXPECT_EQ(window.Editor().Lines(), grouped);
    MenuItem("&Undo")->trigger();
    EXPECT_EQ(window.Editor().Lines(), song);

    // The gesture takes the press: no pop-up menu follows it.
    QWidget* viewport = Find<QPlainTextEdit>("MemoSong")->viewport();
    // Press and release are sent apart, since a pop-up menu may follow either of them. The default
    // selection is empty, and the whole song is still grouped.
    QTest::mousePress(viewport, Qt::RightButton, Qt::AltModifier, QPoint(10, 10));
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::AltModifier, QPoint(10, 10));
    EXPECT_EQ(window.Editor().Lines(), grouped);
}

TEST_F(MainWindowTest, ShiftRightClickGivesTheLinesADurationOnce)
{
    TfrmMain& window = Start();
    window.Editor().SetLines({"E, 0, x, x, x, x, x, Q", "E, 3, x, x, x, x, x, Q"});
    window.Editor().Select(0, window.Editor().TextLength());
    QString caption;
    WhenModal(
        [&]
        {
            // Read while the dialog is open, as this title tells the one-time choice from the
            // lasting one.
            caption = window.Neck().NoteSelectDialog().windowTitle();
            QTest::mouseClick(window.Neck().NoteSelectDialog().Button(1, 2), Qt::LeftButton); // dotted H
        });
    // The press alone opens the dialog and returns once a button is chosen, so no release is sent.
    QTest::mousePress(Find<QPlainTextEdit>("MemoSong")->viewport(), Qt::RightButton,
                      Qt::ShiftModifier, QPoint(10, 10));
    EXPECT_EQ(caption, "Select Temporary Note Duration");
    EXPECT_EQ(window.Editor().Lines(),
              (std::vector<std::string>{"E, 0, x, x, x, x, x, .H", "E, 3, x, x, x, x, x, .H"}));
    // The lines are dotted now, but the duration for new lines is still the eighth note: the
    // choice was for this one time.
    EXPECT_EQ(window.Document().DurationCode(), " E");
}

// Undo and Redo of a tool can leave the caret where it stood before while the text they bring
// back moved it on the way: the line, bar and beat panels and the neck follow where it ends up.
TEST_F(MainWindowTest, PanelsFollowTheCaretThroughUndoOfATool)
{
    TfrmMain& window = Start();
    window.SetAdvancedMode(true);
    const std::vector<std::string> song = {"C, x, 3, 2, 0, 1, 0, W", "C, x, 3, 2, 0, 1, 0, W",
                                           "C, x, 3, 2, 0, 1, 0, H", "E, 0, x, x, x, x, x, Q"};
    auto* editor = Find<QPlainTextEdit>("MemoSong");
    const auto positions = Find<QStatusBar>("StatusBarTop")->findChildren<QLabel*>();
    const auto expectPanelsAtCaret = [&](const char* after)
    {
        const int caret = window.Editor().CaretLine();
        int tempo = 120;
        const sequencing::LinePosition at =
            sequencing::GetLinePosition(midi::TMidiData(), "0404", song, caret, tempo);
        EXPECT_EQ(Panel(0), QString("Line:  %1 of 4").arg(caret + 1)) << after;
        EXPECT_EQ(positions[0]->text(), QString("Bar: %1").arg(at.bar)) << after;
        EXPECT_EQ(positions[1]->text(), QString("Beat: %1").arg(at.beat)) << after;
    };
    // Ctrl+Z reaches the editor as a key press and the menu calls its own command; both ways have
    // to leave the panels right.
    for (const bool fromKeyboard : {false, true})
    {
        window.Editor().SetLines(song);
        window.Editor().SetCaretPosition(window.Editor().LineStart(3));
        // Clearing the editor asks first, so the Yes is scripted before the command.
        m_prompter.Answer(PromptAnswer::Yes);
        Find<QAction>("ClearEditor")->trigger();
        // Makes sure that the text really went, or Undo would have nothing to bring back.
        ASSERT_EQ(window.Editor().LineCount(), 0);
        if (fromKeyboard)
        {
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        }
        else
        {
            MenuItem("&Undo")->trigger();
        }
        ASSERT_EQ(window.Editor().Lines(), song);
        expectPanelsAtCaret(fromKeyboard ? "Ctrl+Z" : "Edit > Undo");
    }
}

TEST_F(MainWindowTest, TablatureShowsTheAsciiTabAndLeavesTheEditorAsItWas)
{
    TfrmMain& window = Start();
    const std::vector<std::string> song = {"E, 0, x, x, x, x, x, W", "E, 3, x, x, x, x, x, W"};
    window.Editor().SetLines(song);
    QString memo;
    // Fetched before the command, because WhenShown has to watch the very window that the command
    // will show.
    tablature::ui::TfrmTab& tab = window.TablatureWindow();
    WhenShown(tab,
              [&]
              {
                  // The text is copied before Exit is clicked. That click closes the window, and
                  // only then does the menu command return.
                  memo = tab.Memo()->toPlainText();
                  for (QPushButton* button : tab.findChildren<QPushButton*>())
                  {
                      if (button->text() == "Exit")
                      {
                          button->click();
                      }
                  }
              });
    MenuItem("Ta&blature...")->trigger();
    EXPECT_TRUE(memo.startsWith("Tuning: E A D G B E")) << memo.toStdString();
    // The low E string is the bottom line: one bar per whole note, two bars in the row.
    EXPECT_TRUE(memo.contains("|-------------0------------|-------------3------------|"))
        << memo.toStdString();
    EXPECT_EQ(window.Editor().Lines(), song);
    EXPECT_TRUE(window.Settings().tabMode);
}

// Each item of a menu, and each menu of the menu bar, has an access key of its own (Alt and the
// underlined letter reach every command); for a submenu the same holds inside it. Reports each
// clash and each item without a key.
void ExpectOwnAccessKeys(const QList<QAction*>& actions, const QString& where)
{
    // Made anew for each call, so a letter may be used again in a submenu but not twice among the
    // items side by side.
    std::map<QString, QString> taken;
    for (QAction* action : actions)
    {
        if (action->isSeparator())
        {
            continue;
        }
        const QString text = action->text();
        // For "&File" this gives "ALT+F". Text without a single "&" has no mnemonic and comes out
        // empty, which is reported as an item without a key.
        const QString key = QKeySequence::mnemonic(text).toString().toUpper();
        EXPECT_FALSE(key.isEmpty()) << where.toStdString() << " > " << text.toStdString();
        if (!key.isEmpty())
        {
            // emplace keeps the first entry when the key is already taken, so the report can name
            // both items of the clash.
            const auto [at, fresh] = taken.emplace(key, text);
            EXPECT_TRUE(fresh) << where.toStdString() << ": \"" << text.toStdString() << "\" and \""
                               << at->second.toStdString() << "\" share " << key.toStdString();
        }
        if (action->menu())
        {
            ExpectOwnAccessKeys(action->menu()->actions(), where + " > " + text);
        }
    }
}

// Every menu of the real window, in advanced mode (where every item shows) with every recent file
// there, and the editor's pop-up menu.
TEST_F(MainWindowTest, EveryMenuItemHasAnAccessKeyOfItsOwn)
{
    // Six stored paths show all the numbered items, so that their digits are tested against the
    // other keys of the menu. The files need not exist, as none is opened.
    for (int i = 0; i < 6; ++i)
    {
        platform::WriteString(m_store, "Recent", "RecentFile" + std::to_string(i),
                              PathOf(("song " + std::to_string(i) + ".qvg").c_str()));
    }
    Start();
    m_window->SetAdvancedMode(true);
    ExpectOwnAccessKeys(m_window->menuBar()->actions(), "menu bar");

    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, Q"});
    QList<QAction*> popup;
    // The pop-up menu blocks until it is closed, so it is examined from a queued call that closes
    // it at the end.
    QTimer::singleShot(0,
                       [&popup]
                       {
                           auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           ASSERT_NE(menu, nullptr);
                           popup = menu->actions();
                           ExpectOwnAccessKeys(popup, "editor pop-up menu");
                           menu->close();
                       });
    emit Find<QPlainTextEdit>("MemoSong")->customContextMenuRequested(QPoint(4, 4));
    // Outside the call only the number of items is used. It shows that the menu really came up and
    // was looked through.
    EXPECT_GT(popup.size(), 10);
}

// No two commands of the window share a key, and the song's commands keep off F5-F12, the note
// values' keys.
TEST_F(MainWindowTest, ShortcutsAreTheirCommandsAlone)
{
    Start();
    m_window->SetAdvancedMode(true);
    std::map<QString, QString> taken;
    // Takes in every action below the window, in menus or not, since two actions with one key
    // would block each other wherever they stand.
    for (QAction* action : m_window->findChildren<QAction*>())
    {
        for (const QKeySequence& key : action->shortcuts())
        {
            const auto [at, fresh] = taken.emplace(key.toString(), action->text());
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": "
                               << action->text().toStdString() << " and "
                               << at->second.toStdString();
        }
    }
    // The captions have to match the menu exactly, "&" and dots included, because they are used
    // for the lookup.
    const std::map<QString, QString> song = {{"&Tempo...", "Ctrl+T"},
                                             {"Time &Signature...", "Ctrl+Shift+T"},
                                             {"&Instrument Sound...", "Ctrl+I"},
                                             {"T&uning...", "Ctrl+Shift+I"},
                                             {"Play &MIDI", "Ctrl+P"},
                                             {"St&op", "Esc"}};
    for (const auto& [text, key] : song)
    {
        SCOPED_TRACE(text.toStdString());
        QAction* item = MenuItem(text);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shortcut().toString(), key);
        // The key codes from F5 to F12 follow each other in Qt, so a plain loop covers all eight.
        for (int f = Qt::Key_F5; f <= Qt::Key_F12; ++f)
        {
            EXPECT_NE(item->shortcut(), QKeySequence(f));
        }
    }
}

// The song's menu opens the tempo, time-signature, sound and tuning dialogs and plays in simple
// mode too, from the keyboard; Escape stops the animated player while the menu bar is locked.
TEST_F(MainWindowTest, TheSongMenuWorksFromTheKeyboard)
{
    Start();
    ASSERT_FALSE(m_window->AdvancedMode());
    QWidget* editor = Find<QWidget>("MemoSong");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    // The window is the active one again, as after a dialog the user closed.
    const auto Activate = [this]
    {
        // The window system makes a window active in its own time, so the request is repeated for
        // up to 100 turns of 5 milliseconds. Shortcuts need the active window.
        for (int i = 0; i < 100 && QApplication::activeWindow() != m_window.get(); ++i)
        {
            m_window->activateWindow();
            QTest::qWait(5);
        }
        EXPECT_EQ(QApplication::activeWindow(), m_window.get());
    };
    Activate();
    editor->setFocus();
    struct Case
    {
        const char* name;
        QKeyCombination keys;
        QDialog* dialog;
    };
    // The dialogs are fetched here, before any is opened, so that each can be watched until it is
    // shown.
    const Case cases[] = {
        {"tempo", Qt::CTRL | Qt::Key_T, &m_window->TempoDialog()},
        {"time signature", Qt::CTRL | Qt::SHIFT | Qt::Key_T, &m_window->TimeSigDialog()},
        {"sound", Qt::CTRL | Qt::Key_I, &m_window->PatchDialog()},
        {"tuning", Qt::CTRL | Qt::SHIFT | Qt::Key_I, &m_window->TuningDialog()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool shown = false;
        WhenShown(*c.dialog,
                  [&shown, dialog = c.dialog]
                  {
                      shown = true;
                      // Closes the dialog without taking anything over, which also lets the key
                      // click below return.
                      dialog->done(QDialog::Rejected);
                  });
        // A closed dialog leaves the window to be made active again.
        Activate();
        // Sent to the editor, which has the focus, so this also shows that the editor does not
        // swallow the key.
        QTest::keyClick(editor, c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_TRUE(shown);
    }

    m_window->Editor().SetLines({"C, x, 3, 2, 0, 1, 0, W", "C, x, 3, 2, 0, 1, 0, W"});
    Activate();
    bool wasPlaying = false;
    // Waits 200 milliseconds so that the player is well under way when Escape arrives.
    QTimer::singleShot(200,
                       [&]
                       {
                           wasPlaying = m_window->Playback().AnimatedPlaying();
                           // With the menu bar disabled its Stop item cannot answer the key, so
                           // Escape has to work by another way.
                           EXPECT_FALSE(m_window->menuBar()->isEnabled());
                           QTest::keyClick(m_window.get(), Qt::Key_Escape);
                       });
    QElapsedTimer played;
    played.start();
    Find<QPushButton>("btnPlay")->click();
    EXPECT_TRUE(wasPlaying);
    EXPECT_FALSE(m_window->Playback().Playing());
    // Stopped at once, not after the two whole notes' 4 seconds.
    EXPECT_LT(played.elapsed(), 3000);

    // Ctrl+P plays the song as "Play MIDI" does, and stops it.
    Activate();
    bool midiPlaying = false;
    QTimer::singleShot(100,
                       [&]
                       {
                           midiPlaying = m_window->Playback().MidiPlaying();
                           // Sent while the first Ctrl+P is still at work, as that key click
                           // returns only when playing is over. The second press is the one that
                           // stops it.
                           QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier);
                       });
    QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(midiPlaying);
    EXPECT_FALSE(m_window->Playback().Playing());
}

} // namespace
} // namespace quillon::app::ui
