#pragma once

// The line transforms as pure functions of line texts: what the editor commands and the
// command-line tool both run.

#include <notation/NoteLine.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::tools
{

// The neck's highest fret: a note transposed above it leaves the neck.
inline constexpr int kMaxFret = 24;

struct TransposedLine
{
    std::string text;
    // Played strings that left the neck (above maxFret, below 0) and became unplayed.
    int removedNotes = 0;

    bool operator==(const TransposedLine&) const = default;
};

// A line moved by halfSteps half steps (-12..12; up when positive), one half step at a time:
// every played string of a note line goes up or down by one fret per step and becomes unplayed
// when it passes maxFret or goes below 0 (a note never moves to another string). A changed line
// is rebuilt as the fretboard rebuilds one (notation::RebuildNoteLine); an extended field keeps
// its own duration, volume and fingering. Star lines, blank lines, lines that do not parse and
// lines without a played string keep their text.
TransposedLine TransposeLine(const notation::NoteLineContext& context, std::string_view line,
                             int halfSteps, int maxFret = kMaxFret);

// The status text after a transposition: empty when no note was removed, else how many notes
// left the neck ("1 note left the neck and was removed.").
std::string RemovedNotesText(int removedNotes);

enum class KeptNote
{
    Highest,
    Lowest,
};

// A chord line reduced to one note: the played string with the highest (lowest) Notes value,
// of equal pitches the one with the larger (smaller) slot number. The result is Name, the string
// fields from the lowest string up ("x" except the kept string's fret), then Duration, joined by
// ", "; per-string durations, volumes and fingerings are dropped. A line with no played string
// keeps none: highest writes "x" everywhere, lowest "-1" in the last field. Blank lines, star
// lines and lines that do not parse keep their text.
std::string KeepOneNote(const notation::NoteLineContext& context, std::string_view line,
                        KeptNote kept);

// Uniform random integers for shuffling.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A uniform integer in 0..count-1; count >= 1.
    virtual int Uniform(int count) = 0;
};

// A generator seeded once from the time of day, so every run of the program shuffles
// differently.
class ClockSeededRandom final : public RandomSource
{
public:
    ClockSeededRandom();
    int Uniform(int count) override;

private:
    std::mt19937 m_engine;
};

// The lines shuffled: for i = 0 .. n-1 the line at index i moves to a random index r (removed,
// then inserted at r). The multiset of lines stays the same.
std::vector<std::string> ShuffleLines(std::vector<std::string> lines, RandomSource& random);

} // namespace quillon::tools
