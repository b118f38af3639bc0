/*
 * Checks the table of instrument kinds and the helpers around it: finding a row by keyword, its
 * default tuning and presets, the names and sounds of numbered instances, and splitting a keyword
 * off a text. Tables of cases are looped over, with a trace that names the failing row.
 */
#include <instrument/InstrumentKinds.h>
#include <instrument/Tuning.h>

#include <gtest/gtest.h>

#include <vector>

namespace quillon::instrument
{
namespace
{

struct KindCase
{
    std::string_view keyword;
    std::string_view kindName;
    std::string_view extension;
    int highestStringIndex;
    // Open notes of the default tuning from slot 5 upwards, as far as the kind has strings.
    std::vector<int> openNotesFromLowest;
};

TEST(InstrumentKindsTest, DefaultTuningsGiveTheKindsOpenStrings)
{
    const KindCase cases[] = {
        {"GUITAR", "Guitar", "qvg", 5, {40, 45, 50, 55, 59, 64}},
        {"BASS", "Bass", "bss", 3, {28, 33, 38, 43}},
        {"BANJO", "Banjo", "qvb", 4, {62, 50, 55, 59, 62}},
        {"MANDOLIN", "Mandolin", "qvl", 3, {55, 62, 69, 76}},
        {"TENOR", "Tenor", "qvt", 3, {48, 55, 62, 69}},
        {"UKE", "Uke", "qvu", 3, {67, 60, 64, 69}},
        {"PIANO", "Piano", "qvp", 0, {}},
        {"DRUMS", "Drums", "qvd", 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.keyword);
        const KindInfo* kind = FindKind(c.keyword);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->kindName, c.kindName);
        EXPECT_EQ(kind->extension, c.extension);
        EXPECT_EQ(kind->highestStringIndex, c.highestStringIndex);
        EXPECT_TRUE(ParseTuningText(kind->defaultTuning).has_value());
        std::vector<int> notes;
        // Slot 5 holds the lowest string, so i = 0 reads slot 5 and i = 3 reads slot 2. Piano and
        // drums have no notes listed and skip the loop, although their tuning text must still
        // parse.
        for (int i = 0; i < static_cast<int>(c.openNotesFromLowest.size()); ++i)
        {
            notes.push_back(OpenNote(kind->defaultTuning, kSlotCount - 1 - i));
        }
        EXPECT_EQ(notes, c.openNotesFromLowest);
    }
}

TEST(InstrumentKindsTest, UnknownKeywordsFindNoKind)
{
    for (std::string_view word : {"", "guitar", "VIOLIN", "GUITAR "})
    {
        SCOPED_TRACE(word);
        // The match is exact: lower case or a trailing blank is enough to find nothing, and the
        // result is then null.
        EXPECT_EQ(FindKind(word), nullptr);
    }
}

TEST(InstrumentKindsTest, GuitarRowHoldsItsPresets)
{
    const KindInfo& guitar = GetKind(InstrumentKind::Guitar);
    EXPECT_EQ(guitar.firstTabName, "Guitar");
    EXPECT_FALSE(guitar.colour.has_value());
    EXPECT_EQ(guitar.durationCode, 4);
    EXPECT_EQ(guitar.fingerReachIndex, 3);
    EXPECT_EQ(guitar.standardTuningRow, 0);
    EXPECT_EQ(GetKind(InstrumentKind::Bass).colour, RgbFromHex(0xF6F8BD));
    EXPECT_EQ(GetKind(InstrumentKind::Drums).durationCode, 0);
}

struct InstanceCase
{
    InstrumentKind kind;
    int n;
    KindInstance expected;
};

TEST(InstrumentKindsTest, InstancesFollowTheInstanceTable)
{
    // Instances count from 1. The first has no number and may have a name of its own, as "5-String
    // Banjo" shows; later ones append theirs. Sound numbers start at 0, as in General MIDI
    // programs: 0 is the grand piano and 24 the nylon guitar.
    const InstanceCase cases[] = {
        {InstrumentKind::Guitar, 1, {"Guitar", 24, "Acoustic Guitar (nylon)", 5}},
        {InstrumentKind::Guitar, 5, {"Guitar 5", 28, "Electric Guitar (muted)", 10}},
        {InstrumentKind::Guitar, 7, {"Guitar 7", 29, "Overdriven Guitar", 11}},
        {InstrumentKind::Bass, 2, {"Bass 2", 32, "Acoustic Bass", 11}},
        {InstrumentKind::Bass, 3, {"Bass 3", 33, "Electric Bass (finger)", 11}},
        {InstrumentKind::Banjo, 1, {"5-String Banjo", 105, "Banjo", 12}},
        {InstrumentKind::Uke, 4, {"Uke 4", 24, "Acoustic Guitar (nylon)", 15}},
        {InstrumentKind::Piano, 6, {"Piano 6", 5, "Chorused Piano", 5}},
        {InstrumentKind::Drums, 1, {"Drums", 0, "Acoustic Grand Piano", 9}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected.tabName);
        EXPECT_EQ(GetKindInstance(c.kind, c.n), c.expected);
    }
}

TEST(InstrumentKindsTest, SplitFirstWordSplitsAtTheFirstBlank)
{
    const struct
    {
        std::string_view text;
        FirstWord expected;
    } cases[] = {
        {"GUITAR", {"GUITAR", ""}},
        {"  GUITAR  ", {"", "GUITAR"}},
        {"GUITAR BASS", {"GUITAR", "BASS"}},
        {"GUITAR   BASS  UKE ", {"GUITAR", "BASS  UKE"}},
        {"", {"", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitFirstWord(c.text), c.expected);
    }
}

} // namespace
} // namespace quillon::instrument
