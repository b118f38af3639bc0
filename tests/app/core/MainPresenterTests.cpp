#include <app/core/MainPresenter.h>

#include "MainSeams.h"
#include "RecordingMainView.h"

#include <tools/Transforms.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillon::app
{
namespace
{

using song::StatusPanel;

// Song files in memory.
class MemoryFiles final : public song::FileAccess
{
public:
    // Paths are compared as plain text. Two spellings of one path are two files here, so the
    // presenter must ask with exactly the path a test planted.
    bool FileExists(std::string_view path) const override
    {
        return files.count(std::string(path)) != 0;
    }
    bool FolderExists(std::string_view) const override { return true; }
    // A missing file gives nullopt, which keeps it distinct from a file that is there but empty.
    std::optional<std::string> ReadAll(std::string_view path) const override
    {
        const auto it = files.find(std::string(path));
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Replaces whatever the path held and cannot fail.
    std::string WriteAll(std::string_view path, std::string_view bytes) override
    {
        files[std::string(path)] = std::string(bytes);
        return {};
    }

    std::map<std::string, std::string> files;
};

class MainPresenterTest : public ::testing::Test, protected MainSeams
{
protected:
    // The presenter goes, and what it asked to run later with it, as with the window's timers.
    void EndPresenter()
    {
        presenter.reset();
        // The calls kept here were asked for by the presenter that has just gone, so the next
        // RunLaterCalls must not find them.
        view.later.clear();
    }
    // A presenter over the fixture's seams, not yet started.
    MainPresenter& Make()
    {
        EndPresenter(); // the old one writes its settings first
        // The store, the view and the files are the same as before, so the new presenter finds the
        // settings the old one wrote, and the view's lists and counts carry on.
        presenter = std::make_unique<MainPresenter>(Services(files), view);
        return *presenter;
    }
    // Starts the window as the program does: StartUp, then the first activation.
    MainPresenter& Start()
    {
        Make();
        presenter->StartUp();
        presenter->FirstActivation();
        // Runs what the start put off, so that a test begins with a settled window and these calls
        // do not mix with its own.
        view.RunLaterCalls();
        return *presenter;
    }
    std::string Panel(StatusPanel panel) { return view.song.StatusPanel(static_cast<int>(panel)); }

    MemoryFiles files;
    RecordingMainView view;
    // Declared last so that it is destroyed first. The presenter writes its settings on its way
    // out and holds the view, so the view, the files and the seams in the base class must still be
    // there.
    std::unique_ptr<MainPresenter> presenter;
};

TEST_F(MainPresenterTest, StartsInSimpleModeWithTheSettingsFontAndTheNewSong)
{
    MainPresenter& main = Start();
    EXPECT_EQ(view.applicationTitle, "Quillon Guitar");
    EXPECT_EQ(view.song.windowCaption, "Quillon Guitar  -  Untitled.qvg");
    EXPECT_FALSE(view.advanced);
    EXPECT_EQ(view.editorFont, (EditorFont{.name = "Courier New", .size = 8, .colour = 0}));
    EXPECT_EQ(Panel(StatusPanel::InsertMode), "Insert");
    EXPECT_EQ(view.song.tempoLabel, "Tempo: 120");
    EXPECT_EQ(view.song.signatureUpper, "4");
    EXPECT_EQ(view.song.signatureLower, "4");
    EXPECT_EQ(view.positionPanels[0], "Bar: 1");
    EXPECT_EQ(main.OutputPort().PortId(), -1);
    EXPECT_TRUE(prompter.Messages().empty());

    main.AdvancedModeToggled(true);
    EXPECT_TRUE(view.advanced);
    main.ShutDown();
    // The default given here is the opposite of the expected value, so an entry that was never
    // written fails the check.
    EXPECT_EQ(platform::ReadBool(store, "Options", "AdvancedMode", false), true);
}

TEST_F(MainPresenterTest, WithoutAStoredFolderSongsGoToTheDocumentsFolder)
{
    folders = {.programFolder = "/opt/quillon",
               .currentFolder = "/home/me/build",
               .documentsFolder = "/home/me/Documents"};
    // Earlier versions stored the program's folder when the user had chosen none.
    for (const char* stored : {"", "/opt/quillon"})
    {
        SCOPED_TRACE(stored);
        EndPresenter(); // it writes its settings on its way out
        store = {};
        // The first round writes no LastDir at all; the second stores the program's folder. Both
        // must lead to the documents folder.
        if (*stored != 0)
        {
            platform::WriteString(store, "Options", "LastDir", stored);
        }
        MainPresenter& main = Start();
        EXPECT_EQ(main.Document().FileName(), "/home/me/Documents/Untitled.qvg");
        // No answer is planted for either dialog, so nothing is saved or opened. The recorded
        // requests are what matters.
        main.Command(MainCommand::SaveAs);
        main.Command(MainCommand::Open);
        ASSERT_EQ(dialogs.SaveRequests().size(), 1U);
        EXPECT_EQ(dialogs.SaveRequests()[0].fileName, "/home/me/Documents/Untitled.qvg");
        EXPECT_EQ(dialogs.SaveRequests()[0].startFolder, "/home/me/Documents");
        EXPECT_EQ(dialogs.OpenRequests().at(0).startFolder, "/home/me/Documents");
        // Empties the recorded requests, so that in the next round there is again one save request
        // and at(0) is that round's own.
        dialogs = {};
    }
    // A folder the user chose stays.
    EndPresenter();
    store = {};
    platform::WriteString(store, "Options", "LastDir", "/home/me/songs");
    Start().Command(MainCommand::Open);
    EXPECT_EQ(dialogs.OpenRequests().at(0).startFolder, "/home/me/songs");
}

// A signature is kept as four digits, two for the upper number and two for the lower: "0304" is 3
// over 4 and "0608" is 6 over 8.
TEST_F(MainPresenterTest, TheTimeSignatureDialogOpensOnTheDocumentsSignature)
{
    MainPresenter& main = Start();
    main.Document().SetTimeSignature("0304");
    // The flag is cleared after setting up the signature, so that a mark found later can come only
    // from the dialog.
    main.Document().Tab(1).modified = false;

    // The same signature back marks nothing.
    view.timeSigAnswer = "0304";
    main.TimeSigLabelClicked();
    EXPECT_EQ(view.timeSigDialogOpenedOn, (std::vector<std::pair<int, int>>{{3, 4}}));
    EXPECT_FALSE(main.Document().AnyTabModified());

    view.timeSigAnswer = "0608";
    main.TimeSigLabelClicked();
    EXPECT_EQ(main.Document().TimeSignature(), "0608");
    EXPECT_EQ(view.song.signatureUpper, "6");
    EXPECT_EQ(view.song.signatureLower, "8");
    EXPECT_EQ(Panel(StatusPanel::Modified), "*");

    // Cancel changes nothing.
    view.timeSigAnswer = std::nullopt;
    // No value in the answer stands for Cancel; the 6 over 8 chosen before must stay.
    main.TimeSigLabelClicked();
    EXPECT_EQ(main.Document().TimeSignature(), "0608");
}

TEST_F(MainPresenterTest, NoTimeSignatureDialogBeforeASongIsSetUp)
{
    MainPresenter& main = Make();
    // StartUp alone sets up no song; that comes with the first activation, which is left out here
    // on purpose.
    main.StartUp();
    main.TimeSigLabelClicked();
    EXPECT_TRUE(view.timeSigDialogOpenedOn.empty());
}

TEST_F(MainPresenterTest, ANewTempoMovesTheCaretLinesTime)
{
    MainPresenter& main = Start();
    editor.SetLines({"C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q", "x"});
    editor.SetCaretPosition(editor.LineStart(2));
    main.EditorSelectionChanged();
    // Two quarter notes lie above the caret. At 120 a quarter lasts 500 ms, so the time is 1
    // second; at 60 it lasts 1000 ms and the same lines take 2 seconds.
    EXPECT_EQ(view.positionPanels[3], "Time: 00:00:01.00");

    view.tempoAnswer = 60;
    main.TempoLabelClicked();
    EXPECT_EQ(view.tempoDialogOpenedOn, std::vector{120});
    EXPECT_EQ(main.Document().Tempo(), 60);
    EXPECT_EQ(view.song.tempoLabel, "Tempo: 60");
    EXPECT_EQ(view.positionPanels[3], "Time: 00:00:02.00");
    EXPECT_EQ(Panel(StatusPanel::Modified), "*");
}

// Before the song has ever been played, the caret line's time follows the TEMPO lines above it
// and the song tempo, and moves when the lines above it change.
TEST_F(MainPresenterTest, TheCaretLinesTimeFollowsTheTempoLinesOfTheText)
{
    MainPresenter& main = Start();
    const std::string q = "C, x, 3, 2, 0, 1, 0, Q";
    // A *Tempo line with a number holds from there on; one without a number goes back to the
    // song's tempo.
    editor.SetLines({q, "*Tempo 60", q, "*Tempo", q, "x"});
    editor.SetCaretPosition(editor.LineStart(5));
    main.EditorSelectionChanged();
    // 500 ms at 120, 1000 ms at 60, 500 ms at the song tempo again.
    EXPECT_EQ(view.positionPanels[0], "Bar: 1");
    // Three quarters come before the caret, so it stands on the fourth beat. The tempo lines
    // change the time but not the beat.
    EXPECT_EQ(view.positionPanels[1], "Beat: 4");
    EXPECT_EQ(view.positionPanels[3], "Time: 00:00:02.00");

    editor.ReplaceLine(1, "*Tempo 30");
    // The position is worked out again in a postponed call, so the panels still show the old time
    // until it runs. Now it is 500 + 2000 + 500 ms.
    view.RunLaterCalls();
    EXPECT_EQ(view.positionPanels[3], "Time: 00:00:03.00");
    editor.ReplaceLine(0, "C, x, 3, 2, 0, 1, 0, H");
    // The half note brings the length before the caret to four beats, a full bar, hence bar 2. The
    // time is 1000 + 2000 + 500 ms.
    view.RunLaterCalls();
    EXPECT_EQ(view.positionPanels[0], "Bar: 2");
    EXPECT_EQ(view.positionPanels[3], "Time: 00:00:03.50");

    view.tempoAnswer = 60;
    main.TempoLabelClicked();
    // A half and a quarter at 60, a quarter at 30.
    EXPECT_EQ(view.positionPanels[3], "Time: 00:00:05.00");
}

TEST_F(MainPresenterTest, ASelectionPlaysWithoutCountIn)
{
    MainPresenter& main = Start();
    editor.SetLines({"C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q"});
    main.CountInToggled(true);
    main.CountInBarsChanged(3);
    EXPECT_EQ(view.playSettings, (PlaySettingsScreen{.countIn = true,
                                                     .countInEnabled = true,
                                                     .countInBars = 3,
                                                     .countInBarsEnabled = true}));
    // The playback settings carry the number of bars as text, while the screen has it as a number.
    EXPECT_EQ(main.Playback().Settings(),
              (sequencing::PlaySettings{.metronome = false, .countIn = true, .countInBars = "3"}));

    editor.Select(0, 10);
    // With a selection the count-in is switched off and its controls are disabled, on the screen
    // and in the playback settings alike. The number of bars stays at 3.
    main.EditorSelectionChanged();
    EXPECT_EQ(view.playSettings, (PlaySettingsScreen{.countIn = false,
                                                     .countInEnabled = false,
                                                     .countInBars = 3,
                                                     .countInBarsEnabled = false}));
    EXPECT_FALSE(main.Playback().Settings().countIn);

    // Placing the caret ends the selection, and the count-in can be chosen again.
    editor.SetCaretPosition(3);
    main.EditorSelectionChanged();
    main.MetronomeToggled(true);
    EXPECT_TRUE(view.playSettings.countInEnabled);
    EXPECT_TRUE(main.Playback().Settings().metronome);
}

TEST_F(MainPresenterTest, NewLineAndDeleteLineEditAroundTheCaret)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> lines;
        int caretLine;
        bool newLine; // else Delete Line
        std::vector<std::string> after;
        int caretLineAfter;
        // Counted from the start of caretLine. 22 is the end of "C, x, 3, 2, 0, 1, 0, Q".
        int caretColumn = 0;
    };
    // In the long-line case the caret stands at offset 22. Were that offset kept after the
    // deletion, it would lie past the nine characters of "*Tempo 60", in the line after it, and
    // the next Delete Line would take the wrong one. So the caret must be placed by line and not
    // by offset.
    const Case cases[] = {
        {"new line in an empty editor", {}, 0, true, {""}, 0},
        {"new line after the last line", {"a", "b"}, 1, true, {"a", "b", ""}, 2},
        {"new line below the caret line", {"a", "b"}, 0, true, {"a", "", "b"}, 1},
        {"delete the caret line", {"a", "b", "c"}, 1, false, {"a", "c"}, 1},
        // The next Delete Line takes the line that came after, not one further down.
        {"delete a long line before short ones",
         {"C, x, 3, 2, 0, 1, 0, Q", "*Tempo 60", "F, 1, 3, 3, 2, 1, 1, W"},
         0,
         false,
         {"*Tempo 60", "F, 1, 3, 3, 2, 1, 1, W"},
         0,
         22},
        {"delete the last line",
         {"*Tempo 60", "C, x, 3, 2, 0, 1, 0, Q"},
         1,
         false,
         {"*Tempo 60"},
         0,
         22},
    };
    MainPresenter& main = Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        editor.SetLines(c.lines);
        editor.SetCaretPosition(editor.LineStart(c.caretLine) + c.caretColumn);
        // Cleared for each row, so that the mark checked below comes from this click.
        main.Document().Tab(1).modified = false;
        view.linesOnNeck.clear();
        c.newLine ? main.NewLineClicked() : main.DeleteLineClicked();
        EXPECT_EQ(editor.Lines(), c.after);
        EXPECT_EQ(editor.CaretLine(), c.caretLineAfter);
        EXPECT_TRUE(main.Document().AnyTabModified());
        if (!c.newLine)
        {
            // The caret stays put while the line after the deleted one moves under it.
            EXPECT_EQ(view.linesOnNeck, (std::vector<int>{c.caretLineAfter}));
        }
    }
    // Nothing to delete: nothing is marked.
    editor.SetLines({});
    // Filling the editor is preparation, so the flag is cleared once more before the click that
    // must leave it alone.
    main.Document().Tab(1).modified = false;
    main.DeleteLineClicked();
    EXPECT_FALSE(main.Document().AnyTabModified());
}

TEST_F(MainPresenterTest, EditorCommandsMarkTheSongOnlyWhenTheTextChanged)
{
    MainPresenter& main = Start();
    editor.SetLines({"a", "b"});
    // The view carries out the editing commands. This hook makes Cut really change the text, while
    // Copy and Paste leave it as it was.
    view.onEditorCommand = [this](MainCommand command)
    {
        if (command == MainCommand::Cut)
        {
            editor.DeleteLine(0);
        }
    };
    main.Document().Tab(1).modified = false;
    view.linesOnNeck.clear();
    main.Command(MainCommand::Copy);
    main.Command(MainCommand::Paste); // the clipboard was empty
    // The mark follows a change of the text and not the command that was sent: a Paste that puts
    // in nothing leaves the song unmodified.
    EXPECT_FALSE(main.Document().AnyTabModified());
    EXPECT_FALSE(view.windowModified);
    EXPECT_TRUE(view.linesOnNeck.empty());
    main.Command(MainCommand::Cut);
    EXPECT_TRUE(main.Document().AnyTabModified());
    EXPECT_TRUE(view.windowModified); // the caption's mark
    // The caret's line may have changed under the caret: the neck shows it as it is now.
    EXPECT_EQ(view.linesOnNeck, (std::vector<int>{0}));
    // All three commands reached the view, whether or not they changed anything.
    EXPECT_EQ(view.editorCommands,
              (std::vector{MainCommand::Copy, MainCommand::Paste, MainCommand::Cut}));
    // The new song has no file of its own yet, so saving asks for a name. Without this answer Save
    // would have nowhere to go.
    dialogs.Answer("/songs/saved.qvg");
    ASSERT_TRUE(main.Document().Save());
    EXPECT_FALSE(view.windowModified);
}

TEST_F(MainPresenterTest, BuildingTheTracksLeavesTheUndoHistoryAsItWas)
{
    MainPresenter& main = Start();
    editor.InsertLine(0, "*Tempo 500");
    editor.InsertLine(1, "C, x, 3, 2, 0, 1, 0, F");
    ASSERT_EQ(editor.UndoStepCount(), 2);
    // Building the tracks for playback works from the editor's text. It must add no undo step and
    // leave the lines as they were, both here and for the MIDI file below.
    main.PlayMidiClicked(false);
    main.Command(MainCommand::SaveMidiFile); // builds again; its dialog is cancelled
    EXPECT_EQ(editor.UndoStepCount(), 2);
    EXPECT_EQ(editor.Lines(), (std::vector<std::string>{"*Tempo 500", "C, x, 3, 2, 0, 1, 0, F"}));
    // A new song is a new text: its history starts afresh.
    main.Command(MainCommand::New);
    EXPECT_EQ(editor.UndoStepCount(), 0);
}

TEST_F(MainPresenterTest, TheEditorMenuHoldsWhatTheModeShows)
{
    MainPresenter& main = Start();
    main.EditorMenuRequested();
    EXPECT_EQ(view.editorMenu,
              (EditorMenu{.editing = {MainCommand::Undo, MainCommand::Redo, MainCommand::Cut,
                                      MainCommand::Copy, MainCommand::Paste,
                                      MainCommand::ChordCalculator},
                          .playFromCursor = false}));
    // Advanced mode adds the selecting, duplicating and searching commands and Play from Cursor.
    // The chord calculator stays the last entry in both modes.
    main.AdvancedModeToggled(true);
    main.EditorMenuRequested();
    EXPECT_EQ(
        view.editorMenu.editing,
        (std::vector{MainCommand::Undo, MainCommand::Redo, MainCommand::Cut, MainCommand::Copy,
                     MainCommand::Paste, MainCommand::Delete, MainCommand::SelectAll,
                     MainCommand::SelectNone, MainCommand::SelectToTop, MainCommand::SelectToBottom,
                     MainCommand::Duplicate, MainCommand::SelectAllAndDuplicate,
                     MainCommand::CopyLine, MainCommand::Find, MainCommand::Replace,
                     MainCommand::FindNext, MainCommand::GoToLine,
                     MainCommand::ChordCalculator}));
    EXPECT_TRUE(view.editorMenu.playFromCursor);
}

TEST_F(MainPresenterTest, OptionsOkTakesTheDeviceAndTheFontCancelPutsThePreviewBack)
{
    MainPresenter& main = Start();
    // Runs while the dialog is open. A font change there shows in the editor at once, before OK or
    // Cancel is known.
    view.whileOptionsOpen = [&]
    {
        main.OptionsFontChanged(20, true, 0xFF);
        EXPECT_EQ(view.editorFont,
                  (EditorFont{
                      .name = "Courier New", .size = 20, .style = {.bold = true}, .colour = 0xFF}));
    };
    // The answer carries device 1 although it is a Cancel, to show that its values are then
    // ignored: the port stays at -1 and the font goes back to size 8.
    view.optionsAnswer = {.outcome = OptionsOutcome::Cancel, .values = {.device = 1}};
    main.ShowOptions();
    EXPECT_EQ(view.deviceNames, (std::vector<std::string>{"Port A", "Port B"}));
    EXPECT_EQ(view.optionsOpenedOn, (OptionsValues{.device = -1}));
    EXPECT_EQ(view.editorFont, (EditorFont{.name = "Courier New", .size = 8}));
    EXPECT_EQ(main.OutputPort().PortId(), -1);

    // No preview this time, so the new font can come only from the values that OK hands over.
    view.whileOptionsOpen = nullptr;
    view.optionsAnswer = {.outcome = OptionsOutcome::Ok,
                          .values = {.device = 1, .fontSize = 12, .fontBold = true}};
    main.ShowOptions();
    EXPECT_EQ(main.OutputPort().PortId(), 1);
    EXPECT_EQ(main.Device().ValueToWrite(), 1);
    EXPECT_EQ(view.editorFont,
              (EditorFont{.name = "Courier New", .size = 12, .style = {.bold = true}}));
}

TEST_F(MainPresenterTest, OptionsOkOnAStoredStrikeOutKeepsOnlyThePlainOrBoldTheDialogShows)
{
    platform::WriteInteger(store, "Font", "Style", 1); // strike-out
    MainPresenter& main = Start();
    EXPECT_TRUE(view.editorFont.style.strikeOut);
    view.whileOptionsOpen = [&]
    {
        // The dialog knows plain and bold alone, so its preview with bold off shows a wholly plain
        // style and the stored strike-out goes.
        main.OptionsFontChanged(8, false, 0);
        EXPECT_EQ(view.editorFont.style, FontStyle{});
    };
    view.optionsAnswer = {.outcome = OptionsOutcome::Ok, .values = {.fontSize = 8}};
    main.ShowOptions();
    EXPECT_EQ(main.Settings().fontStyle, 0);
    EXPECT_EQ(view.editorFont.style, FontStyle{});
    main.ShutDown();
    // The default of -1 tells a written 0 from an entry that is missing.
    EXPECT_EQ(platform::ReadInteger(store, "Font", "Style", -1), 0);
}

// --- the neck and the chord calculator ---------------------------------------------------------

TEST_F(MainPresenterTest, TheTabsDurationPresetAndItsScaleGoToTheNeck)
{
    Start();
    // A guitar tab presets the eighth note; a new song shows the scale display as reset.
    ASSERT_FALSE(view.durationPresets.empty());
    EXPECT_EQ(view.durationPresets.back(), 4);
    EXPECT_EQ(view.song.scaleKey, "C");
    EXPECT_EQ(view.song.scaleType, "Major");
}

TEST_F(MainPresenterTest, TheCaretLineAndEveryWrittenLineAreShownOnTheNeck)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, Q", "*Tempo 90", "A, x, 0, x, x, x, x, Q"});
    view.linesOnNeck.clear();
    editor.SetCaretPosition(editor.LineStart(2));
    main.EditorSelectionChanged();
    main.EditorSelectionChanged(); // the same line again: nothing new
    EXPECT_EQ(view.linesOnNeck, (std::vector<int>{2}));

    // A line the document's line tools write is shown too.
    main.Document().NoteContext().showLineOnNeck(0);
    EXPECT_EQ(view.linesOnNeck.back(), 0);

    // A key release auditions the caret line and then shows it.
    view.linesOnNeck.clear();
    main.EditorKeyReleased(false);
    EXPECT_EQ(view.linesOnNeck, (std::vector<int>{2}));
}

TEST_F(MainPresenterTest, ANewSongClearsTheNeckAndEveryWayASongOpensShowsItsFirstLine)
{
    // The first line is a header that sets the tuning. Opening takes it out of the text, so the
    // editor holds just the note line.
    files.files["/songs/a.qvg"] = "*ZTUNINGZ: 242424242422\r\nD5, 0, 0, x, x, x, x, Q\r\n";
    struct Way
    {
        const char* name;
        std::function<void(MainPresenter&)> open;
    };
    // Each way must end in the same state, so the loop puts a new song between them and checks
    // that one too.
    const Way ways[] = {
        {"Open...",
         [this](MainPresenter& main)
         {
             dialogs.Answer("/songs/a.qvg");
             main.Command(MainCommand::Open);
         }},
        {"a recent item", [](MainPresenter& main) { main.RecentClicked(0); }},
        {"a dropped file", [](MainPresenter& main) { main.FilesDropped({"/songs/a.qvg"}); }},
    };
    // Written before Start, because the recent files are taken from the store as the presenter
    // starts.
    platform::WriteString(store, "Recent", "RecentFile0", "/songs/a.qvg");
    MainPresenter& main = Start();
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.name);
        // A new song leaves no marker of the old one's caret line.
        view.linesOnNeck.clear();
        main.Command(MainCommand::New);
        EXPECT_EQ(view.linesOnNeck, (std::vector<int>{0}));
        view.linesOnNeck.clear();
        way.open(main);
        ASSERT_EQ(editor.Lines(), std::vector<std::string>{"D5, 0, 0, x, x, x, x, Q"});
        // The new song it starts with, then its first line.
        EXPECT_EQ(view.linesOnNeck, (std::vector<int>{0, 0}));
    }

    // Named on the command line.
    EndPresenter();
    MainServices services = Services(files);
    services.parameters = {"/songs/a.qvg"};
    presenter = std::make_unique<MainPresenter>(services, view);
    presenter->StartUp();
    view.linesOnNeck.clear();
    presenter->FirstActivation();
    EXPECT_EQ(view.linesOnNeck, (std::vector<int>{0, 0}));
}

// Named on the command line relative to the current folder, the song is known by its whole path:
// the recent files must find it again from any folder.
TEST_F(MainPresenterTest, ASongNamedRelativelyOnTheCommandLineIsKeptByItsWholePath)
{
    // Built from the current folder because the test may run anywhere. It has no "." part, and the
    // files in memory are found by exact text, so the song loads only if the presenter turns the
    // name into this very path.
    const std::string whole = (std::filesystem::current_path() / "songs" / "rel.qvg").string();
    files.files[whole] = "E, 0, x, x, x, x, x, Q\r\n";
    MainServices services = Services(files);
    services.parameters = {"songs/./rel.qvg"};
    presenter = std::make_unique<MainPresenter>(services, view);
    presenter->StartUp();
    presenter->FirstActivation();
    EXPECT_EQ(presenter->Document().FileName(), whole);
    presenter->ShutDown();
    // Read back from the store, since a later run sees the path only there.
    EXPECT_EQ(ReadSettings(store, {}).recentFiles[0], whole);
}

TEST_F(MainPresenterTest, WhileThePlayerShowsItsLinesTheCaretAndTheCalculatorLeaveTheNeck)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, F", "A, x, 0, x, x, x, x, F", ""});
    int chordsShown = 0;
    view.onChordOnNeck = [&]
    {
        // Acts on the first chord alone. The list is cleared after the start of playback, so
        // whatever is in it at the end was put there by the caret or by later lines of the song.
        if (++chordsShown == 1)
        {
            view.linesOnNeck.clear();
            editor.SetCaretPosition(editor.LineStart(2));
            // The caret has moved to another line, which would normally show that line on the
            // neck. While the player has the neck, it must not.
            main.EditorSelectionChanged();
            main.Command(MainCommand::ChordCalculator);
        }
    };
    main.PlayAnimatedClicked(false);
    EXPECT_GE(chordsShown, 1);
    EXPECT_TRUE(view.linesOnNeck.empty());
    EXPECT_EQ(view.chordCalculatorRuns, 0);
}

TEST_F(MainPresenterTest, AuditionReopensALostSoundOutputFirst)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, Q"});
    editor.SetCaretPosition(0);
    device->LoseOutput();
    // The device works again from here, yet the port still counts as lost until something opens it
    // anew.
    device->RestoreOutput();
    ASSERT_TRUE(main.OutputPort().DeviceLost());
    // Releasing the mouse sounds the caret's line, and that must reopen the output first, exactly
    // once.
    main.EditorMouseReleased();
    EXPECT_FALSE(main.OutputPort().DeviceLost());
    EXPECT_EQ(device->ReopenCount(), 1);
}

TEST_F(MainPresenterTest, TuningOkClearsTheNecksScaleAndCancelLeavesIt)
{
    MainPresenter& main = Start();
    view.tuningAnswer = "";
    main.SelectTuningClicked();
    EXPECT_EQ(view.neckTuningChanges, 0);
    view.tuningAnswer = "222424242424";
    main.SelectTuningClicked();
    EXPECT_EQ(view.neckTuningChanges, 1);
}

TEST_F(MainPresenterTest, NeckOptionsComeFromTheSettingsAndOptionsOkAndAreWrittenBack)
{
    platform::WriteBool(store, "Options", "ScaleRestrictor", false);
    // 2 is the stored number for degree labels, as the check below and the one after the
    // write-back show.
    platform::WriteInteger(store, "Options", "ScaleMarkerLabels", 2);
    MainPresenter& main = Start();
    EXPECT_EQ(view.neckOptions, (neck::NeckOptions{.scaleRestrictor = false,
                                                   .leftHanded = false,
                                                   .scaleLabels = neck::ScaleLabels::Degrees}));
    EXPECT_EQ(view.optionsOpenedOn.scaleMarkerLabels, neck::ScaleLabels::None); // not yet opened

    editor.SetLines({"E, 0, x, x, x, x, x, Q"});
    view.linesOnNeck.clear();
    // Starts from the values the dialog itself would open on, so that the changes below are the
    // only differences.
    OptionsValues chosen = OptionsFromSettings(main.Settings(), main.Device());
    EXPECT_EQ(chosen.scaleMarkerLabels, neck::ScaleLabels::Degrees);
    chosen.leftHandedNeck = true;
    chosen.scaleRestrictor = true;
    view.optionsAnswer = {.outcome = OptionsOutcome::Cancel, .values = chosen};
    main.ShowOptions();
    EXPECT_FALSE(view.neckOptions->leftHanded);
    // After Cancel the neck is not drawn again either, as nothing about it has changed.
    EXPECT_TRUE(view.linesOnNeck.empty());

    view.optionsAnswer = {.outcome = OptionsOutcome::Ok, .values = chosen};
    main.ShowOptions();
    EXPECT_EQ(view.neckOptions, (neck::NeckOptions{.scaleRestrictor = true,
                                                   .leftHanded = true,
                                                   .scaleLabels = neck::ScaleLabels::Degrees}));
    EXPECT_EQ(view.linesOnNeck, (std::vector<int>{0})); // the current line again

    Make(); // the old presenter writes its settings
    EXPECT_TRUE(platform::ReadBool(store, "Options", "LeftHandedNeck", false));
    EXPECT_EQ(platform::ReadInteger(store, "Options", "ScaleMarkerLabels", 0), 2);
}

TEST_F(MainPresenterTest, EscapeAlsoRaisesTheStopRequestOfTheWindowsLoops)
{
    MainPresenter& main = Start();
    // Lowers the request first, so that one found afterwards was raised by Escape.
    pump.ClearStop();
    main.EscapePressed();
    EXPECT_TRUE(pump.StopRequested());
}

TEST_F(MainPresenterTest, ChordCalculatorWorksOnTheTabAndHandsTheChoicesBack)
{
    platform::WriteInteger(store, "CCOptions", "DotID", 1);
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, Q", ""});
    editor.SetCaretPosition(editor.LineStart(1));
    const int focusBefore = editor.FocusRequests();
    view.whileChordCalculatorOpen = [&](const chords::ChordCalcSession& session)
    {
        // The session points into the document and does not carry copies. What the calculator
        // writes through it is therefore in the tab at once and outlives the dialog.
        ASSERT_EQ(session.tab, &main.Document().Current());
        ASSERT_EQ(session.state, &main.Document().Current().chordCalc);
        EXPECT_EQ(session.state->reachIndex, 3); // the guitar's finger reach
        EXPECT_EQ(*session.dotType, 1);
        EXPECT_EQ(*session.durationCode, " E");
        EXPECT_EQ(session.editor, &editor);
        // What the calculator does while open: a chord written at the caret, new choices.
        session.editor->InsertLine(1, "C Major, x,  3,  2,  0,  1,  0, E");
        // The session has its own call for marking the song; the check after the dialog relies on
        // it.
        session.markModified();
        *session.dotType = 2;
        *session.durationCode = " .H";
        session.state->rootLabel = "D";
        session.tab->chordList = {"key line"};
    };
    main.Command(MainCommand::ChordCalculator);
    EXPECT_EQ(view.chordCalculatorRuns, 1);
    EXPECT_EQ(main.Document().DurationCode(), " .H");
    EXPECT_EQ(main.Document().Current().chordCalc.rootLabel, "D");
    EXPECT_TRUE(main.Document().Current().modified);
    // The editor must get the focus back when the calculator closes, so that typing goes on in the
    // text.
    EXPECT_GT(editor.FocusRequests(), focusBefore);

    // A new song loads the calculator again; the tab keeps what the calculator stored.
    const int resets = view.chordCalculatorResets;
    // The calculator marked the song as modified, so New asks about saving. Without an answer
    // planted here the test would not get past that question.
    prompter.Answer(notation::PromptAnswer::No); // the song is not saved
    main.Command(MainCommand::New);
    EXPECT_GT(view.chordCalculatorResets, resets);
    // New replaces the song's text but not the calculator's state in the tab, so the root and the
    // chord list are handed back to it.
    EXPECT_EQ(view.lastReset.state->rootLabel, "D");
    EXPECT_EQ(view.lastReset.tab->chordList, (std::vector<std::string>{"key line"}));

    // Replacing the presenter makes the old one write its settings, which puts the dot chosen in
    // the calculator into the store.
    Make();
    EXPECT_EQ(platform::ReadInteger(store, "CCOptions", "DotID", 0), 2);
}

TEST_F(MainPresenterTest, RecentItemsShowAmpersandsAndOpenTheirSongs)
{
    files.files["/songs/Rock & Roll.qvg"] = "*ZTEMPOZ: 140\r\nE, 0, x, x, x, x, x, Q\r\n";
    platform::WriteString(store, "Recent", "RecentFile0", "/songs/Rock & Roll.qvg");
    MainPresenter& main = Start();
    // A menu takes a single ampersand as the mark of a shortcut letter, so the caption doubles it.
    // The window caption below shows the name with one.
    EXPECT_EQ(view.recent[0],
              (RecentMenuItem{.caption = "/songs/Rock && Roll.qvg", .visible = true}));
    EXPECT_FALSE(view.recent[1].visible);
    main.RecentClicked(0);
    EXPECT_EQ(editor.Lines(), std::vector<std::string>{"E, 0, x, x, x, x, x, Q"});
    EXPECT_EQ(view.song.tempoLabel, "Tempo: 140");
    EXPECT_EQ(view.song.windowCaption, "Quillon Guitar  -  Rock & Roll.qvg");
}

TEST_F(MainPresenterTest, HintsAndTheInsertPanel)
{
    MainPresenter& main = Start();
    main.ControlEntered("Click to change the tempo");
    EXPECT_EQ(Panel(StatusPanel::Hint), "Click to change the tempo");
    main.HintAreaEntered();
    EXPECT_EQ(Panel(StatusPanel::Hint), "");

    main.OverwriteToggled(true);
    // Planted by hand to show that clearing leaves this panel alone. The insert mode must survive
    // too, as it tells a state and not a passing message.
    view.song.statusPanels[static_cast<int>(StatusPanel::Reserved7)] = "kept";
    main.ClearStatusPanels();
    EXPECT_EQ(Panel(StatusPanel::InsertMode), "Overwrite");
    EXPECT_EQ(Panel(StatusPanel::Reserved7), "kept");

    EndPresenter(); // it writes its settings first
    // Written after the old presenter has gone. The other way round, its own settings would
    // overwrite this entry.
    platform::WriteBool(store, "Options", "ShowHints", false);
    MainPresenter& quiet = Start();
    quiet.ControlEntered("Click to change the tempo");
    EXPECT_EQ(Panel(StatusPanel::Hint), "");
}

TEST_F(MainPresenterTest, PlaybackLocksTheOtherButtonAndTheAnimatedPlayerTheMenu)
{
    MainPresenter& main = Start();
    main.LockForPlayback(sequencing::PlaybackKind::Midi);
    // During MIDI playback the menu stays on and the Play button is off. For the animated player
    // it is the reverse: Play stays on, and the MIDI button and the menu are off.
    EXPECT_EQ(view.lock, (PlaybackLock{.editorReadOnly = true,
                                       .editingEnabled = false,
                                       .mixerEnabled = false,
                                       .neckEnabled = false,
                                       .playMidiEnabled = true,
                                       .playEnabled = false,
                                       .menuEnabled = true}));
    main.LockForPlayback(sequencing::PlaybackKind::Animated);
    EXPECT_FALSE(view.lock.playMidiEnabled);
    EXPECT_TRUE(view.lock.playEnabled);
    EXPECT_FALSE(view.lock.menuEnabled);
    main.UnlockAfterPlayback(sequencing::PlaybackKind::Animated);
    // A default PlaybackLock is the unlocked state, so nothing may remain of either lock.
    EXPECT_EQ(view.lock, PlaybackLock{});
}

TEST_F(MainPresenterTest, SaveLabelAsksForMusicFirstThenSavesWithABriefBusyCursor)
{
    MainPresenter& main = Start();
    main.SaveLabelClicked();
    EXPECT_EQ(prompter.LastText(),
              "First, please click on the instrument neck and enter at least one line of music");
    // The refusal comes before the busy cursor is shown, so there is nothing to take back.
    EXPECT_TRUE(view.busy.empty());

    editor.SetLines({"C, x, 3, 2, 0, 1, 0, Q"});
    dialogs.Answer("/songs/first.qvg");
    main.SaveLabelClicked();
    EXPECT_NE(files.files["/songs/first.qvg"].find("C, x, 3, 2, 0, 1, 0, Q"), std::string::npos);
    EXPECT_EQ(view.busy, std::vector{true});
    // The cursor is set back in a postponed call and not at the end of the save, so it stays busy
    // until this runs.
    view.RunLaterCalls();
    EXPECT_EQ(view.busy, (std::vector{true, false}));
}

TEST_F(MainPresenterTest, HelpShowsTheGuideInTheHelpWindowOrSaysWhereItLooked)
{
    folders = {.programFolder = "/opt/quillon/bin", .currentFolder = "/home/me"};
    MainPresenter& main = Start();
    main.Command(MainCommand::HelpContents);
    // With no guide found no window opens, and the one message lists the places in the order they
    // are searched.
    EXPECT_TRUE(view.helpWindows.empty());
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0],
              (notation::ScriptedPrompter::Shown{notation::PromptKind::Error,
                                                 "The user guide could not be found.",
                                                 "Quillon looked for it in:\r"
                                                 "/opt/quillon/bin/HelpHTML/helpcontents.html\r"
                                                 "/opt/quillon/share/quillon/HelpHTML/"
                                                 "helpcontents.html\r"
                                                 "/home/me/HelpHTML/helpcontents.html"}));

    // Installed, the guide is in the data folder beside the program's; beside the program
    // (the build tree) comes first.
    for (const char* page : {"/opt/quillon/share/quillon/HelpHTML/helpcontents.html",
                             "/opt/quillon/bin/HelpHTML/helpcontents.html"})
    {
        // The pages add up: in the second round the shared guide is still there, so finding the
        // one beside the program proves which place comes first.
        files.files[page] = "<html></html>";
        main.Command(MainCommand::HelpContents);
        EXPECT_EQ(view.helpWindows.back(),
                  (std::pair<std::string, std::string>{"Quillon Guitar Help", page}));
    }
    // Still the one message from the failed search; the two successful calls added none.
    EXPECT_EQ(prompter.Messages().size(), 1U);
    EXPECT_TRUE(shell.Opened().empty());
}

TEST_F(MainPresenterTest, TheVideoPageAndTheTextEditorGoThroughTheShell)
{
    MainPresenter& main = Start();
    main.Command(MainCommand::VideoChannel);
    main.Command(MainCommand::NewNotepad);
    EXPECT_EQ(shell.Opened(),
              (std::vector<std::string>{
                  "https://www.youtube.com/results?search_query=guitar+songwriting"}));
    // The first program in the list started, so the others were not tried.
    EXPECT_EQ(shell.Started(),
              std::vector<platform::ProgramCall>{platform::TextEditorPrograms().front()});
    EXPECT_TRUE(prompter.Messages().empty());

    // What cannot be opened or started is said, in the shell's words.
    shell.SetFallback("No program could open \"https://www.youtube.com/\".");
    main.Command(MainCommand::VideoChannel);
    EXPECT_EQ(prompter.LastText(), "No program could open \"https://www.youtube.com/\".");
    shell.SetFallback("The program \"kwrite\" was not found.");
    main.Command(MainCommand::NewNotepad);
    EXPECT_EQ(prompter.LastText(),
              "The text editor could not be started.\r\rThe program \"kwrite\" was not found.");
}

TEST_F(MainPresenterTest, AboutExitAndTheSoundAndTuningDialogs)
{
    MainPresenter& main = Start();
    main.Command(MainCommand::About);
    main.Command(MainCommand::Exit);
    EXPECT_EQ(view.aboutBoxes, 1);
    EXPECT_EQ(view.closeRequests, 1);

    // Cleared before each dialog, so that the mark can be traced to that dialog.
    main.Document().Tab(1).modified = false;
    view.patchAnswer = 33;
    main.SelectPatchClicked();
    EXPECT_EQ(view.song.patchLabel, "Instrument: Sound 33");
    EXPECT_TRUE(main.Document().AnyTabModified());

    main.Document().Tab(1).modified = false;
    main.SelectTuningClicked(); // Cancel
    EXPECT_FALSE(main.Document().AnyTabModified());
    view.tuningAnswer = "242424242422";
    main.SelectTuningClicked();
    // The last pair, 22, lowers the lowest string by two half steps from E to D. The caption
    // starts with that string, though its number stands last.
    EXPECT_EQ(view.song.tuningCaption, "D A D G B E");
    EXPECT_TRUE(main.Document().AnyTabModified());
    EXPECT_EQ(view.tuningDialogs, 2);
}

TEST_F(MainPresenterTest, ClosingOrThePanicButtonDuringALoopedMidiPlaybackEndsTheLoop)
{
    // Both come from inside the playback loop (its messages are processed there); a loop that
    // went on would play the song again at once, behind a closed window too.
    struct Case
    {
        const char* name;
        std::function<void(MainPresenter&)> stop;
    };
    const Case cases[] = {
        {"close", [](MainPresenter& main) { EXPECT_TRUE(main.CloseQuery()); }},
        {"PANIC BUTTON", [](MainPresenter& main) { main.StopAllSound(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MainPresenter& main = Start();
        // Drops the messages of the start and of the case before, so that the first note counted
        // belongs to this playback.
        device->ClearEvents();
        editor.SetLines({"E, 0, x, x, x, x, x, F"});
        view.loop = true;
        const auto noteOns = [this]
        {
            const auto messages = device->ShortMessages();
            // Masking with 0xF0 drops the channel, so note-on messages are counted on any channel.
            return std::count_if(messages.begin(), messages.end(),
                                 [](std::uint32_t m) { return (m & 0xF0) == 0x90; });
        };
        // -1 means not stopped yet. Afterwards it holds the number of notes begun by then, against
        // which the hook looks for new ones.
        std::ptrdiff_t onsAtStop = -1;
        bool playedOn = false;
        // Runs while PlayMidiClicked is still busy. It waits for the first note, stops the
        // playback in the way under test and remembers the count; a higher count later means that
        // the loop played the song again.
        pump.SetHook(
            [&](platform::HookUiPump&)
            {
                if (onsAtStop < 0 && noteOns() > 0)
                {
                    c.stop(main);
                    onsAtStop = noteOns();
                }
                else if (onsAtStop >= 0 && noteOns() > onsAtStop && !playedOn)
                {
                    playedOn = true;
                    // A loop that went on would keep the call below from returning, so the failing
                    // case needs its own way out.
                    main.EscapePressed(); // ends the test's playback either way
                }
            });

        main.PlayMidiClicked(false);
        // The hook refers to variables of this round and must be gone before they are.
        pump.SetHook({});

        EXPECT_GE(onsAtStop, 1);
        EXPECT_FALSE(playedOn);
        EXPECT_FALSE(main.Playback().Playing());
    }
}

TEST_F(MainPresenterTest, TheLineSaveAndTempoLinksWaitWhileTheAnimatedPlayerRuns)
{
    // Past its *Tempo line the player has the song at that tempo for a while: a save then would
    // write it as the song's own, and the links would change the lines it is playing.
    MainPresenter& main = Start();
    const std::vector<std::string> lines = {"E, 0, x, x, x, x, x, F", "*Tempo 60",
                                            "A, x, 0, x, x, x, x, F", "D, x, x, 0, x, x, x, F"};
    editor.SetLines(lines);
    dialogs.Answer("/songs/links.qvg");
    bool clicked = false;
    pump.SetHook(
        [&](platform::HookUiPump&)
        {
            // The tempo reads 60 only once the player is past the *Tempo line, which makes this
            // the moment when a save would do harm. The flag lets the clicks happen once.
            if (!clicked && main.Document().Tempo() == 60)
            {
                clicked = true;
                main.NewLineClicked();
                EXPECT_EQ(editor.Lines(), lines);
                main.DeleteLineClicked();
                EXPECT_EQ(editor.Lines(), lines);
                main.SaveLabelClicked();
                // A tempo chosen now would be undone when the player puts the song's back.
                view.tempoAnswer = 100;
                main.TempoLabelClicked();
            }
        });

    main.PlayAnimatedClicked(false);
    pump.SetHook({});

    EXPECT_TRUE(clicked);
    EXPECT_EQ(editor.Lines(), lines);
    // No file was written although an answer for the save dialog was ready.
    EXPECT_EQ(files.files.count("/songs/links.qvg"), 0U);
    // The player has put back the song's own tempo, neither its last *Tempo value nor the 100
    // chosen during playback.
    EXPECT_EQ(main.Document().Tempo(), 120);
    EXPECT_TRUE(view.tempoDialogOpenedOn.empty());
}

TEST_F(MainPresenterTest, DroppedSongsLoadOnlyWhenTheyAreSongFiles)
{
    files.files["/songs/drop.qvg"] = "*ZSIGUPPERZ: 3\r\nE, 0, x, x, x, x, x, H\r\n";
    files.files["/songs/drop.txt"] = "not a song\r\n";
    MainPresenter& main = Start();
    // One file that is no song makes the presenter refuse the whole drop, so the song beside it
    // does not load either.
    main.FilesDropped({"/songs/drop.txt", "/songs/drop.qvg"});
    EXPECT_TRUE(editor.Lines().empty());
    main.FilesDropped({"/songs/drop.qvg"});
    EXPECT_EQ(editor.Lines(), std::vector<std::string>{"E, 0, x, x, x, x, x, H"});
    EXPECT_EQ(view.song.signatureUpper, "3");
}

// --- the line tools ---------------------------------------------------------------------------

TEST_F(MainPresenterTest, TransposeTakesItsHalfStepsFromTheItemAndReportsTheNotesThatLeft)
{
    MainPresenter& main = Start();
    main.Command(MainCommand::TransposeHigher, "2");
    EXPECT_EQ(prompter.LastText(), "There are no lines in the editor");

    editor.SetLines({"C, x, 3, 2, 0, 1, 0, Q", "E, 23, x, x, x, x, x, Q", "*Tempo 90"});
    editor.Select(0, editor.LineStart(2));
    main.Command(MainCommand::TransposeHigher, "2");
    // Every fretted string goes up by 2 and "x" stays. Fret 23 would become 25, which is off the
    // neck, so that note is removed while its line keeps name and duration.
    EXPECT_EQ(editor.Lines(), (std::vector<std::string>{"C, x, 5, 4, 2, 3, 2, Q",
                                                        "E, x, x, x, x, x, x, Q", "*Tempo 90"}));
    EXPECT_EQ(Panel(StatusPanel::Hint), tools::RemovedNotesText(1));
    EXPECT_EQ(Panel(StatusPanel::Modified), "*");
    // Two lines changed, but one Undo takes the whole transposition back.
    EXPECT_EQ(editor.UndoStepCount(), 1);

    editor.Select(0, 1);
    // The ampersand is the shortcut mark of a menu caption and must be skipped when the number is
    // read. 12 half steps down takes all five frets below 0, so they all become "x".
    main.Command(MainCommand::TransposeLower, "&12");
    EXPECT_EQ(editor.Line(0), "C, x, x, x, x, x, x, Q");
}

TEST_F(MainPresenterTest, TheLockedToolsWaitWhileSomethingPlays)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, W"});
    std::vector<std::string> whilePlaying;
    pump.SetHook(
        [&](platform::HookUiPump&)
        {
            // Waits until the MIDI playback runs and acts once; the lines it stores also serve as
            // the sign that it has done so.
            if (!main.Playback().MidiPlaying() || !whilePlaying.empty())
            {
                return;
            }
            main.Command(MainCommand::Duplicate);
            main.DuplicateLabelClicked();
            main.Command(MainCommand::Tablature);
            // The right button must answer false, as for a press it does not handle, and must not
            // group the lines that are playing.
            EXPECT_FALSE(main.EditorRightButtonPressed(false, false, true));
            whilePlaying = editor.Lines();
            main.EscapePressed();
        });
    main.PlayMidiClicked(false);
    EXPECT_EQ(whilePlaying, (std::vector<std::string>{"E, 0, x, x, x, x, x, W"}));
    EXPECT_TRUE(view.tabSongs.empty());

    main.Command(MainCommand::Duplicate);
    // The same command works once playback is over. Without a selection it copies the caret's
    // line, which gives the two lines used below.
    EXPECT_EQ(editor.LineCount(), 2);

    // The animated player disables the whole menu: not even an unlocked tool runs.
    whilePlaying.clear();
    pump.SetHook(
        [&](platform::HookUiPump&)
        {
            // MIDI playback locks certain tools, but here any command must be refused, so one that
            // would empty the lines is tried.
            if (main.Playback().AnimatedPlaying() && whilePlaying.empty())
            {
                main.Command(MainCommand::ClearNotes);
                whilePlaying = editor.Lines();
                main.EscapePressed();
            }
        });
    main.PlayAnimatedClicked(false);
    EXPECT_EQ(whilePlaying, std::vector<std::string>(2, "E, 0, x, x, x, x, x, W"));
}

TEST_F(MainPresenterTest, TheEditorsRightButtonGestures)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, Q", "E, 0, x, x, x, x, x, Q", "E, 0, x, x, x, x, x, H",
                     "E, 0, x, x, x, x, x, W"});
    // With none of the three flags set the press is not taken and false is returned, which leaves
    // it to the editor.
    EXPECT_FALSE(main.EditorRightButtonPressed(false, false, false));

    EXPECT_TRUE(main.EditorRightButtonPressed(true, false, false));
    EXPECT_EQ(view.currentDurationChoosers, 1);

    // Shift: the duration picked is used once, for the caret's line without a selection.
    view.pickedDuration = " .E";
    editor.SetCaretPosition(editor.LineStart(1));
    EXPECT_TRUE(main.EditorRightButtonPressed(false, true, false));
    EXPECT_EQ(view.pickerCaptions, std::vector<std::string>{"Select Temporary Note Duration"});
    // The picked code starts with a blank, yet the line gets ".E" after the usual comma and single
    // blank.
    EXPECT_EQ(editor.Line(1), "E, 0, x, x, x, x, x, .E");
    // The duration for new notes is still the eighth note: the picked one was for this line alone.
    EXPECT_EQ(main.Document().DurationCode(), " E");

    // The third flag groups the lines into bars, which puts a blank line and a bar heading before
    // the first note line.
    EXPECT_TRUE(main.EditorRightButtonPressed(false, false, true));
    EXPECT_EQ(editor.Line(0), "");
    EXPECT_EQ(editor.Line(1), "*** Bar 1 ***");
    // One step for the changed duration and one for the grouping, however many lines the grouping
    // wrote.
    EXPECT_EQ(editor.UndoStepCount(), 2);
}

TEST_F(MainPresenterTest, TheMenuEntryForATemporaryDurationNeedsASelection)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, Q", "E, 0, x, x, x, x, x, Q"});
    // Refused before the picker opens. The gesture with Shift differs, as it falls back to the
    // caret's line when nothing is selected.
    main.Command(MainCommand::TemporaryDuration);
    EXPECT_EQ(prompter.LastText(), "No notes are selected for duration change.");
    EXPECT_TRUE(view.pickerCaptions.empty());

    view.pickedDuration = " /S";
    editor.Select(0, editor.TextLength());
    main.Command(MainCommand::TemporaryDuration);
    EXPECT_EQ(editor.Lines(),
              (std::vector<std::string>{"E, 0, x, x, x, x, x, /S", "E, 0, x, x, x, x, x, /S"}));
}

TEST_F(MainPresenterTest, TheTablatureWindowStartsFromTheSettingsAndWritesThemBack)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, W", "E, 3, x, x, x, x, x, W"});
    // The window works on the options by reference, so what it changes here is what the presenter
    // keeps and later writes.
    view.whileTablatureOpen = [](tablature::TabOptions& options)
    {
        EXPECT_TRUE(options.asciiMode);
        EXPECT_TRUE(options.durations);
        EXPECT_FALSE(options.chordNames);
        EXPECT_FALSE(options.widthLimited);
        options.asciiMode = false;
        options.durations = false;
        options.chordNames = true;
        options.widthLimited = true;
        options.widthLimit = 72;
    };
    main.Command(MainCommand::Tablature);
    ASSERT_EQ(view.tabSongs.size(), 1U);
    // The window gets the song already grouped. A whole note fills a bar of 4 over 4, so each line
    // has its own heading. The editor itself keeps its two lines.
    EXPECT_EQ(view.tabSongs[0].lines,
              (std::vector<std::string>{"", "*** Bar 1 ***", "E, 0, x, x, x, x, x, W", "",
                                        "*** Bar 2 ***", "E, 3, x, x, x, x, x, W", ""}));
    EXPECT_EQ(view.tabSongs[0].songFileName, main.Document().FileName());
    EXPECT_EQ(editor.Lines().size(), 2U);
    EXPECT_FALSE(main.Settings().tabMode);
    EXPECT_FALSE(main.Settings().tabDurations);
    // Closing the tablature window changed the settings in memory; ShutDown is what puts them into
    // the store.
    main.ShutDown();
    EXPECT_EQ(platform::ReadBool(store, "Options", "TabMode", true), false);
    const ProgramSettings stored = ReadSettings(store, {});
    EXPECT_TRUE(stored.tabChordNames);
    EXPECT_TRUE(stored.tabWidthLimited);
    EXPECT_EQ(stored.tabWidthLimit, 72);
}

TEST_F(MainPresenterTest, TheBookmarkIsSetJumpedToAndPlayedFrom)
{
    MainPresenter& main = Start();
    // Playing needs music and jumping needs a bookmark, so an empty editor and a song without a
    // bookmark give different messages.
    main.PlayFromBookmarkClicked();
    EXPECT_EQ(prompter.LastText(),
              "First, please click on the instrument neck and enter at least one line of music");
    editor.SetLines({"E, 0, x, x, x, x, x, F", "*Tempo 90", "E, 3, x, x, x, x, x, F"});
    main.Command(MainCommand::JumpToBookmark);
    EXPECT_EQ(prompter.LastText(), "Set a bookmark with Ctrl-Shift-F4");

    editor.SetCaretPosition(editor.LineStart(2));
    main.SetBookmarkLabelClicked();
    // Bookmarks hold line numbers that start at 0, so this is the third line.
    EXPECT_EQ(main.Document().Current().bookmarks[0], 2);
    editor.SetCaretPosition(0);
    main.Command(MainCommand::JumpToBookmark);
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(2));
    EXPECT_EQ(editor.FirstVisibleLine(), 2);

    // The animated player starts on the bookmark: only its line sounds.
    device->ClearEvents();
    editor.SetCaretPosition(0);
    main.Command(MainCommand::PlayFromBookmark);
    std::vector<int> keys;
    for (const platform::RecordedEvent& event : device->Events())
    {
        // A note-on with velocity 0 means the end of a note in MIDI, so it must not be counted as
        // a key played.
        if ((event.Status() & 0xF0) == 0x90 && event.Data2() > 0)
        {
            keys.push_back(event.Data1());
        }
    }
    // Open, the string is 40, so fret 3 gives 43. A 40 in the list would mean that the first line
    // had been played too.
    EXPECT_EQ(keys, std::vector{43}); // the low E string, fret 3
}

TEST_F(MainPresenterTest, TheToolsDialogsGoThroughTheView)
{
    MainPresenter& main = Start();
    editor.SetLines(
        {"C, x, 3, 2, 0, 1, 0, Q", "G, 3, 2, 0, 0, 0, 3, .Q", "C, x, 3, 2, 0, 1, 0, Q"});

    // Stands for the user in the find dialog: the dialog is activated, a text is typed and OK
    // starts the search.
    view.whileSearchOpen = [&](const std::string& dialog)
    {
        ASSERT_EQ(dialog, "find");
        main.Search().Find().Activate();
        main.Search().Find().FindTextEdited("0, 1");
        main.Search().Find().OkClicked();
    };
    main.Command(MainCommand::Find);
    // "C, x, 3, 2, " takes 12 characters, so the match starts at column 12. The second line holds
    // no "0, 1", and Find Next therefore lands in the third.
    EXPECT_EQ(editor.SelectionStart(), 12);
    main.Command(MainCommand::FindNext);
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(2) + 12);

    view.goToLineAnswer = 2;
    // The dialog counts lines from 1. The caret is in the third line, so it opens on 3, and the
    // answer 2 leads to the line with index 1.
    main.Command(MainCommand::GoToLine);
    EXPECT_EQ(view.goToLineOpenedOn, std::vector{3});
    EXPECT_EQ(editor.SelectionStart(), editor.LineStart(1));

    editor.Select(0, editor.TextLength());
    main.Command(MainCommand::NoteDurationMath);
    ASSERT_EQ(view.noteMathScreens.size(), 1U);
    EXPECT_EQ(view.noteMathScreens[0].caption, "Number of lines selected: 3");
    // Two quarters and a dotted quarter make three and a half quarters; at 192 ticks to a quarter
    // that is 192 + 288 + 192 = 672.
    EXPECT_EQ(view.noteMathScreens[0].tickCount, "Tick Count: 672");

    // The dialog hands back a whole line, here with a duration of its own for one string, and it
    // takes the place of the caret's line.
    view.microManageAnswer = "G, 3, 2|E|100|, 0, 0, 0, 3, .Q";
    editor.SetCaretPosition(editor.LineStart(1));
    main.Command(MainCommand::SetMultipleDurations);
    EXPECT_EQ(view.microManageOpenedOn, std::vector<std::string>{"G, 3, 2, 0, 0, 0, 3, .Q"});
    EXPECT_EQ(editor.Line(1), "G, 3, 2|E|100|, 0, 0, 0, 3, .Q");
}

TEST_F(MainPresenterTest, GroupingThatWouldNotFitTheEditorSaysSo)
{
    // The two lines take 22 characters each and fit. Two bar headings of 13 would bring them to 70
    // even without line ends, which is over the limit.
    characterLimit = 60;
    MainPresenter& main = Start();
    const std::vector<std::string> song = {"E, 0, x, x, x, x, x, W", "E, 3, x, x, x, x, x, W"};
    editor.SetLines(song);
    main.GroupLinesLabelClicked();
    // The length must be checked before anything is written, since the message promises that
    // nothing was changed.
    EXPECT_EQ(editor.Lines(), song);
    EXPECT_EQ(prompter.LastText(), "The editor holds at most 60 characters and the lines would "
                                   "not fit into it. Nothing was changed.");
}

TEST_F(MainPresenterTest, ClearingTheEditorWritesThePageCaptionInLowerCase)
{
    MainPresenter& main = Start();
    editor.SetLines({"E, 0, x, x, x, x, x, W"});
    prompter.Answer(notation::PromptAnswer::Yes);
    main.Command(MainCommand::ClearEditor);
    EXPECT_EQ(prompter.LastText(), "Do you want to clear all notes for Guitar?");
    EXPECT_EQ(editor.LineCount(), 0);
    // The question names the instrument with a capital letter while the page caption is written in
    // lower case, so the two texts cannot share one string.
    EXPECT_EQ(view.pageCaption, "guitar");
}

} // namespace
} // namespace quillon::app
