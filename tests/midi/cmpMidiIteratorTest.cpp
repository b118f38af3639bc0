/*
 * Moves TMidiPosition and TMidiIterator through songs built in memory. The position turns ticks,
 * time and bar, beat and tick into one another using the tempo map in track 0. The iterator moves
 * in the same way and also sends the channel events it passes through TTrackOutputs to a recording
 * device, whose messages are then compared. An event is sent once the position has gone beyond its
 * tick, not on reaching it. Jumps leave out notes but send programs, controllers and pitch bends,
 * while Advance plays the notes too.
 */
#include <midi/cmpMidiIterator.h>
#include <platform/RecordingDevice.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace quillon::midi
{
namespace
{

using platform::PackShortMessage;
using Messages = std::vector<std::uint32_t>;

// For a program change, which has one data byte, the expected second byte is 0.
std::uint32_t Msg(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return PackShortMessage(status, data1, data2);
}

// One entry of a tempo map: a tempo in microseconds per quarter, or a time signature.
struct MapEvent
{
    int tick;
    int microseconds = -1; // >= 0: a tempo event
    int numerator = -1;    // >= 0: a time signature event
    // The denominator as a power of two: 2 stands for quarters, 3 for eighths.
    int power = 2;
};

void AddTempo(TMidiTrackStream& track, int tick, int microseconds)
{
    // The tempo is stored as three big-endian bytes. The casts keep the low eight bits of each
    // shift, so 500000 becomes 07 A1 20.
    const std::uint8_t data[] = {static_cast<std::uint8_t>(microseconds >> 16),
                                 static_cast<std::uint8_t>(microseconds >> 8),
                                 static_cast<std::uint8_t>(microseconds)};
    track.InsertMetaEvent(tick, MetaTempo, data);
}

void AddSignature(TMidiTrackStream& track, int tick, int numerator, int power)
{
    const std::uint8_t data[] = {static_cast<std::uint8_t>(numerator),
                                 static_cast<std::uint8_t>(power), 24, 8};
    track.InsertMetaEvent(tick, MetaTimeSignature, data);
}

// A song at 192 ticks per quarter: track 0 holds the map; track 1 is left for instruments.
void BuildSong(TMidiData& data, const std::vector<MapEvent>& map, int ppqn = 192)
{
    data.New();
    data.SetPPQN(ppqn);
    // On empty data this call creates both track 0 and track 1, which is why track 0 can be
    // fetched right after it.
    data.AddTrack(1);
    TMidiTrackStream& track0 = *data.Tracks(0);
    for (const MapEvent& event : map)
    {
        // The mark for an absent value is -1 and not 0, because the degenerate cases store a tempo
        // or numerator of 0 on purpose. If an entry has both, the tempo goes in before the
        // signature.
        if (event.microseconds >= 0)
        {
            AddTempo(track0, event.tick, event.microseconds);
        }
        if (event.numerator >= 0)
        {
            AddSignature(track0, event.tick, event.numerator, event.power);
        }
    }
}

struct PositionCase
{
    const char* name;
    std::vector<MapEvent> map;
    // The tick to move to. The fields from here to the time are the expected readings, with bars
    // and beats counted from 0 and the time in milliseconds.
    int tick;
    int bar;
    int beat;
    int beatTick;
    int time;
    int ppqn = 192;
};

// Time is ticks x milliseconds per quarter / 192, summed over the stretches between tempo changes:
// 768 ticks at 500 ms and 192 at 1000 ms give 2000 + 1000 = 3000. A signature inside a bar cuts
// that bar short: tick 1000 lies in bar 1, which began at 768, so the change there opens bar 2. On
// a bar line, as at 1536, no extra bar appears.
const PositionCase kPositionCases[] = {
    {"Tempo120Bar1Is2000ms",
     {{.tick = 0, .microseconds = 500000, .numerator = 4}},
     768,
     1,
     0,
     0,
     2000},
    {"NoTempoEventIs600msPerQuarter", {}, 192, 0, 1, 0, 600},
    {"MidBeat", {{.tick = 0, .microseconds = 500000}}, 1008, 1, 1, 48, 2625},
    {"ThreeFourInsideABarStartsANewBar", {{.tick = 1000, .numerator = 3}}, 1000, 2, 0, 0, 3125},
    {"ThreeFourBarsAfterTheChange", {{.tick = 1000, .numerator = 3}}, 1576, 3, 0, 0, 4925},
    {"SixEightHas96TicksPerBeat", {{.tick = 0, .numerator = 6, .power = 3}}, 672, 1, 1, 0, 2100},
    {"TwoTwoHas384TicksPerBeat", {{.tick = 0, .numerator = 2, .power = 1}}, 1152, 1, 1, 0, 3600},
    {"TempoChangeHonouredWhereItFalls",
     {{.tick = 0, .microseconds = 500000}, {.tick = 768, .microseconds = 1000000}},
     960,
     1,
     1,
     0,
     3000},
    {"SignatureOnABarLineKeepsCounting",
     {{.tick = 0, .microseconds = 500000}, {.tick = 1536, .numerator = 3}},
     2112,
     3,
     0,
     0,
     5500},
};

// Maps a file may hold but that would divide by zero: each is counted with the nearest value that
// can be counted (1 ms per quarter, one beat per bar, one tick per beat or per quarter), and the
// three ways to move still agree.
const PositionCase kDegenerateCases[] = {
    {"ZeroTempoIsOneMillisecondPerQuarter", {{.tick = 0, .microseconds = 0}}, 1920, 2, 2, 0, 10},
    {"TempoBelowOneMillisecondIsOneMillisecond",
     {{.tick = 0, .microseconds = 500000}, {.tick = 768, .microseconds = 999}},
     1536,
     2,
     0,
     0,
     2004},
    {"ZeroNumeratorIsOneBeatPerBar", {{.tick = 0, .numerator = 0}}, 1000, 5, 0, 40, 3125},
    {"HugeDenominatorIsOneTickPerBeat",
     {{.tick = 0, .numerator = 4, .power = 40}},
     64,
     16,
     0,
     0,
     200},
    {"ZeroDivisionIsOneTickPerQuarter", {}, 6, 1, 2, 0, 3600, 0},
};

class PositionTest : public ::testing::TestWithParam<PositionCase>
{
protected:
    // The song is built afresh for each case, with that case's map and division.
    void SetUp() override { BuildSong(m_data, GetParam().map, GetParam().ppqn); }

    // Reads back all five values after a move, so a value left over from the previous place shows
    // up whichever way the move was asked for.
    void ExpectAt(const TMidiPosition& position)
    {
        const PositionCase& c = GetParam();
        EXPECT_EQ(position.Tick(), c.tick);
        EXPECT_EQ(position.Bar(), c.bar);
        EXPECT_EQ(position.Beat(), c.beat);
        EXPECT_EQ(position.BeatTick(), c.beatTick);
        EXPECT_EQ(position.Time(), c.time);
    }

    TMidiData m_data;
};

TEST_P(PositionTest, ThreeWaysAgree)
{
    const PositionCase& c = GetParam();
    TMidiPosition position;
    position.SetMidiData(&m_data);
    // A division of 0 is left out, as it is counted as one tick per quarter and the reading need
    // not match the stored value.
    if (c.ppqn > 0)
    {
        EXPECT_EQ(position.PPQN(), c.ppqn);
    }
    {
        SCOPED_TRACE("SetTick");
        position.SetTick(c.tick);
        ExpectAt(position);
    }
    {
        SCOPED_TRACE("SetTime from the start");
        // Starts again from tick 0, so that the time is counted forward through the whole map. The
        // times in the cases fall on exact ticks, which lets the result be compared for equality.
        position.Reset();
        position.SetTime(c.time);
        ExpectAt(position);
    }
    {
        SCOPED_TRACE("SetBarBeatTick backward from far on");
        // Tick 100000 lies beyond the target of any case, so the next move has to go back over
        // tempo and signature changes already passed.
        position.SetTick(100000);
        position.SetBarBeatTick(c.bar, c.beat, c.beatTick);
        ExpectAt(position);
    }
    {
        SCOPED_TRACE("SetTick backward");
        position.SetTick(c.tick + 5000);
        position.SetTick(c.tick);
        ExpectAt(position);
    }
}

INSTANTIATE_TEST_SUITE_P(TMidiPosition, PositionTest, ::testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return std::string(info.param.name); });
// The values trace by hand. With a tempo below 1 ms, 768 ticks take 2000 ms and the next 768 take
// 4, giving 2004. With a huge denominator, 64 ticks are 64 beats, or 16 bars of four. With a
// division of 0, six ticks are six quarters: bar 1, beat 2, after 6 x 600 = 3600 ms.
INSTANTIATE_TEST_SUITE_P(DegenerateMaps, PositionTest, ::testing::ValuesIn(kDegenerateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TMidiPositionTest, ResetValues_WithAndWithoutData)
{
    // Without data the position counts with defaults: 180 ticks per quarter, 600 ms per quarter
    // and 4 x 180 = 720 ticks per bar.
    TMidiPosition position;
    EXPECT_EQ(position.PPQN(), 180);
    EXPECT_EQ(position.Tempo(), 600);
    EXPECT_EQ(position.TicksPerBar(), 720);
    position.SetTick(540); // 180 per quarter: bar 0, beat 3
    EXPECT_EQ(position.Beat(), 3);
    EXPECT_EQ(position.Time(), 1800);

    // Bound to data, the position keeps its tick and recounts with the data's map.
    TMidiData data;
    // In 3/8 a beat has 96 ticks and a bar 288. Tick 540 is thus one bar, two beats and 60 ticks,
    // and its time of 1406.25 ms is cut to 1406.
    BuildSong(data, {{.tick = 0, .microseconds = 500000, .numerator = 3, .power = 3}});
    position.SetMidiData(&data);
    EXPECT_EQ(position.Tick(), 540);
    EXPECT_EQ(position.PPQN(), 192);
    EXPECT_EQ(position.TicksPerBeat(), 96);
    EXPECT_EQ(position.Numerator(), 3);
    EXPECT_EQ(position.DenominatorPower(), 3);
    EXPECT_EQ(position.Bar(), 1);
    EXPECT_EQ(position.Beat(), 2);
    EXPECT_EQ(position.BeatTick(), 60);
    EXPECT_EQ(position.Time(), 1406);
    EXPECT_EQ(position.MetaCursor(), 4); // name, tempo, signature, end of track examined

    TMidiPosition copy;
    copy.Assign(position);
    EXPECT_EQ(copy.Tick(), 540);
    EXPECT_EQ(copy.Bar(), 1);
    EXPECT_EQ(copy.MidiData(), &data);
    // A map event on the position's own tick already counts, so the 3/8 signature still holds at
    // tick 0. This differs from channel events, which wait until they are passed.
    copy.SetTick(0);
    EXPECT_EQ(copy.TicksPerBeat(), 96);
}

TEST(TMidiPositionTest, TempoMap_IsReadFromTrackZeroOnly)
{
    TMidiData data;
    BuildSong(data, {});
    data.AddTrack(1);
    // If these were read, 768 ticks would take 4000 ms and end on beat 1 of bar 1. The defaults
    // give 768 x 600 / 192 = 2400 ms and beat 0.
    AddTempo(*data.Tracks(1), 0, 1000000);
    AddSignature(*data.Tracks(1), 0, 3, 2);
    TMidiPosition position;
    position.SetMidiData(&data);
    position.SetTick(768);
    EXPECT_EQ(position.Time(), 2400);
    EXPECT_EQ(position.Bar(), 1);
    EXPECT_EQ(position.Beat(), 0);
}

TEST(TMidiPositionTest, LongSongsKeepExactMilliseconds)
{
    // Four hours at 60 per minute in one tempo: ticks x milliseconds outgrow 32 bits.
    TMidiData data;
    BuildSong(data, {{.tick = 0, .microseconds = 1000000}});
    TMidiPosition position;
    position.SetMidiData(&data);
    // The song has 14400 x 192 = 2764800 ticks. Multiplied by 1000 ms that is 2764800000, above
    // the signed 32-bit limit of 2147483647.
    const int quarters = 4 * 3600;
    position.SetTick(quarters * 192);
    EXPECT_EQ(position.Time(), quarters * 1000);
    position.Reset();
    position.SetTime(quarters * 1000);
    EXPECT_EQ(position.Tick(), quarters * 192);
}

TEST(TMidiPositionTest, TimeUsOfTick_IsTheFirstMicrosecondAtWhichAMoveByTimeReachesTheTick)
{
    // Tempos that do not divide evenly, a change at an odd tick, one inside the first beat.
    TMidiData data;
    BuildSong(data, {{.tick = 0, .microseconds = 500000},
                     {.tick = 7, .microseconds = 333333},
                     {.tick = 401, .microseconds = 600001, .numerator = 3},
                     {.tick = 900, .microseconds = 999}});
    // The starting points lie around the changes: before and on the one at 7, on both sides of the
    // one at 401, and after the one at 900.
    for (const int from : {0, 5, 7, 400, 402, 950})
    {
        TMidiPosition start;
        start.SetMidiData(&data);
        start.SetTick(from);
        // Begins one tick after the start, because the check with one microsecond less needs a
        // lower tick to stop at.
        for (int tick = from + 1; tick < 1000; ++tick)
        {
            SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(tick));
            // The time is rounded up to a whole microsecond. From tick 0, tick 1 lies at 500000 /
            // 192 = 2604.17, so 2605 reaches it and 2604 does not.
            const std::int64_t us = start.TimeUsOfTick(tick);
            TMidiPosition at;
            // Both probes are copies of start, so that each moves from the same place and start
            // itself stays where it is.
            at.Assign(start);
            at.SetTimeUs(us);
            ASSERT_GE(at.Tick(), tick);
            ASSERT_EQ(at.Time(), us / 1000);
            TMidiPosition before;
            before.Assign(start);
            before.SetTimeUs(us - 1);
            ASSERT_LT(before.Tick(), tick);
        }
    }
}

TEST(TMidiPositionTest, LastEventTick_IgnoresMetaEventsAndTheEndOfTrack)
{
    TMidiData data;
    TMidiPosition position;
    EXPECT_EQ(position.LastEventTick(), 0);
    BuildSong(data, {{.tick = 0, .microseconds = 500000}});
    data.AddTrack(1);
    TMidiTrackStream& track = *data.Tracks(1);
    track.InsertEvent(100, 0x90, 60, 100);
    track.InsertEvent(1000, 0x80, 60, 0);
    const std::uint8_t text[] = {'x'};
    track.InsertMetaEvent(3000, MetaText, text); // the end of track moves to 3000
    position.SetMidiData(&data);
    EXPECT_EQ(position.LastEventTick(), 1000);
    // GoToEnd stops at the last channel event, 1000, and not at the end of track that the text has
    // pushed to 3000.
    position.GoToEnd();
    EXPECT_EQ(position.Tick(), 1000);
    // A track of meta events only counts with its first event.
    data.Tracks(0)->InsertMetaEvent(5000, MetaText, text);
    EXPECT_EQ(position.LastEventTick(), 1000);
    // The first event here is the empty name at tick 0, so the text at 700 does not count.
    TMidiData metaOnly;
    metaOnly.New();
    metaOnly.AddTrack(0);
    metaOnly.Tracks(0)->InsertMetaEvent(700, MetaText, text);
    position.SetMidiData(&metaOnly);
    EXPECT_EQ(position.LastEventTick(), 0);
}

// --- Iteration -------------------------------------------------------------------------------

class MidiIteratorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The device is installed before the outputs become active, and TearDown undoes the two in
        // reverse order. The outputs are thus active only while the recording device is in place.
        m_device = std::make_shared<platform::RecordingDevice>();
        SetMidiOutputDevices(m_device);
        BuildSong(m_data, {{.tick = 0, .microseconds = 500000, .numerator = 4}});
        m_data.AddTrack(1);
        TMidiTrackStream& track = *m_data.Tracks(1);
        // Channels count from 0: channel 1 appears as the low digit of 0xC1, 0x91 and the other
        // status bytes.
        track.SetChannel(1);
        track.SetPatch(25); // a program change at 0
        track.InsertEvent(50, 0x91, 60, 100);
        track.InsertEvent(100, 0xB1, 7, 100);
        track.InsertEvent(150, 0x81, 60, 0);
        track.InsertEvent(200, 0xB1, 7, 50);
        track.InsertEvent(4000, 0xE1, 0, 80);
        track.InsertEvent(5000, 0x91, 62, 90);
        // A note-on with velocity 0 ends the note. At tick 5192 it is also the last channel event.
        track.InsertEvent(5192, 0x91, 62, 0);
        m_outputs.SetMidiData(&m_data);
        m_outputs.SetActive(true);
    }
    void TearDown() override
    {
        m_outputs.SetActive(false);
        SetMidiOutputDevices(nullptr);
    }

    // Empties the record as it reads it, so each check sees just the messages since the previous
    // call. A bare call throws away what the setup sent.
    Messages Sent()
    {
        Messages messages = m_device->ShortMessages();
        m_device->ClearEvents();
        return messages;
    }

    std::shared_ptr<platform::RecordingDevice> m_device;
    TMidiData m_data;
    TTrackOutputs m_outputs;
};

TEST_F(MidiIteratorTest, SetTrackOutputs_SendsEachTracksProgram)
{
    TMidiIterator iterator;
    iterator.SetMidiData(&m_data);
    Sent();
    // Attaching the outputs is enough to send the program, before any move is made.
    iterator.SetTrackOutputs(&m_outputs);
    EXPECT_EQ(Sent(), (Messages{Msg(0xC1, 25, 0)}));
    EXPECT_EQ(iterator.TrackOutputs(), &m_outputs);
}

TEST_F(MidiIteratorTest, Jumps_ChaseProgramsAndControllersWithoutNotes)
{
    TMidiIterator iterator;
    iterator.SetMidiData(&m_data);
    iterator.SetTrackOutputs(&m_outputs);
    Sent();
    // The notes at 50 and 150 are passed over in silence. Both values of controller 7 are sent in
    // song order, not just the final 50.
    iterator.SetTick(5000);
    // The note at 5000 itself waits until the position has moved past it.
    EXPECT_EQ(Sent(),
              (Messages{Msg(0xC1, 25, 0), Msg(0xB1, 7, 100), Msg(0xB1, 7, 50), Msg(0xE1, 0, 80)}));
    EXPECT_FALSE(iterator.AtEnd());

    iterator.SetTick(100); // backward: from the start again, programs first
    EXPECT_EQ(Sent(), (Messages{Msg(0xC1, 25, 0)}));
    EXPECT_EQ(m_outputs.Items(1)->Cursor(), 3); // name, program, note-on passed
    iterator.SetBarBeatTick(0, 1, 9);           // tick 201
    // This move goes forward from tick 100, so the program is not sent again. The controllers at
    // 100 and 200 both lie before 201.
    EXPECT_EQ(Sent(), (Messages{Msg(0xB1, 7, 100), Msg(0xB1, 7, 50)}));
    // A jump sends no note-on, so none can be left sounding.
    EXPECT_EQ(m_outputs.Items(1)->Port().OpenNotes(1, 60), 0);
}

TEST_F(MidiIteratorTest, Advance_PlaysNotesAndReachesTheEnd)
{
    TMidiIterator iterator;
    iterator.SetMidiData(&m_data);
    iterator.SetTrackOutputs(&m_outputs);
    iterator.Reset();
    EXPECT_FALSE(iterator.AtEnd());
    Sent();
    iterator.Advance(0);
    EXPECT_EQ(Sent(), Messages{}); // nothing lies before tick 0
    EXPECT_EQ(iterator.NextEventTick(), 0);
    // 200 ms are 200 x 192 / 500 = 76.8 ticks, cut to 76. That passes the program at 0 and the
    // note at 50, but not the controller at 100.
    iterator.Advance(200);         // 76 ticks at 500 ms per quarter
    EXPECT_EQ(iterator.Tick(), 76);
    EXPECT_EQ(Sent(), (Messages{Msg(0xC1, 25, 0), Msg(0x91, 60, 100)}));
    // Reads false once Advance has returned, although a note has just been played, so a jump that
    // follows stays silent.
    EXPECT_FALSE(iterator.SendNotes());
    EXPECT_EQ(m_outputs.Items(1)->Port().OpenNotes(1, 60), 1);
    EXPECT_EQ(iterator.NextEventTick(), 100);
    // To the microsecond: tick 100 is 260.417 ms in, so 260.416 ms has not passed it.
    iterator.AdvanceToUs(260416);
    EXPECT_EQ(iterator.Tick(), 99);
    EXPECT_EQ(iterator.Time(), 260);
    EXPECT_EQ(iterator.TimeUs(), 260416);
    EXPECT_EQ(iterator.TimeUsOfTick(101), 263021);
    // The event at 100 is sent from tick 101 on, which begins at 101 x 500000 / 192 = 263020.83,
    // rounded up to 263021.
    iterator.AdvanceToUs(263021);
    EXPECT_EQ(Sent(), (Messages{Msg(0xB1, 7, 100)}));
    // The time stands at 263 ms, so taking off 63 brings it to 13200 ms, which is tick 5068.
    iterator.Advance(13000 - 63); // 4992 + 76 ticks: past 5000
    EXPECT_EQ(Sent(), (Messages{Msg(0x81, 60, 0), Msg(0xB1, 7, 50),
                                Msg(0xE1, 0, 80), Msg(0x91, 62, 90)}));
    EXPECT_FALSE(iterator.AtEnd());
    iterator.Advance(500); // past the note's end at 5192, which is also the end of track
    EXPECT_EQ(Sent(), (Messages{Msg(0x91, 62, 0)}));
    EXPECT_TRUE(iterator.AtEnd());
    EXPECT_EQ(iterator.Time(), 13700);
}

TEST_F(MidiIteratorTest, WithoutOutputs_IsAtEndAndSendsNothing)
{
    TMidiIterator iterator;
    iterator.SetMidiData(&m_data);
    Sent();
    // Without outputs the position still moves, 1000 ms being 384 ticks, while AtEnd is true and
    // nothing is sent.
    iterator.Advance(1000);
    EXPECT_TRUE(iterator.AtEnd());
    EXPECT_EQ(iterator.Tick(), 384);
    EXPECT_EQ(Sent(), Messages{});
}

// The player's thread plays the song through the track outputs while the UI thread sounds notes
// and programs through its own port on the same device.
TEST_F(MidiIteratorTest, PlayingWhileTheUiPortSounds_KeepsBothCountsApart)
{
    TMidiIterator iterator;
    iterator.SetMidiData(&m_data);
    iterator.SetTrackOutputs(&m_outputs);
    iterator.Reset();
    TMidiOutputPort ui;
    ui.SetActive(true);
    Sent();
    // The thread alone uses the iterator and the track outputs until it is joined, and this thread
    // keeps to its own port. What they share is the device.
    std::thread player(
        [&]
        {
            while (!iterator.AtEnd())
            {
                iterator.Advance(4);
            }
        });
    for (int i = 0; i < 500; ++i)
    {
        // The program alternates between 0 and 1, so each call is a change and program 1 is sent
        // 250 times in 500 rounds.
        ui.SetBankPatch(0, static_cast<TPatchNo>(i % 2), 5);
        ui.NoteOn(5, 64, 100);
        ui.NoteOff(5, 64, 0);
    }
    // The record and the track ports are read after the join, when nothing else is sending.
    player.join();
    ui.SetActive(false);
    const Messages messages = Sent();
    // Messages are counted instead of compared in order, because the two threads interleave
    // differently from run to run.
    const auto countOf = [&](std::uint32_t message)
    { return std::count(messages.begin(), messages.end(), message); };
    EXPECT_EQ(countOf(Msg(0x91, 60, 100)), 1);
    EXPECT_EQ(countOf(Msg(0x91, 62, 90)), 1);
    EXPECT_EQ(countOf(Msg(0xE1, 0, 80)), 1);
    EXPECT_EQ(countOf(Msg(0x95, 64, 100)), 500);
    EXPECT_EQ(countOf(Msg(0xC5, 1, 0)), 250);
    EXPECT_EQ(m_outputs.Items(1)->Port().OpenNotes(1, 62), 0);
    // Notes from the other port do not enter this port's count, even though both send to one
    // device.
    EXPECT_EQ(m_outputs.Items(1)->Port().OpenNotes(5, 64), 0);
}

} // namespace
} // namespace quillon::midi
