// The main window's part in crash recovery: the offer at the first activation, the copies the
// timer has written, and what saving and closing leave of them.

#include <app/core/MainPresenter.h>

#include "MainSeams.h"
#include "RecordingMainView.h"

#include <song/MemoryFileAccess.h>
#include <song/SongRecovery.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillon::app
{
namespace
{

using notation::PromptAnswer;
using notation::PromptKind;
using Lines = std::vector<std::string>;

const std::string kFolder = "/data/recovery";
// The copy a killed run (process 4242) left of /songs/waltz.qvg.
const std::string kLeftCopy = kFolder + "/song-4242-1.recovery";
constexpr std::int64_t kWrittenAt = 1'700'000'000'000;
const std::string kCommandLineSong = "/songs/other.qvg";

class MainPresenterRecoveryTest : public ::testing::Test, protected MainSeams
{
protected:
    MainPresenterRecoveryTest() { files.Put(kCommandLineSong, "E, 0, x, x, x, x, x, Q\r\n"); }

    void LeaveCopy()
    {
        files.Put(kLeftCopy, song::EncodeRecoveryCopy(
                                 {"/songs/waltz.qvg",
                                  {"*ZTEMPOZ: 90", "C, x, 3, 2, 0, 1, 0, Q", "x"},
                                  song::TextEncoding::Utf8},
                                 kWrittenAt, 4242));
    }

    // One run of the program with the command-line song: started and first activated. Each run
    // is another process, and no writer of an old copy still runs.
    MainPresenter& Run()
    {
        presenter.reset();
        view.later.clear(); // what it asked to run later goes with it, as with the window
        ++process;
        MainServices services = Services(files);
        services.parameters = {kCommandLineSong};
        services.recoveryFolder = kFolder;
        services.recovery = {.now = [this] { return nowMs += 1000; },
                             .process = process,
                             .ownerRunning = [](int) { return false; }};
        presenter = std::make_unique<MainPresenter>(std::move(services), view);
        presenter->StartUp();
        presenter->FirstActivation();
        view.RunLaterCalls();
        return *presenter;
    }
    // What the store's thread has written by now.
    std::map<std::string, std::string> Files()
    {
        presenter->Recovery()->Flush();
        return files.Files();
    }
    bool HasFile(const std::string& path) { return Files().count(path) != 0; }
    std::string OwnCopy() { return presenter->Recovery()->OwnFile(); }
    // The user types a line at the end.
    void Type(const std::string& line)
    {
        editor.InsertLine(editor.LineCount(), line);
        presenter->EditorEditedByUser();
    }

    song::MemoryFileAccess files;
    RecordingMainView view;
    int process = 100;
    std::int64_t nowMs = kWrittenAt + 60'000;
    std::unique_ptr<MainPresenter> presenter;
};

TEST_F(MainPresenterRecoveryTest, YesRestoresTheCopyAsAModifiedSongInPlaceOfTheCommandLineSong)
{
    LeaveCopy();
    prompter.Answer(PromptAnswer::Yes);
    MainPresenter& main = Run();
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::YesNoCancel);
    EXPECT_EQ(prompter.Messages()[0].text,
              "Quillon Guitar was not closed properly. A recovery copy of \"waltz.qvg\" written " +
                  song::RecoveryTimeText(kWrittenAt) +
                  " was found.\r\n\r\nRestore it? (No deletes the copy; Cancel keeps it for the "
                  "next start.)");
    EXPECT_EQ(editor.Lines(), (Lines{"C, x, 3, 2, 0, 1, 0, Q", "x"}));
    EXPECT_EQ(main.Document().Tempo(), 90);
    EXPECT_EQ(view.song.windowCaption, "Quillon Guitar  -  waltz.qvg");
    EXPECT_EQ(view.song.StatusPanel(static_cast<int>(song::StatusPanel::Modified)), "*");
    EXPECT_TRUE(main.Document().AnyTabModified());
    // The caret's line, as for an opened song.
    ASSERT_FALSE(view.linesOnNeck.empty());
    EXPECT_EQ(view.linesOnNeck.back(), 0);
    // The copy is this run's now, so a second crash before a save loses nothing either.
    EXPECT_FALSE(HasFile(kLeftCopy));
    EXPECT_NE(Files()[OwnCopy()].find("C, x, 3, 2, 0, 1, 0, Q"), std::string::npos);
}

TEST_F(MainPresenterRecoveryTest, NoDeletesTheCopyAndCancelKeepsItTheCommandLineSongOpensEither)
{
    for (const PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Cancel})
    {
        SCOPED_TRACE(answer == PromptAnswer::No ? "No" : "Cancel");
        LeaveCopy();
        prompter.Clear();
        prompter.Answer(answer);
        MainPresenter& main = Run();
        EXPECT_EQ(prompter.Messages().size(), 1U);
        EXPECT_EQ(editor.Lines(), Lines{"E, 0, x, x, x, x, x, Q"});
        EXPECT_FALSE(main.Document().AnyTabModified());
        EXPECT_EQ(HasFile(kLeftCopy), answer == PromptAnswer::Cancel);
    }
}

TEST_F(MainPresenterRecoveryTest, AnEditIsCopiedOnTheNextTickAndASaveRemovesTheCopy)
{
    MainPresenter& main = Run();
    EXPECT_TRUE(prompter.Messages().empty());
    main.RecoveryTimerTick();
    EXPECT_FALSE(HasFile(OwnCopy())); // nothing changed yet

    Type("C, x, 3, 2, 0, 1, 0, H");
    main.RecoveryTimerTick();
    const auto copy = song::DecodeRecoveryCopy(Files()[OwnCopy()]);
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->song.songPath, kCommandLineSong);
    EXPECT_EQ(copy->song.lines.back(), "C, x, 3, 2, 0, 1, 0, H");
    EXPECT_EQ(copy->ownerProcess, process);

    main.Command(MainCommand::Save);
    EXPECT_FALSE(HasFile(OwnCopy()));
    EXPECT_NE(Files()[kCommandLineSong].find("C, x, 3, 2, 0, 1, 0, H"), std::string::npos);
}

TEST_F(MainPresenterRecoveryTest, ACopyThatCannotBeWrittenIsSaidOnceARun)
{
    MainPresenter& main = Run();
    files.FailWrites("No space left on device");
    Type("C, x, 3, 2, 0, 1, 0, H");
    main.RecoveryTimerTick();
    main.Recovery()->Flush();
    for (const char* line : {"G, 3, 2, 0, 0, 0, 3, H", "E, 0, 2, 2, 1, 0, 0, H"})
    {
        main.RecoveryTimerTick();
        nowMs += 60'000;
        Type(line);
        main.Recovery()->Flush();
    }
    ASSERT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(prompter.Messages()[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompter.LastText(), RecoveryFailedMessage("No space left on device"));
}

TEST_F(MainPresenterRecoveryTest, AClosedWindowGivesUpItsCopyAWindowEndedOtherwiseKeepsIt)
{
    // Closed without saving: the song is given up, its copy with it.
    Run();
    Type("C, x, 3, 2, 0, 1, 0, H");
    presenter->RecoveryTimerTick();
    ASSERT_TRUE(HasFile(OwnCopy()));
    prompter.Answer(PromptAnswer::No);
    ASSERT_TRUE(presenter->CloseQuery());
    presenter->ShutDown();
    EXPECT_FALSE(HasFile(OwnCopy()));

    // Ended without the close (the window destroyed): the copy stays and the next run offers it.
    Run();
    Type("G, 3, 2, 0, 0, 0, 3, H");
    presenter->RecoveryTimerTick();
    const std::string left = OwnCopy();
    ASSERT_TRUE(HasFile(left));
    prompter.Clear();
    prompter.Answer(PromptAnswer::Yes);
    Run();
    EXPECT_EQ(prompter.Messages().size(), 1U);
    EXPECT_EQ(editor.Lines(), (Lines{"E, 0, x, x, x, x, x, Q", "G, 3, 2, 0, 0, 0, 3, H"}));
    EXPECT_FALSE(HasFile(left));
}

} // namespace
} // namespace quillon::app
