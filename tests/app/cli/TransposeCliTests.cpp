/*
 * Runs the transpose command through RunCli with string streams in place of the console. A song
 * goes in by path, the moved song comes out on the output stream or in the file named by -o, and
 * the count of removed notes goes to the error stream even when the run succeeds. Tests that write
 * do so in a temporary folder, so the shared song data stays as it is.
 */
#include <app/cli/CliCommand.h>

#include <song/TempFolder.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace quillon::app::cli
{
namespace
{

using song::testing_support::TempFolder;

const std::string kData = QUILLON_TEST_DATA;

// Binary mode keeps CR LF pairs as they are in the file. A file that cannot be opened reads as an
// empty text.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Transpose fills this by position, so the order of the fields must stay code, out, err.
struct TransposeRun
{
    int code = -1;
    std::string out;
    std::string err;
};

// Takes the arguments by value because it puts the command's name in front of them. Callers pass
// just what follows "transpose".
TransposeRun Transpose(std::vector<std::string> args)
{
    args.insert(args.begin(), "transpose");
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(TransposeCommand, PrintsTheSongMovedUpAndCountsTheNotesThatLeftTheNeck)
{
    const TransposeRun run = Transpose({kData + "/transpose-song.qvg", "2"});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, ReadFile(kData + "/transpose-song-up2-ref.txt"));
    // One note gives the singular sentence; the 22 notes of the next test give the plural one.
    EXPECT_EQ(run.err, "1 note left the neck and was removed.\n");
}

TEST(TransposeCommand, WritesAnotherFileAndLeavesTheSongAlone)
{
    TempFolder folder;
    const std::string song = ReadFile(kData + "/transpose-song.qvg");
    folder.Write("song.qvg", song);
    const TransposeRun run =
        Transpose({folder.Path("song.qvg"), "-12", "-o", folder.Path("low.qvg")});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "22 notes left the neck and were removed.\n");
    EXPECT_EQ(folder.Read("song.qvg"), song);
    const std::string low = folder.Read("low.qvg");
    // A line whose notes have all left the neck stays in the song with its name and duration, so
    // the timing is kept.
    EXPECT_NE(low.find("G, x, x, x, x, x, x, Q\r\n"), std::string::npos);
    EXPECT_NE(low.find("high, x, x, x, x, 10, 12, E\r\n"), std::string::npos);
    // The folder holds the song and the result and nothing else, so no working file may be left
    // behind.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"low.qvg", "song.qvg"}));

    // Only -o naming the song itself changes it, and back up again gives the high line back.
    EXPECT_EQ(Transpose({folder.Path("low.qvg"), "12", "-o", folder.Path("low.qvg")}).code, 0);
    // 10 and 12 go back up by 12 to 22 and 24. Removed notes have no fret left to raise, so the
    // check looks at the high line, which lost none.
    EXPECT_NE(folder.Read("low.qvg").find("high, x, x, x, x, 22, 24, E\r\n"), std::string::npos);
}

TEST(TransposeCommand, RefusesBadArguments)
{
    const struct
    {
        std::vector<std::string> args;
        std::string firstLine;
    } cases[] = {
        {{kData + "/transpose-song.qvg", "13"},
         "quillon-cli transpose: N is -12 to 12 half steps."},
        {{kData + "/transpose-song.qvg"},
         "quillon-cli transpose: name a song file and the number of half steps."},
        {{kData + "/transpose-song.qvg", "1", "2"},
         "quillon-cli transpose: unexpected argument \"2\"."},
        {{kData + "/missing.qvg", "1"}, "Cannot read the song file \"" + kData + "/missing.qvg\"."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firstLine);
        const TransposeRun run = Transpose(c.args);
        EXPECT_EQ(run.code, 2);
        // Just the first line is compared, as more text may follow it. Without a line end find
        // gives npos and substr takes the whole text.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace quillon::app::cli
