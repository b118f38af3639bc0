/*
 * Checks which tempo map turns ticks into milliseconds: the song's own data once it holds a tempo
 * event, otherwise a fallback filled from the song's tempo number. The helpers build small songs
 * and measure time through a MIDI position, so the tests judge the chosen source by the times it
 * gives.
 */
#include <app/core/PositionTempo.h>

#include <midi/cmpMidiIterator.h>
#include <midi/unitMidiGlobals.h>
#include <midi/unitMidiTrackStream.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace quillon::app
{
namespace
{

// Milliseconds at tick along the data's tempo map.
int TimeAt(const midi::TMidiData& data, int tick)
{
    midi::TMidiPosition position;
    position.SetMidiData(&data);
    position.SetTick(tick);
    return position.Time();
}

void AddTempo(midi::TMidiData& data, int tick, int microsPerQuarter)
{
    // The tempo is stored as three bytes, highest first: 250000 is 0x03D090, giving 03, D0, 90.
    // The casts keep the low eight bits of each shift.
    const std::array<std::uint8_t, 3> bytes = {static_cast<std::uint8_t>(microsPerQuarter >> 16),
                                               static_cast<std::uint8_t>(microsPerQuarter >> 8),
                                               static_cast<std::uint8_t>(microsPerQuarter)};
    data.Tracks(0)->InsertMetaEvent(tick, midi::MetaTempo, bytes);
}

void Build(midi::TMidiData& data, bool withTempo)
{
    data.New();
    data.SetPPQN(192);
    data.AddTrack(0);
    // A 3/4 signature: MIDI stores the lower number as a power of two, so 2 means quarters. It
    // gives track 0 an event that is not a tempo.
    const std::array<std::uint8_t, 4> signature = {3, 2, 24, 8};
    data.Tracks(0)->InsertMetaEvent(0, midi::MetaTimeSignature, signature);
    if (withTempo)
    {
        AddTempo(data, 0, 250000); // 240 beats per minute
    }
}

TEST(PositionTempoTest, SongTempoStandsInUntilABuildHasTempoEvents)
{
    struct Case
    {
        const char* name;
        bool built;     // the data has been through a build (track 0 exists)
        bool withTempo; // the build put a tempo event into track 0
        int songTempo;
        // Four quarters last 4 * 60000 / tempo: at 75 that is 3200 ms.
        int msAtFourQuarters;
    };
    const Case cases[] = {
        {"nothing built yet", false, false, 120, 2000},
        {"no build, slow song", false, false, 60, 4000},
        {"tempo 0 reads as 120", false, false, 0, 2000},
        {"track 0 without tempo", true, false, 75, 3200},
        {"the build's tempo wins", true, true, 60, 1000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        midi::TMidiData song;
        if (c.built)
        {
            Build(song, c.withTempo);
        }
        midi::TMidiData fallback;
        const midi::TMidiData& source = PositionTempoSource(song, c.songTempo, fallback);
        // Addresses are compared, since the song itself must be returned, not a copy.
        EXPECT_EQ(&source == &song, c.withTempo);
        EXPECT_TRUE(HoldsTempoEvent(source));
        EXPECT_EQ(TimeAt(source, 4 * 192), c.msAtFourQuarters);
        // Asking never writes into the song's data.
        EXPECT_EQ(HoldsTempoEvent(song), c.withTempo);
    }
}

TEST(PositionTempoTest, FallbackFollowsATempoChange)
{
    const midi::TMidiData song;
    midi::TMidiData fallback;
    // 192 ticks are one quarter, 500 ms at 120.
    EXPECT_EQ(TimeAt(PositionTempoSource(song, 120, fallback), 192), 500);
    const int events = fallback.Tracks(0)->EventCount();
    // Asked again at the same tempo, nothing is added.
    EXPECT_EQ(TimeAt(PositionTempoSource(song, 120, fallback), 192), 500);
    EXPECT_EQ(fallback.Tracks(0)->EventCount(), events);
    EXPECT_EQ(TimeAt(PositionTempoSource(song, 150, fallback), 192), 400);
    // The count is unchanged, so the new tempo replaced the old event instead of joining it.
    EXPECT_EQ(fallback.Tracks(0)->EventCount(), events);
}

} // namespace
} // namespace quillon::app
