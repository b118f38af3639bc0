/*
 * Follows recovery copies of unsaved songs from their encoding to the offer made at the next
 * start. SongChanged marks the song, Tick builds a snapshot on the calling thread when one is due,
 * and a worker writes it to the run's own file. Since writing and deleting happen on that worker,
 * tests call Flush, or destroy the recovery, before looking at files. The early tests use files in
 * memory and a clock moved by hand; the later ones run a whole Program on a temporary folder, let
 * it end without saving and start another under a different process number.
 */
#include <song/MemoryFileAccess.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>
#include <song/SongRecovery.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>

#include <support/TempFolder.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace quillon::song
{
namespace
{

using notation::PromptAnswer;
using quillon::testing::TempFolder;
using Lines = std::vector<std::string>;

constexpr std::string_view kFolder = "/data/recovery";

// A wall clock the test moves.
struct TestClock
{
    std::int64_t nowMs = 1'700'000'000'000;
    std::function<std::int64_t()> Function()
    {
        // The function reads nowMs through this, so later changes to the clock are seen, and the
        // clock has to outlive the recovery that uses it.
        return [this] { return nowMs; };
    }
};

SongRecovery::Options OptionsFor(TestClock& clock, int process,
                                 std::function<bool(int)> running = [](int) { return false; })
{
    return {.intervalMs = 30000,
            .now = clock.Function(),
            .process = process,
            .ownerRunning = std::move(running)};
}

RecoverySnapshot Snapshot(Lines lines, std::string path = "/songs/a.qvg")
{
    return {std::move(path), std::move(lines), TextEncoding::Utf8};
}

TEST(SongRecoveryTest, ACopyReadsBackAsWritten)
{
    // The path holds a backslash and a line break, which must not upset a format made of lines.
    // The empty line and the lines starting with a star have to come back as song text, and the
    // encoding is kept as a value of its own.
    const RecoverySnapshot song{"/songs/odd\\name\r\nwith breaks.qvg",
                                {"*ZTEMPOZ: 90", "caf\xC3\xA9", "", "*LINES:"},
                                TextEncoding::Windows1252};
    const auto copy = DecodeRecoveryCopy(EncodeRecoveryCopy(song, 1234567890123, 42));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->song, song);
    EXPECT_EQ(copy->writtenAtMs, 1234567890123);
    EXPECT_EQ(copy->ownerProcess, 42);
    // Text that is not a recovery copy gives no value, as distinct from a copy of an empty song.
    EXPECT_EQ(DecodeRecoveryCopy("C , x, 3, 2, 0, 1, 0, Q\r\n"), std::nullopt);
    EXPECT_EQ(DecodeRecoveryCopy(""), std::nullopt);
}

TEST(SongRecoveryTest, CopiesAreWrittenAtMostOncePerIntervalWhileTheSongChanges)
{
    MemoryFileAccess files;
    TestClock clock;
    SongRecovery recovery(files, std::string(kFolder), OptionsFor(clock, 7));
    int built = 0;
    const auto snapshot = [&built]
    {
        ++built;
        // The build number in the text shows which snapshot reached the file.
        return Snapshot({"line " + std::to_string(built)});
    };
    const auto written = [&]
    {
        // The write runs on the worker, so the file can be read only after this wait.
        recovery.Flush();
        const auto bytes = files.ReadAll(recovery.OwnFile());
        return bytes ? DecodeRecoveryCopy(*bytes)->song.lines : Lines{};
    };

    recovery.Tick(snapshot); // nothing changed yet
    EXPECT_EQ(built, 0);
    recovery.SongChanged();
    recovery.Tick(snapshot); // the first copy at once
    EXPECT_EQ(written(), Lines{"line 1"});
    recovery.SongChanged();
    // The interval is 30000 ms and its end is included: at 29999 nothing is built, one millisecond
    // later the copy is due. The change stays pending in between, so no second SongChanged is
    // needed.
    clock.nowMs += 29999;
    recovery.Tick(snapshot);
    EXPECT_EQ(built, 1);
    clock.nowMs += 1;
    recovery.Tick(snapshot);
    EXPECT_EQ(written(), Lines{"line 2"});
    clock.nowMs += 60000;
    recovery.Tick(snapshot); // no change since
    EXPECT_EQ(built, 2);
    // rfind with position 0 tests only the start of the name: the process number is followed by a
    // further part that sets this run apart from others with the same number.
    EXPECT_EQ(recovery.OwnFile().rfind(std::string(kFolder) + "/song-7-", 0), 0u);
    EXPECT_EQ(recovery.LastError(), "");
}

// Files whose writes happen on whichever thread calls them, recorded.
class ThreadRecordingFiles : public MemoryFileAccess
{
public:
    std::string WriteAll(std::string_view path, std::string_view bytes) override
    {
        writer = std::this_thread::get_id();
        return MemoryFileAccess::WriteAll(path, bytes);
    }
    // Atomic because the worker stores it while the test's thread reads it. The initial value
    // stands for no thread at all.
    std::atomic<std::thread::id> writer{};
};

TEST(SongRecoveryTest, TheCopyIsBuiltOnTheCallersThreadAndWrittenByTheWorker)
{
    // Declared before the recovery so that it is destroyed after it, when the worker no longer
    // uses it.
    ThreadRecordingFiles files;
    TestClock clock;
    SongRecovery recovery(files, std::string(kFolder), OptionsFor(clock, 7));
    std::thread::id builder;
    recovery.SongChanged();
    recovery.Tick(
        [&builder]
        {
            builder = std::this_thread::get_id();
            return Snapshot({"a"});
        });
    recovery.Flush();
    EXPECT_EQ(builder, std::this_thread::get_id());
    EXPECT_NE(files.writer.load(), std::this_thread::get_id());
    // Without this check a write that never happened would also pass the comparison above.
    EXPECT_NE(files.writer.load(), std::thread::id{});
}

TEST(SongRecoveryTest, DiscardRemovesTheCopyEvenRightAfterAWrite)
{
    MemoryFileAccess files;
    TestClock clock;
    {
        SongRecovery recovery(files, std::string(kFolder), OptionsFor(clock, 7));
        recovery.SongChanged();
        recovery.Tick([] { return Snapshot({"a"}); });
        // There is no Flush before this, so the write may still be waiting or under way; the copy
        // must be gone in either case.
        recovery.Discard();
    } // the worker finishes what it was given
    EXPECT_TRUE(files.Files().empty());

    files.FailWrites("No space left on device");
    SongRecovery recovery(files, std::string(kFolder), OptionsFor(clock, 8));
    recovery.SongChanged();
    recovery.Tick([] { return Snapshot({"a"}); });
    recovery.Flush();
    // The text a failed write returns is kept for LastError instead of being thrown at the caller
    // of Tick.
    EXPECT_EQ(recovery.LastError(), "No space left on device");
}

TEST(SongRecoveryTest, FindsTheCopiesOtherRunsLeftNewestFirst)
{
    MemoryFileAccess files;
    TestClock clock;
    const auto leave = [&](int process, std::string path, std::int64_t at)
    {
        // The process number goes into both the file name and the encoded copy.
        files.Put(std::string(kFolder) + "/song-" + std::to_string(process) + ".recovery",
                  EncodeRecoveryCopy(Snapshot({"x"}, std::move(path)), at, process));
    };
    leave(101, "/songs/old.qvg", 1000);
    leave(102, "", 3000);
    leave(103, "/songs/running.qvg", 4000); // its program still runs
    leave(9, "/songs/same number.qvg", 2000); // an earlier run that had this run's number
    files.Put(std::string(kFolder) + "/notes.txt", "not a copy");
    files.Put(std::string(kFolder) + "/broken.recovery", "*QUILLON RECOVERY COPY: 1\r\n");

    SongRecovery recovery(files, std::string(kFolder),
                          OptionsFor(clock, 9, [](int process) { return process == 103; }));
    recovery.SongChanged();
    recovery.Tick([] { return Snapshot({"mine"}); });
    recovery.Flush();
    // Seven files are in the folder. The running program's copy, this run's own, the text file and
    // the broken copy drop out, leaving the times 3000, 2000 and 1000. The copy left under number
    // 9 is still found, so the process number alone does not mark a copy as one's own.
    const std::vector<RecoveryCopy> copies = recovery.FindCopies();
    ASSERT_EQ(copies.size(), 3u);
    // A song that was never saved has an empty path and gets this name; the others show the last
    // part of their path.
    EXPECT_EQ(copies[0].SongName(), "Untitled");
    EXPECT_EQ(copies[0].writtenAtMs, 3000);
    EXPECT_EQ(copies[1].SongName(), "same number.qvg");
    EXPECT_EQ(copies[2].SongName(), "old.qvg");
    EXPECT_EQ(copies[2].file, std::string(kFolder) + "/song-101.recovery");
}

// One running program's song, with its recovery, over real files.
struct Program
{
    Program(TempFolder& folder, TestClock& clock, int process)
        : files(), recovery(files, folder.Path("recovery"), OptionsFor(clock, process)),
          document({editor, view, prompter, files, dialogs}, folder.Root().string())
    {
        document.CreateTabs();
        document.ShowTab(1);
        document.NewSong(false);
        // Attached last, so that setting up the empty song does not reach the recovery.
        document.SetRecovery(&recovery);
    }
    void Type(Lines lines)
    {
        editor.SetLines(std::move(lines));
        // Reporting the change is what makes the next TickRecovery write a copy.
        document.EditorChanged();
    }

    // The order of the members matters: the recovery uses files, and the document uses everything
    // above it, so it is built last and destroyed first.
    StdFileAccess files;
    SongRecovery recovery;
    notation::MemoryEditor editor;
    RecordingSongView view;
    notation::ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    SongDocument document;
};

TEST(SongRecoveryTest, ASongLostWithItsProgramIsOfferedAndRestoredModified)
{
    TempFolder folder;
    TestClock clock;
    folder.Write("song.qvg", "*ZTEMPOZ: 90\r\nold\r\n");
    std::string copyFile;
    {
        Program crashed(folder, clock, 501);
        crashed.dialogs.Answer(folder.Path("song.qvg"));
        ASSERT_TRUE(crashed.document.OpenSong());
        // The tempo differs from the 90 on disk, so the 75 expected after the restore can come
        // only from the copy.
        crashed.document.SetTempo(75);
        crashed.Type({"C , x, 3, 2, 0, 1, 0, Q", "new line"});
        crashed.document.TickRecovery();
        crashed.recovery.Flush();
        // Kept outside the block because the name is needed after the program is gone.
        copyFile = crashed.recovery.OwnFile();
        // The program dies here: nothing saves or discards.
    }
    ASSERT_TRUE(std::filesystem::exists(copyFile));
    EXPECT_EQ(folder.Read("song.qvg"), "*ZTEMPOZ: 90\r\nold\r\n");

    clock.nowMs += 60000;
    Program next(folder, clock, 502);
    next.prompter.Answer(PromptAnswer::Yes);
    // The message has to give the time of writing, which is why the clock was moved on by 60000 ms
    // first. The copy carries the tempo as well as the lines, and the restored song keeps its old
    // file name but counts as modified, since the file on disk still has the old text.
    EXPECT_TRUE(OfferRecovery(next.document, next.recovery, next.prompter));
    ASSERT_EQ(next.prompter.Messages().size(), 1u);
    EXPECT_EQ(next.prompter.LastText(),
              "Quillon Guitar was not closed properly. A recovery copy of \"song.qvg\" written " +
                  RecoveryTimeText(clock.nowMs - 60000) +
                  " was found.\r\n\r\nRestore it? (No deletes the copy; Cancel keeps it for the "
                  "next start.)");
    EXPECT_EQ(next.editor.Lines(), (Lines{"C , x, 3, 2, 0, 1, 0, Q", "new line"}));
    EXPECT_EQ(next.document.Tempo(), 75);
    EXPECT_EQ(next.document.FileName(), folder.Path("song.qvg"));
    EXPECT_TRUE(next.document.Current().modified);
    EXPECT_EQ(next.view.StatusPanel(1), "*");

    // The copy is this run's now, and goes with a clean save.
    next.recovery.Flush();
    // The restored song is held under the new run's own file before the old copy goes, so another
    // crash would not lose it.
    EXPECT_FALSE(std::filesystem::exists(copyFile));
    EXPECT_TRUE(std::filesystem::exists(next.recovery.OwnFile()));
    ASSERT_TRUE(next.document.SaveSong());
    next.recovery.Flush();
    EXPECT_FALSE(std::filesystem::exists(next.recovery.OwnFile()));
    EXPECT_NE(folder.Read("song.qvg").find("new line"), std::string::npos);
}

TEST(SongRecoveryTest, NoDeletesACopyAndCancelKeepsIt)
{
    TempFolder folder;
    TestClock clock;
    for (const auto& [answer, kept] :
         {std::pair{PromptAnswer::Cancel, true}, std::pair{PromptAnswer::No, false}})
    {
        std::string copyFile;
        {
            Program crashed(folder, clock, 601);
            crashed.Type({"unsaved"});
            crashed.document.TickRecovery();
            // No Flush is needed here, as the worker finishes its write when the program is
            // destroyed.
            copyFile = crashed.recovery.OwnFile();
        }
        clock.nowMs += 1000;
        Program next(folder, clock, 602);
        next.prompter.Answer(answer);
        // The result is true only when a song was restored, so both answers give false and leave
        // the editor empty.
        EXPECT_FALSE(OfferRecovery(next.document, next.recovery, next.prompter));
        next.recovery.Flush();
        EXPECT_EQ(std::filesystem::exists(copyFile), kept);
        EXPECT_TRUE(next.editor.Lines().empty());
        EXPECT_NE(next.prompter.LastText().find("\"Untitled\""), std::string::npos);
        // Clears the copy that Cancel keeps, so the next round finds only its own. Removing a file
        // that is already gone is not an error.
        std::filesystem::remove(copyFile);
    }
}

TEST(SongRecoveryTest, ANewSongOrAnOpenedOneDiscardsTheCopy)
{
    TempFolder folder;
    TestClock clock;
    Program program(folder, clock, 701);
    program.Type({"changed"});
    program.document.TickRecovery();
    program.recovery.Flush();
    // Makes sure there is a copy first; otherwise its absence at the end would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(program.recovery.OwnFile()));
    // No lets NewSong go on without saving. The changes are given up on purpose, so their copy is
    // deleted too and will not be offered at the next start.
    program.prompter.Answer(PromptAnswer::No);
    ASSERT_TRUE(program.document.NewSong());
    program.recovery.Flush();
    EXPECT_FALSE(std::filesystem::exists(program.recovery.OwnFile()));
}

} // namespace
} // namespace quillon::song
