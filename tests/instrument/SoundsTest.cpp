/*
 * Checks the table of 128 sound names and the texts built from a program number, which counts from
 * 0. The caption shows that number as it is, the short row shows it plus one, and the command line
 * leaves it out. Programs just outside the table, -1 and 128, give empty texts instead of failing.
 * Group headings, respelt captions, the dialog text and the preview note are covered as well.
 */
#include <instrument/Sounds.h>

#include <gtest/gtest.h>

#include <set>

namespace quillon::instrument
{
namespace
{

TEST(SoundsTest, TablesHoldOneDistinctNamePerProgram)
{
    // The set drops repeats, so one name used for two programs would bring the count below 128.
    std::set<std::string_view> names(kSoundNames.begin(), kSoundNames.end());
    EXPECT_EQ(names.size(), 128u);
    for (int program = 0; program < 128; ++program)
    {
        SCOPED_TRACE(program);
        const std::string row = ShortSoundName(program);
        // Three characters of 1-based number, a blank, then the name.
        ASSERT_GT(row.size(), 4u);
        EXPECT_EQ(std::stoi(row.substr(0, 3)), program + 1);
        EXPECT_EQ(row[3], ' ');
        EXPECT_NE(row[4], ' ');
    }
}

TEST(SoundsTest, GroupsCoverEightProgramsEachInOrder)
{
    for (std::size_t i = 0; i < kSoundGroups.size(); ++i)
    {
        EXPECT_EQ(kSoundGroups[i].firstProgram, static_cast<int>(i) * 8);
    }
    EXPECT_EQ(kSoundGroups[3].heading, "Guitars");
    EXPECT_EQ(kSoundGroups[15].heading, "Sound Effects");
}

struct SoundCase
{
    int program;
    std::string_view caption;
    std::string_view shortRow;
    std::string_view command;
};

TEST(SoundsTest, CaptionsShortRowsAndCommandLines)
{
    // The short row right-aligns its number in three places, as in "  1", " 27" and "100". Its
    // name may be shorter than the caption's, and the command line repeats that shorter name.
    const SoundCase cases[] = {
        {0, "Acoustic Grand Piano (0)", "  1 Acoustic Grand", "*Instrument Acoustic Grand"},
        {26, "Electric Guitar (jazz) (26)", " 27 Electric Guitar(jazz)",
         "*Instrument Electric Guitar(jazz)"},
        {33, "Electric Bass (finger) (33)", " 34 Electric Bass(finger)",
         "*Instrument Electric Bass(finger)"},
        {99, "FX 4 (atmosphere) (99)", "100 FX 4 (atmosphere)", "*Instrument FX 4 (atmosphere)"},
        {105, "Banjo (105)", "106 Banjo", "*Instrument Banjo"},
        {127, "Gunshot (127)", "128 Gunshot", "*Instrument Gunshot"},
        {-1, "", "", ""},
        {128, "", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(SoundCaption(c.program), c.caption);
        EXPECT_EQ(ShortSoundName(c.program), c.shortRow);
        EXPECT_EQ(InstrumentCommandLine(c.program), c.command);
    }
}

TEST(SoundsTest, CaptionsOnceSpeltOtherwiseReadAsTheyAreSpeltNow)
{
    // A caption is replaced only if it matches in full, number included: the old spelling with
    // (27) comes back unchanged.
    EXPECT_EQ(CurrentSoundCaption("Electic Guitar (jazz) (26)"), "Electric Guitar (jazz) (26)");
    EXPECT_EQ(CurrentSoundCaption("Electric Guitar (jazz) (26)"), "Electric Guitar (jazz) (26)");
    EXPECT_EQ(CurrentSoundCaption("Electic Guitar (jazz) (27)"), "Electic Guitar (jazz) (27)");
    EXPECT_EQ(CurrentSoundCaption("My own sound"), "My own sound");
}

TEST(SoundsTest, DialogInstructionNamesTheTab)
{
    EXPECT_EQ(SoundDialogInstruction("Guitar"),
              "Double-click an instrument to use for the \"Guitar\" sound");
}

TEST(SoundsTest, PreviewNoteIsE3ForLowSoundsOnly)
{
    // Pairs of program and expected note, set on both sides of each switch: 39 gives 52 but 40
    // gives 60.
    const std::pair<int, int> cases[] = {{32, 52}, {39, 52}, {40, 60}, {43, 52}, {44, 60},
                                         {87, 52}, {88, 60}, {0, 60},  {127, 60}};
    for (const auto& [program, note] : cases)
    {
        SCOPED_TRACE(program);
        EXPECT_EQ(PreviewNote(program), note);
    }
}

} // namespace
} // namespace quillon::instrument
