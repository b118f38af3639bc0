/*
 * Checks that a track stream keeps its events in time order and that what depends on their
 * positions, such as note partners and the name's index, stays right as events are inserted. Many
 * tests call InitTrack for the name and end-of-track events, insert more, and compare the result
 * as a list of Briefs. An insertion shifts the index of the events behind it, so expected indices
 * are those after the last insertion. Searching and note pairing run from tables through
 * parameterized tests.
 */
#include <midi/unitMidiTrackStream.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::midi
{
namespace
{

// The part of an event the tests compare; the defaulted equality lets whole vectors be checked at
// once.
struct Brief
{
    std::int32_t time;
    std::uint8_t status;
    std::uint8_t data1;
    bool operator==(const Brief&) const = default;
};

// Found by GoogleTest when a comparison fails, so the message shows times in decimal and bytes in
// hex. It ends with std::dec because std::hex would stay set on the stream.
std::ostream& operator<<(std::ostream& out, const Brief& brief)
{
    return out << "{t=" << brief.time << " s=0x" << std::hex << int{brief.status} << " d1=0x"
               << int{brief.data1} << std::dec << "}";
}

// Time, status and data 1 (the meta type for meta events) of every event, in order.
std::vector<Brief> Briefs(const TMidiTrackStream& track)
{
    std::vector<Brief> result;
    for (int i = 0; i < track.EventCount(); ++i)
    {
        const TMidiEvent& event = *track.EventAt(i);
        // Events from 0xF0 up keep their bytes in a block: its first byte is the type for a meta
        // event and the first data byte for a system exclusive one. An empty block falls back to
        // Data1().
        const auto block = track.EventBlock(i);
        result.push_back({event.Time, event.Status,
                          event.Status >= 0xF0 && !block.empty() ? block[0] : event.Data1()});
    }
    return result;
}

TEST(TMidiTrackStreamTest, InitTrack_HoldsEmptyNameThenEndOfTrack)
{
    TMidiTrackStream track;
    track.InitTrack();
    EXPECT_EQ(Briefs(track), (std::vector<Brief>{{0, 0xFF, 0x03}, {0, 0xFF, 0x2F}}));
    EXPECT_EQ(track.NameEvent(), 0);
    EXPECT_EQ(track.GetTrackName(), "");
    // The length counts the type byte 0x03, so an empty name still has length 1.
    EXPECT_EQ(track.EventAt(0)->DataLength, 1);
    // An index outside the track gives null on either side: -1 is before the first event, 2 is
    // just past the last.
    EXPECT_EQ(track.EventAt(-1), nullptr);
    EXPECT_EQ(track.EventAt(2), nullptr);
}

TEST(TMidiTrackStreamTest, Insert_MovesEndOfTrackOutAndKeepsItLast)
{
    TMidiTrackStream track;
    track.InitTrack();
    // The end of track stands at time 0 here, so an event at 500 is later than everything; the end
    // moves to 500 instead of the insertion failing.
    track.InsertEvent(500, 0x90, 60, 100);
    EXPECT_EQ(Briefs(track),
              (std::vector<Brief>{{0, 0xFF, 0x03}, {500, 0x90, 60}, {500, 0xFF, 0x2F}}));
    track.InsertEvent(500, 0x80, 60, 0);
    EXPECT_EQ(
        Briefs(track),
        (std::vector<Brief>{{0, 0xFF, 0x03}, {500, 0x90, 60}, {500, 0x80, 60}, {500, 0xFF, 0x2F}}));
    // An earlier event goes before later ones; the end of track does not move back.
    track.InsertEvent(100, 0xB0, 7, 100);
    EXPECT_EQ(
        Briefs(track),
        (std::vector<Brief>{
            {0, 0xFF, 0x03}, {100, 0xB0, 7}, {500, 0x90, 60}, {500, 0x80, 60}, {500, 0xFF, 0x2F}}));
}

TEST(TMidiTrackStreamTest, Insert_SameTimeKeepsInsertionOrder)
{
    TMidiTrackStream track;
    track.InitTrack();
    track.InsertEvent(1000, 0x90, 1, 1);
    // The result is the new event's index at that moment. Index 0 is the name, so the first event
    // at 200 gets 1 and pushes the note at 1000 back.
    const int first = track.InsertEvent(200, 0xB0, 10, 0);
    const int second = track.InsertEvent(200, 0xB0, 11, 0);
    const int third = track.InsertEvent(200, 0xC0, 12, 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(third, 3);
    EXPECT_EQ(Briefs(track), (std::vector<Brief>{{0, 0xFF, 0x03},
                                                 {200, 0xB0, 10},
                                                 {200, 0xB0, 11},
                                                 {200, 0xC0, 12},
                                                 {1000, 0x90, 1},
                                                 {1000, 0xFF, 0x2F}}));
    EXPECT_TRUE(track.Changed());
    track.ClearChanged();
    EXPECT_FALSE(track.Changed());
}

// Random-ish insertion never breaks the order of times, and equal times keep insertion order.
TEST(TMidiTrackStreamTest, Insert_OrderIsStableByTime)
{
    TMidiTrackStream track;
    track.InitTrack();
    // A fixed seed makes each run insert the same sequence; the unsigned arithmetic wraps by
    // definition.
    unsigned seed = 12345;
    for (int i = 0; i < 400; ++i)
    {
        seed = seed * 1103515245u + 12345u;
        // Just 50 different times for 400 insertions, so many events share one and the order among
        // equals is really tested.
        const auto time = static_cast<std::int32_t>((seed >> 16) % 50);
        // data 1 numbers the insertion within its time, data 2 the insertion overall.
        track.InsertEvent(time, 0xB0, static_cast<std::uint8_t>(i % 128),
                          static_cast<std::uint8_t>(i / 128));
    }
    for (int i = 1; i < track.EventCount(); ++i)
    {
        const TMidiEvent& a = *track.EventAt(i - 1);
        const TMidiEvent& b = *track.EventAt(i);
        ASSERT_LE(a.Time, b.Time) << "at " << i;
        // The name and end-of-track events carry no insertion number, so pairs with either are
        // left out.
        if (a.Time == b.Time && a.Status == 0xB0 && b.Status == 0xB0)
        {
            // The two data bytes together give the insertion number: number 300 was stored as 44
            // and 2, and 2 * 128 + 44 is 300 again. A single data byte could not hold all 400.
            ASSERT_LT(a.Data2() * 128 + a.Data1(), b.Data2() * 128 + b.Data1()) << "at " << i;
        }
    }
    EXPECT_EQ(track.EventAt(track.EventCount() - 1)->Status, 0xFF);
    EXPECT_EQ(track.EventBlock(track.EventCount() - 1)[0], 0x2F);
}

TEST(TMidiTrackStreamTest, Insert_LaterThanEverythingWithoutEndOfTrackFails)
{
    TMidiTrackStream track;
    track.InsertEvent(100, 0x90, 60, 1); // an empty track takes anything
    track.InsertEvent(50, 0x90, 61, 1);
    track.InsertEvent(100, 0x90, 62, 1); // same time as the final event: goes before it
    EXPECT_EQ(Briefs(track),
              (std::vector<Brief>{{50, 0x90, 61}, {100, 0x90, 62}, {100, 0x90, 60}}));
    try
    {
        // The final event is a note at 100, not an end of track, so there is nothing that may move
        // out of the way for 101.
        track.InsertEvent(101, 0x90, 63, 1);
        FAIL() << "no exception";
    }
    catch (const EMidiTrackStream& error)
    {
        EXPECT_STREQ(error.what(), "System error inserting event");
    }
    // The failed insertion left the track as long as it was.
    EXPECT_EQ(track.EventCount(), 3);
}

TEST(TMidiTrackStreamTest, Insert_BeyondCapacityFails)
{
    TMidiTrackStream track(TMidiTrackStream::DefaultCapacity);
    track.InitTrack();
    // Starts at 2 because InitTrack has already placed two events, so the loop fills the track to
    // exactly its capacity.
    for (int i = 2; i < TMidiTrackStream::DefaultCapacity; ++i)
    {
        track.InsertEvent(i, 0x90, 60, 1);
    }
    ASSERT_EQ(track.EventCount(), 100000);
    try
    {
        track.InsertEvent(0, 0xC0, 1, 0);
        FAIL() << "no exception";
    }
    catch (const EVirtualMemory& error)
    {
        EXPECT_STREQ(error.what(), "Size exceeds capacity");
    }
    EXPECT_EQ(track.EventCount(), 100000);
    // The program change at time 0 would have landed at index 1; finding a note there shows that
    // nothing was inserted or shifted before the exception.
    EXPECT_EQ(track.EventAt(1)->Status, 0x90);
    EXPECT_THROW(track.InsertMetaEvent(5, 0x01, {}), EVirtualMemory);
    EXPECT_EQ(track.EventCount(), 100000);
}

TEST(TMidiTrackStreamTest, Insert_RejectsBlocksThatDoNotFitSixteenBits)
{
    TMidiTrackStream track;
    track.InitTrack();
    // A meta event stores its type byte with the data: 65534 + 1 is 65535, the largest sixteen-bit
    // length, while 65535 + 1 no longer fits.
    const std::vector<std::uint8_t> longest(65534, 0x41);
    EXPECT_NO_THROW(track.InsertMetaEvent(0, 0x01, longest));
    const std::vector<std::uint8_t> tooLong(65535, 0x41);
    EXPECT_THROW(track.InsertMetaEvent(0, 0x01, tooLong), EMidiTrackStream);
    // System exclusive data has no type byte in front, so the full 65535 bytes fit here and 65536
    // is the first length refused.
    EXPECT_NO_THROW(track.InsertSysExEvent(0, 0xF0, tooLong));
    const std::vector<std::uint8_t> tooLongSysEx(65536, 0x41);
    EXPECT_THROW(track.InsertSysExEvent(0, 0xF0, tooLongSysEx), EMidiTrackStream);
    // Two events from InitTrack and the two accepted blocks; the refused ones left nothing behind.
    EXPECT_EQ(track.EventCount(), 4);
}

// One search and the index it must give. First and Last differ when several events have the time
// sought: for 20 they give 1 and 3. With no exact match both give the next later event, and past
// the end both give -1.
struct FindCase
{
    const char* name;
    std::int32_t time;
    FindWhich which;
    int expected;
};

// Times of the searched track: 10 20 20 20 30.
const FindCase kFindCases[] = {
    {"BeforeAllGivesFirst", 5, FindWhich::First, 0},
    {"ExactSingleFirst", 10, FindWhich::First, 0},
    {"ExactSingleLast", 10, FindWhich::Last, 0},
    {"FirstOfEquals", 20, FindWhich::First, 1},
    {"LastOfEquals", 20, FindWhich::Last, 3},
    {"BetweenGivesNextLater", 25, FindWhich::Last, 4},
    {"BetweenGivesNextLaterFirst", 15, FindWhich::First, 1},
    {"FinalExact", 30, FindWhich::Last, 4},
    {"AfterAllGivesMinusOne", 31, FindWhich::First, -1},
    {"AfterAllGivesMinusOneLast", 31, FindWhich::Last, -1},
};

class FindEventTest : public ::testing::TestWithParam<FindCase>
{
};

TEST_P(FindEventTest, FindsIndex)
{
    TMidiTrackStream track;
    // The end of track goes in first, as the final event, so the earlier times can be inserted
    // before it. It is also the event at 30 that the table refers to.
    track.InsertMetaEvent(30, 0x2F, {});
    for (std::int32_t time : {10, 20, 20, 20})
    {
        track.InsertEvent(time, 0xB0, 1, 1);
    }
    ASSERT_EQ(track.EventCount(), 5);
    EXPECT_EQ(track.FindEvent(GetParam().time, GetParam().which), GetParam().expected);
}

// The name field becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(TMidiTrackStream, FindEventTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TMidiTrackStreamTest, FindEvent_EmptyTrackGivesMinusOne)
{
    TMidiTrackStream track;
    EXPECT_EQ(track.FindEvent(0, FindWhich::First), -1);
    EXPECT_EQ(track.FindEvent(0, FindWhich::Last), -1);
}

// Note events of one track: (status, note, velocity), all at successive ticks.
struct PairingCase
{
    const char* name;
    std::vector<std::array<std::uint8_t, 3>> notes;
    // Partner of each note event, by position in `notes` (-1 unpaired).
    std::vector<int> partners;
};

// An off takes the most recent open note of the same number, whatever the channel, and a note on
// with velocity 0 counts as an off. At most five notes of one number are held open: in the last
// case the sixth on is ignored, so the off at position 6 pairs with the fifth on, at position 4.
const PairingCase kPairingCases[] = {
    {"OnThenOff", {{0x90, 60, 100}, {0x80, 60, 0}}, {1, 0}},
    {"NoteOffWithVelocityCounts", {{0x90, 60, 100}, {0x80, 60, 64}}, {1, 0}},
    {"NoteOnVelocityZeroIsOff", {{0x90, 60, 100}, {0x90, 60, 0}}, {1, 0}},
    {"LastInFirstOut",
     {{0x90, 60, 100}, {0x90, 60, 90}, {0x80, 60, 0}, {0x80, 60, 0}},
     {3, 2, 1, 0}},
    {"ChannelIgnored", {{0x91, 60, 100}, {0x85, 60, 0}}, {1, 0}},
    {"OtherNoteNumbersApart",
     {{0x90, 60, 100}, {0x90, 62, 100}, {0x80, 60, 0}, {0x80, 62, 0}},
     {2, 3, 0, 1}},
    {"OffWithoutOnStaysUnpaired", {{0x80, 60, 0}, {0x90, 60, 100}}, {-1, -1}},
    {"SixthOpenNoteIgnored",
     {{0x90, 60, 1},
      {0x90, 60, 2},
      {0x90, 60, 3},
      {0x90, 60, 4},
      {0x90, 60, 5},
      {0x90, 60, 6},
      {0x80, 60, 0}},
     {-1, -1, -1, -1, 6, -1, 4}},
};

class PairingTest : public ::testing::TestWithParam<PairingCase>
{
};

TEST_P(PairingTest, PairsAsExpected)
{
    const PairingCase& c = GetParam();
    TMidiTrackStream track;
    track.InitTrack();
    // Inserted out of order (from the last one backward at their own times), so every insertion
    // shifts paired events.
    for (int i = static_cast<int>(c.notes.size()) - 1; i >= 0; --i)
    {
        const auto& n = c.notes[static_cast<std::size_t>(i)];
        // The times rise with i, so the events end up in table order although they are inserted
        // backward.
        track.InsertEvent(10 + i, n[0], n[1], n[2]);
    }
    // Events: name at 0, the notes at 1.., end of track last.
    for (std::size_t i = 0; i < c.notes.size(); ++i)
    {
        SCOPED_TRACE(i);
        // The name event takes index 0, so table position p is event p + 1; -1 for unpaired must
        // not be shifted.
        const int expected = c.partners[i] < 0 ? -1 : c.partners[i] + 1;
        EXPECT_EQ(track.Partner(static_cast<int>(i) + 1), expected);
    }
    EXPECT_EQ(track.Partner(0), -1);
    // An explicit relink gives the same answer in the records themselves.
    track.RelinkNotes();
    for (std::size_t i = 0; i < c.notes.size(); ++i)
    {
        const int expected = c.partners[i] < 0 ? -1 : c.partners[i] + 1;
        // Reads the stored field rather than calling Partner(), so it depends on the relink just
        // done.
        EXPECT_EQ(track.EventAt(static_cast<int>(i) + 1)->Partner, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(TMidiTrackStream, PairingTest, ::testing::ValuesIn(kPairingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TMidiTrackStreamTest, Partner_FollowsLaterInsertions)
{
    TMidiTrackStream track;
    track.InitTrack();
    const int on = track.InsertEvent(0, 0x90, 60, 100);
    const int off = track.InsertEvent(100, 0x80, 60, 0);
    EXPECT_EQ(track.Partner(on), off);
    // A second, shorter note nested inside takes the inner off; the indices shift.
    track.InsertEvent(50, 0x90, 60, 100);
    // Both insertions land between the first pair, so its off moves from index 2 to 4. The
    // variable off still holds 2, which is now the note on at 50, hence the plain numbers below.
    track.InsertEvent(60, 0x80, 60, 0);
    EXPECT_EQ(Briefs(track)[1], (Brief{0, 0x90, 60}));
    EXPECT_EQ(track.Partner(2), 3); // 50 on -> 60 off
    EXPECT_EQ(track.Partner(1), 4); // 0 on -> 100 off
}

TEST(TMidiTrackStreamTest, SetChannel_RewritesChannelMessagesOnly)
{
    TMidiTrackStream track;
    track.InitTrack();
    track.InsertEvent(0, 0xC0, 5, 0);
    track.InsertEvent(10, 0x90, 60, 100);
    const std::uint8_t sysex[] = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
    track.InsertSysExEvent(10, 0xF0, sysex);
    track.InsertEvent(20, 0xE0, 0, 64);
    track.ClearChanged();

    // The channel is the low half of a channel message's status byte: 0xC0 becomes 0xC9 and 0x90
    // becomes 0x99. From 0xF0 up that half belongs to the message type, so 0xF0 and 0xFF must
    // stay.
    track.SetChannel(9);
    EXPECT_EQ(track.Channel(), 9);
    EXPECT_TRUE(track.Changed());
    EXPECT_EQ(Briefs(track), (std::vector<Brief>{{0, 0xFF, 0x03},
                                                 {0, 0xC9, 5},
                                                 {10, 0x99, 60},
                                                 {10, 0xF0, 0x7E},
                                                 {20, 0xE9, 0},
                                                 {20, 0xFF, 0x2F}}));
    track.ClearChanged();
    track.SetChannel(9);
    // Setting the channel it already has does not mark the track as changed.
    EXPECT_FALSE(track.Changed());
}

TEST(TMidiTrackStreamTest, SetPatch_RewritesProgramsBeforeFirstNote)
{
    TMidiTrackStream track;
    track.InitTrack();
    track.SetChannel(3);
    track.InsertEvent(0, 0xC3, 5, 0);
    track.InsertEvent(10, 0x93, 60, 100);
    track.InsertEvent(20, 0xC3, 7, 0);
    // The program at 0 precedes the first note and is rewritten to 25; the one at 20 comes after
    // it and keeps 7, as a change within the music.
    track.SetPatch(25);
    EXPECT_EQ(track.Patch(), 25);
    EXPECT_EQ(
        Briefs(track),
        (std::vector<Brief>{
            {0, 0xFF, 0x03}, {0, 0xC3, 25}, {10, 0x93, 60}, {20, 0xC3, 7}, {20, 0xFF, 0x2F}}));
}

TEST(TMidiTrackStreamTest, SetPatch_InsertsProgramAtZeroWhenOnlyLaterOnesExist)
{
    TMidiTrackStream track;
    track.InitTrack();
    track.SetChannel(2);
    track.InsertEvent(10, 0x92, 60, 100);
    track.InsertEvent(20, 0xC2, 7, 0);
    // The program at 20 comes after the first note and does not count, so a new one is inserted at
    // time 0, behind the name. It takes the track's channel: 0xC2 for channel 2.
    track.SetPatch(30);
    EXPECT_EQ(
        Briefs(track),
        (std::vector<Brief>{
            {0, 0xFF, 0x03}, {0, 0xC2, 30}, {10, 0x92, 60}, {20, 0xC2, 7}, {20, 0xFF, 0x2F}}));
    // Unchanged patch: nothing inserted.
    track.SetPatch(30);
    EXPECT_EQ(track.EventCount(), 5);
}

TEST(TMidiTrackStreamTest, TrackName_ReplacesOrInserts)
{
    TMidiTrackStream named;
    named.InitTrack();
    named.ClearChanged();
    named.SetTrackName("Guitar");
    EXPECT_EQ(named.GetTrackName(), "Guitar");
    EXPECT_EQ(named.EventCount(), 2);
    // Six letters and the type byte; the count of 2 above shows that the old name was replaced,
    // not joined by another.
    EXPECT_EQ(named.EventAt(0)->DataLength, 7);
    EXPECT_TRUE(named.Changed());
    named.SetTrackName("");
    EXPECT_EQ(named.GetTrackName(), "");
    // An empty name keeps the event and leaves just its type byte.
    EXPECT_EQ(named.EventAt(0)->DataLength, 1);

    // Without a name event, a track-name event is inserted at time 0 and becomes the name.
    TMidiTrackStream bare;
    bare.InsertEvent(0, 0x90, 60, 1);
    // This track has no end of track, so the off at the same time goes before the final event, the
    // note on.
    bare.InsertEvent(0, 0x80, 60, 0);
    EXPECT_EQ(bare.NameEvent(), -1);
    EXPECT_EQ(bare.GetTrackName(), "");
    bare.SetTrackName("Metronome");
    EXPECT_EQ(bare.GetTrackName(), "Metronome");
    // Same-time rule: after the off at 0 (placed before the final on), before the final event.
    EXPECT_EQ(Briefs(bare), (std::vector<Brief>{{0, 0x80, 60}, {0, 0xFF, 0x03}, {0, 0x90, 60}}));
    EXPECT_EQ(bare.NameEvent(), 1);
    // The name's index follows insertions in front of it.
    TMidiTrackStream later;
    // A later end of track gives the following insertions a final event to go before.
    later.InsertMetaEvent(100, 0x2F, {});
    later.InsertEvent(50, 0xB0, 7, 1);
    later.SetTrackName("X");
    later.InsertEvent(0, 0xC0, 1, 0);
    EXPECT_EQ(later.GetTrackName(), "X");
}

} // namespace
} // namespace quillon::midi
