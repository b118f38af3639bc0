/*
 * Checks tunings held as twelve-digit texts, two digits for each of six slots, and the table of
 * named tunings built on them. An index of 24 means the standard pitch and one step is a semitone,
 * so a slot's open note is its standard note plus the index minus 24. Slot 0 is the highest string
 * in standard tuning and comes first in the text, while captions and row texts start from slot 5.
 * The same rule runs through note numbers, offsets, pick lists and row labels.
 */
#include <instrument/NamedTunings.h>
#include <instrument/Tuning.h>

#include <gtest/gtest.h>

namespace quillon::instrument
{
namespace
{

TEST(TuningTest, StandardTuningGivesTheStandardOpenNotes)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        EXPECT_EQ(OpenNote(kStandardTuning, slot), kStandardOpenNotes[slot]);
    }
    EXPECT_EQ(TuningCaption(kStandardTuning), "E A D G B E");
    // Slot 5 opens at 40 in standard tuning and its index 22 is two below 24, so the result is 40
    // - 2 + 3 = 41.
    EXPECT_EQ(NoteNumber("242424242422", 5, 3), 41); // drop D, third fret of string 6
}

TEST(TuningTest, TuningTextParsesOnlyTwelveDigitsUpToSixty)
{
    // The cases sit at the limits: 11 and 13 characters fail around the required 12, and a pair of
    // 60 passes where 61 fails. A leading blank is not skipped.
    const struct
    {
        std::string_view text;
        bool valid;
    } cases[] = {
        {"242424242424", true},  {"000000000060", true},
        {"24242424242", false},  {"2424242424245", false},
        {"24242424242x", false}, {"242424242461", false},
        {" 42424242424", false}, {"", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseTuningText(c.text).has_value(), c.valid);
    }
    // The index 0 is written as 00, since a single digit would shift the pairs after it.
    EXPECT_EQ(FormatTuningText({0, 10, 19, 29, 38, 48}), "001019293848");
}

TEST(TuningTest, PitchNamesCountFromE)
{
    // Names repeat every 12 notes, and -1 has to wrap round to B, which a plain remainder of a
    // negative number would not give.
    const struct
    {
        int note;
        std::string_view name;
    } cases[] = {{40, "E"}, {41, "F"},  {48, "C"}, {51, "D#"}, {52, "E"},
                 {16, "E"}, {39, "D#"}, {0, "C"},  {-1, "B"},  {127, "G"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(PitchName(c.note), c.name);
    }
    // The name table starts at E, not C: entry 119 is 9 x 12 + 11, the last name before E returns.
    // Entry 120 is past the end and gives an empty text.
    EXPECT_EQ(NoteNameTableEntry(0), "E");
    EXPECT_EQ(NoteNameTableEntry(119), "D#");
    EXPECT_EQ(NoteNameTableEntry(120), "");
    EXPECT_EQ(NoteNameAt(kStandardTuning, 1, 1), "C");
    EXPECT_EQ(NoteNameAt(kStandardTuning, 0, 26), "F#");
    EXPECT_EQ(FlatSharpName("C#"), "Db/C#");
    EXPECT_EQ(FlatSharpName("A#"), "Bb/A#");
    EXPECT_EQ(FlatSharpName("E"), "E");
}

TEST(TuningTest, BassUsesTheLastFourSlots)
{
    // The first two pairs stay at 24 and are not part of the bass. The other slots hold 12, an
    // octave below standard: slot 5 gives 40 - 12 = 28.
    const std::string_view bass = "242412121212";
    EXPECT_EQ(TuningCaption(bass, 4), "E A D G");
    EXPECT_EQ(OpenNote(bass, 5), 28);
    EXPECT_EQ(OpenNote(bass, 2), 43);
}

TEST(TuningTest, OffsetsAreEachSlotsDistanceFromStandard)
{
    EXPECT_EQ(TuningOffsets(kStandardTuning), (TuningIndices{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(TuningOffsets("262424242422"), (TuningIndices{2, 0, 0, 0, 0, -2}));
    // The extremes of an index: 0 - 24 = -24 and 60 - 24 = 36.
    EXPECT_EQ(TuningOffsets("000000006060"), (TuningIndices{-24, -24, -24, -24, 36, 36}));
    // A text that does not parse reads as standard tuning, as TuningIndex does.
    EXPECT_EQ(TuningOffsets("24242424242"), (TuningIndices{0, 0, 0, 0, 0, 0}));
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        EXPECT_EQ(TuningOffsets("232221201918")[static_cast<std::size_t>(slot)],
                  OpenNote("232221201918", slot) - kStandardOpenNotes[slot]);
    }
}

TEST(TuningTest, PickListEntriesShowTheStandardPitchInParentheses)
{
    // An entry is three characters wide, with blanks where the parentheses would be, so the list
    // stays aligned. The parentheses depend on the index and not on the letter: slot 5 at index 0
    // is also an E, yet shows " E ". Index 61 is out of range and gives an empty text.
    const struct
    {
        int slot;
        int index;
        std::string_view text;
    } cases[] = {
        {5, 24, "(E)"}, {0, 24, "(E)"}, {4, 24, "(A)"}, {3, 24, "(D)"},
        {2, 24, "(G)"}, {1, 24, "(B)"}, {5, 0, " E "},  {5, 2, " F#"},
        {5, 60, " E "}, {0, 25, " F "}, {1, 0, " B "},  {5, 61, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.slot << "/" << c.index);
        EXPECT_EQ(PickListEntry(c.slot, c.index), c.text);
    }
    // Entry t of a list sounds its base + t: the standard index gives the standard open note.
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        EXPECT_EQ(kPickListBases[slot] + 24, kStandardOpenNotes[slot]);
    }
}

TEST(NamedTuningsTest, RowsHoldValidTuningsOfTheirStringCount)
{
    for (int row = 0; row < kNamedTuningCount; ++row)
    {
        SCOPED_TRACE(row);
        const NamedTuning& tuning = kNamedTunings[row];
        EXPECT_LE(tuning.name.size(), 14u);
        EXPECT_TRUE(ParseTuningText(tuning.tuning).has_value());
        // The table is ordered: six-string rows fill 0 to 49, and rows with another string count
        // follow.
        EXPECT_EQ(tuning.stringCount == 6, row < 50);
    }
    EXPECT_EQ(kNamedTunings[38].tuning, kNamedTunings[17].tuning);
    const auto left = TuningRowIndices(31);
    ASSERT_TRUE(left);
    // Row 31 has the low E at slot 0 and the high E at slot 5, the reverse of standard tuning.
    EXPECT_EQ(OpenNote(kNamedTunings[31].tuning, 0), 40);
    EXPECT_EQ(OpenNote(kNamedTunings[31].tuning, 5), 64);
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        EXPECT_EQ(OpenNote(kNamedTunings[49].tuning, slot), kStandardOpenNotes[slot] + 12);
    }
}

TEST(NamedTuningsTest, SetterRowsCarryTheGCapoPattern)
{
    // In the rows tested, slot 0 stays at 24 and the other slots rise by one per row after 64: row
    // 72 holds 28 + 8 = 36 in slot 1, and row 75 holds 28 + 11 = 39.
    EXPECT_EQ(FormatTuningText(*TuningRowIndices(64)), "242829303052");
    EXPECT_EQ(FormatTuningText(*TuningRowIndices(72)), "243637383860");
    EXPECT_EQ(*TuningRowIndices(75), (TuningIndices{24, 39, 40, 41, 41, 63}));
    EXPECT_FALSE(TuningRowIndices(76).has_value());
    EXPECT_FALSE(TuningRowIndices(-1).has_value());
}

TEST(NamedTuningsTest, RowTextsLabelTheStringsLowestFirst)
{
    EXPECT_EQ(NamedTuningRowText(0), "6 Standard       (E) (A) (D) (G) (B) (E)");
    EXPECT_EQ(NamedTuningRowText(3), "6 Drop D          D  (A) (D) (G) (B) (E)");
    // The bass letters have no parentheses because they sound an octave below standard. The row
    // ends in three blanks, one from the G entry and two more, as many as the strings it lacks.
    EXPECT_EQ(NamedTuningRowText(61), "4 Bass            E   A   D   G   ");
    EXPECT_EQ(NamedTuningRowText(51), "5 G               G   D   G   B   D  ");
    EXPECT_EQ(NamedTuningRowText(73), "");
}

TEST(NamedTuningsTest, RowLabelsKeepTheRowsOfTheTabsStringCount)
{
    const auto guitar = TuningRowLabels(6);
    ASSERT_EQ(guitar.size(), 50u);
    EXPECT_LE(guitar.size(), static_cast<std::size_t>(kTuningRowLabelCount));
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(guitar[i].row, i);
    }
    EXPECT_EQ(guitar[0].text, "Standard       (E) (A) (D) (G) (B) (E)");

    // A label keeps its table row because its place in the list differs: entry 1 here is row 61.
    // Its text drops the string count and the trailing blanks of the row text.
    const auto fourStrings = TuningRowLabels(4);
    std::vector<int> rows;
    for (const auto& label : fourStrings)
    {
        rows.push_back(label.row);
    }
    EXPECT_EQ(rows, (std::vector<int>{50, 61, 62, 63}));
    EXPECT_EQ(fourStrings[1].text, "Bass            E   A   D   G");
    EXPECT_EQ(TuningRowLabels(5).size(), 18u);
    EXPECT_TRUE(TuningRowLabels(1).empty());
}

} // namespace
} // namespace quillon::instrument
