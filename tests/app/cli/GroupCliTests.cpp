/*
 * Runs the group command on one waltz and compares the result byte for byte with a single expected
 * text, whether it is printed, written to another file or written over its own input. A second set
 * of runs covers misuse and files that cannot be read or created, all of which end with code 2 and
 * nothing on standard output.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::app::cli::test
{
namespace
{

// The song in 3/4 as saving writes it after grouping: the headers on top, the comment above the
// first marker, the old marker and blank line gone, the held G opening no bar of its own.
const std::string kGroupedWaltz = "*ZSIGLOWERZ: 4\r\n"
                                  "*ZSIGUPPERZ: 3\r\n"
                                  "*ZTEMPOZ: 96\r\n"
                                  "*ZPATCHNAMEZ: Acoustic Guitar (steel) (25)\r\n"
                                  "*ZPATCHZ: 25\r\n"
                                  "*ZTUNINGZ: 242424242422\r\n"
                                  "* Waltz in D\r\n"
                                  "\r\n"
                                  "*** Bar 1 ***\r\n"
                                  "D , x, x, 0, 2, 3, 2, .H\r\n"
                                  "\r\n"
                                  "*** Bar 2 ***\r\n"
                                  "A7 , x, 0, 2, 0, 2, 0, Q\r\n"
                                  "A7 , x, 0, 2, 0, 2, 0, H\r\n"
                                  "*Tempo 80\r\n"
                                  "\r\n"
                                  "*** Bar 3 ***\r\n"
                                  "G , 3, 2, 0, 0, 0, 3, H-E\r\n"
                                  "G , 3, 2, 0, 0, 0, 3, E\r\n"
                                  "\r\n"
                                  "*** Bar 4 ***\r\n"
                                  "D , x, x, 0, 2, 3, 2, .H\r\n";

TEST(GroupCommand, PrintsTheGroupedSongAndLeavesTheFileAlone)
{
    // The bytes are taken before the command runs and compared again at the end, which shows that
    // grouping without -o only reads the song.
    const std::string before = ReadBytes(Data("group-waltz.qvg"));
    const CliResult run = Cli({"group", Data("group-waltz.qvg")});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, kGroupedWaltz);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(Data("group-waltz.qvg")), before);
}

TEST(GroupCommand, WritesTheFileNamedByOutput)
{
    const auto out = TempFile("quillon-group-cli", "grouped.qvg");
    const CliResult run = Cli({"group", Data("group-waltz.qvg"), "-o", out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    // With -o the song goes to the file alone, so standard output stays empty.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadBytes(out), kGroupedWaltz);

    // Naming the input groups it in place; a second grouping changes nothing.
    for (int pass = 0; pass < 2; ++pass)
    {
        // Input and output are the same path, so the song has to be read whole before its file is
        // replaced. The file is already grouped when the first pass begins, so both passes must
        // reproduce it exactly.
        ASSERT_EQ(Cli({"group", out.string(), "-o", out.string()}).code, 0);
        EXPECT_EQ(ReadBytes(out), kGroupedWaltz);
    }
}

TEST(GroupCommand, ComplainsInItsOwnWords)
{
    // The scratch folder is created, but "none" inside it is not, so the output's parent folder
    // does not exist.
    const auto missingFolder = TempFile("quillon-group-cli", "none") / "out.qvg";
    struct Case
    {
        std::vector<std::string> args;
        // Only the beginning is compared: the message about an output goes on with its path and
        // the system's reason.
        std::string errStart;
    };
    const Case cases[] = {
        {{"group"}, "quillon-cli group: name a song file.\n"},
        {{"group", Data("group-waltz.qvg"), "extra"},
         "quillon-cli group: unexpected argument \"extra\".\n"},
        {{"group", Data("no-such-song.qvg")}, Data("no-such-song.qvg") + " doesn't exist!\n"},
        {{"group", Data("group-waltz.qvg"), "-o", missingFolder.string()}, "Cannot create file \""},
    };
    for (const Case& c : cases)
    {
        // The last argument names the case; each list has at least the command, so back() is
        // valid.
        SCOPED_TRACE(c.args.back());
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart);
    }
    // The failed run must not have created the missing folder to make room for its output.
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

} // namespace
} // namespace quillon::app::cli::test
