#pragma once

// Where an editor line starts: bar, beat, tick within the beat and clock time, as the editor's
// status bar shows them for the caret line.

#include <midi/cmpMidiData.h>
#include <notation/PrefixSums.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::sequencing
{

struct LinePosition
{
    int bar = 0;  // from 1
    int beat = 1; // from 1
    int tick = 0; // within the beat, from 0
    int timeMs = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;

    bool operator==(const LinePosition&) const = default;
};

// The four status panels: "Bar: %d", "Beat: %d", "Tick: %d", "Time: %02d:%02d:%02d.%02d".
std::array<std::string, 4> LinePositionTexts(const LinePosition& position);
// "hh:mm:ss.hh" of a time in milliseconds (hours not wrapped).
std::string FormatClockTime(int timeMs);

// Length in ticks that line adds to the song: its duration when it is neither blank nor a star
// line and the duration is valid, else 0. songTempo as for DurationValue.
int LineTicks(std::string_view line, int& songTempo);

// The start of line lineIndex (0-based) of lines: the lengths of the lines before it, placed in
// bars and beats by the song's time signature (empty while no song has been set up: then bar 0,
// beat 1, all else 0), and in time by the tempo events of track 0 of midiData (the last build).
// midiData is only read.
LinePosition GetLinePosition(const midi::TMidiData& midiData, std::string_view signature,
                             std::span<const std::string> lines, int lineIndex, int& songTempo);
// The same for a line that starts tick ticks into the song.
LinePosition GetLinePositionAtTick(const midi::TMidiData& midiData, std::string_view signature,
                                   int tick);

// The tick at which each editor line starts, kept up to date change by change, so that the
// caret line's position costs the same in a song of 200 lines as at the editor's limit.
class LineStartTicks
{
public:
    void Assign(std::span<const std::string> lines);
    // Lines first..first+removed-1 gave way to lines (an editor's change, as it reports it).
    void Replace(int first, int removed, std::span<const std::string> lines);

    int LineCount() const { return m_ticks.Size(); }
    // The lengths of the lines before lineIndex (clamped to 0..LineCount()).
    int StartTick(int lineIndex) const { return m_ticks.SumBefore(lineIndex); }

private:
    notation::PrefixSums m_ticks;
};

// The start of every line, in one pass.
std::vector<LinePosition> GetLinePositions(const midi::TMidiData& midiData,
                                           std::string_view signature,
                                           std::span<const std::string> lines, int& songTempo);

} // namespace quillon::sequencing
