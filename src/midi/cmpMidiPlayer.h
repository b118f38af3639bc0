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
#include <mutex>

namespace quillon::midi
{

// The track outputs and their data are read by the timer thread while playing: stop the player
// before deactivating the outputs or rebuilding the data.
//
// Threads. Every member is called on the owner's (UI) thread; the timer callback runs on the
// timer's thread. The callback advances the iterator while holding a mutex, and every
// repositioning sets the state to Paused and then takes that mutex, so it waits until a running
// callback has left and the callback never sees a half-moved iterator. Position, Time,
// GetBarBeatTick and GetTempoAndSignature may be polled while playing; each value is at most one
// callback old.
//
// OnStop fires on the timer thread when the song ends by itself, after the player has stopped
// and released its mutex. A handler there must not wait for the UI thread nor start the player;
// the UI learns of the end by polling Play. Every other OnPlay and OnStop fires on the thread that
// made the call. Set the handlers while stopped, before the next Start; the timer thread reads
// OnStop until it has ended, which the next Start or the destructor waits for.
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
    void TimerCallback();
    // With m_work held: stops when Paused or Playing. Returns true when the state changed to
    // Stopped, so the caller fires OnStop once the mutex is released.
    bool StopLocked();
    // Repositioning: pauses the callback's work, runs move with m_work held, restores the state.
    template <typename Move>
    void Reposition(bool resetControllersWhenBackward, int targetTick, Move move);
    void BindMidiData();
    void Fire(const Event& event);

    std::unique_ptr<platform::PeriodicTimer> m_ownTimer;
    std::unique_ptr<platform::Clock> m_ownClock;
    platform::PeriodicTimer& m_timer;
    const platform::Clock& m_clock;

    // Held by the callback while it advances, and by the owner's thread while it repositions,
    // starts or stops, so neither sees the iterator half-moved.
    mutable std::mutex m_work;
    std::atomic<State> m_state{State::Stopped};
    // Keeps callbacks from overlapping should a timer ever call back on several threads.
    std::atomic<bool> m_inCallback{false};
    std::atomic<bool> m_destroying{false};

    // Guarded by m_work.
    TMidiIterator m_iterator;
    std::int64_t m_lastTimeUs = 0;
    // Scaled microseconds not yet given to the iterator (it moves in whole milliseconds).
    std::int64_t m_carryUs = 0;
    int m_resumeTick = 0;
    bool m_periodHeld = false;

    TTrackOutputs* m_trackOutputs = nullptr;
    int m_timerPeriod = 1;
    int m_timerResolution = 4;
    std::atomic<int> m_tempoPercent{100};
    bool m_boostPriority = false;
};

} // namespace quillon::midi
