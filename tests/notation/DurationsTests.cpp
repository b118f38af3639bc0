/*
 * Checks how duration codes such as Q, .E or /S and ties such as Q-E turn into ticks or
 * milliseconds, and how time signatures and button selections map to those codes. The tick table
 * runs as one parameterised test per row, while the other tables are looped over inside a single
 * test. DurationValue takes the tempo by reference and may replace a stored 0 by 120, so the tests
 * keep the tempo in a variable and some look at it again after the call.
 */
#include <notation/Durations.h>
#include <notation/NoteLineContext.h>

#include <gtest/gtest.h>

#include <string>

namespace quillon::notation
{
namespace
{

struct TicksCase
{
    // Becomes part of the gtest name through the generator below, so it has to be unique in the
    // table and made of letters, digits or underscores.
    const char* name;
    std::string_view text;
    // 0 stands for a text that is not valid, which lets the test derive the expected
    // IsValidDuration from it.
    int ticks;
};

// A quarter is 192 ticks, and each letter in the order W, H, Q, E, S, T, F lasts half as long as
// the one before. A leading dot adds half and a leading slash leaves a third: .Q is 288 and /Q is
// 64. A tie adds its pieces, so H-.Q-S is 384 + 288 + 48 = 720, and one bad piece makes the whole
// text 0.
const TicksCase kTicksCases[] = {
    // every single code
    {"W", "W", 768},
    {"DottedW", ".W", 1152},
    {"TripletW", "/W", 256},
    {"H", "H", 384},
    {"DottedH", ".H", 576},
    {"TripletH", "/H", 128},
    {"Q", "Q", 192},
    {"DottedQ", ".Q", 288},
    {"TripletQ", "/Q", 64},
    {"E", "E", 96},
    {"DottedE", ".E", 144},
    {"TripletE", "/E", 32},
    {"S", "S", 48},
    {"DottedS", ".S", 72},
    {"TripletS", "/S", 16},
    {"T", "T", 24},
    {"DottedT", ".T", 36},
    {"TripletT", "/T", 8},
    {"F", "F", 12},
    {"DottedF", ".F", 18},
    {"TripletF", "/F", 4},
    {"LowerCase", "q", 192},
    {"LowerCaseDotted", ".q", 288},
    // texts that are not a code
    {"SuffixDot", "Q.", 0},
    {"Doubled", "QQ", 0},
    {"Letter", "X", 0},
    {"Empty", "", 0},
    {"DoublePrefix", "./Q", 0},
    // ties
    {"Tie", "Q-E", 288},
    {"TieOfThree", "Q-E-S", 336},
    {"TieMixed", "H-.Q-S", 720},
    {"TieLowerCase", "q-e", 288},
    {"TieBlanksAtEnds", "  Q-E  ", 288},
    // a single code is taken as it stands: blanks around it spoil it
    {"BlanksAroundSingleCode", "  Q  ", 0},
    {"BlankBeforeSingleCode", " Q", 0},
    {"BlanksAroundFirstDash", "Q - E", 288},
    {"BlankBeforeLaterDash", "Q - E - S", 0},
    {"BlankAfterLaterDash", "Q-E- S", 336},
    {"TrailingDash", "Q-", 0},
    {"LeadingDash", "-Q", 0},
    {"DoubleDash", "Q--E", 0},
    {"BadLastPiece", "Q-E-X", 0},
    {"BadFirstPiece", "X-Q", 0},
    {"BadMiddlePiece", "Q-X-E", 0},
    {"OnlyBlanks", "   ", 0},
    {"OnlyDash", "-", 0},
};

class DurationTicksTest : public ::testing::TestWithParam<TicksCase>
{
};

TEST_P(DurationTicksTest, DurationValueInTicks)
{
    int tempo = 120;
    EXPECT_EQ(DurationValue(GetParam().text, DurationUnit::Ticks, tempo), GetParam().ticks);
    EXPECT_EQ(IsValidDuration(GetParam().text, tempo), GetParam().ticks != 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, DurationTicksTest, ::testing::ValuesIn(kTicksCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DurationTicks, SingleCodeMustNotHaveBlanks)
{
    EXPECT_EQ(DurationTicks(" Q"), 0);
    EXPECT_EQ(DurationTicks("Q "), 0);
    EXPECT_EQ(DurationTicks(". Q"), 0);
    EXPECT_EQ(DurationTicks("Q"), 192);
}

struct MsCase
{
    const char* name;
    int tempo;
    std::string_view text;
    int ms;
};

// The quarter is cut to whole milliseconds before it is multiplied by four. At tempo 7 it is 60000
// / 7 = 8571, so W is 34284 and not 34285. At 70000 the quarter is already 0, and so is the whole
// note.
const MsCase kMsCases[] = {
    {"Quarter120", 120, "Q", 500},
    {"DottedQuarter120", 120, ".Q", 750},
    {"TripletEighth120", 120, "/E", 83},
    {"SixtyFourth120", 120, "F", 31},
    {"Whole7", 7, "W", 34284},
    {"Tie120", 120, "Q-E", 750},
    {"Whole90", 90, "W", 2664},
    {"TripletSixtyFourth500", 500, "/F", 2},
    {"TooFastForAnything", 70000, "W", 0},
};

TEST(DurationValue, Milliseconds)
{
    for (const MsCase& c : kMsCases)
    {
        SCOPED_TRACE(c.name);
        int tempo = c.tempo;
        EXPECT_EQ(DurationValue(c.text, DurationUnit::Milliseconds, tempo), c.ms);
        EXPECT_EQ(tempo, c.tempo);
    }
}

TEST(DurationValue, StoredTempoZeroReadsAs120AndIsStored)
{
    int tempo = 0;
    EXPECT_EQ(DurationValue("Q", DurationUnit::Milliseconds, tempo), 500);
    EXPECT_EQ(tempo, 120);

    // Ticks do not depend on the tempo, yet the stored 0 is still replaced.
    tempo = 0;
    EXPECT_EQ(DurationValue("Q", DurationUnit::Ticks, tempo), 192);
    EXPECT_EQ(tempo, 120);

    int song = 0;
    NoteLineContext context;
    // Through a context the repaired tempo is written to the song's own variable.
    context.tempo = &song;
    EXPECT_TRUE(IsValidDuration("H", context));
    EXPECT_EQ(song, 120);
}

// Blank text has to be turned away before a tempo of 0 is replaced by 120.
TEST(DurationValue, EmptyTextLeavesTheTempoAlone)
{
    int tempo = 0;
    EXPECT_EQ(DurationValue("  ", DurationUnit::Ticks, tempo), 0);
    EXPECT_EQ(tempo, 0);
}

TEST(DurationValue, ValidityIsDecidedInMillisecondsAtTheSongTempo)
{
    // At a tempo too fast for a whole note to last a millisecond nothing is valid, even in ticks.
    int tempo = 70000;
    EXPECT_FALSE(IsValidDuration("Q", tempo));
    EXPECT_EQ(DurationValue("Q", DurationUnit::Ticks, tempo), 192);
}

TEST(DurationValue, LongTieChains)
{
    std::string chain = "Q";
    for (int i = 1; i < 1000; ++i)
    {
        chain += "-Q";
    }
    int tempo = 120;
    EXPECT_EQ(DurationValue(chain, DurationUnit::Ticks, tempo), 1000 * 192);

    // Past 1,002 pieces the sum so far is what comes back.
    std::string longer = chain;
    // Brings the chain to 1,010 pieces. Only the first two of the added eighths still count; the
    // other eight are dropped without an error.
    for (int i = 0; i < 10; ++i)
    {
        longer += "-E";
    }
    EXPECT_EQ(DurationValue(longer, DurationUnit::Ticks, tempo), 1000 * 192 + 2 * 96);

    // The bad piece is number 1,000, still within the limit, so it makes the whole tie invalid.
    chain.back() = 'X';
    EXPECT_EQ(DurationValue(chain, DurationUnit::Ticks, tempo), 0);
}

TEST(DurationValue, TieIsTheSumOfItsPiecesForEveryPairOfCodes)
{
    const std::string_view codes[] = {"W",  ".W", "/W", "H",  ".H", "/H", "Q",
                                      ".Q", "/Q", "E",  ".E", "/E", "S",  ".S",
                                      "/S", "T",  ".T", "/T", "F",  ".F", "/F"};
    int tempo = 120;
    const int wholeMs = WholeNoteMs(tempo);
    for (std::string_view a : codes)
    {
        for (std::string_view b : codes)
        {
            const std::string tie = std::string(a) + "-" + std::string(b);
            SCOPED_TRACE(tie);
            EXPECT_EQ(DurationValue(tie, DurationUnit::Ticks, tempo),
                      DurationTicks(a) + DurationTicks(b));
            // Each piece is rounded down on its own before adding. At tempo 120 "/S" is 41 ms, so
            // "/S-/S" is 82, although two exact thirds of 125 ms would come to 83.
            EXPECT_EQ(DurationValue(tie, DurationUnit::Milliseconds, tempo),
                      DurationMs(a, wholeMs) + DurationMs(b, wholeMs));
            EXPECT_EQ(DurationValue(tie + "-" + std::string(a), DurationUnit::Ticks, tempo),
                      2 * DurationTicks(a) + DurationTicks(b));
        }
    }
}

TEST(GetLineDuration, TextAfterTheLastComma)
{
    EXPECT_EQ(GetLineDuration("C , x, 3, 2, 0, 1, 0, Q-E "), "Q-E");
    EXPECT_EQ(GetLineDuration("C , x, 3,"), "");
    EXPECT_EQ(GetLineDuration("no comma here"), "");
}

struct SignatureCase
{
    const char* name;
    // Two digits for the upper number followed by two for the lower. A shorter text gives 0 for
    // both, while in "ab04" only the upper part is lost.
    std::string_view text;
    int upper;
    int lower;
    // Padded with blanks to five characters, the width of a signature such as "12/8 " with one
    // blank.
    std::string_view shown;
    std::string_view beat;
    // The upper number times the ticks of the beat code: 6/8 is 6 * 96 = 576. A lower number of 3
    // has no code and counts as Q, so 4/3 is 4 * 192 = 768.
    int barTicks;
};

const SignatureCase kSignatureCases[] = {
    {"FourFour", "0404", 4, 4, "4/4  ", "Q", 768},
    {"SixEight", "0608", 6, 8, "6/8  ", "E", 576},
    {"ThreeFour", "0304", 3, 4, "3/4  ", "Q", 576},
    {"TwelveEight", "1208", 12, 8, "12/8 ", "E", 1152},
    {"LowerThree", "0403", 4, 3, "4/3  ", "Q", 768},
    {"TwoOne", "0201", 2, 1, "2/1  ", "W", 1536},
    {"TooShort", "044", 0, 0, "0/0  ", "Q", 0},
    {"NotDigits", "ab04", 0, 4, "0/4  ", "Q", 0},
};

TEST(TimeSignature, UpperLowerShownBeatAndBar)
{
    for (const SignatureCase& c : kSignatureCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SigUpper(c.text), c.upper);
        EXPECT_EQ(SigLower(c.text), c.lower);
        EXPECT_EQ(FormatTimeSignature(c.text), c.shown);
        EXPECT_EQ(BeatCode(SigLower(c.text)), c.beat);
        EXPECT_EQ(BarTicks(c.text), c.barTicks);
    }
    EXPECT_EQ(BeatCode(16), "S");
    EXPECT_EQ(BeatCode(32), "T");
    EXPECT_EQ(BeatCode(64), "F");
    EXPECT_EQ(BeatCode(2), "H");
}

// Selections 1 to 7 stand for W to F, 100 more adds the dot and 1000 more the slash: 104 is " .E"
// and 1005 is " /S". Other values such as 0, 8 and 9 give " Q". The leading blank belongs to the
// code, which is put straight after the last comma of a line.
TEST(DurationCodeForSelection, ButtonsAndBoxes)
{
    EXPECT_EQ(DurationCodeForSelection(3), " Q");
    EXPECT_EQ(DurationCodeForSelection(1), " W");
    EXPECT_EQ(DurationCodeForSelection(7), " F");
    EXPECT_EQ(DurationCodeForSelection(104), " .E");
    EXPECT_EQ(DurationCodeForSelection(1005), " /S");
    EXPECT_EQ(DurationCodeForSelection(0), " Q");
    EXPECT_EQ(DurationCodeForSelection(9), " Q");
    // The tab duration presets of the instrument kinds.
    const struct
    {
        int preset;
        std::string_view code;
    } cases[] = {{1, " W"},     {4, " E"}, {7, " F"}, {104, " .E"},
                 {1004, " /E"}, {0, " Q"}, {8, " Q"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.preset);
        EXPECT_EQ(DurationCodeForSelection(c.preset), c.code);
    }
}

} // namespace
} // namespace quillon::notation
