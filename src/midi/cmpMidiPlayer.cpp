#include <midi/cmpMidiPlayer.h>

#include <algorithm>

namespace quillon::midi
{

TMidiPlayer::TMidiPlayer()
    : m_ownTimer(platform::MakeSteadyTimer()),
      m_ownClock(std::make_unique<platform::SteadyClock>()), m_timer(*m_ownTimer),
      m_clock(*m_ownClock)
{
    m_timerPeriod = std::max(1, m_timer.MinPeriod());
}

TMidiPlayer::TMidiPlayer(platform::PeriodicTimer& timer, const platform::Clock& clock)
    : m_timer(timer), m_clock(clock)
{
    m_timerPeriod = std::max(1, m_timer.MinPeriod());
}

TMidiPlayer::~TMidiPlayer()
{
    m_destroying.store(true, std::memory_order_release);
    Stop();
    m_timer.Stop(); // a timer thread that stopped itself is joined here
}

void TMidiPlayer::Fire(const Event& event)
{
    if (event && !m_destroying.load(std::memory_order_acquire))
        event(*this);
}

void TMidiPlayer::SetPlay(bool play)
{
    const State state = GetState();
    if (play && state == State::Stopped)
        Start();
    else if (!play && state == State::Playing)
        Stop();
}

void TMidiPlayer::BindMidiData()
{
    m_iterator.SetMidiData(m_trackOutputs != nullptr && m_trackOutputs->Active()
                               ? m_trackOutputs->MidiData()
                               : nullptr);
}

void TMidiPlayer::Start()
{
    if (GetState() != State::Stopped)
        return;
    if (m_trackOutputs == nullptr || !m_trackOutputs->Active())
    {
        // Straight through Playing back to Stopped: only OnStop fires, nothing plays.
        m_state.store(State::Playing, std::memory_order_release);
        m_state.store(State::Stopped, std::memory_order_release);
        Fire(OnStop);
        return;
    }
    // A timer thread that stopped itself at the end of the song may still be finishing.
    m_timer.Stop();

    bool started = false;
    {
        std::lock_guard lock(m_work);
        BindMidiData();
        // The data may have been rebuilt in place since the iterator last read it: start from a
        // fresh reading of the tempo map and the tracks, then chase the sound state to the
        // place where it last stopped and back to where it is now.
        const int tick = m_iterator.Tick();
        m_iterator.Reset();
        m_iterator.SetTick(m_resumeTick);
        m_state.store(State::Paused, std::memory_order_release);
        m_iterator.SetTick(tick);

        if (m_timer.BeginPeriod(m_timerPeriod))
        {
            m_periodHeld = true;
            m_lastTimeUs = m_clock.NowUs();
            m_carryUs = 0;
            // The callback waits for m_work, so it cannot run before the state is Playing.
            started = m_timer.Start(
                m_timerResolution, [this] { TimerCallback(); }, m_boostPriority);
        }
        if (started)
        {
            m_state.store(State::Playing, std::memory_order_release);
        }
        else
        {
            if (m_periodHeld)
                m_timer.EndPeriod(m_timerPeriod);
            m_periodHeld = false;
            m_resumeTick = m_iterator.Tick();
            m_state.store(State::Stopped, std::memory_order_release);
        }
    }
    Fire(started ? OnPlay : OnStop);
}

void TMidiPlayer::TimerCallback()
{
    if (m_inCallback.exchange(true, std::memory_order_acquire))
        return;
    bool stopped = false;
    {
        std::lock_guard lock(m_work);
        if (GetState() == State::Playing)
        {
            const std::int64_t now = m_clock.NowUs();
            const std::int64_t elapsedUs = std::max<std::int64_t>(0, now - m_lastTimeUs);
            m_lastTimeUs = now;
            // Scaled time in hundredths of a microsecond; what does not make a whole
            // millisecond is carried to the next callback instead of being lost, so odd
            // percentages and sub-millisecond wake-ups do not make playback drift.
            const std::int64_t scaled = elapsedUs * TempoPercent() + m_carryUs;
            const std::int64_t advanceMs = scaled / 100000;
            m_carryUs = scaled % 100000;
            if (advanceMs > 0)
                m_iterator.Advance(static_cast<int>(std::min<std::int64_t>(advanceMs, 1 << 30)));
            if (m_iterator.AtEnd())
                stopped = StopLocked();
        }
    }
    m_inCallback.store(false, std::memory_order_release);
    if (stopped)
        Fire(OnStop);
}

bool TMidiPlayer::StopLocked()
{
    const State state = GetState();
    if (state != State::Paused && state != State::Playing)
        return false;
    m_timer.Stop();
    if (m_periodHeld)
        m_timer.EndPeriod(m_timerPeriod);
    m_periodHeld = false;
    if (m_trackOutputs != nullptr)
        m_trackOutputs->AllNotesOff();
    m_resumeTick = m_iterator.Tick();
    m_state.store(State::Stopped, std::memory_order_release);
    return true;
}

void TMidiPlayer::Stop()
{
    if (GetState() == State::Stopped)
        return;
    // Outside the mutex: a callback that is running finishes first (it may be stopping too).
    m_timer.Stop();
    bool stopped = false;
    {
        std::lock_guard lock(m_work);
        stopped = StopLocked();
    }
    if (stopped)
        Fire(OnStop);
}

void TMidiPlayer::StopAndRewind()
{
    Stop();
    std::lock_guard lock(m_work);
    m_iterator.SetBarBeatTick(0, 0, 0);
}

template <typename Move>
void TMidiPlayer::Reposition(bool resetControllersWhenBackward, int targetTick, Move move)
{
    // Pause first, so a callback that has not yet taken the mutex skips its work; then taking
    // the mutex waits for one that is running to leave.
    State remembered = State::Playing;
    if (!m_state.compare_exchange_strong(remembered, State::Paused, std::memory_order_acq_rel))
        remembered = GetState();
    std::lock_guard lock(m_work);
    if (m_trackOutputs != nullptr)
    {
        m_trackOutputs->AllNotesOff();
        if (resetControllersWhenBackward && targetTick < m_iterator.Tick())
            m_trackOutputs->ResetControllers();
    }
    move();
    // The callback may have stopped at the end just before we paused it; then it stays stopped.
    State paused = State::Paused;
    if (m_state.compare_exchange_strong(paused, remembered, std::memory_order_acq_rel))
    {
        // The time the move took is not playing time.
        m_lastTimeUs = m_clock.NowUs();
    }
}

void TMidiPlayer::SetPosition(int tick)
{
    tick = std::max(0, tick);
    Reposition(true, tick, [&] { m_iterator.SetTick(tick); });
}

void TMidiPlayer::SetBarBeatTick(int bar, int beat, int tick)
{
    {
        std::lock_guard lock(m_work);
        BindMidiData();
    }
    Reposition(false, 0, [&] { m_iterator.SetBarBeatTick(bar, beat, tick); });
}

void TMidiPlayer::GoToEnd()
{
    {
        std::lock_guard lock(m_work);
        BindMidiData();
    }
    Reposition(false, 0, [&] { m_iterator.GoToEnd(); });
}

TMidiPlayer::BarBeatTick TMidiPlayer::GetBarBeatTick() const
{
    std::lock_guard lock(m_work);
    return {m_iterator.Bar(), m_iterator.Beat(), m_iterator.BeatTick()};
}

TMidiPlayer::TempoAndSignature TMidiPlayer::GetTempoAndSignature() const
{
    std::lock_guard lock(m_work);
    return {m_iterator.Tempo(), m_iterator.DenominatorPower()};
}

void TMidiPlayer::AllNotesOff()
{
    std::lock_guard lock(m_work);
    if (m_trackOutputs != nullptr)
        m_trackOutputs->AllNotesOff();
}

void TMidiPlayer::ResetControllers()
{
    std::lock_guard lock(m_work);
    if (m_trackOutputs != nullptr)
        m_trackOutputs->ResetControllers();
}

void TMidiPlayer::SetTrackOutputs(TTrackOutputs* trackOutputs)
{
    if (trackOutputs == m_trackOutputs)
        return;
    StopAndRewind();
    {
        std::lock_guard lock(m_work);
        m_trackOutputs = trackOutputs;
        m_iterator.SetTrackOutputs(trackOutputs);
    }
    Stop();
    std::lock_guard lock(m_work);
    BindMidiData();
}

void TMidiPlayer::SetTimerPeriod(int periodMs)
{
    m_timerPeriod = std::max({1, m_timer.MinPeriod(), periodMs});
}

void TMidiPlayer::SetTimerResolution(int intervalMs)
{
    m_timerResolution = std::max(1, intervalMs);
}

void TMidiPlayer::SetTempoPercent(int percent)
{
    m_tempoPercent.store(std::max(1, percent), std::memory_order_relaxed);
}

} // namespace quillon::midi
