/*
 * Checks the command dispatcher and the check command, first by calling them inside the test
 * process and at the end by running the built program through a shell. Both ways are held to the
 * same expected report for the bad song. Across the tests, exit code 0 means no errors, 1 means
 * faults in a song, and 2 means that the command could not be understood or a song could not be
 * read.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace quillon::app::cli
{
namespace
{

const std::string kData = QUILLON_TEST_DATA;

using CliRun = test::CliResult;
using test::Cli;

// The number in front is the line within the song file. The text stands alone when one song is
// checked and follows a heading when there are several.
const std::string kBadReport =
    "8: Fret number ( 25 ) can be no higher than 24  Please fix errors before proceeding.\n"
    "9: Guitar: Chord name required.\n"
    "10: Guitar: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F\n"
    "11: Guitar: Error in line: Not enough commas in the line\n";

struct CheckCase
{
    const char* name;
    std::vector<std::string> files;
    int code;
    std::string out;
};

TEST(CheckCommand, ReportsEachFailingLine)
{
    const CheckCase cases[] = {
        {"GoodSongWithCrLf", {"good.qvg"}, 0, ""},
        {"BadSongWithLf", {"bad.qvg"}, 1, kBadReport},
        {"CrOnlyLineEnds",
         {"cr-only.qvg"},
         1,
         "8: Guitar: \"W-W-W-W-W-W-W-W-W-W-\" invalid. (W)hole,(H)alf,Q,E,S,T,F\n"},
        {"SeveralSongsAreNamed",
         {"good.qvg", "bad.qvg"},
         1,
         kData + "/good.qvg:\n" + kData + "/bad.qvg:\n" + kBadReport},
    };
    for (const CheckCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"check"};
        for (const std::string& file : c.files)
        {
            args.push_back(kData + "/" + file);
        }
        const CliRun run = Cli(args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST(CheckCommand, WarnsOfMisspeltCommandsAndStrictFailsOnThem)
{
    const std::string report =
        "1: warning: \"Tmepo\" is no command, so the line is a comment. Did you mean *Tempo?\n"
        "3: warning: \"fast\" is not a number, so the song tempo is used.\n";
    // The report is the same with and without --strict; only the exit code moves, from 0 to 1.
    CliRun run = Cli({"check", kData + "/misspelt.qvg"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, report);
    run = Cli({"check", "--strict", kData + "/misspelt.qvg"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, report);
    // Without warnings --strict changes nothing; errors still fail without it.
    EXPECT_EQ(Cli({"check", "--strict", kData + "/good.qvg"}).code, 0);
    // Without a song the command is misused, which gives 2 with or without --strict.
    EXPECT_EQ(Cli({"check", "--strict"}).code, 2);
}

TEST(CheckCommand, UnreadableFileExitsWithTwo)
{
    const std::string missing = kData + "/no-such-song.qvg";
    CliRun run = Cli({"check", missing});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("cannot read the song file \"" + missing + "\""), std::string::npos);

    // A folder is not a song; the readable song is still checked.
    run = Cli({"check", kData, kData + "/bad.qvg"});
    // The bad song alone would give 1; the unreadable folder outranks it.
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.out.find("9: Guitar: Chord name required."), std::string::npos);

    run = Cli({"check"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("Usage: quillon-cli check [--strict] SONG..."), std::string::npos);
}

TEST(Dispatcher, HelpAndUnknownCommands)
{
    CliRun run = Cli({"--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("  check"), std::string::npos);

    run = Cli({"check", "--help"});
    EXPECT_EQ(run.code, 0);
    EXPECT_NE(run.out.find("Usage: quillon-cli check [--strict] SONG..."), std::string::npos);

    // Help that was asked for goes to standard output with code 0; a missing command gets the list
    // on the error stream with code 2.
    run = Cli({});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("Commands:"), std::string::npos);

    run = Cli({"frobnicate"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("no command \"frobnicate\""), std::string::npos);

    ASSERT_NE(FindCliCommand("check"), nullptr);
    EXPECT_EQ(FindCliCommand("frobnicate"), nullptr);
}

// The user guide describes the command line: every command, and every option its help names.
TEST(Dispatcher, TheUserGuideNamesEveryCommandAndOption)
{
    std::ifstream file(QUILLON_USER_GUIDE);
    const std::string guide{std::istreambuf_iterator<char>(file), {}};
    // A guide that cannot be opened reads as empty text; stopping here gives one failure instead
    // of one for each name.
    ASSERT_FALSE(guide.empty());
    // Matches long options such as --strict; a short one such as -o is not looked up.
    const std::regex option("--[a-z][a-z-]*");
    for (const CliCommand& command : CliCommands())
    {
        SCOPED_TRACE(std::string(command.name));
        EXPECT_NE(guide.find("quillon-cli " + std::string(command.name)), std::string::npos);
        const CliRun help = Cli({std::string(command.name), "--help"});
        // The matches point into help.out, so the result has to be a named variable that outlives
        // the loop. A default-made iterator marks the end.
        for (auto it = std::sregex_iterator(help.out.begin(), help.out.end(), option);
             it != std::sregex_iterator(); ++it)
        {
            EXPECT_NE(guide.find(it->str()), std::string::npos) << it->str();
        }
    }
}

// The built program, run as a user would run it.
TEST(QuillonCliProgram, CheckEndToEnd)
{
    // The quotes keep a song path with blanks in one piece for the shell. The pipe carries
    // standard output alone, so error text is dropped.
    const std::string command =
        std::string(QUILLON_CLI_PATH) + " check '" + kData + "/bad.qvg' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 256> buffer{};
    std::size_t n = 0;
    // A read may bring fewer than 256 bytes, so just the n bytes received are appended; 0 ends the
    // loop.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
    {
        out.append(buffer.data(), n);
    }
    // This is a wait status, not the exit code: the code may be taken out only once WIFEXITED has
    // confirmed a normal exit.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(out, kBadReport);
}

} // namespace
} // namespace quillon::app::cli
