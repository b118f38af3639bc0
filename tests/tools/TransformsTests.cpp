/*
 * Checks the changes that turn note lines into other note lines: moving frets up or down, keeping
 * a single note, and shuffling whole lines. Transposing and keeping work on one line of text with
 * a context that supplies the strings, and they return lines that hold no music, or have an error,
 * unchanged. Shuffling takes its numbers from a random source, which is scripted where an exact
 * order is expected and seeded from the clock where only general properties are checked.
 */
#include <tools/Transforms.h>

#include "ToolsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillon::tools
{
namespace
{

using testing::ScriptedRandom;

// One row of the transposing table. The name becomes part of the test name, so it may contain only
// letters, digits and underscores and must be unique in the table.
struct TransposeCase
{
    const char* name;
    std::string line;
    int halfSteps;
    std::string expected;
    int removed;
};

// Frets 0 to 24 exist; a note moved outside them becomes x and is counted. With the C chord down
// two, 3 and 2 become 1 and 0, while 0, 1 and 0 fall below the nut, three removed notes. A moved
// line is rebuilt, which also evens out its spacing and turns q into Q. Lines without notes to
// move keep their text to the character, as does the one with fret 25, even though one step down
// would bring it to 24.
const TransposeCase kTransposeCases[] = {
    {"FretTwentyThreeUpOneStaysOnTheNeck", "E, x, x, x, x, x, 23, Q", 1, "E, x, x, x, x, x, 24, Q",
     0},
    {"FretTwentyThreeUpTwoLeavesTheNeck", "E, x, x, x, x, x, 23, Q", 2, "E, x, x, x, x, x, x, Q",
     1},
    {"OpenStringDownOneLeavesTheNeck", "E, 0, x, x, x, x, x, Q", -1, "E, x, x, x, x, x, x, Q", 1},
    {"ChordUpThreeIsRebuilt", "C , x, 3, 2, 0, 1, 0,Q", 3, "C, x, 6, 5, 3, 4, 3, Q", 0},
    {"ChordDownTwoLosesThreeStrings", "C, x, 3, 2, 0, 1, 0, Q", -2, "C, x, 1, 0, x, x, x, Q", 3},
    {"DownTwelveFromTwelve", "A, x, 12, x, x, x, x, H", -12, "A, x, 0, x, x, x, x, H", 0},
    {"ExtendedFieldKeepsItsDurationVolumeAndFingering", "C, x, 3|E|90|2, 2, 0, 1, 0, q", 1,
     "C, x, 4|E|90|2, 3, 1, 2, 1, Q", 0},
    {"BlankLineKeepsItsText", "   ", 5, "   ", 0},
    {"BarMarkerKeepsItsText", "*** Bar 2 ***", 1, "*** Bar 2 ***", 0},
    {"CommandLineKeepsItsText", "*Tempo 90", 1, "*Tempo 90", 0},
    {"LineWithAnErrorKeepsItsText", "C, x, 25, 2, 0, 1, 0, Q", -1, "C, x, 25, 2, 0, 1, 0, Q", 0},
    {"RestLineKeepsItsText", "Rest , x, x, x, x, x, x, Q", 4, "Rest , x, x, x, x, x, x, Q", 0},
};

class TransposeLineTest : public ::testing::TestWithParam<TransposeCase>
{
};

TEST_P(TransposeLineTest, MovesEveryPlayedString)
{
    const TransposeCase& c = GetParam();
    const notation::NoteLineContext context;
    const TransposedLine moved = TransposeLine(context, c.line, c.halfSteps);
    EXPECT_EQ(moved.text, c.expected);
    EXPECT_EQ(moved.removedNotes, c.removed);
}

INSTANTIATE_TEST_SUITE_P(Lines, TransposeLineTest, ::testing::ValuesIn(kTransposeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TransposeLine, StepsOneAtATimeEqualOneMoveOfAllOfThem)
{
    const notation::NoteLineContext context;
    std::string line = "D, x, x, 0, 2, 3|S|80|, 22, E";
    // This works because the steps all go the same way. Fret 22 passes 23 and 24 and is removed on
    // the third step, just as in a single move to 25. A removed note is an x from then on and
    // would not return on the way back.
    for (int step = 0; step < 3; ++step)
    {
        line = TransposeLine(context, line, 1).text;
    }
    EXPECT_EQ(line, TransposeLine(context, "D, x, x, 0, 2, 3|S|80|, 22, E", 3).text);
    EXPECT_EQ(line, "D, x, x, 3, 5, 6|S|80|, x, E");
}

TEST(RemovedNotesText, SaysHowManyNotesLeftTheNeck)
{
    // No removed notes give no text, and one note needs its own wording.
    EXPECT_EQ(RemovedNotesText(0), "");
    EXPECT_EQ(RemovedNotesText(1), "1 note left the neck and was removed.");
    EXPECT_EQ(RemovedNotesText(3), "3 notes left the neck and were removed.");
}

struct KeepCase
{
    const char* name;
    std::string line;
    std::string highest;
    std::string lowest;
};

// Notes are compared by pitch, not by fret: the open high E beats fret 3 on the low string. Fret 5
// on string 2 and the open string 1 sound the same; Highest then keeps string 2 and Lowest string
// 1. The kept note loses its own duration, volume and fingering, but the line's duration stays.
const KeepCase kKeepCases[] = {
    {"OpenHighESoundsAboveTheLowG", "G, 3, x, x, x, x, 0, Q", "G, x, x, x, x, x, 0, Q",
     "G, 3, x, x, x, x, x, Q"},
    {"EqualPitchesKeepTheLargerOrSmallerSlot", "E, x, x, x, x, 5, 0, Q", "E, x, x, x, x, 5, x, Q",
     "E, x, x, x, x, x, 0, Q"},
    {"ExtendedFieldsAreDropped", "C, x, 3|E|90|1, 2, 0, 1, 0, .Q", "C, x, x, x, x, x, 0, .Q",
     "C, x, 3, x, x, x, x, .Q"},
    {"RestLineKeepsNoNote", "Rest , x, x, x, x, x, x, Q", "Rest, x, x, x, x, x, x, Q",
     "Rest, x, x, x, x, x, -1, Q"},
    {"BlankLineIsCopied", "", "", ""},
    {"StarLineIsCopied", "*** Bar 1 ***", "*** Bar 1 ***", "*** Bar 1 ***"},
    {"LineWithAnErrorKeepsItsText", "C, x, 3, Q", "C, x, 3, Q", "C, x, 3, Q"},
};

class KeepOneNoteTest : public ::testing::TestWithParam<KeepCase>
{
};

TEST_P(KeepOneNoteTest, KeepsOneString)
{
    const KeepCase& c = GetParam();
    const notation::NoteLineContext context;
    EXPECT_EQ(KeepOneNote(context, c.line, KeptNote::Highest), c.highest);
    EXPECT_EQ(KeepOneNote(context, c.line, KeptNote::Lowest), c.lowest);
}

INSTANTIATE_TEST_SUITE_P(Lines, KeepOneNoteTest, ::testing::ValuesIn(kKeepCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeepOneNote, UsesTheTabsStrings)
{
    notation::NoteLineContext bass;
    // The context's string count decides how many fields a line must have. With four strings, fret
    // 2 on the second lowest string sounds above the open lowest one.
    bass.stringCount = 4;
    EXPECT_EQ(KeepOneNote(bass, "A, 0, 2, x, x, Q", KeptNote::Highest), "A, x, 2, x, x, Q");
    EXPECT_EQ(KeepOneNote(bass, "R, x, x, x, x, Q", KeptNote::Lowest), "R, x, x, x, -1, Q");
}

TEST(ShuffleLines, MovesEachLineToTheDrawnIndex)
{
    // Position i is moved to the i-th drawn index in the list as it stands by then: a to 2 gives b
    // c a, the b now at 1... position 1 to 0 gives c b a, and position 2 to 1 gives c a b.
    ScriptedRandom random({2, 0, 1});
    EXPECT_EQ(ShuffleLines({"a", "b", "c"}, random), (std::vector<std::string>{"c", "a", "b"}));
    // Each draw is over the full line count, not over a shrinking rest.
    EXPECT_EQ(random.counts, (std::vector<int>{3, 3, 3}));
}

TEST(ShuffleLines, KeepsTheMultisetOfLines)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
    {
        // Only seven different texts among 40 lines, so a lost or doubled duplicate would show in
        // the sorted comparison.
        lines.push_back("line " + std::to_string(i % 7));
    }
    // The order cannot be predicted with this source, so both lists are sorted before they are
    // compared.
    ClockSeededRandom random;
    std::vector<std::string> shuffled = ShuffleLines(lines, random);
    ASSERT_EQ(shuffled.size(), lines.size());
    std::sort(shuffled.begin(), shuffled.end());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(shuffled, lines);
}

TEST(ClockSeededRandom, StaysInRange)
{
    ClockSeededRandom random;
    for (int i = 0; i < 200; ++i)
    {
        const int value = random.Uniform(5);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 5);
    }
    // A range of one leaves 0 as the only possible value.
    EXPECT_EQ(random.Uniform(1), 0);
}

} // namespace
} // namespace quillon::tools
