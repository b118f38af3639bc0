#pragma once

// A position inside a MIDI data object, held at once as tick, milliseconds and bar/beat/tick,
// kept in step by the tempo and time-signature events of track 0; and the iterator that sends the
// events it passes to the track outputs.

#include <midi/cmpMidiData.h>
#include <midi/cmpTrackOutputs.h>

#include <atomic>
#include <cstdint>

namespace quillon::midi
{

// All arithmetic is 32-bit with truncating division. Moving backward rebuilds from the start of
// the song, since the tempo map is read forward only.
//
// Threads: a position belongs to the thread that moves it. Tick, Time, Bar, Beat, BeatTick,
// Tempo and DenominatorPower may also be read from another thread (the UI's poll of the player)
// while it moves: each is atomic, so a reader sees a recent value (not always one consistent set).
class TMidiPosition
{
public:
    // Empty: no data, the Reset values with 180 ticks per quarter.
    TMidiPosition();
    virtual ~TMidiPosition() = default;

    TMidiPosition(const TMidiPosition&) = delete;
    TMidiPosition& operator=(const TMidiPosition&) = delete;

    // Copies every field of another position (not an iterator's outputs).
    void Assign(const TMidiPosition& other);

    const TMidiData* MidiData() const { return m_midiData; }
    // Nothing when unchanged; else stores the data, resets and moves back to the tick it was at.
    void SetMidiData(const TMidiData* midiData);

    // Back to the start: tick 0, 0 ms, tempo 600 ms per quarter, 4/4, bar 0, PPQN of the data
    // (180 without data), meta cursor 0.
    virtual void Reset();

    // Moves to an absolute tick >= 0, then Moved().
    void SetTick(int tick);
    // Moves to a time in milliseconds >= 0, then Moved().
    void SetTime(int time);
    // SetTime to the microsecond (>= 0): the same arithmetic with the time held finer, so a
    // player can place the position between two milliseconds. SetTime(ms) is SetTimeUs(ms * 1000).
    void SetTimeUs(std::int64_t timeUs);
    // Moves to bar, beat and tick within the beat (all from 0), then Moved().
    void SetBarBeatTick(int bar, int beat, int tick);
    // Tick of the song's last channel event (end-of-track and other meta events ignored; a track
    // of only meta/sysex events counts with its first event); 0 without data.
    int LastEventTick() const;
    // SetTick(LastEventTick()).
    void GoToEnd();

    int Tick() const { return m_tick.load(std::memory_order_relaxed); }
    // Milliseconds from the start.
    int Time() const { return m_time.load(std::memory_order_relaxed); }
    // The same to the microsecond: the time given to the last SetTime or SetTimeUs, or after a move
    // by tick or bar the earliest microsecond at which a move by time reaches the tick. Read it on
    // the thread that moves the position.
    std::int64_t TimeUs() const { return m_timeUs; }
    // The earliest microsecond at which a move forward by time from here reaches tick (>=
    // Tick()), following the tempo changes of track 0 on the way as such a move passes them.
    std::int64_t TimeUsOfTick(int tick) const;
    int PPQN() const { return m_ppqn; }
    // Milliseconds per quarter note in force.
    int Tempo() const { return m_tempo.load(std::memory_order_relaxed); }
    int TempoTick() const { return m_tempoTick; }
    int TempoTime() const { return m_tempoTime; }
    // Denominator of the time signature as a power of two (2 = quarter notes).
    int DenominatorPower() const { return m_denominatorPower.load(std::memory_order_relaxed); }
    // Beats per bar.
    int Numerator() const { return m_numerator; }
    int BarStartTick() const { return m_barStartTick; }
    int BarOffset() const { return m_barOffset; }
    int TicksPerBeat() const { return m_ticksPerBeat; }
    int TicksPerBar() const { return m_ticksPerBar; }
    // Bar and beat count from 0.
    int Bar() const { return m_bar.load(std::memory_order_relaxed); }
    int Beat() const { return m_beat.load(std::memory_order_relaxed); }
    int BeatTick() const { return m_beatTick.load(std::memory_order_relaxed); }
    // Index of the next event of track 0 not yet examined.
    int MetaCursor() const { return m_metaCursor; }

protected:
    // Called after every move. A plain position does nothing.
    virtual void Moved() {}

private:
    void MoveToTick(int tick);
    void MoveToTime(std::int64_t timeUs);
    void MoveToBarBeatTick(int bar, int beat, int tick);
    // Examines the meta events of track 0 from MetaCursor up to and including tick limit.
    // Returns true when it stopped at the limit with an event left to examine.
    bool PassMetaEvent(int limit);
    void RecomputeSignature();
    void SetBarBeatFromTick();

    const TMidiData* m_midiData = nullptr;
    std::atomic<int> m_tick{0};
    std::atomic<int> m_time{0};
    std::int64_t m_timeUs = 0;
    int m_ppqn = TMidiData::DefaultDivision;
    std::atomic<int> m_tempo{600};
    int m_tempoTick = 0;
    int m_tempoTime = 0;
    std::atomic<int> m_denominatorPower{2};
    int m_numerator = 4;
    int m_barStartTick = 0;
    int m_barOffset = 0;
    int m_ticksPerBeat = TMidiData::DefaultDivision;
    int m_ticksPerBar = 4 * TMidiData::DefaultDivision;
    std::atomic<int> m_bar{0};
    std::atomic<int> m_beat{0};
    std::atomic<int> m_beatTick{0};
    int m_metaCursor = 0;
};

// A position that, every time it moves, sends the events it passed through the track outputs:
// every event before the new tick (not at it) from each track's cursor on, notes only while
// SendNotes (that is, within Advance). Jumps thus chase programs and controllers without
// sounding notes; only Advance plays notes. Never throws from Advance.
class TMidiIterator : public TMidiPosition
{
public:
    TMidiIterator() = default;

    TTrackOutputs* TrackOutputs() const { return m_trackOutputs; }
    // Stores the outputs, then ResetCursors and SendPatches on them.
    void SetTrackOutputs(TTrackOutputs* trackOutputs);

    // The position's Reset; then, with outputs, ResetCursors and SendPatches. AtEnd is false only
    // when some track has events.
    void Reset() override;
    // Moves forward by milliseconds (>= 0) sending notes too.
    void Advance(int milliseconds);
    // Moves forward to a time in microseconds (>= TimeUs()) sending notes too.
    void AdvanceToUs(std::int64_t timeUs);
    // The tick of the earliest event that no track's cursor has passed yet, which the next move
    // must pass to send it (or, for an end-of-track event, to reach the end); -1 when every track
    // is at its end or there are no outputs.
    int NextEventTick() const;

    // True while notes are sent (inside Advance).
    bool SendNotes() const { return m_sendNotes; }
    // True when every track's cursor has reached the end of its track (or there are no outputs).
    bool AtEnd() const { return m_atEnd.load(std::memory_order_acquire); }

protected:
    void Moved() override;

private:
    TTrackOutputs* m_trackOutputs = nullptr;
    bool m_sendNotes = false;
    std::atomic<bool> m_atEnd{true};
};

} // namespace quillon::midi
