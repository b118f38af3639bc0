#pragma once

// One MIDI track in memory: a time-ordered array of fixed-size event records, each stamped with
// its absolute time in ticks.

#include <midi/unitMidiGlobals.h>
#include <midi/unitVirtualMemory.h>

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::midi
{

// One event. Channel messages keep data byte 1 in Payload[0] and data byte 2 in Payload[1] (0
// for the one-byte kinds). System exclusive (0xF0, 0xF7) and meta (0xFF) events keep a reference
// to their data block in Payload; read the block with TMidiTrackStream::EventBlock.
struct TMidiEvent
{
    // Absolute time in ticks from the start of the track, >= 0.
    std::int32_t Time = 0;
    // Length of the data block: the sysex bytes, or for a meta event its type byte plus its data
    // (so data length + 1). 0 for channel messages.
    std::uint16_t DataLength = 0;
    // 0x80-0xEF channel messages (channel in the low four bits), 0xF0/0xF7 sysex, 0xFF meta.
    std::uint8_t Status = 0;
    std::array<std::uint8_t, 4> Payload{};
    // Index of the matching note event (note-on -> its note-off and back), -1 when unpaired.
    // Only up to date after RelinkNotes(); read it with TMidiTrackStream::Partner, which relinks
    // first when the track changed.
    std::int32_t Partner = -1;

    std::uint8_t Data1() const { return Payload[0]; }
    std::uint8_t Data2() const { return Payload[1]; }
    std::uint8_t Channel() const { return Status & 0x0F; }
    std::uint8_t Kind() const { return Status & 0xF0; }
    bool IsChannelMessage() const { return Status >= 0x80 && Status < 0xF0; }
    bool IsMeta() const { return Status == StatusMeta; }
    // Note-on with velocity above 0.
    bool IsNoteOn() const { return Kind() == StatusNoteOn && Payload[1] > 0; }
    // Note-off of any velocity, or note-on with velocity 0.
    bool IsNoteOff() const
    {
        return Kind() == StatusNoteOff || (Kind() == StatusNoteOn && Payload[1] == 0);
    }

    bool operator==(const TMidiEvent&) const = default;
};

// Which of several events at the same time FindEvent returns.
enum class FindWhich
{
    First,
    Last,
};

// Invariant: events are in non-decreasing order of Time; a track made with InitTrack ends with an
// end-of-track meta event (0x2F) and insertion keeps it last. Events inserted at the same time
// keep their insertion order. Indices of events at or after an insertion point shift up by one.
//
// Threads: built and changed on one thread while nothing plays; the player's timer thread only
// reads it (EventAt, EventCount, Channel, Patch, Bank) and nothing mutates it meanwhile.
class TMidiTrackStream
{
public:
    // The capacity the MIDI data object gives every track.
    static constexpr int DefaultCapacity = 100000;

    // Reserves room for capacity events (>= 0); the track is empty (not even an end of track).
    explicit TMidiTrackStream(int capacity = DefaultCapacity);

    TMidiTrackStream(const TMidiTrackStream&) = delete;
    TMidiTrackStream& operator=(const TMidiTrackStream&) = delete;

    // Empties the track, then inserts an end of track at time 0 and an empty track-name event
    // (0x03, no text) at time 0 before it, which becomes the name event.
    void InitTrack();

    // Inserts one channel message, status 0x80-0xEF, data bytes 0-127 (data2 is stored as given
    // also for the one-byte kinds; pass 0). time >= 0. Returns the new event's index.
    // If the final event is an end of track earlier than time, it moves to time first.
    // Throws EMidiTrackStream "System error inserting event" when time is later than every event
    // of a track that does not end with an end of track, EVirtualMemory "Size exceeds capacity"
    // when the track is full, std::invalid_argument for a status outside 0x80-0xEF.
    int InsertEvent(std::int32_t time, std::uint8_t status, std::uint8_t data1,
                    std::uint8_t data2 = 0);
    // Inserts a meta event (status 0xFF) with its type and data (at most 65,534 bytes; longer
    // throws EMidiTrackStream "System error inserting event"). Same placement and errors as
    // InsertEvent.
    int InsertMetaEvent(std::int32_t time, std::uint8_t metaType,
                        std::span<const std::uint8_t> data);
    // Inserts a system exclusive event, status 0xF0 or 0xF7, with the bytes that follow its length
    // in a file (for 0xF0: the body after 0xF0, normally ending in 0xF7), at most 65,535 bytes.
    int InsertSysExEvent(std::int32_t time, std::uint8_t status,
                         std::span<const std::uint8_t> data);

    // The event at index, or null when index < 0 or index >= EventCount(). The pointer is valid
    // until the next insertion.
    const TMidiEvent* EventAt(int index) const;
    int EventCount() const { return m_count; }
    // Room in events given at construction.
    int Capacity() const { return m_capacity; }
    // The data block of a sysex or meta event (for meta: type byte first); empty otherwise.
    std::span<const std::uint8_t> EventBlock(int index) const;

    // Binary search for time: the first or last event with exactly this time; else the first
    // event with a greater time; -1 when every event is earlier.
    int FindEvent(std::int32_t time, FindWhich which) const;

    // Index of the note event paired with the one at index, -1 when unpaired or not a note.
    // Relinks first when the track changed since the last pairing.
    int Partner(int index);
    // Pairs note-ons with note-offs in one pass: last in, first out per note number, up to five
    // open note-ons per note number (a sixth is left unpaired), channel ignored. A note-off with
    // no open note-on stays unpaired.
    void RelinkNotes();

    // Replaces the name event's block by 0x03 + text (a text event serving as name becomes a
    // track-name event), or inserts a track-name event at time 0 when there is none.
    void SetTrackName(std::string_view name);
    // The name event's text; empty without a name event.
    std::string GetTrackName() const;
    // Index of the event carrying the track's name, -1 when none.
    int NameEvent() const { return m_nameEvent; }

    // 0-15. When it changes, rewrites the low four bits of every channel message's status.
    void SetChannel(TChannel channel);
    TChannel Channel() const { return m_channel; }
    // 0-127. When it changes, every program change before the first note event gets the new
    // number; without one, a program change is inserted at time 0. Later ones stay.
    void SetPatch(TPatchNo patch);
    TPatchNo Patch() const { return m_patch; }
    // Always 0; handed to the output port together with Patch.
    TBankNo Bank() const { return m_bank; }

    // Set by insertions, SetTrackName and SetChannel; cleared from outside after saving.
    bool Changed() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

    // Appends the track as one "MTrk" chunk: delta times as variable-length quantities, running
    // status for channel messages, meta and sysex lengths as variable-length quantities (clearing
    // the running status); the stored end of track is written like any other event.
    void SaveToStream(std::ostream& stream) const;
    // The same bytes in memory.
    std::vector<std::uint8_t> ChunkBytes() const;

private:
    int InsertRecord(const TMidiEvent& event);
    int AddBlock(std::vector<std::uint8_t> block);
    std::uint32_t BlockIndex(const TMidiEvent& event) const;
    TMidiEvent* Records();
    const TMidiEvent* Records() const;

    TVirtualMemoryStream m_memory;
    int m_capacity = 0;
    int m_count = 0;
    int m_nameEvent = -1;
    TPatchNo m_patch = 0;
    TBankNo m_bank = 0;
    TChannel m_channel = 0;
    bool m_changed = false;
    bool m_pairingStale = false;
    // Data blocks of sysex and meta events; an event's Payload holds its block's index.
    std::vector<std::vector<std::uint8_t>> m_blocks;
};

} // namespace quillon::midi
