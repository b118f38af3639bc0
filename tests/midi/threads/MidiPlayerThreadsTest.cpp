#include "PlayerSong.h"

#include <midi/cmpMidiPlayer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace quillon;
using namespace quillon::midi;
using namespace quillon::midi::testing;

// These run the real timer thread. They wait for events without deadlines, so a slow machine
// only makes them slower; ThreadSanitizer checks what the two threads share.

namespace
{

class StopSignal
{
public:
    void Notify()
    {
        std::lock_guard lock(m_mutex);
        ++m_count;
        m_thread = std::this_thread::get_id();
        m_changed.notify_all();
    }
    void WaitFor(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count >= count; });
    }
    int Count()
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }
    std::thread::id Thread()
    {
        std::lock_guard lock(m_mutex);
        return m_thread;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
    std::thread::id m_thread;
};

// The song's outputs activated and a real player on them, waking at least every millisecond,
// that signals each stop.
struct TimedPlayer
{
    explicit TimedPlayer(PlayerSong& song)
    {
        song.Activate();
        player.SetTimerResolution(1);
        player.SetTrackOutputs(&song.outputs);
        player.OnStop = [this](TMidiPlayer&) { stopped.Notify(); };
    }
    // Before the player, so it outlives a stop that is still signalling.
    StopSignal stopped;
    TMidiPlayer player;
};

} // namespace

TEST(MidiPlayerThreads, TheEndOfTheSongStopsOnTheTimerThreadWithEveryMessageSentOnce)
{
    PlayerSong song;
    for (int i = 0; i < 16; ++i)
        song.AddNotes({{i * 12, 12, static_cast<std::uint8_t>(60 + i)}}); // 16 notes, 500 ms
    TimedPlayer timed(song);
    TMidiPlayer& player = timed.player;
    StopSignal& stopped = timed.stopped;
    song.NewMessages();

    player.Start();
    stopped.WaitFor(1);
    EXPECT_NE(stopped.Thread(), std::this_thread::get_id());
    EXPECT_FALSE(player.Play());
    EXPECT_EQ(song.OpenNotes(), 0);
    auto sent = song.NewMessages();
    EXPECT_EQ(sent.size(), 32u);
    for (int i = 0; i < 16; ++i)
    {
        const auto key = static_cast<std::uint8_t>(60 + i);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), Msg(0x90, key, 100)), 1) << int(key);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), Msg(0x80, key, 0)), 1) << int(key);
    }
}

TEST(MidiPlayerThreads, StopRacingTheEndOfTheSongStopsExactlyOnce)
{
    PlayerSong song;
    song.AddNotes({{0, 2, 60}}); // ends about 5 ms in
    song.Activate();
    TMidiPlayer player;
    player.SetTimerResolution(1);
    player.SetTrackOutputs(&song.outputs);
    std::atomic<int> plays{0};
    StopSignal stopped;
    player.OnPlay = [&](TMidiPlayer&) { ++plays; };
    player.OnStop = [&](TMidiPlayer&) { stopped.Notify(); };

    for (int round = 1; round <= 40; ++round)
    {
        player.StopAndRewind();
        player.Start();
        // Give the timer a varying head start, so Stop meets it at different points.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 150));
        player.Stop();
        stopped.WaitFor(round);
        EXPECT_EQ(stopped.Count(), round);
        EXPECT_FALSE(player.Play());
        EXPECT_EQ(song.OpenNotes(), 0);
    }
    EXPECT_EQ(plays.load(), 40);
}

TEST(MidiPlayerThreads, RepositioningWhilePlayingHandsOffCleanly)
{
    PlayerSong song;
    // Eight bars of sixteenth notes, a controller change on every beat.
    for (int tick = 0; tick < 8 * 768; tick += 48)
    {
        song.AddNotes({{tick, 40, static_cast<std::uint8_t>(48 + (tick / 48) % 24)}});
        if (tick % 192 == 0)
            song.Track().InsertEvent(tick, 0xB0, 11, static_cast<std::uint8_t>(tick / 192 % 128));
    }
    song.Activate();
    TMidiPlayer player;
    player.SetTimerResolution(1);
    player.SetTempoPercent(400);
    player.SetTrackOutputs(&song.outputs);

    player.Start();
    for (int i = 0; i < 300; ++i)
    {
        switch (i % 4)
        {
        case 0:
            player.SetPosition((i * 997) % (8 * 768));
            break;
        case 1:
            player.SetBarBeatTick(i % 8, i % 4, i % 192);
            break;
        case 2:
            (void)player.GetBarBeatTick();
            (void)player.GetTempoAndSignature();
            (void)player.Time();
            break;
        default:
            player.SetTempoPercent(100 + i);
            (void)player.Position();
            break;
        }
        if (!player.Play())
            player.Start(); // it may have reached the end meanwhile
    }
    player.Stop();
    EXPECT_FALSE(player.Play());
    EXPECT_EQ(song.OpenNotes(), 0);
}

namespace
{

// A send of one note that hangs until the test lets it go, as on a slow device.
class StallingSend
{
public:
    void Send(std::uint32_t message)
    {
        if (message != Msg(0x90, 99, 100))
            return;
        std::unique_lock lock(m_mutex);
        m_stalled = true;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_released; });
    }
    void WaitUntilStalled()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stalled; });
    }
    void Release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stalled = false;
    bool m_released = false;
};

} // namespace

TEST(MidiPlayerThreads, TheWindowsPollDoesNotWaitForASendThatHangs)
{
    PlayerSong song;
    song.AddNotes({{0, 48, 60}, {96, 48, 99}, {192, 48, 62}});
    StallingSend stall;
    SetMidiOutputDevices(
        std::make_shared<HookDevice>([&](std::uint32_t message) { stall.Send(message); }));
    TimedPlayer timed(song);
    TMidiPlayer& player = timed.player;

    player.Start();
    stall.WaitUntilStalled();
    // The timer thread is inside a send now; every poll the window makes returns all the same
    // (were one to wait for the send, this test would never get past it), the bar, beat and
    // tick as the callback before this one left them.
    const auto position = player.GetBarBeatTick();
    EXPECT_EQ(position.Bar, 0);
    EXPECT_EQ(position.Beat, 0);
    EXPECT_LT(position.Tick, 192);
    EXPECT_EQ(player.GetTempoAndSignature(), (TMidiPlayer::TempoAndSignature{500, 2}));
    EXPECT_GT(player.Position(), 96);
    EXPECT_GE(player.Time(), 250);
    EXPECT_TRUE(player.Play());
    stall.Release();
    timed.stopped.WaitFor(1);
    EXPECT_FALSE(player.Play());
    song.outputs.SetActive(false);
}
