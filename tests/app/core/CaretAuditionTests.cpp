/*
 * Gives AuditionCaretLine one editor line at a time and compares the whole result: whether the
 * line could be read, the MIDI notes to sound, and the hint that names a single note. The cases
 * are rows of a table that a parameterised test runs one by one, each under its own name.
 */
#include <app/core/CaretAudition.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::app
{
namespace
{

struct AuditionCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    std::string line;
    // When false no notes are expected, but the hint still is.
    bool soundIt;
    // Six two-digit numbers, the last pair for the lowest string; 24 is standard tuning and 22 is
    // two half steps lower.
    std::string tuning;
    int transpose;
    int songKey;
    CaretAudition expected;
};

// Open strings in standard tuning are 64, 59, 55, 50, 45 and 40 from high to low, and notes are
// listed in that order. With the lowest string tuned down to 22, transpose 1 and key shift 2, it
// sounds 40 - 2 + 1 + 2 = 41, while the hint stays D because it leaves out the last two. The range
// cases come to 64 + 24 + 24 + 24 = 136, above 127, and 40 - 24 - 2 - 24 = -10, below 0.
const std::vector<AuditionCase> kAuditionCases = {
    {"ChordSoundsEveryString",
     "C, x, 3, 2, 0, 1, 0, Q",
     true,
     "242424242424",
     0,
     0,
     {.parsed = true, .notes = {64, 60, 55, 52, 48}, .hint = ""}},
    {"OneStringNamesItsNote",
     "x, x, x, x, x, 1, x, Q",
     true,
     "242424242424",
     0,
     0,
     {.parsed = true, .notes = {60}, .hint = "C"}},
    {"SharpShowsBothSpellings",
     "x, x, x, x, x, x, 2, Q",
     false,
     "242424242424",
     0,
     0,
     {.parsed = true, .notes = {}, .hint = "Gb/F#"}},
    {"TuningTransposeAndKeyShift",
     "x, 0, x, x, x, x, x, Q",
     true,
     "242424242422",
     1,
     2,
     {.parsed = true, .notes = {41}, .hint = "D"}},
    {"OtherKeysOnlyShowTheName",
     "x, x, x, x, x, 1, x, Q",
     false,
     "242424242424",
     0,
     0,
     {.parsed = true, .notes = {}, .hint = "C"}},
    {"StarLineIsSilent",
     "*Tempo 90",
     true,
     "242424242424",
     0,
     0,
     {.parsed = true, .notes = {}, .hint = ""}},
    {"BlankLineIsSilent",
     "   ",
     true,
     "242424242424",
     0,
     0,
     {.parsed = true, .notes = {}, .hint = ""}},
    {"BadLineDoesNothing",
     "C, x, 3, 99, 0, 1, 0, Q",
     true,
     "242424242424",
     0,
     0,
     {.parsed = false, .notes = {}, .hint = ""}},
    // Beyond the MIDI keys a note is left out, as the players and the neck's clicks leave it,
    // never sounded at the nearest key instead.
    {"NotesStayInMidiRange",
     "x, x, x, x, x, x, 24, Q",
     true,
     "242424242424",
     24,
     24,
     {.parsed = true, .notes = {}, .hint = "E"}},
    {"NotesBelowTheMidiRangeAreSilentToo",
     "x, 0, x, x, x, x, x, Q",
     true,
     "242424242400",
     -2,
     -24,
     {.parsed = true, .notes = {}, .hint = "E"}},
};

class CaretAuditionTest : public ::testing::TestWithParam<AuditionCase>
{
};

TEST_P(CaretAuditionTest, SoundsAndNamesTheCaretLine)
{
    const AuditionCase& c = GetParam();
    const notation::NoteLineContext context;
    EXPECT_EQ(AuditionCaretLine(context, c.line, c.soundIt, c.tuning, c.transpose, c.songKey),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaretAuditionTest, ::testing::ValuesIn(kAuditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon::app
