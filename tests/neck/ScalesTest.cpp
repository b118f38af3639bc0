/*
 * Checks how scales are marked on the fretboard and how scale and key texts are built and read
 * back. The board tests follow one path: SetUp for six strings, ShowScale with a tuning, a key and
 * a scale text, then a look at the marks by slot and fret. RowText supplies a scale text by name,
 * and ColoursByName reduces the marks to one colour per pitch name. Slot 0 is the high E string
 * and slot 5 the low one. The last two tests call the text helpers directly, without a board.
 */
#include <neck/Scales.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillon::neck
{
namespace
{

// Two digits per string, from slot 0 to slot 5; 24 stands for the string's standard pitch and a
// step of one is a semitone.
constexpr std::string_view kStandard = "242424242424";

// The name has to match exactly; a name that is not in the table gives an empty string.
std::string RowText(std::string_view name)
{
    for (const ScaleType& type : kScaleTypes)
    {
        if (type.name == name)
        {
            return ScaleCaption(type);
        }
    }
    return {};
}

// The colour of each pitch name among the shown markers of a board, and whether a name showed
// up in more than one colour.
std::map<std::string, instrument::Rgb> ColoursByName(const Fretboard& board,
                                                     std::string_view tuning, bool& mixed)
{
    std::map<std::string, instrument::Rgb> colours;
    mixed = false;
    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            const ScaleMark& mark = board.Scale(slot, fret);
            if (!mark.shown)
            {
                continue;
            }
            // The note is worked out again from the tuning, so a mark in the right place with a
            // wrong note number is reported. The check is not fatal, and the walk goes on.
            EXPECT_EQ(mark.note, instrument::NoteNumber(tuning, slot, fret));
            const std::string name(instrument::PitchName(mark.note));
            const instrument::Rgb colour = DegreeColour(mark.degree);
            // emplace keeps the colour stored first, so for a repeated name it->second is the
            // earlier colour and can be compared with the new one.
            const auto [it, added] = colours.emplace(name, colour);
            mixed = mixed || (!added && it->second != colour);
        }
    }
    return colours;
}

const instrument::Rgb kBlue = instrument::RgbFromHex(0x0000FF);

TEST(ScalesTest, CMajorColoursRootThirdAndFifth)
{
    Fretboard board;
    board.SetUp(6);
    ShowScale(board, kStandard, "C", DefaultScaleText());
    EXPECT_TRUE(board.ScaleShown());
    // Both open E strings are the third.
    EXPECT_EQ(board.Scale(5, 0).degree, 3);
    EXPECT_EQ(board.Scale(0, 0).degree, 3);
    // Starts as true, so the check below passes only if the helper has set it.
    bool mixed = true;
    const auto colours = ColoursByName(board, kStandard, mixed);
    EXPECT_FALSE(mixed);
    // Comparing the whole map also shows that no pitch outside the scale is marked.
    EXPECT_EQ(colours, (std::map<std::string, instrument::Rgb>{
                           {"C", instrument::kRed},   {"D", instrument::kWhite},
                           {"E", kBlue},              {"F", instrument::kWhite},
                           {"G", instrument::kGreen}, {"A", instrument::kWhite},
                           {"B", instrument::kWhite}}));
    EXPECT_FALSE(board.Scale(5, 2).shown); // F#
}

// Colours follow the position in the scale, not the interval: A C D E G gives D degree 3 and G
// degree 5, so D is blue although it lies a fourth above A.
TEST(ScalesTest, AMinorPentatonic)
{
    Fretboard board;
    board.SetUp(6);
    ShowScale(board, kStandard, "A", RowText("Pentatonic (Minor)"));
    bool mixed = true;
    const auto colours = ColoursByName(board, kStandard, mixed);
    EXPECT_FALSE(mixed);
    EXPECT_EQ(colours, (std::map<std::string, instrument::Rgb>{
                           {"A", instrument::kRed},
                           {"C", instrument::kWhite},
                           {"D", kBlue},
                           {"E", instrument::kWhite},
                           {"G", instrument::kGreen}}));
}

// The steps 3, 2, 1, 1, 3, 2 add up to 12, so degree 1 returns at fret 12. Degree 4 lies 3 + 2 + 1
// = 6 semitones above the root, hence fret 6.
TEST(ScalesTest, BluesScaleComesBackToItsRootEveryOctave)
{
    Fretboard board;
    board.SetUp(6);
    ShowScale(board, kStandard, "E", RowText("Blues Scale"));
    EXPECT_EQ(board.Scale(5, 0).degree, 1);  // E2
    EXPECT_EQ(board.Scale(5, 12).degree, 1); // E3
    EXPECT_EQ(board.Scale(0, 0).degree, 1);  // E4
    EXPECT_EQ(board.Scale(5, 6).degree, 4);  // Bb, the blue note
}

TEST(ScalesTest, AnUnknownKeyOrAPatternWithoutStepsMarksNothing)
{
    // The first element names its pair type, from which the bare braced pairs after it take
    // theirs.
    for (const auto& [key, text] : {std::pair<std::string, std::string>{"Key", DefaultScaleText()},
                                    {"H", DefaultScaleText()},
                                    {"C", "Broken                      =XYZ"}})
    {
        SCOPED_TRACE(key + " " + text);
        Fretboard board;
        board.SetUp(6);
        ShowScale(board, kStandard, key, text);
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            EXPECT_FALSE(board.Scale(0, fret).shown);
        }
    }
}

// Case and surrounding spaces do not matter, and either a pair such as F#/Gb or a single spelling
// is accepted. C is 8 because it lies eight semitones above E; texts that name no key give kNoKey.
TEST(ScalesTest, KeySemitonesCountFromE)
{
    struct Case
    {
        std::string_view key;
        int semitone;
    };
    const Case cases[] = {{"E", 0},      {"f", 1},  {"F#/Gb", 2}, {"Gb", 2}, {"G", 3},
                          {"G#/Ab", 4},  {"A", 5},  {"Bb", 6},    {"B", 7},  {" C ", 8},
                          {"C#/Db", 9},  {"D", 10}, {"Eb", 11},   {"H", kNoKey},
                          {"(None)", kNoKey}, {"", kNoKey}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeySemitone(c.key), c.semitone) << c.key;
    }
    EXPECT_EQ(ScaleStep('H'), 1);
    EXPECT_EQ(ScaleStep('F'), 5);
    // Unlike key names, step letters are case-sensitive: a small w counts as no step.
    EXPECT_EQ(ScaleStep('w'), 0);
}

TEST(ScalesTest, CaptionsPadNamesTo28)
{
    EXPECT_EQ(DefaultScaleText(), "Major (Ionian)              =WWHWWWH");
    // This name is exactly 28 characters long, so '=' follows without padding.
    EXPECT_EQ(RowText("Diminished - Half Step First"), "Diminished - Half Step First=HWHWHWHW");
    EXPECT_EQ(ScaleName(DefaultScaleText()), "Major (Ionian)");
    EXPECT_EQ(ScalePattern(DefaultScaleText()), "WWHWWWH");
    // A short name and an unrecognised text both end at the default scale, while a full row text
    // is kept as it is.
    EXPECT_EQ(ScaleTextFromTab("Major"), DefaultScaleText());
    EXPECT_EQ(ScaleTextFromTab(RowText("Dorian")), RowText("Dorian"));
    EXPECT_EQ(ScaleTextFromTab("nonsense"), DefaultScaleText());
    EXPECT_EQ(KeyLabelText("C#/Db"), "   C#/Db   ");
    // Reading a label back drops the padding and the second spelling, so the round trip does not
    // return the text it began with.
    EXPECT_EQ(KeyTextFromLabel("   C#/Db   "), "C#");
    // Key numbers run from 1 at A to 12 at G#/Ab, a different origin from the semitones counted
    // from E.
    EXPECT_EQ(KeyName(1), "A");
    EXPECT_EQ(KeyName(12), "G#/Ab");
}

} // namespace
} // namespace quillon::neck
