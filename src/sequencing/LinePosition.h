#pragma once

// Where an editor line starts: bar, beat, tick within the beat and clock time, as the editor's
// status bar shows them for the caret line.

#include <midi/cmpMidiData.h>
#include <notation/ChunkedSequence.h>
#include <notation/Durations.h>

#include <array>
#include <cstdint>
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

// Where each editor line starts, in ticks and in time, as playing the text places it: the
// lengths of the lines before it, counted in the song tempo until a TEMPO line sets another, and
// the strum of a DELAY line, which moves every later line by the delay once per string.
// Kept up to date change by change, so that the caret line's position costs about the same in a
// song of 200 lines as at the editor's limit, however many TEMPO lines it holds.
class LineStarts
{
public:
    void Assign(std::span<const std::string> lines);
    // Lines first..first+removed-1 gave way to lines (an editor's change, as it reports it).
    void Replace(int first, int removed, std::span<const std::string> lines);
    // The tab's strings (1-6, 6 until told): a strum moves the lines after it once per string.
    void SetStringCount(int stringCount);

    int LineCount() const { return m_lines.Size(); }
    // The lengths of the lines before lineIndex (clamped to 0..LineCount()).
    int StartTick(int lineIndex) const
    {
        return static_cast<int>(m_lines.SummaryBefore(lineIndex).ticks);
    }
    // The start of line lineIndex in the song's time signature ("0304"; empty while no song has
    // been set up: bar 0, beat 1, all else 0) at the song tempo (beats per minute; 0 or less
    // reads as 120), as the tracks built from the text and the player's position would show it.
    LinePosition Position(int lineIndex, std::string_view signature, int songTempo);

private:
    // What a line adds: its ticks, and the tempo a TEMPO line sets.
    struct Line
    {
        enum class Kind : std::uint8_t
        {
            Other, // blank, a comment or a command other than DELAY
            Note,  // a note line: it takes the strum a DELAY line before it set
            Delay,
        };
        int ticks = 0;
        int tempo = 0;          // 0: no TEMPO line; else its tempo in beats per minute
        bool songTempo = false; // the TEMPO line takes the song tempo
        Kind kind = Kind::Other;
        int delay = 0; // a DELAY line's ticks between strings
        int strum = 0; // a note line's: how much later its strum makes the next line start
    };
    // What a run of lines adds up to. Time is counted as the player counts it: each stretch
    // between two tempo changes in whole milliseconds of its own.
    struct Run
    {
        std::int64_t ticks = 0;
        bool holdsTempo = false;
        std::int64_t lead = 0;  // ticks before the first TEMPO line (all of them without one)
        std::int64_t inner = 0; // milliseconds from the first TEMPO line to the last
        std::int64_t tail = 0;  // ticks after the last TEMPO line
        int lastQuarterMs = 0;  // of the last TEMPO line
        int songTempoLines = 0; // TEMPO lines that take the song tempo
        static Run Of(const Line& line);
        static Run Join(const Run& before, const Run& after);
    };
    struct Traits
    {
        using Value = Line;
        using Summary = Run;
        static Run Of(const Line& line) { return Run::Of(line); }
        static Run Join(const Run& before, const Run& after) { return Run::Join(before, after); }
    };
    Line LineOf(std::string_view text) const;
    // The strum waiting for the next note line before line index: the last DELAY line's, unless
    // a note line came after it.
    int PendingDelayBefore(int index) const;
    // Gives the note lines of values their strums, the first ones taking pendingDelay; returns
    // the delay still waiting after them.
    int Strum(std::vector<Line>& values, int pendingDelay) const;
    // TEMPO lines without a number of their own take the song tempo: they follow a new one.
    void FollowSongTempo(int songTempo);

    notation::ChunkedSequence<Traits> m_lines;
    int m_songTempo = notation::kDefaultTempo;
    int m_stringCount = 6;
    // Bars and beats count in the signature alone.
    std::string m_signature;
    midi::TMidiData m_signatureMap;
};

// The start of every line, in one pass.
std::vector<LinePosition> GetLinePositions(const midi::TMidiData& midiData,
                                           std::string_view signature,
                                           std::span<const std::string> lines, int& songTempo);

} // namespace quillon::sequencing
