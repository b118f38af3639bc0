/*
 * Keeps a place in the song as tick, time and bar/beat at once, following the tempo and time
 * signature events of track 0. The MoveTo functions walk m_metaCursor forward through
 * PassMetaEvent and call Reset first when the target lies behind, since changes once passed are
 * not undone. The public setters then call Moved. TMidiIterator adds its own Reset and Moved,
 * which rewind the track outputs and send the events the position has passed; notes go out only
 * during Advance and AdvanceToUs.
 */
#include <midi/cmpMidiIterator.h>

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace quillon::midi
{

namespace
{

// Products such as ticks x milliseconds per quarter outgrow 32 bits in songs of a few hours, so
// they are formed in 64 bits; every result fits 32 bits again.
int MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // The quotient is cut to a whole number: 1 tick x 600 ms / 180 gives 3.
    return static_cast<int>(a * b / c);
}

const TMidiTrackStream* TempoTrack(const TMidiData* data)
{
    return data != nullptr ? data->Tracks(0) : nullptr;
}

// Milliseconds per quarter note of the tempo event at index of track 0, or 0 when that event is
// not a well-formed tempo event. Below one millisecond the tempo would divide by zero.
int TempoAt(const TMidiTrackStream& track, int index)
{
    if (!track.EventAt(index)->IsMeta())
    {
        return 0;
    }
    const std::span<const std::uint8_t> block = track.EventBlock(index);
    // One type byte and three data bytes.
    if (block.size() != 4 || block[0] != MetaTempo)
    {
        return 0;
    }
    // The three bytes are big-endian microseconds: 07 A1 20 is 500,000, a tempo of 500 ms.
    // Fractions of a millisecond are dropped.
    const int microseconds = (block[1] << 16) | (block[2] << 8) | block[3];
    return std::max(microseconds / 1000, 1);
}

// The earliest microsecond at which ticks since a tempo change at tempoTime ms reach ticks.
std::int64_t TimeUsAfter(int tempoTime, std::int64_t ticks, int tempo, int ppqn)
{
    // Rounded up so that MoveToTime, which rounds down, lands on the tick. At 600 ms and 180 ticks
    // per quarter, tick 1 gives 3334 us, and 3334 x 180 / 600,000 is 1 again, where 3333 us would
    // still give 0.
    const std::int64_t product = std::max<std::int64_t>(ticks, 0) * tempo * 1000;
    return std::int64_t{tempoTime} * 1000 + (product + ppqn - 1) / ppqn;
}

} // namespace

TMidiPosition::TMidiPosition()
{
    TMidiPosition::Reset();
}

// Copies the meta cursor along with the place, so the copy goes on from the same event. Several
// fields are plain rather than atomic, so the other position must not be moving meanwhile.
void TMidiPosition::Assign(const TMidiPosition& other)
{
    m_midiData = other.m_midiData;
    m_tick.store(other.Tick(), std::memory_order_relaxed);
    m_time.store(other.Time(), std::memory_order_relaxed);
    m_timeUs = other.m_timeUs;
    m_ppqn = other.m_ppqn;
    m_tempo.store(other.Tempo(), std::memory_order_relaxed);
    m_tempoTick = other.m_tempoTick;
    m_tempoTime = other.m_tempoTime;
    m_denominatorPower.store(other.DenominatorPower(), std::memory_order_relaxed);
    m_numerator = other.m_numerator;
    m_barStartTick = other.m_barStartTick;
    m_barOffset = other.m_barOffset;
    m_ticksPerBeat = other.m_ticksPerBeat;
    m_ticksPerBar = other.m_ticksPerBar;
    m_bar.store(other.Bar(), std::memory_order_relaxed);
    m_beat.store(other.Beat(), std::memory_order_relaxed);
    m_beatTick.store(other.BeatTick(), std::memory_order_relaxed);
    m_metaCursor = other.m_metaCursor;
}

void TMidiPosition::SetMidiData(const TMidiData* midiData)
{
    if (midiData == m_midiData)
    {
        return;
    }
    m_midiData = midiData;
    // Saved before Reset sets it to 0; SetTick then works out time, bar and beat anew in the new
    // data.
    const int tick = Tick();
    Reset();
    SetTick(tick);
}

void TMidiPosition::Reset()
{
    m_tick.store(0, std::memory_order_relaxed);
    m_time.store(0, std::memory_order_relaxed);
    m_timeUs = 0;
    m_ppqn = m_midiData != nullptr ? m_midiData->PPQN() : TMidiData::DefaultDivision;
    // A division of 0 would divide by zero everywhere below.
    m_ppqn = std::max(m_ppqn, 1);
    // The state before any meta event: 600 ms per quarter, which is 100 quarters a minute, in 4/4.
    m_tempo.store(600, std::memory_order_relaxed);
    m_tempoTick = 0;
    m_tempoTime = 0;
    m_denominatorPower.store(2, std::memory_order_relaxed);
    m_numerator = 4;
    m_barStartTick = 0;
    m_barOffset = 0;
    // Needs the ticks per quarter, denominator and numerator set above.
    RecomputeSignature();
    m_bar.store(0, std::memory_order_relaxed);
    m_beat.store(0, std::memory_order_relaxed);
    m_beatTick.store(0, std::memory_order_relaxed);
    m_metaCursor = 0;
}

// The denominator is a power of two, with 2 for the quarter. At 180 ticks per quarter, power 3
// gives 90 ticks per beat, power 1 gives 360 and power 0 gives 720.
void TMidiPosition::RecomputeSignature()
{
    const int power = DenominatorPower();
    int ticksPerBeat = m_ppqn;
    if (power >= 3)
    {
        // The power can be as high as 255 from a file's byte, and shifting by the full width of an
        // int or more is undefined.
        ticksPerBeat = power - 2 < 31 ? m_ppqn >> (power - 2) : 0;
    }
    else if (power < 2)
    {
        ticksPerBeat = m_ppqn << (2 - power);
    }
    // A signature finer than one tick per beat would make every beat empty and divide by zero.
    m_ticksPerBeat = std::max(ticksPerBeat, 1);
    m_ticksPerBar = m_ticksPerBeat * m_numerator;
}

// Bars and beats count from 0, from the last signature change. In 4/4 at 180 ticks per beat, 1000
// ticks after bar 0 began is beat 5 in all with 100 left over: bar 1, beat 1, tick 100.
void TMidiPosition::SetBarBeatFromTick()
{
    const int rest = Tick() - m_barStartTick;
    const int beats = rest / m_ticksPerBeat;
    m_beatTick.store(rest % m_ticksPerBeat, std::memory_order_relaxed);
    m_bar.store(beats / m_numerator + m_barOffset, std::memory_order_relaxed);
    m_beat.store(beats % m_numerator, std::memory_order_relaxed);
}

// Takes at most one event of track 0 that lies at or before limit. True means an event was
// consumed, even one without effect, so the callers loop until false: no event left, or the next
// one beyond limit.
bool TMidiPosition::PassMetaEvent(int limit)
{
    const TMidiTrackStream* track = TempoTrack(m_midiData);
    if (track == nullptr || m_metaCursor >= track->EventCount())
    {
        return false;
    }
    const TMidiEvent* event = track->EventAt(m_metaCursor);
    if (event->Time > limit)
    {
        return false;
    }
    // Advanced before the event is examined, so that skipped events are consumed too; from here on
    // the event's index is m_metaCursor - 1.
    ++m_metaCursor;
    if (!event->IsMeta())
    {
        return true;
    }
    const std::span<const std::uint8_t> block = track->EventBlock(m_metaCursor - 1);
    if (block.empty())
    {
        return true;
    }
    const int at = event->Time;
    if (const int newTempo = TempoAt(*track, m_metaCursor - 1); newTempo > 0)
    {
        // The stretch that ends here is counted in the old tempo, so this has to come before the
        // new one is stored. A change at tick 360 after 600 ms per 180 ticks adds 1200 ms.
        m_tempoTime += MulDiv(at - m_tempoTick, Tempo(), m_ppqn);
        m_tempoTick = at;
        m_tempo.store(newTempo, std::memory_order_relaxed);
    }
    else if (block[0] == MetaTimeSignature && block.size() >= 3)
    {
        const int distance = at - m_barStartTick;
        // A bar cut short by the change counts as a whole one: with 720 ticks per bar, a change at
        // tick 1000 adds 1 + 1, and the new signature begins at bar 2.
        m_barOffset += distance / m_ticksPerBar + (distance % m_ticksPerBar != 0 ? 1 : 0);
        m_barStartTick = at;
        // The numerator divides in SetBarBeatFromTick, so it is kept at 1 or more.
        m_numerator = std::max<int>(block[1], 1);
        m_denominatorPower.store(block[2], std::memory_order_relaxed);
        RecomputeSignature();
    }
    return true;
}

void TMidiPosition::MoveToTick(int tick)
{
    if (tick < Tick())
    {
        Reset();
    }
    // After the Reset above m_barStartTick is 0, so a negative tick ends here and the position
    // stays at the start.
    if (tick < m_barStartTick)
    {
        return;
    }
    // Events on the target tick itself are passed too, so a tempo change there is already in force
    // afterwards.
    while (PassMetaEvent(tick))
    {
    }
    m_tick.store(tick, std::memory_order_relaxed);
    SetBarBeatFromTick();
    m_time.store(m_tempoTime + MulDiv(tick - m_tempoTick, Tempo(), m_ppqn),
                 std::memory_order_relaxed);
    m_timeUs = TimeUsAfter(m_tempoTime, tick - m_tempoTick, Tempo(), m_ppqn);
}

void TMidiPosition::MoveToTime(std::int64_t timeUs)
{
    // Whole milliseconds decide whether to start again, as they always have.
    if (timeUs / 1000 < Time())
    {
        Reset();
    }
    m_timeUs = timeUs;
    m_time.store(static_cast<int>(timeUs / 1000), std::memory_order_relaxed);
    // Ticks since the last tempo change; with a whole-millisecond time this is exactly
    // (time - TempoTime) x PPQN / Tempo.
    const auto ticksNow = [&]
    {
        return static_cast<int>((timeUs - std::int64_t{m_tempoTime} * 1000) * m_ppqn /
                                (std::int64_t{Tempo()} * 1000));
    };
    // A first estimate in the current tempo. Say the tempo goes from 600 to 300 ms at tick 180 and
    // the target is 900 ms: the estimate is 270 ticks, the change at 180 is passed, and the
    // remaining 300 ms make 180 ticks, which gives tick 360.
    int ticks = ticksNow();
    // A tempo change is honoured exactly where it falls: the remaining time is re-measured in
    // the new tempo after each one.
    while (PassMetaEvent(m_tempoTick + ticks))
    {
        ticks = ticksNow();
    }
    m_tick.store(m_tempoTick + ticks, std::memory_order_relaxed);
    SetBarBeatFromTick();
}

// Starts from the current tempo stretch, so it is meant for ticks ahead; a tick before TempoTick
// yields the time of that tempo change.
std::int64_t TMidiPosition::TimeUsOfTick(int tick) const
{
    // Walks the tempo changes a move by time would pass on the way, without moving: each must be
    // reached before the ticks after it are counted in its tempo.
    int tempo = Tempo();
    int tempoTick = m_tempoTick;
    int tempoTime = m_tempoTime;
    std::int64_t earliest = 0;
    if (const TMidiTrackStream* track = TempoTrack(m_midiData))
    {
        for (int i = m_metaCursor; i < track->EventCount(); ++i)
        {
            const int at = track->EventAt(i)->Time;
            // A change on the tick itself has no part in the time needed to reach it.
            if (at >= tick)
            {
                break;
            }
            const int newTempo = TempoAt(*track, i);
            if (newTempo == 0)
            {
                continue;
            }
            // tempoTime below is cut to whole milliseconds, so a tick soon after a change could
            // come out earlier than the change itself. With a change to 1 ms at tick 1, tick 2
            // would give 3006 us, yet the change is reached only at 3334 us; the maximum keeps
            // 3334.
            earliest = std::max(earliest, TimeUsAfter(tempoTime, at - tempoTick, tempo, m_ppqn));
            tempoTime += MulDiv(at - tempoTick, tempo, m_ppqn);
            tempoTick = at;
            tempo = newTempo;
        }
    }
    return std::max(earliest, TimeUsAfter(tempoTime, tick - tempoTick, tempo, m_ppqn));
}

void TMidiPosition::MoveToBarBeatTick(int bar, int beat, int tick)
{
    const auto target = std::tuple(bar, beat, tick);
    // Tuples compare bar first, then beat, then tick.
    if (target < std::tuple(Bar(), Beat(), BeatTick()))
    {
        Reset();
    }
    const auto rest = [&]
    { return (bar - m_barOffset) * m_ticksPerBar + beat * m_ticksPerBeat + tick; };
    // Ticks from the last signature change to the target, formed again after each passed event
    // because a new signature alters every term. In 4/4 at 180 ticks per beat, bar 2, beat 1, tick
    // 10 is 1630; once a change to 3/4 at tick 720 is passed it is 540 + 180 + 10 = 730, tick
    // 1450.
    int offset = rest();
    if (offset < 0)
    {
        return;
    }
    while (PassMetaEvent(m_barStartTick + offset))
    {
        offset = rest();
    }
    m_tick.store(m_barStartTick + offset, std::memory_order_relaxed);
    SetBarBeatFromTick();
    m_time.store(m_tempoTime + MulDiv(Tick() - m_tempoTick, Tempo(), m_ppqn),
                 std::memory_order_relaxed);
    m_timeUs = TimeUsAfter(m_tempoTime, Tick() - m_tempoTick, Tempo(), m_ppqn);
}

void TMidiPosition::SetTick(int tick)
{
    // As in the other setters, the move is complete before Moved runs, because Moved reads the new
    // Tick().
    MoveToTick(tick);
    Moved();
}

void TMidiPosition::SetTime(int time)
{
    // Widened before the multiplication, which would outgrow 32 bits after about 36 minutes.
    MoveToTime(std::int64_t{time} * 1000);
    Moved();
}

void TMidiPosition::SetTimeUs(std::int64_t timeUs)
{
    MoveToTime(timeUs);
    Moved();
}

void TMidiPosition::SetBarBeatTick(int bar, int beat, int tick)
{
    MoveToBarBeatTick(bar, beat, tick);
    Moved();
}

int TMidiPosition::LastEventTick() const
{
    if (m_midiData == nullptr)
    {
        return 0;
    }
    int last = 0;
    for (int t = 0; t < m_midiData->TrackCount(); ++t)
    {
        const TMidiTrackStream* track = m_midiData->Tracks(t);
        if (track->EventCount() == 0)
        {
            continue;
        }
        int index = track->EventCount() - 1;
        // Steps back over trailing events that are not channel messages: a last note at tick 960
        // and an end of track at 1200 give 960. The first event is never stepped over, so a track
        // without channel messages contributes that event's tick.
        while (index > 0 && track->EventAt(index)->Status >= 0xF0)
        {
            --index;
        }
        last = std::max(last, static_cast<int>(track->EventAt(index)->Time));
    }
    return last;
}

void TMidiPosition::GoToEnd()
{
    SetTick(LastEventTick());
}

// --- TMidiIterator ---------------------------------------------------------------------------

void TMidiIterator::SetTrackOutputs(TTrackOutputs* trackOutputs)
{
    m_trackOutputs = trackOutputs;
    if (m_trackOutputs != nullptr)
    {
        m_trackOutputs->ResetCursors();
        m_trackOutputs->SendPatches();
    }
}

void TMidiIterator::Reset()
{
    TMidiPosition::Reset();
    // Stays true without outputs or when all their tracks are empty.
    bool atEnd = true;
    if (m_trackOutputs != nullptr)
    {
        m_trackOutputs->ResetCursors();
        m_trackOutputs->SendPatches();
        for (int i = 0; i < m_trackOutputs->Count(); ++i)
        {
            if (m_trackOutputs->Items(i)->Track().EventCount() > 0)
            {
                atEnd = false;
            }
        }
    }
    m_atEnd.store(atEnd, std::memory_order_release);
}

void TMidiIterator::Moved()
{
    bool atEnd = true;
    if (m_trackOutputs != nullptr)
    {
        const int tick = Tick();
        // Outputs are served one after another: within one move, all that is due on the first is
        // sent before the second one's events, whatever their ticks.
        for (int i = 0; i < m_trackOutputs->Count(); ++i)
        {
            TTrackOutput& output = *m_trackOutputs->Items(i);
            const TMidiTrackStream& track = output.Track();
            TMidiOutputPort& port = output.Port();
            const int count = track.EventCount();
            int cursor = output.Cursor();
            for (; cursor < count; ++cursor)
            {
                const TMidiEvent& event = *track.EventAt(cursor);
                // Only events before the tick are sent: one at tick 100 goes out once the position
                // has reached 101.
                if (event.Time >= tick)
                {
                    break;
                }
                if (event.Status >= 0xF0)
                {
                    continue;
                }
                const std::uint8_t kind = event.Kind();
                // A plain move still sends programs, controllers and other channel messages, so
                // the device's state follows the position without sounding the notes in between.
                if (!m_sendNotes && (kind == StatusNoteOff || kind == StatusNoteOn))
                {
                    continue;
                }
                port.Send(event.Status, event.Payload[0], event.Payload[1]);
            }
            // Skipped notes are passed as well, so a later Advance does not send them.
            output.SetCursor(cursor);
            if (cursor < count)
            {
                atEnd = false;
            }
        }
    }
    m_atEnd.store(atEnd, std::memory_order_release);
}

void TMidiIterator::Advance(int milliseconds)
{
    m_sendNotes = true;
    // Counts from the whole milliseconds of Time(); AdvanceToUs takes an absolute time and keeps
    // the fraction.
    SetTime(Time() + milliseconds);
    m_sendNotes = false;
}

void TMidiIterator::AdvanceToUs(std::int64_t timeUs)
{
    // The time should not fall behind the current millisecond: that would start again from tick 0
    // and, with this flag set, send the notes from there.
    m_sendNotes = true;
    SetTimeUs(timeUs);
    m_sendNotes = false;
}

// The smallest tick among the events at the outputs' cursors, meta events included, or -1 without
// outputs or when all are used up. Moved passes such an event only when the position is beyond
// this tick.
int TMidiIterator::NextEventTick() const
{
    int next = -1;
    if (m_trackOutputs == nullptr)
    {
        return next;
    }
    for (int i = 0; i < m_trackOutputs->Count(); ++i)
    {
        const TTrackOutput& output = *m_trackOutputs->Items(i);
        if (output.Cursor() < output.Track().EventCount())
        {
            const int tick = output.Track().EventAt(output.Cursor())->Time;
            next = next < 0 ? tick : std::min(next, tick);
        }
    }
    return next;
}

} // namespace quillon::midi
