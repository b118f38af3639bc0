/*
 * Runs the command line's tablature command through Cli and compares the exit code and the two
 * output streams with exact texts. The expected tablatures are reference files kept beside the
 * songs: standard output must match them byte for byte, and a text written with -o must match them
 * with CR LF line ends. Failing runs are expected to give code 1 for a song line that cannot be
 * read, code 2 for bad arguments or files, and nothing on standard output.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::app::cli::test
{
namespace
{

// The window's own songs and reference texts.
std::string TabData(const std::string& name)
{
    return std::string(QUILLON_TEST_DATA) + "/../../../tablature/data/" + name;
}

// Puts a CR before each LF. The text must have bare LF ends, since a CR LF already there would
// come out as CR CR LF.
std::string WithCrLf(const std::string& text)
{
    std::string result;
    for (const char c : text)
    {
        if (c == '\n')
        {
            result += '\r';
        }
        result += c;
    }
    return result;
}

TEST(TabCommand, GroupAndTabHaveHelp)
{
    for (const std::string command : {"group", "tab"})
    {
        SCOPED_TRACE(command);
        const CliResult run = Cli({command, "--help"});
        EXPECT_EQ(run.code, 0);
        // Searching backwards from position 0 can match at index 0 alone, so this checks how the
        // help text starts and not whether the words occur somewhere in it.
        EXPECT_EQ(run.out.rfind("Usage: quillon-cli " + command, 0), 0u);
    }
}

TEST(TabCommand, PrintsTheTextTheWindowShows)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string reference;
    };
    const Case cases[] = {
        {{"tab", TabData("waltz.qvg")}, "waltz-ref.txt"},
        {{"tab", TabData("waltz.qvg"), "--no-durations"}, "waltz-no-durations-ref.txt"},
        {{"tab", "--chord-names", TabData("blues.qvg"), "--width", "80"}, "blues-names-80-ref.txt"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reference);
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, ReadBytes(TabData(c.reference)));
    }
}

TEST(TabCommand, WritesTheTextAsSaveDoes)
{
    const auto out = TempFile("quillon-tab-cli", "waltz.tab");
    const CliResult run = Cli({"tab", TabData("waltz.qvg"), "-o", out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The file is named exactly as asked, with the line ends of a saved text.
    EXPECT_EQ(ReadBytes(out), WithCrLf(ReadBytes(TabData("waltz-ref.txt"))));
}

TEST(TabCommand, TellsWhatWentWrong)
{
    const auto bad = TempFile("quillon-tab-cli", "bad.qvg");
    WriteBytes(bad, "C , x, 3, 2, 0, 1, 0, Q\r\nC , x, 3, 2, 0, 1, Q\r\n");
    const auto missingFolder = TempFile("quillon-tab-cli", "none") / "out.txt";
    struct Case
    {
        std::vector<std::string> args;
        int code;
        std::string errStart;
    };
    const Case cases[] = {
        {{"tab"}, 2, "quillon-cli tab: name a song file.\n"},
        {{"tab", TabData("waltz.qvg"), "--width", "39"},
         2,
         "quillon-cli tab: --width takes 40 to 1000 characters.\n"},
        {{"tab", TabData("waltz.qvg"), "--width"},
         2,
         "quillon-cli tab: unexpected argument \"--width\".\n"},
        {{"tab", TabData("no-such.qvg")}, 2, TabData("no-such.qvg") + " doesn't exist!\n"},
        {{"tab", bad.string()}, 1, "Error in line 2\n"},
        {{"tab", TabData("waltz.qvg"), "-o", missingFolder.string()}, 2, "Cannot create file \""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args.back());
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.out, "");
        // The texts are compared as beginnings because more may follow, such as the path after
        // "Cannot create file". An error shorter than the expected start still fails, as substr
        // then gives the shorter text.
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart);
    }
}

// The window's advice (leave the window, group the lines) means nothing here: the lines were
// grouped already.
TEST(TabCommand, ABarTooLongToShowIsSaidInTheCommandLinesWords)
{
    const auto song = TempFile("quillon-tab-cli", "long-bar.qvg");
    std::string lines;
    // 40 lines in one bar are 8 over the 32 that the warning names.
    for (int i = 0; i < 40; ++i)
    {
        lines += "E , 0, x, x, x, x, x, F\r\n";
    }
    WriteBytes(song, lines);
    const CliResult run = Cli({"tab", song.string()});
    // The warning goes to the error stream and leaves the exit code at 0, for the tablature is
    // still printed.
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err,
              "warning: a bar holds more than 32 note lines; the tablature shows the first 32 of "
              "it.\n");
    EXPECT_NE(run.out.find("|---"), std::string::npos);
}

TEST(TabCommand, WritesThePrintedPagesAsAPdf)
{
    const auto pdf = TempFile("quillon-tab-cli", "blues.pdf");
    const CliResult run = Cli({"tab", TabData("blues.qvg"), "--pdf", pdf.string()});
#ifdef QUILLON_WITH_TAB_PDF
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const std::string bytes = ReadBytes(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // A PDF text string that starts with the bytes FE FF is UTF-16 with the high byte first, so
    // this finds a title stored as Unicode.
    EXPECT_NE(bytes.find("/Title (\xFE\xFF"), std::string::npos);
#else
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, "PDF export is not available in this build.\n");
    EXPECT_FALSE(std::filesystem::exists(pdf));
#endif
}

} // namespace
} // namespace quillon::app::cli::test
