#pragma once

// Turning the song into MIDI tracks: track 0 with the tempo and time signature, one track per tab
// that has text, and a metronome track when the metronome or the count-in is on.

#include <midi/cmpMidiData.h>
#include <midi/cmpTrackOutputs.h>
#include <notation/Prompter.h>
#include <sequencing/SequencingView.h>
#include <sequencing/SongSource.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::sequencing
{

// The play settings the builder reads: the "Metronome" and "Count In" boxes and the count-in
// bars box (1-8; read as an integer, 1 when empty or not a number).
struct PlaySettings
{
    bool metronome = false;
    bool countIn = false;
    std::string countInBars = "1";

    bool operator==(const PlaySettings&) const = default;
};

// The count-in bars box as a number: 1 when empty or not a number.
int CountInBars(std::string_view text);
// Ticks before the song's first line: beats per bar x beat length x count-in bars when the
// count-in is on, else 0.
int CountInTicks(std::string_view signature, const PlaySettings& settings);

// The General MIDI percussion channel (0-based) and the click keys: low wood block on the first
// beat of a bar, high wood block on the others.
inline constexpr int kMetronomeChannel = 9;
inline constexpr int kFirstBeatKey = 77;
inline constexpr int kOtherBeatKey = 76;

inline constexpr std::string_view kCantInsertEvent = "Can't insert event: GenerateInstrumentTrack";

// A track that reached its capacity: the build left out the rest of its tab, from a whole line on,
// and went on as if the track were complete.
struct FullTrack
{
    int track = 0; // the track that is full (the metronome's too)
    int tab = 0;   // the tab whose lines it holds; 0 for the metronome
    // The 0-based index of the first line left out; -1 for the metronome, whose clicks stop.
    int firstLineLeftOut = -1;
    int tick = 0; // where the track stops

    bool operator==(const FullTrack&) const = default;
};

// Everything a build reads and writes. The track outputs (when given) are switched off before the
// data is rebuilt.
struct TrackBuildContext
{
    SongSource& song;
    midi::TMidiData& midiData;
    notation::Prompter& prompter;
    SequencingView& view;
    midi::TTrackOutputs* trackOutputs = nullptr;
    PlaySettings settings;
    // Called first (when given): a player still reading midiData on its timer thread must stop
    // before the data is cleared under it ("Save &Midi File..." while "Play MIDI" plays).
    std::function<void()> stopPlayback = {};
    // Filled by the build: every track that was full, in track order.
    std::vector<FullTrack> fullTracks = {};
    // Filled by the build: the parser's message for the line that failed, empty when none did.
    std::string lineError = {};
};

// BuildSongTracks results besides a failing line index (>= 0).
inline constexpr int kBuildSucceeded = -1;
inline constexpr int kBuildNoTracks = 1;

// Builds all tracks of the song into the MIDI data object, cleared first (192 ticks per
// quarter). Returns kBuildSucceeded; the 0-based index of a line that failed to parse, after the
// failing tab was shown with that line selected and "Error in " + caption + " on line " + number
// + "\r\r" + "Fix the error or delete the line." was shown, with the parser's message as its
// detail (context.lineError); or kBuildNoTracks when no tab has text. The current tab and the
// editor text are the same afterwards. A full click track is shown as a warning of its
// FullTrackText.
int BuildSongTracks(TrackBuildContext& context);

// Where a full track of data stops, in one line of the program's words: "The Guitar track is
// full: it stops before line 10000 (00:06:23.96); that line and the lines after it are left
// out." (caption: the tab's caption; lines counted from 1 as the editor shows them; the time by
// the tempo events of data's track 0 and signature, the song's time-signature text), or "The
// Metronome track is full: its clicks stop at 00:06:23.96."
std::string FullTrackText(const midi::TMidiData& data, std::string_view signature,
                          std::string_view caption, const FullTrack& full);

// Fills track (>= 1) from the lines of tab. Returns -1, or the 0-based index of the first line
// that failed to parse (the parser has selected it; its message is in context.lineError). When a
// line no longer fits into the track (or its tempo into track 0), kCantInsertEvent is shown with
// FullTrackText under it, the track ends before that line, which is left out whole, and the track
// is added to context.fullTracks; the result is then -1. Keys that leave 0-127 after transposition,
// tuning and song key are skipped. A note that a negative delay would start before tick 0 starts at
// tick 0 and keeps its length, but ends where a later note of its key starts on its channel.
int GenerateInstrumentTrack(TrackBuildContext& context, int tab, int track);

// Writes "Tempo: " + the song tempo into the tempo label, then inserts a tempo event of
// 60000000 / bpm microseconds per quarter (at most 0xFFFFFF, the three bytes' limit) into
// track 0 at tick (>= 0).
void SetTempoEvent(TrackBuildContext& context, int bpm, int tick);
// The microseconds per quarter of that event at bpm (0 or less reads as 120).
int QuarterMicroseconds(int bpm);
// Inserts a time-signature event into track 0 at tick: upper, the lower number as a power of two
// (1, 2, 4 ... 64 -> 0 ... 6; any other number as it stands), 24, 8.
void SetTimeSignatureEvent(midi::TMidiData& midiData, int upper, int lower, int tick);
// The four data bytes of that event.
std::array<std::uint8_t, 4> TimeSignatureBytes(int upper, int lower);

// Fills track as the click track: name "Metronome", channel 9, patch 0; the count-in clicks from
// tick 0 when the count-in is on, then (with the metronome) one click per beat from the end of
// the count-in up to the last beat that starts before the song's last event. A full track ends
// the clicks, on a whole click; it is added to context.fullTracks (BuildSongTracks says so).
void GenerateMetronomeTrack(TrackBuildContext& context, int track);

} // namespace quillon::sequencing
