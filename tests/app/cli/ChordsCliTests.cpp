/*
 * Runs the chords command inside the test process and compares its exit code and both streams with
 * direct calls to the chords library or with fixed texts. Where the library gives the expected
 * text, the same settings go in twice, once as request fields and once as command-line words, so
 * the tests check how arguments are translated rather than the chords themselves. Exit code 0
 * means chords were printed, 1 a valid request without a result, 2 a wrong argument. The last test
 * changes the current folder of the whole process and has to put it back.
 */
#include "CliTestSupport.h"

#include <chords/PlayableShapes.h>
#include <chords/VoicingSearch.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace quillon::app::cli
{
namespace
{

using test::CliResult;

// Takes the arguments by value, so putting the command name in front does not touch the caller's
// list, which the first test extends and runs again.
CliResult Chords(std::vector<std::string> args)
{
    args.insert(args.begin(), "chords");
    return test::Cli(args);
}

// Ends each line with a newline, the last one too, as the command prints them; an empty list gives
// an empty text.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    return text;
}

TEST(ChordsCommand, PrintsTheCalculatorsListForTheOptions)
{
    chords::ChordSearchRequest request;
    request.Root = "C";
    request.ChordType = "minor 7";
    request.Position = "3";
    request.FingerReach = 4;
    request.RootOption = chords::RootChoice::RootOnLowestString;
    request.IncludeOpenStrings = false;
    request.AllowInsideUnplayed = false;
    request.StringCount = 6;
    const std::string tuning = "242424242422";
    const auto list = chords::BuildFormulaList();
    const chords::ChordSearchResult expected = chords::SearchChords(request, list, tuning, "E");
    // With no chords found, the comparisons below would hold one empty text against another and
    // say nothing about the options.
    ASSERT_FALSE(expected.voicingLines.empty());

    // Root and type are written in another case than in the request ("c" for "C", "MINOR 7" for
    // "minor 7"), so equal output also shows that case does not matter.
    const std::vector<std::string> options = {"c",
                                              "MINOR 7",
                                              "--position",
                                              "3",
                                              "--reach",
                                              "4",
                                              "--root",
                                              "lowest",
                                              "--no-open-strings",
                                              "--no-inside-unplayed",
                                              "--tuning",
                                              tuning,
                                              "--strings",
                                              "6",
                                              "--duration",
                                              "E"};
    CliResult run = Chords(options);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, Joined(expected.voicingLines));
    EXPECT_EQ(run.err, "");

    // Each variant starts from a fresh copy of the options, so --key-lines and --playable are not
    // combined.
    std::vector<std::string> keys = options;
    keys.push_back("--key-lines");
    EXPECT_EQ(Chords(keys).out, Joined(expected.keyLines));

    std::vector<std::string> playable = options;
    playable.push_back("--playable");
    run = Chords(playable);
    EXPECT_EQ(run.out,
              Joined(chords::SearchPlayableShapes(request, list, tuning, "E").voicingLines));
}

TEST(ChordsCommand, MelodyAndUserDegrees)
{
    // A user-defined chord carries its degrees both as chord type and as degree text. The command
    // gets them with blanks, "1 - 4-5-b7", and the melody note as "g"; both must come out as
    // written here.
    chords::ChordSearchRequest request;
    request.Root = "D";
    request.ChordType = "1-4-5-b7";
    request.UserDefined = true;
    request.UserDegreeText = "1-4-5-b7";
    request.MelodyNote = "G";
    request.MelodyString = 2;
    // The command below is given neither --tuning nor --duration, so the tuning and "Q" passed
    // here are what it must use by default.
    const auto expected =
        chords::SearchChords(request, chords::BuildFormulaList(), "242424242424", "Q");
    ASSERT_FALSE(expected.voicingLines.empty());
    const CliResult run =
        Chords({"D", "--degrees", "1 - 4-5-b7", "--melody", "g", "--melody-string", "2"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, Joined(expected.voicingLines));
    // A search backwards from position 0 can match only at the very start, so 0 means the output
    // begins with this text.
    EXPECT_EQ(run.out.rfind("D 1-4-5-b7, ", 0), 0u);
}

TEST(ChordsCommand, NothingFoundAndWrongArguments)
{
    // The arguments are valid but no chord fits: code 1 rather than 2, and the message goes to the
    // error stream so that standard output stays empty.
    CliResult run = Chords({"C", "Major", "--strings", "3", "--root", "lowest"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "0 chords calculated\n");

    // Eight different degrees cannot all sound on an instrument of at most six strings.
    run = Chords({"C", "--degrees", "1-b2-2-b3-3-4-b5-5"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "Can not calculate this chord using the current settings. Try the "
                       "\"Don't use a root\" option.  If all else fails, you can create a "
                       "user-defined chord with fewer scale degrees in it.\n");

    struct Bad
    {
        std::vector<std::string> args;
        std::string complaint;
    };
    // The numeric rows sit one step outside the accepted range: position 12 after 0-11, reach 9
    // after 1-8, strings 0 before 1-6.
    const Bad bad[] = {
        {{"H", "Major"}, "\"H\" is no root"},
        {{"C", "Nonsense"}, "no chord type \"Nonsense\""},
        {{"C"}, "name a root and a chord type."},
        {{"C", "Major", "--position", "12"}, "the position is ALL or a fret 0-11"},
        {{"C", "Major", "--reach", "9"}, "the reach is 1-8 frets"},
        {{"C", "Major", "--root", "top"}, "--root is lowest, anywhere or none"},
        {{"C", "Major", "--tuning", "2424"}, "a tuning is twelve digits"},
        {{"C", "Major", "--strings", "0"}, "an instrument has 1-6 strings"},
        {{"C", "Major", "--melody-string", "2"}, "--melody-string needs --melody."},
        {{"C", "Major", "--melody", "X"}, "\"X\" is no note name."},
        {{"C", "--degrees", "1-B7"}, "\"B7\" is no degree."},
        {{"C", "Major", "--duration", "Z"}, "\"Z\" is no duration"},
        {{"C", "Major", "--reach"}, "--reach needs a value."},
        {{"C", "Major", "--frobnicate"}, "unknown option --frobnicate."},
    };
    for (const Bad& b : bad)
    {
        SCOPED_TRACE(b.complaint);
        run = Chords(b.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        // Looks for the complaint anywhere in the error text, so words around it may change
        // without failing the test.
        EXPECT_NE(run.err.find(b.complaint), std::string::npos) << run.err;
    }
}

TEST(ChordsCommand, ReadsTheUserFormulaFileInTheCurrentFolder)
{
    const auto file = test::TempFile("quillon-chords-cli-test", "User_Chord_Formulas.txt");
    const auto folder = file.parent_path();
    test::WriteBytes(file, "Power, 5, 1-5\nbroken line\n");
    // The current folder belongs to the whole process. It is restored before the scratch folder is
    // removed and before the first expectation, and no assertion stands in between that could
    // return early and leave later tests in the wrong folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const CliResult run = Chords({"E", "power", "--position", "0"});
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.code, 0);
    // The formula is found by its long name in any case ("power" for "Power") and printed with its
    // short name, "5". The broken second line costs only a warning: the first stays usable and the
    // code stays 0.
    EXPECT_NE(run.out.find("E 5, 0,  2,  x,  x,  x,  x, Q\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "User_Chord_Formulas.txt, line 2: \"broken line\" was skipped: a chord "
                       "type needs a long name, a short name and its degrees, separated by "
                       "commas (\"minor 7, m7, 1-b3-5-b7\").\n");
}

} // namespace
} // namespace quillon::app::cli
