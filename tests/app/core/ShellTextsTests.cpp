/*
 * Pins the results of free functions that turn paths, command-line pieces, an insert flag and note
 * names into display text or a yes or no. Everything a call needs comes in as an argument, even
 * whether a file exists, so the tests need neither a window nor a disk.
 */
#include <app/core/ShellTexts.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::app
{
namespace
{

TEST(ShellTextsTest, FileNameWithoutFolderTakesEitherSlash)
{
    EXPECT_EQ(FileNameWithoutFolder("/opt/quillon/Untitled.qvg"), "Untitled.qvg");
    EXPECT_EQ(FileNameWithoutFolder("C:\\Songs\\Blue.qvg"), "Blue.qvg");
    EXPECT_EQ(FileNameWithoutFolder("plain.qvg"), "plain.qvg");
}

TEST(JoinCommandLineTest, PathWithBlanksArrivesWhole)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> parameters;
        std::string joined;
    };
    // The pieces are joined with one blank each and the ends are trimmed, so " ", "/a b.qvg", " "
    // gives "/a b.qvg". Of 21 pieces the last is dropped.
    const Case cases[] = {
        {"none", {}, ""},
        {"one", {"/songs/a.qvg"}, "/songs/a.qvg"},
        {"split", {"/home/me/My", "Best", "Song.qvg"}, "/home/me/My Best Song.qvg"},
        {"blanksTrimmed", {" ", "/a b.qvg", " "}, "/a b.qvg"},
        {"onlyTwentyCount",
         {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
          "12", "13", "14", "15", "16", "17", "18", "19", "20", "21"},
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JoinCommandLine(c.parameters), c.joined);
    }
}

TEST(AcceptsDroppedFileTest, OnlyExistingSongFilesWhileIdle)
{
    struct Case
    {
        const char* path;
        bool exists;
        bool playing;
        bool accepted;
    };
    // The extension matches in either case but must follow a dot in the file's own name, so
    // /songs/qvg and /songs.qvg/a fail. The last two rows each change one flag of the first row.
    const Case cases[] = {
        {"/songs/a.qvg", true, false, true},  {"/songs/A.QVG", true, false, true},
        {"/songs/a.txt", true, false, false}, {"/songs/qvg", true, false, false},
        {"/songs.qvg/a", true, false, false}, {"/songs/a.qvg", false, false, false},
        {"/songs/a.qvg", true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AcceptsDroppedFile(c.path, "qvg", c.exists, c.playing), c.accepted);
    }
}

TEST(StatusPanelTextTest, InsertPanelReadsAsShown)
{
    EXPECT_EQ(InsertPanelText(false), "Insert");
    EXPECT_EQ(InsertPanelText(true), "Overwrite");
}

TEST(NoteNameForPanelTest, SharpsShowBothSpellings)
{
    // An octave digit stays on the sharp name only: F#3 becomes Gb/F#3. Naturals pass through
    // unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"C#", "Db/C#"}, {"D#", "Eb/D#"}, {"F#", "Gb/F#"}, {"G#", "Ab/G#"},
        {"A#", "Bb/A#"}, {"E", "E"},      {"C", "C"},      {"F#3", "Gb/F#3"},
    };
    for (const auto& [name, shown] : cases)
    {
        EXPECT_EQ(NoteNameForPanel(name), shown);
    }
}

} // namespace
} // namespace quillon::app
