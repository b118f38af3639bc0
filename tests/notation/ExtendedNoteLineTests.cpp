#include <notation/ExtendedNoteLine.h>

#include <gtest/gtest.h>

namespace quillon::notation
{
namespace
{

std::string Rebuilt(std::string_view line, int volume = 100)
{
    NoteLineContext context;
    context.volume = volume;
    TChordDat chord;
    EXPECT_EQ(ParseNoteLine(context, -1, line, DurationUnit::Ticks, false, chord), "") << line;
    return BuildExtendedNoteLine(chord, context.stringCount, volume);
}

TEST(ExtendedNoteLineTest, OnlyFieldsThatDifferFromTheLineKeepTheLongForm)
{
    EXPECT_EQ(Rebuilt("C, x, 3, 2|E|100|, 0, 1, 0, Q"), "C, x, 3, 2|E|100|, 0, 1, 0, Q");
    // Back at the line's duration and the tab's volume, a field is plain again.
    EXPECT_EQ(Rebuilt("C, x, 3|Q|100|, 2, 0, 1, 0, Q"), "C, x, 3, 2, 0, 1, 0, Q");
    // The line's own duration comes back upper-cased.
    EXPECT_EQ(Rebuilt("C, x, 3, 2, 0, 1, 0, q"), "C, x, 3, 2, 0, 1, 0, Q");
    // A fingering or another volume keeps it long.
    EXPECT_EQ(Rebuilt("C, x, 3|Q|100|T, 2, 0, 1, 0, Q"), "C, x, 3|Q|100|T, 2, 0, 1, 0, Q");
    EXPECT_EQ(Rebuilt("C, x, 3|Q|80|, 2, 0, 1, 0, Q"), "C, x, 3|Q|80|, 2, 0, 1, 0, Q");
    EXPECT_EQ(Rebuilt("C, x, 3|Q|80|, 2, 0, 1, 0, Q", 80), "C, x, 3, 2, 0, 1, 0, Q");
}

} // namespace
} // namespace quillon::notation
