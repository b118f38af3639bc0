/*
 * Compares the bytes that TMidiData and TMidiTrackStream write with byte lists spelt out by hand.
 * Whole files go through SaveToStream, which writes the header chunk and then the tracks, while
 * single tracks are read with ChunkBytes. Events are inserted at absolute ticks and come out with
 * delta times, running status and a chunk length. An initialised track already holds an empty name
 * and an end of track, and later events go in before that end.
 */
#include <midi/cmpMidiData.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quillon::midi
{
namespace
{

using Bytes = std::vector<std::uint8_t>;

// The text is copied by its iterators, so zero bytes inside the file do not cut it short, and
// bytes of 0x80 and above compare as unsigned values.
Bytes FileBytes(const TMidiData& data)
{
    std::ostringstream stream(std::ios::binary);
    data.SaveToStream(stream);
    const std::string text = stream.str();
    return {text.begin(), text.end()};
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The length 6 covers three big-endian 16-bit values that each test adds: the format, the number
// of tracks and the ticks per quarter.
const Bytes kHeaderChunk = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
// The length 8 counts two events of four bytes, the empty name and the end of track, each with its
// delta of 0.
const Bytes kNewTrack = {'M',  'T',  'r',  'k',  0,    0,    0,    8,
                         0x00, 0xFF, 0x03, 0x00, 0x00, 0xFF, 0x2F, 0x00};

TEST(TMidiDataTest, NewObject_WritesOnlyTheDefaultHeader)
{
    TMidiData data;
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.PPQN(), 180);
    // The default header reads as format 1, no tracks and 0xB4 = 180 ticks per quarter.
    EXPECT_EQ(FileBytes(data), Concat({kHeaderChunk, {0x00, 0x01, 0x00, 0x00, 0x00, 0xB4}}));
}

TEST(TMidiDataTest, AddTrackWithFirstTrack_AddsTrackZeroFirst)
{
    TMidiData data;
    data.New();
    data.SetPPQN(192);
    EXPECT_TRUE(data.HeaderChanged());
    // Asked for a first track while there is none, AddTrack adds two and returns true. In the
    // later calls it adds one and returns false.
    EXPECT_TRUE(data.AddTrack(1));
    EXPECT_EQ(data.TrackCount(), 2);
    EXPECT_EQ(FileBytes(data),
              Concat({kHeaderChunk, {0x00, 0x01, 0x00, 0x02, 0x00, 0xC0}, kNewTrack, kNewTrack}));
    // With a track 0 present, the flag adds nothing extra.
    EXPECT_FALSE(data.AddTrack(1));
    EXPECT_EQ(data.TrackCount(), 3);
    // Byte 3 is the low byte of the track count, so the header is kept up to date as tracks are
    // added and not just when saving.
    EXPECT_EQ(data.Header()[3], 3);
    EXPECT_FALSE(data.AddTrack(0));
    EXPECT_EQ(data.TrackCount(), 4);
    EXPECT_EQ(data.Tracks(4), nullptr);
    EXPECT_EQ(data.Tracks(-1), nullptr);
    EXPECT_EQ(data.Tracks(3)->Capacity(), 100000);
}

TEST(TMidiDataTest, ClearAndActive_RestoreTheDefaults)
{
    TMidiData data;
    data.SetActive(true);
    EXPECT_TRUE(data.Active());
    data.SetFileName("song.mid");
    data.SetPPQN(192);
    data.AddTrack(1);
    // Going inactive discards the tracks, the changed division and the changed mark together, so
    // the object counts as new apart from its file name.
    data.SetActive(false);
    EXPECT_FALSE(data.Active());
    EXPECT_EQ(data.TrackCount(), 0);
    EXPECT_EQ(data.PPQN(), 180);
    EXPECT_FALSE(data.HeaderChanged());
    EXPECT_EQ(data.FileName(), "song.mid"); // only New empties the name
    data.New();
    EXPECT_EQ(data.FileName(), "");
    data.SetPPQN(180);
    EXPECT_FALSE(data.HeaderChanged()); // unchanged value
}

TEST(TMidiDataTest, TempoTrack_WritesTheWorkedExample)
{
    TMidiData data;
    data.New();
    data.SetPPQN(192);
    data.AddTrack(1);
    TMidiTrackStream& track0 = *data.Tracks(0);
    // The three bytes are one big-endian number of microseconds per quarter: 0x07A120 = 500000.
    const std::uint8_t tempo[] = {0x07, 0xA1, 0x20};
    // The denominator is given as a power of two, so 4 and 2 mean 4/4.
    const std::uint8_t signature[] = {4, 2, 24, 8};
    track0.InsertMetaEvent(0, 0x51, tempo);
    track0.InsertMetaEvent(0, 0x58, signature);
    // The length 0x17 = 23 is the sum of name 4, tempo 7, signature 8 and end of track 4.
    const Bytes expected = {'M',  'T',  'r',  'k',  0x00, 0x00, 0x00, 0x17, 0x00, 0xFF, 0x03,
                            0x00, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x58,
                            0x04, 0x04, 0x02, 0x18, 0x08, 0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(track0.ChunkBytes(), expected);
}

// A track with every kind of event the program writes, byte for byte.
TEST(TMidiDataTest, InstrumentTrack_GoldenBytes)
{
    TMidiTrackStream track;
    track.InitTrack();
    track.SetTrackName("Gtr");
    // The last argument is not written here, because a program change has one data byte.
    track.InsertEvent(0, 0xC0, 25, 0);
    track.InsertEvent(0, 0xB0, 7, 100);
    track.InsertEvent(0, 0x90, 64, 100);
    track.InsertEvent(128, 0x90, 64, 0);
    track.InsertEvent(128, 0x90, 67, 90);
    const std::uint8_t text[] = {'a', 'b'};
    track.InsertMetaEvent(128, 0x01, text);
    track.InsertEvent(128, 0x80, 67, 0);
    const std::uint8_t sysex[] = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
    // Ticks are absolute, so the delta is 16512 - 128 = 16384, written as 81 80 00. The closing
    // 0xF7 is part of the data and counts in the length 5.
    track.InsertSysExEvent(16512, 0xF0, sysex);
    track.InsertEvent(16512, 0x80, 67, 0);
    const Bytes expected = {'M',  'T',  'r',  'k',  0x00, 0x00, 0x00, 0x35, // chunk, 53 bytes
                            0x00, 0xFF, 0x03, 0x03, 'G',  't',  'r',        // name
                            0x00, 0xC0, 0x19,                  // program: one data byte
                            0x00, 0xB0, 0x07, 0x64,            // volume
                            0x00, 0x90, 0x40, 0x64,            // note on
                            0x81, 0x00, 0x40, 0x00,            // delta 128, running status
                            0x00, 0x43, 0x5A,                  // running status again
                            0x00, 0xFF, 0x01, 0x02, 'a',  'b', // text clears running status
                            0x00, 0x80, 0x43, 0x00,            // so the status is written
                            0x81, 0x80, 0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09,
                            0x01, 0xF7,              // sysex after 16384 ticks
                            0x00, 0x80, 0x43, 0x00,  // same status, but after sysex
                            0x00, 0xFF, 0x2F, 0x00}; // the stored end of track
    EXPECT_EQ(track.ChunkBytes(), expected);
}

struct ChannelMessageCase
{
    // It becomes part of the generated test's name, so it has to be unique and hold only letters,
    // digits or underscores.
    const char* name;
    std::uint8_t status;
    // What follows the delta: the status, then one or two data bytes by kind.
    Bytes written;
};

// Program change and channel pressure carry one data byte; a stray second byte would shift every
// later event of the file.
const ChannelMessageCase kChannelMessageCases[] = {
    {"NoteOff", 0x83, {0x83, 0x3C, 0x2A}},      {"NoteOn", 0x93, {0x93, 0x3C, 0x2A}},
    {"PolyPressure", 0xA3, {0xA3, 0x3C, 0x2A}}, {"Controller", 0xB3, {0xB3, 0x3C, 0x2A}},
    {"ProgramChange", 0xC3, {0xC3, 0x3C}},      {"ChannelPressure", 0xD3, {0xD3, 0x3C}},
    {"PitchBend", 0xE3, {0xE3, 0x3C, 0x2A}},
};

class ChannelMessageTest : public ::testing::TestWithParam<ChannelMessageCase>
{
};

TEST_P(ChannelMessageTest, WritesItsDataBytesOnly)
{
    const ChannelMessageCase& c = GetParam();
    TMidiTrackStream track;
    track.InitTrack();
    track.InsertEvent(0, c.status, 0x3C, 0x2A);
    // Four bytes for the empty name that InitTrack stores, then the delta 0 of the event under
    // test.
    Bytes events = {0x00, 0xFF, 0x03, 0x00, 0x00};
    events.insert(events.end(), c.written.begin(), c.written.end());
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    const Bytes expected =
        Concat({{'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(events.size())}, events});
    EXPECT_EQ(track.ChunkBytes(), expected);
}

INSTANTIATE_TEST_SUITE_P(TMidiTrackStream, ChannelMessageTest,
                         ::testing::ValuesIn(kChannelMessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeltaCase
{
    std::int32_t delta;
    Bytes vlq;
};

TEST(TMidiDataTest, DeltaTimes_AreVariableLengthQuantities)
{
    // The values lie where the encoding grows by a byte. Each byte carries seven bits, highest
    // first, with the top bit set on all but the last: 128 is 1 x 128 + 0, hence 81 00. 0x0FFFFFFF
    // fills four bytes completely.
    const DeltaCase cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x81, 0x00}},
        {8192, {0xC0, 0x00}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const DeltaCase& c : cases)
    {
        SCOPED_TRACE(c.delta);
        TMidiTrackStream track;
        // Without InitTrack the chunk holds neither a name nor an end of track. The event is
        // therefore alone in it, and the length is the delta's size plus the status and two data
        // bytes.
        track.InsertEvent(c.delta, 0x90, 60, 64);
        const Bytes chunk = track.ChunkBytes();
        const auto length = static_cast<std::uint8_t>(c.vlq.size() + 3);
        Bytes expected = {'M', 'T', 'r', 'k', 0, 0, 0, length};
        expected.insert(expected.end(), c.vlq.begin(), c.vlq.end());
        expected.insert(expected.end(), {0x90, 60, 64});
        EXPECT_EQ(chunk, expected);
    }
}

} // namespace
} // namespace quillon::midi
