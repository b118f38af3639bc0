/*
 * Checks how a note line is written back after one part of it has changed. Parsed turns a line
 * into a chord, the test alters the chord, and the builder then chooses for each field between the
 * plain fret and the long form with bars. LineWithFret and LineWithDuration start from the text
 * instead and return nullopt for a line that cannot take the change.
 */
#include <notation/LineRewrite.h>

#include <gtest/gtest.h>

namespace quillon::notation
{
namespace
{

// Uses EXPECT_EQ because gtest's ASSERT macros do not work in a function that returns a value.
TChordDat Parsed(const NoteLineContext& context, std::string_view line)
{
    TChordDat chord;
    EXPECT_EQ(ParseNoteLine(context, -1, line, DurationUnit::Milliseconds, false, chord), "");
    return chord;
}

TEST(BuildExtendedNoteLine, WritesExtendedFieldsOnlyWhereAFieldDiffers)
{
    const NoteLineContext context; // six strings, volume 100
    TChordDat chord = Parsed(context, "C, x, 3, 2, 0, 1, 0, Q");
    chord.StringDurations[3] = "E"; // the third field
    EXPECT_EQ(BuildExtendedNoteLine(chord, 6, 100), "C, x, 3, 2|E|100|, 0, 1, 0, Q");

    chord.StringDurations[3] = ""; // blank takes the line's duration
    chord.Volumes[1] = 90;         // a louder or softer string
    chord.Fingerings[0] = "T";     // a fingering alone forces the extended form
    EXPECT_EQ(BuildExtendedNoteLine(chord, 6, 100), "C, x, 3, 2, 0, 1|Q|90|, 0|Q|100|T, Q");
}

TEST(BuildExtendedNoteLine, UniformFieldsComeBackPlainWithTheDurationUpperCased)
{
    const NoteLineContext context;
    const TChordDat chord = Parsed(context, "Am, x, 0|q|100|, 2, 2|e|100|, 1, 0, q");
    TChordDat uniform = chord;
    uniform.StringDurations[2] = "q";
    EXPECT_EQ(BuildExtendedNoteLine(uniform, 6, 100), "Am, x, 0, 2, 2, 1, 0, Q");
    // Per-field durations keep the case they have.
    EXPECT_EQ(BuildExtendedNoteLine(chord, 6, 100), "Am, x, 0, 2, 2|e|100|, 1, 0, Q");
}

TEST(LineWithFret, RebuildsPlainOrExtendedLines)
{
    const NoteLineContext context;
    // String 5 is the first of the six fields and string 0 the last. A fret of -1 is written as x.
    EXPECT_EQ(LineWithFret(context, "Guitar, x, x, x, x, x, x, E", 5, 3),
              "Guitar, 3, x, x, x, x, x, E");
    EXPECT_EQ(LineWithFret(context, "C, x, 3, 2, 0, 1, 0, Q", 0, -1), "C, x, 3, 2, 0, 1, x, Q");
    // The changed field loses its own duration; the other extended field stays.
    EXPECT_EQ(LineWithFret(context, "C, x, 3|E|100|, 2|H|80|, 0, 1, 0, q", 4, 5),
              "C, x, 5, 2|H|80|, 0, 1, 0, Q");
    EXPECT_EQ(LineWithFret(context, "*Tempo 90", 0, 1), std::nullopt);
    EXPECT_EQ(LineWithFret(context, "C, x, 3, Q", 0, 1), std::nullopt);
    EXPECT_EQ(LineWithFret(context, "  ", 0, 1), std::nullopt);
}

TEST(LineWithDuration, ReplacesTheTextAfterTheLastComma)
{
    const NoteLineContext context;
    EXPECT_EQ(LineWithDuration(context, "C , x, 3, 2, 0, 1, 0,Q", " .E"),
              "C , x, 3, 2, 0, 1, 0, .E");
    EXPECT_EQ(LineWithDuration(context, "*** Bar 1 ***", " W"), std::nullopt);
    // The old duration must be valid, even though it would be replaced.
    EXPECT_EQ(LineWithDuration(context, "C, x, 3, 2, 0, 1, 0, Z", " W"), std::nullopt);
}

} // namespace
} // namespace quillon::notation
