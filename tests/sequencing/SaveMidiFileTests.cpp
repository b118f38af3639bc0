/*
 * Runs SaveMidiFile against a real temporary folder and checks the outcome, the file on disk, the
 * messages, the selection and the remembered folder. Editor, prompter and file dialogs are test
 * doubles, while the bytes go through StdFileAccess. A test first puts lines into song and editor,
 * then queues the dialog's answer and calls Save; without a queued answer the save counts as
 * cancelled.
 */
#include "SequencingTestSupport.h"

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <sequencing/SaveMidiFile.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace quillon::sequencing
{
namespace
{

namespace fs = std::filesystem;

class SaveMidiFileTest : public ::testing::Test
{
protected:
    SaveMidiFileTest()
    {
        // The test's name is part of the path, so tests of this fixture don't write into each
        // other's folder. Removing the folder before creating it clears what an aborted run left
        // behind.
        folder = fs::temp_directory_path() /
                 ("quillon-savemidi-" + std::to_string(::testing::UnitTest::GetInstance()
                                                            ->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        lastDir = folder.string();
    }
    ~SaveMidiFileTest() override { fs::remove_all(folder); }

    // Tab and editor must hold the same text. The tab takes its copy first, because the second
    // statement moves the lines away.
    void SetLines(std::vector<std::string> lines)
    {
        song.tabs[0].lines = lines;
        editor.SetLines(std::move(lines));
    }
    SaveMidiOutcome Save()
    {
        return SaveMidiFile(context, SaveMidiFileRequest{.songFileName = "/songs/My Song.qvg",
                                                         .lastDir = lastDir,
                                                         .dialogs = dialogs,
                                                         .files = files});
    }

    fs::path folder;
    std::string lastDir;
    notation::MemoryEditor editor;
    // Built from editor, so it has to be declared after it; context comes last because it is set
    // up from the members above it.
    MemorySong song{editor};
    midi::TMidiData data;
    notation::ScriptedPrompter prompter;
    NullSequencingView view;
    song::ScriptedFileDialogs dialogs;
    song::StdFileAccess files;
    TrackBuildContext context{.song = song, .midiData = data, .prompter = prompter, .view = view};
};

TEST_F(SaveMidiFileTest, WritesTheBuiltSongUnderTheChosenName)
{
    SetLines({"E , x, x, x, x, x, 0,Q", "E , x, x, x, x, x, 1,Q"});
    editor.Select(3, 9);
    const fs::path sub = folder / "out";
    fs::create_directories(sub);
    // The answer ends in .txt, yet the file is expected as take.mid: the save puts its own
    // extension in place of the chosen one.
    dialogs.Answer((sub / "take.txt").string());

    EXPECT_EQ(Save(), SaveMidiOutcome::Saved);

    ASSERT_EQ(dialogs.SaveRequests().size(), 1u);
    const song::FileDialogRequest& request = dialogs.SaveRequests()[0];
    EXPECT_EQ(request.fileName, "My Song.mid");
    EXPECT_EQ(request.startFolder, folder.string());
    EXPECT_EQ(request.defaultExtension, "mid");
    EXPECT_TRUE(request.askBeforeOverwrite);
    EXPECT_TRUE(request.hideReadOnly);
    EXPECT_EQ(request.filters, (std::vector<song::FileFilter>{{"Midi files (*.mid)", "*.mid"},
                                                              {"All Files (*.*)", "*.*"}}));
    const fs::path written = sub / "take.mid";
    ASSERT_TRUE(fs::exists(written));
    const auto bytes = files.ReadAll(written.string());
    ASSERT_TRUE(bytes.has_value());
    // A MIDI header: length 6, format 1, two tracks, 0x00C0 = 192 ticks per quarter. The explicit
    // 14 is needed because the text contains zero bytes, at which a plain string would end.
    EXPECT_EQ(bytes->substr(0, 14), std::string("MThd\0\0\0\6\0\1\0\2\0\xC0", 14));
    EXPECT_EQ(lastDir, sub.string());
    EXPECT_EQ(editor.SelectionStart(), 3);
    EXPECT_EQ(editor.SelectionEnd(), 9);
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(SaveMidiFileTest, FailuresShowCantCreateFileAndWriteNothing)
{
    struct Case
    {
        std::string name;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    };
    // A line that can't be read gives two messages, the build's own and then the save's. An empty
    // song has no line to blame, so only the save's appears.
    const Case cases[] = {
        {"FailingLine",
         {"E , x, x, x, x, x, 0,Q", "E , x, x, x, x, x, 0,Z"},
         {"Error in Guitar on line 2\r\rFix the error or delete the line.", "Can't create file."}},
        {"EmptySong", {}, {"Can't create file."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so messages of the case before would otherwise be counted
        // again.
        prompter.Clear();
        SetLines(c.lines);
        editor.Select(1, 2);
        // Read back instead of assumed to be 1 and 2, so the check holds whatever the editor makes
        // of that range in an empty text.
        const int start = editor.SelectionStart();
        const int end = editor.SelectionEnd();
        dialogs.Answer((folder / (c.name + ".mid")).string());

        EXPECT_EQ(Save(), SaveMidiOutcome::Failed);

        std::vector<std::string> shown;
        for (const auto& m : prompter.Messages())
        {
            EXPECT_EQ(m.kind, notation::PromptKind::Error);
            shown.push_back(m.text);
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_FALSE(fs::exists(folder / (c.name + ".mid")));
        EXPECT_EQ(editor.SelectionStart(), start);
        EXPECT_EQ(editor.SelectionEnd(), end);
        EXPECT_EQ(lastDir, folder.string());
    }
}

TEST_F(SaveMidiFileTest, CancelBuildsNothing)
{
    SetLines({"E , x, x, x, x, x, 0,Q"});
    // This folder is never created. The dialog is then expected to get an empty start folder, not
    // a path that doesn't exist.
    lastDir = (folder / "gone").string();

    EXPECT_EQ(Save(), SaveMidiOutcome::Cancelled);

    EXPECT_EQ(dialogs.SaveRequests().at(0).startFolder, "");
    // No track exists after cancelling, so the dialog has to come before the build.
    EXPECT_EQ(data.TrackCount(), 0);
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST_F(SaveMidiFileTest, UnwritableFileShowsTheSystemsText)
{
    SetLines({"E , x, x, x, x, x, 0,Q"});
    dialogs.Answer((folder / "no-such-folder" / "x.mid").string());

    EXPECT_EQ(Save(), SaveMidiOutcome::Failed);

    ASSERT_EQ(prompter.Messages().size(), 1u);
    // The wording comes from the system and differs between platforms, so the test only asks for
    // some text other than the fixed message.
    EXPECT_FALSE(prompter.LastText().empty());
    EXPECT_NE(prompter.LastText(), "Can't create file.");
}

} // namespace
} // namespace quillon::sequencing
