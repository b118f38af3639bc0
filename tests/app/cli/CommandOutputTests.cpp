// The files the commands write with -o OUT: put in place only when complete, refused with their
// reason, and left as they were by a full disk or Ctrl+C.

#include <app/cli/CommandOutput.h>

#include "CliTestSupport.h"

#include <support/SmallDisk.h>
#include <support/TempFolder.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; the variable hands the test's environment on to
// the spawned process.
extern char** environ;

namespace quillon::app::cli
{
namespace
{

namespace fs = std::filesystem;

const std::string kData = QUILLON_TEST_DATA;

using Folder = quillon::testing::TempFolder;
using test::Cli;
using CliRun = test::CliResult;

// Tells a render that lacks its SoundFont from other failures: code 2 alone is not enough, the
// message has to name the SoundFont too. Tests skip on it instead of failing.
bool NoSoundFont(const CliRun& run)
{
    return run.code == 2 && run.err.find("SoundFont") != std::string::npos;
}

// The commands that write -o OUT in this build (render needs the synthesizer), each with the
// arguments that write the song to OUT.
struct WritingCommand
{
    std::string name;
    std::vector<std::string> before; // the arguments between SONG and -o OUT
    std::string holds;               // what a written OUT holds
};

// The marker texts are pieces that a finished output contains: "MThd" opens a MIDI file and "RIFF"
// a WAV file. Render comes last on purpose of order: a skip for want of a SoundFont ends the whole
// test, and by then the other commands have been checked.
std::vector<WritingCommand> WritingCommands()
{
    std::vector<WritingCommand> commands = {
        {"export", {}, "MThd"},
        {"tab", {}, "|---"},
        {"group", {}, "*** Bar 2 ***"},
        {"transpose", {"2"}, "*ZTEMPOZ: 100"},
    };
#ifdef QUILLON_HAVE_SYNTH
    commands.push_back({"render", {}, "RIFF"});
#endif
    return commands;
}

// Puts the command's own arguments between the song and the output, for example: transpose SONG 2
// -o OUT.
CliRun Write(const WritingCommand& command, const std::string& song, const std::string& out)
{
    std::vector<std::string> args = {command.name, song};
    args.insert(args.end(), command.before.begin(), command.before.end());
    args.insert(args.end(), {"-o", out});
    return Cli(args);
}

// The four targets fail for different causes: the folder is missing, the folder takes no new
// files, the name belongs to a folder, the file is read-only. The last needs care in a writer that
// renames a finished temporary file into place, because POSIX rename looks at the folder's
// permissions and not at those of the file it replaces.
TEST(CommandOutputFile, EveryWriterRefusesWhatTheWindowRefusesAndSaysWhy)
{
    Folder folder;
    fs::create_directory(folder.Path("taken.out"));
    fs::create_directory(folder.Path("locked"));
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    fs::permissions(folder.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    folder.Write("read-only.out", "old");
    fs::permissions(folder.Path("read-only.out"), fs::perms::owner_read);
    const struct
    {
        std::string target;
        std::string reason;
    } cases[] = {
        {"missing/song.out", "No such file or directory"},
        {"locked/song.out", "Permission denied"},
        {"taken.out", "Is a directory"},
        {"read-only.out", "Permission denied"},
    };
    const std::string song = kData + "/export-song.qvg";
    for (const WritingCommand& command : WritingCommands())
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(command.name + " -o " + c.target);
            const CliRun run = Write(command, song, folder.Path(c.target));
            EXPECT_EQ(run.code, kExitNotWritten);
            EXPECT_EQ(run.err, "Cannot create file \"" + folder.Path(c.target) + "\". " + c.reason +
                                   "\n");
        }
    }
    // Checked once after all commands have run: the old text is intact, and the list of names
    // shows that no refused attempt left a file behind.
    EXPECT_EQ(folder.Read("read-only.out"), "old");
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"locked", "read-only.out", "taken.out"}));
}

TEST(CommandOutputFile, AFullDiskLeavesTheOldOutputAndNoFragment)
{
    const std::string song = kData + "/export-song.qvg";
    for (const WritingCommand& command : WritingCommands())
    {
        // With 0 bytes free there is no room for new data at all; with 8192 a long output runs out
        // of space partway through.
        for (const std::size_t freeBytes : {std::size_t{0}, std::size_t{8192}})
        {
            SCOPED_TRACE(command.name + " with " + std::to_string(freeBytes) + " bytes free");
            // Each round gets its own disk, so nothing from an earlier command can use up space or
            // show up among the names.
            quillon::testing::SmallDisk disk;
            if (!disk.Mounted())
            {
                GTEST_SKIP() << disk.Why();
            }
            // The old output has to be written before the free space is taken away, or it would
            // not fit itself.
            disk.Write("song.out", "the old output");
            disk.LeaveFree(freeBytes);
            const CliRun run = Write(command, song, disk.Path("song.out"));
            if (command.name == "render" && NoSoundFont(run))
            {
                GTEST_SKIP() << run.err;
            }
            // Everything but the rendered sound is well under a kilobyte: on 8 KB it fits.
            if (command.name != "render" && freeBytes > 0)
            {
                EXPECT_EQ(run.code, kExitWritten) << run.err;
                EXPECT_NE(disk.Read("song.out").find(command.holds), std::string::npos)
                    << disk.Read("song.out");
                EXPECT_EQ(disk.Names(), std::vector<std::string>{"song.out"});
                continue;
            }
            EXPECT_EQ(run.code, kExitNotWritten);
            EXPECT_EQ(run.err, "Cannot create file \"" + disk.Path("song.out") +
                                   "\". No space left on device\n");
            // After the failure the old text is still complete and is the only file, so the
            // partial output was removed.
            EXPECT_EQ(disk.Read("song.out"), "the old output");
            EXPECT_EQ(disk.Names(), std::vector<std::string>{"song.out"});
        }
    }
}

TEST(CommandOutputFile, ASongTooLongForAWavFileSaysSo)
{
#ifndef QUILLON_HAVE_SYNTH
    GTEST_SKIP() << "this build has no synthesizer to render with";
#endif
    Folder folder;
    // Ten tied whole notes at the slowest tempo a MIDI file holds (about 3.6 beats a minute)
    // last over 11 minutes; forty of them over seven hours.
    std::string song = "*Tempo 1\r\n";
    // Each line adds 40 beats, so the song has 1,600; at about 3.6 beats a minute that is some 7.4
    // hours.
    for (int i = 0; i < 40; ++i)
    {
        song += "E , 0, x, x, x, x, x, W-W-W-W-W-W-W-W-W-W\r\n";
    }
    folder.Write("long.qvg", song);
    const CliRun run = Cli({"render", folder.Path("long.qvg"), "-o", folder.Path("long.wav")});
    if (NoSoundFont(run))
    {
        GTEST_SKIP() << run.err;
    }
    EXPECT_EQ(run.code, kExitNotWritten);
    // The first 16 characters reach just to the hour digit; minutes and seconds are left open.
    EXPECT_EQ(run.err.substr(0, 16), "The song lasts 7");
    // The limit comes from the 32-bit size field of a WAV file: 4,294,967,295 bytes at 44,100
    // frames a second and 4 bytes a frame last about 24,347 seconds, which is 6:45:47.
    EXPECT_TRUE(run.err.ends_with(
        " with its fade-out, longer than a WAV file holds at 44100 Hz (6:45:47).\n"))
        << run.err;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"long.qvg"});
}

TEST(CommandOutputFile, CtrlCWhileWritingLeavesTheOldFile)
{
    Folder folder;
    folder.Write("out.txt", "old");
    {
        CommandOutput output(folder.Path("out.txt"));
        ASSERT_TRUE(output.Write("new"));
        // The output must be open at this point: with the default handling of SIGINT the signal
        // would end the test process. A signal raised by a thread for itself is delivered before
        // raise returns, so the next line can already ask for it.
        std::raise(SIGINT); // held back while an output is open
        EXPECT_TRUE(CommandOutput::Interrupted());
        std::ostringstream err;
        EXPECT_EQ(output.Commit(err), kExitInterrupted);
        EXPECT_EQ(err.str(), "Interrupted: \"" + folder.Path("out.txt") + "\" was not written.\n");
    }
    // The output has gone out of scope here, so its cleanup is finished before the folder is
    // listed.
    EXPECT_EQ(folder.Read("out.txt"), "old");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.txt"});

    std::ostringstream err;
    // The earlier interruption must not stick: a new output in the same process is written
    // normally.
    EXPECT_EQ(WriteCommandOutput(folder.Path("out.txt"), "new", err), kExitWritten);
    EXPECT_EQ(folder.Read("out.txt"), "new");
    EXPECT_EQ(err.str(), "");
}

// The program itself, stopped by Ctrl+C in the middle of rendering an hour of music.
TEST(CommandOutputFile, CtrlCDuringARenderLeavesTheOldWavAndNoFragment)
{
#ifndef QUILLON_HAVE_SYNTH
    GTEST_SKIP() << "this build has no synthesizer to render with";
#endif
    Folder folder;
    std::string song = "*Tempo 30\r\n";
    for (int i = 0; i < 30; ++i)
    {
        song += "C , x, 3, 2, 0, 1, 0, W-W-W-W-W-W-W-W\r\n";
    }
    folder.Write("hour.qvg", song);
    // Song and old render make two names in the folder; the wait below takes a third as the sign
    // of the temporary file.
    folder.Write("hour.wav", "the old render");
    const std::string program = QUILLON_CLI_PATH;
    const std::string songPath = folder.Path("hour.qvg");
    const std::string outPath = folder.Path("hour.wav");
    // The argument list wants non-const pointers and a null at its end. The pointers lead into the
    // three strings above, which have to live until the process has been spawned.
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("render"),
                               const_cast<char*>(songPath.c_str()), const_cast<char*>("-o"),
                               const_cast<char*>(outPath.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Wait until the render has begun writing its temporary file, then press Ctrl+C.
    bool writing = false;
    // Waits at most 200 times 50 ms, about ten seconds.
    for (int i = 0; i < 200 && !writing; ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        writing = folder.Names().size() > 2;
        int status = 0;
        // With WNOHANG the call returns 0 while the program still runs and its id once it has
        // ended. It is asked only while nothing is being written, because an exit status can be
        // collected once and the wait after the signal needs it.
        if (!writing && waitpid(pid, &status, WNOHANG) == pid)
        {
            GTEST_SKIP() << "the render ended before it wrote (no SoundFont?), status " << status;
        }
    }
    ASSERT_TRUE(writing);
    kill(pid, SIGINT);
    int status = 0;
    // Blocks until the program has ended, so the folder no longer changes when it is examined.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A program killed by the signal itself would fail here; it has to catch Ctrl+C, clean up and
    // exit by its own code.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kExitInterrupted);
    EXPECT_EQ(folder.Read("hour.wav"), "the old render");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"hour.qvg", "hour.wav"}));
}

} // namespace
} // namespace quillon::app::cli
