#include <midi/cmpMidiPlayer.h>

#include <algorithm>
#include <limits>

namespace quillon::midi
{

namespace
{

// The position's time in milliseconds must fit an int.
constexpr std::int64_t kLatestTimeUs = std::int64_t{std::numeric_limits<int>::max()} * 1000;

} // namespace

TMidiPlayer::TMidiPlayer()
    : m_ownTimer(platform::MakeSteadyTimer()),
      m_ownClock(std::make_unique<platform::SteadyClock>()), m_timer(*m_ownTimer),
      m_clock(*m_ownClock)
{
    m_timerPeriod = std::max(1, m_timer.MinPeriod());
    Publish();
}

TMidiPlayer::TMidiPlayer(platform::PeriodicTimer& timer, const platform::Clock& clock)
    : m_timer(timer), m_clock(clock)
{
    m_timerPeriod = std::max(1, m_timer.MinPeriod());
    Publish();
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

void TMidiPlayer::Publish()
{
    const auto bar = static_cast<std::uint32_t>(m_iterator.Bar());
    const auto beat = static_cast<std::uint32_t>(m_iterator.Beat()) & 0xFF;
    const auto beatTick = static_cast<std::uint32_t>(m_iterator.BeatTick()) & 0xFFFFFF;
    m_barBeatTick.store(std::uint64_t{bar} << 32 | beat << 24 | beatTick,
                        std::memory_order_release);
    const auto tempo = static_cast<std::uint32_t>(m_iterator.Tempo());
    const auto power = static_cast<std::uint32_t>(m_iterator.DenominatorPower());
    m_tempoAndSignature.store(std::uint64_t{tempo} << 32 | power, std::memory_order_release);
}

TMidiPlayer::State TMidiPlayer::Pause()
{
    // Pausing first makes a callback that has not yet looked at the state skip its work; one that
    // saw Playing before works on, and we wait until it has left. Both sides use sequentially
    // consistent operations, so at least one of them sees the other.
    State remembered = State::Playing;
    if (!m_state.compare_exchange_strong(remembered, State::Paused))
    {
        // remembered now holds the state found; a callback may still be finishing its stop.
    }
    while (m_callbackBusy.load())
        m_callbackBusy.wait(true);
    return remembered;
}

void TMidiPlayer::Resume(State remembered)
{
    Publish();
    // The callback may have stopped at the end just before we paused it; then it stays stopped.
    State paused = State::Paused;
    if (remembered == State::Playing)
    {
        // The time the move took is not playing time.
        m_lastTimeUs = m_clock.NowUs();
        m_state.compare_exchange_strong(paused, State::Playing);
    }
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
    // A timer thread that stopped itself at the end of the song may still be finishing; once it
    // is joined the iterator is ours.
    m_timer.Stop();

    BindMidiData();
    // The data may have been rebuilt in place since the iterator last read it: start from a
    // fresh reading of the tempo map and the tracks, then chase the sound state to the place
    // where it last stopped and back to where it is now.
    const int tick = m_iterator.Tick();
    m_iterator.Reset();
    m_iterator.SetTick(m_resumeTick);
    m_state.store(State::Paused, std::memory_order_release);
    m_iterator.SetTick(tick);
    Publish();

    bool started = false;
    if (m_timer.BeginPeriod(m_timerPeriod))
    {
        m_periodHeld = true;
        m_lastTimeUs = m_clock.NowUs();
        m_carry = 0;
        // Playing before the thread starts: its first callback finds everything in place.
        m_state.store(State::Playing);
        started = m_timer.Start(
            m_timerResolution, [this] { return TimerCallback(); }, m_boostPriority);
    }
    if (!started)
    {
        if (m_periodHeld)
            m_timer.EndPeriod(m_timerPeriod);
        m_periodHeld = false;
        m_resumeTick = m_iterator.Tick();
        m_state.store(State::Stopped);
    }
    Fire(started ? OnPlay : OnStop);
}

std::int64_t TMidiPlayer::TimerCallback()
{
    if (m_inCallback.exchange(true, std::memory_order_acquire))
        return platform::PeriodicTimer::kInterval;
    m_callbackBusy.store(true);
    bool stopped = false;
    std::int64_t waitUs = platform::PeriodicTimer::kInterval;
    if (m_state.load() == State::Playing)
    {
        const std::int64_t now = m_clock.NowUs();
        const std::int64_t elapsedUs = std::max<std::int64_t>(0, now - m_lastTimeUs);
        m_lastTimeUs = now;
        // Scaled time in hundredths of a microsecond; what does not make a whole microsecond
        // is carried to the next callback instead of being lost, so odd percentages do not make
        // playback drift.
        const std::int64_t scaled = elapsedUs * TempoPercent() + m_carry;
        m_carry = scaled % 100;
        const std::int64_t timeUs = std::min(m_iterator.TimeUs() + scaled / 100, kLatestTimeUs);
        if (timeUs > m_iterator.TimeUs())
            m_iterator.AdvanceToUs(timeUs);
        Publish();
        if (m_iterator.AtEnd())
            stopped = StopNow();
        else
            waitUs = WaitForNextEvent();
    }
    m_callbackBusy.store(false);
    m_callbackBusy.notify_all();
    m_inCallback.store(false, std::memory_order_release);
    if (stopped)
        Fire(OnStop);
    return waitUs;
}

std::int64_t TMidiPlayer::WaitForNextEvent() const
{
    const int next = m_iterator.NextEventTick();
    if (next < 0)
        return platform::PeriodicTimer::kInterval;
    // An event goes out once the position has passed its tick, that is on reaching the next one.
    const std::int64_t songWaitUs = m_iterator.TimeUsOfTick(next + 1) - m_iterator.TimeUs();
    if (songWaitUs <= 0)
        return 0;
    // The real time after which the scaled time, carry included, reaches the event.
    const std::int64_t percent = TempoPercent();
    const std::int64_t needed = std::max<std::int64_t>(0, songWaitUs * 100 - m_carry);
    return (needed + percent - 1) / percent;
}

bool TMidiPlayer::StopNow()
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
    m_state.store(State::Stopped);
    return true;
}

void TMidiPlayer::Stop()
{
    if (GetState() == State::Stopped)
        return;
    // A callback that is running finishes first (it may be stopping too); then nothing else
    // touches the iterator.
    m_timer.Stop();
    if (StopNow())
        Fire(OnStop);
}

void TMidiPlayer::StopAndRewind()
{
    Stop();
    const State remembered = Pause();
    m_iterator.SetBarBeatTick(0, 0, 0);
    Resume(remembered);
}

template <typename Move>
void TMidiPlayer::Reposition(bool resetControllersWhenBackward, int targetTick, Move move)
{
    const State remembered = Pause();
    if (m_trackOutputs != nullptr)
    {
        m_trackOutputs->AllNotesOff();
        if (resetControllersWhenBackward && targetTick < m_iterator.Tick())
            m_trackOutputs->ResetControllers();
    }
    move();
    Resume(remembered);
}

void TMidiPlayer::SetPosition(int tick)
{
    tick = std::max(0, tick);
    Reposition(true, tick, [&] { m_iterator.SetTick(tick); });
}

void TMidiPlayer::SetBarBeatTick(int bar, int beat, int tick)
{
    Reposition(false, 0,
               [&]
               {
                   BindMidiData();
                   m_iterator.SetBarBeatTick(bar, beat, tick);
               });
}

void TMidiPlayer::GoToEnd()
{
    Reposition(false, 0,
               [&]
               {
                   BindMidiData();
                   m_iterator.GoToEnd();
               });
}

TMidiPlayer::BarBeatTick TMidiPlayer::GetBarBeatTick() const
{
    const std::uint64_t packed = m_barBeatTick.load(std::memory_order_acquire);
    return {static_cast<int>(static_cast<std::uint32_t>(packed >> 32)),
            static_cast<int>((packed >> 24) & 0xFF), static_cast<int>(packed & 0xFFFFFF)};
}

TMidiPlayer::TempoAndSignature TMidiPlayer::GetTempoAndSignature() const
{
    const std::uint64_t packed = m_tempoAndSignature.load(std::memory_order_acquire);
    return {static_cast<int>(static_cast<std::uint32_t>(packed >> 32)),
            static_cast<int>(static_cast<std::uint32_t>(packed))};
}

void TMidiPlayer::AllNotesOff()
{
    const State remembered = Pause();
    if (m_trackOutputs != nullptr)
        m_trackOutputs->AllNotesOff();
    Resume(remembered);
}

void TMidiPlayer::ResetControllers()
{
    const State remembered = Pause();
    if (m_trackOutputs != nullptr)
        m_trackOutputs->ResetControllers();
    Resume(remembered);
}

void TMidiPlayer::SetTrackOutputs(TTrackOutputs* trackOutputs)
{
    if (trackOutputs == m_trackOutputs)
        return;
    StopAndRewind();
    const State remembered = Pause();
    m_trackOutputs = trackOutputs;
    m_iterator.SetTrackOutputs(trackOutputs);
    BindMidiData();
    Resume(remembered);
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
