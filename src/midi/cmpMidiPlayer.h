#pragma once

// The timed player: a periodic timer advances the iterator by the real time that passed, scaled
// by the tempo percentage, which sends the due events of every track through the track outputs.

#include <midi/cmpMidiIterator.h>
#include <midi/cmpTrackOutputs.h>
#include <platform/Clock.h>
#include <platform/PeriodicTimer.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace quillon::midi
{

// The track outputs and their data are read by the timer thread while playing: stop the player
// before deactivating the outputs or rebuilding the data.
//
// Timing. Each callback measures the real time that passed, scales it by the tempo percentage
// and moves the iterator on to the microsecond, which sends every event whose tick the position
// has passed; then it asks the timer to wake it when the next event falls due (the moment the
// position passes that event's tick), and at the latest after TimerResolution ms, so the
// position displays and a changed tempo percentage are served meanwhile.
//
// Threads. Every member is called on the owner's (UI) thread; the timer callback runs on the
// timer's thread. No lock is held while messages go to a device, and the UI thread never waits
// for a send unless it moves the player: the iterator belongs to the callback while the state is
// Playing, and every repositioning first sets the state to Paused, which makes a callback that
// has not started skip its work, then waits until a running one has left. Position, Time,
// GetBarBeatTick and GetTempoAndSignature may be polled while playing without waiting; each value
// is at most one callback old, and the bar, beat and tick come as one consistent set.
//
// OnStop fires on the timer thread when the song ends by itself, after the player has stopped.
// A handler there must not wait for the UI thread nor start the player; the UI learns of the end
// by polling Play. Every other OnPlay and OnStop fires on the thread that made the call. Set the
// handlers while stopped, before the next Start; the timer thread reads OnStop until it has
// ended, which the next Start or the destructor waits for.
class TMidiPlayer
{
public:
    enum class State
    {
        Stopped,
        Paused,
        Playing,
    };

    using Event = std::function<void(TMidiPlayer& sender)>;

    // Plays with the steady-clock timer thread.
    TMidiPlayer();
    // Plays with the given timer and clock, which must outlive the player (tests pass fakes).
    TMidiPlayer(platform::PeriodicTimer& timer, const platform::Clock& clock);
    // Stops, firing nothing.
    ~TMidiPlayer();

    TMidiPlayer(const TMidiPlayer&) = delete;
    TMidiPlayer& operator=(const TMidiPlayer&) = delete;

    State GetState() const { return m_state.load(std::memory_order_acquire); }
    // True while Playing. Setting true while Stopped starts, false while Playing stops.
    bool Play() const { return GetState() == State::Playing; }
    void SetPlay(bool play);

    // Starts from the current position and fires OnPlay. With no track outputs, or inactive
    // ones, or when the timer resolution or the timer cannot be had, only OnStop fires and
    // nothing plays. Nothing when not stopped.
    void Start();
    // Stops the timer, ends the sounding notes and remembers where it stopped; the position
    // stays, so the next Start continues from there. Fires OnStop when it was playing.
    void Stop();
    // Stop, then back to bar 0, beat 0, tick 0.
    void StopAndRewind();

    // The iterator's tick. Moving ends the sounding notes and chases programs and controllers
    // without sounding notes; moving backward also resets changed controllers first. Playing
    // goes on from the new place.
    int Position() const { return m_iterator.Tick(); }
    void SetPosition(int tick);
    // Bar, beat and tick within the beat, all from 0.
    void SetBarBeatTick(int bar, int beat, int tick);
    // To the song's last channel event.
    void GoToEnd();
    // Milliseconds from the start of the song.
    int Time() const { return m_iterator.Time(); }

    struct BarBeatTick
    {
        int Bar = 0;
        int Beat = 0;
        int Tick = 0;
        bool operator==(const BarBeatTick&) const = default;
    };
    BarBeatTick GetBarBeatTick() const;

    struct TempoAndSignature
    {
        // Milliseconds per quarter note.
        int Tempo = 0;
        // Time signature denominator as a power of two (2 = quarter notes).
        int DenominatorPower = 0;
        bool operator==(const TempoAndSignature&) const = default;
    };
    TempoAndSignature GetTempoAndSignature() const;

    // The same on the track outputs, when there are any.
    void AllNotesOff();
    void ResetControllers();

    TTrackOutputs* TrackOutputs() const { return m_trackOutputs; }
    // Nothing when unchanged; else stops and rewinds, hands the outputs to the iterator, and
    // binds the iterator to their MidiData when they are active (to none otherwise).
    void SetTrackOutputs(TTrackOutputs* trackOutputs);

    // System timer resolution requested while playing, milliseconds; never below the timer's
    // minimum (also its initial value). Takes effect at the next Start.
    int TimerPeriod() const { return m_timerPeriod; }
    void SetTimerPeriod(int periodMs);
    // Interval of the periodic callback, milliseconds >= 1; 4 by default. Takes effect at the
    // next Start.
    int TimerResolution() const { return m_timerResolution; }
    void SetTimerResolution(int intervalMs);
    // Playback speed, percent >= 1; 100 by default. Read on every callback, so it applies at
    // once.
    int TempoPercent() const { return m_tempoPercent.load(std::memory_order_relaxed); }
    void SetTempoPercent(int percent);
    // Ask for a real-time priority of the timer thread while playing (granted where the system
    // permits). Takes effect at the next Start.
    bool BoostPriority() const { return m_boostPriority; }
    void SetBoostPriority(bool boost) { m_boostPriority = boost; }

    Event OnPlay;
    Event OnStop;

private:
    // Returns the wait before the next callback, microseconds.
    std::int64_t TimerCallback();
    // The next wait: until the position passes the tick of the next event, at most the interval.
    std::int64_t WaitForNextEvent() const;
    // Stops when Paused or Playing, with the iterator owned by the caller. Returns true when the
    // state changed to Stopped, so the caller fires OnStop.
    bool StopNow();
    // Owns the iterator: pauses a playing callback's work and waits until a running callback
    // has left. Returns the state to restore with Resume.
    State Pause();
    // After a move: the state back to what Pause found, unless the song ended meanwhile.
    void Resume(State remembered);
    // Repositioning: pauses, silences (and resets controllers when moving backward), runs move,
    // resumes.
    template <typename Move>
    void Reposition(bool resetControllersWhenBackward, int targetTick, Move move);
    void BindMidiData();
    // Makes the iterator's bar, beat, tick, tempo and signature visible to the poll.
    void Publish();
    void Fire(const Event& event);

    std::unique_ptr<platform::PeriodicTimer> m_ownTimer;
    std::unique_ptr<platform::Clock> m_ownClock;
    platform::PeriodicTimer& m_timer;
    const platform::Clock& m_clock;

    std::atomic<State> m_state{State::Stopped};
    // True while a callback works with the iterator; the owner's thread waits for false after
    // pausing. Together with m_state it hands the iterator from one thread to the other.
    std::atomic<bool> m_callbackBusy{false};
    // Keeps callbacks from overlapping should a timer ever call back on several threads.
    std::atomic<bool> m_inCallback{false};
    std::atomic<bool> m_destroying{false};

    // Owned by the callback while Playing, by the owner's thread otherwise.
    TMidiIterator m_iterator;
    std::int64_t m_lastTimeUs = 0;
    // Scaled time not yet given to the iterator, hundredths of a microsecond.
    std::int64_t m_carry = 0;
    int m_resumeTick = 0;
    bool m_periodHeld = false;

    // What the poll reads: bar, beat and tick within the beat packed as one value (bar in the
    // high 32 bits, beat in the next 8, the tick in the low 24), tempo and denominator likewise.
    std::atomic<std::uint64_t> m_barBeatTick{0};
    std::atomic<std::uint64_t> m_tempoAndSignature{0};

    TTrackOutputs* m_trackOutputs = nullptr;
    int m_timerPeriod = 1;
    int m_timerResolution = 4;
    std::atomic<int> m_tempoPercent{100};
    bool m_boostPriority = false;
};

} // namespace quillon::midi
