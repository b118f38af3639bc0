/*
 * Keeps a track as a sorted array of fixed-size records, with variable-length data in a separate
 * list of blocks that records refer to by index. Insertions end in InsertRecord, which finds the
 * place by binary search, shifts the later records, adjusts the name index and marks the note
 * pairing stale; Partner rebuilds the pairing on demand. An end of track, normally put there by
 * InitTrack, is what lets later insertions go past the last time. ChunkBytes walks the array
 * twice, first to measure and then to write, and SaveToStream sends the result.
 */
#include <midi/unitMidiTrackStream.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace quillon::midi
{

namespace
{

// Depth of the fixed stack RelinkNotes keeps for each note number.
constexpr int MaxOpenNotesPerNumber = 5;
// The largest length the 16-bit DataLength can hold; the insert methods check against it before
// they narrow the size.
constexpr std::size_t MaxBlockLength = 65535;

// The block is passed in because the record itself holds only the block's index. Its first byte is
// the meta type, hence the test for empty.
bool IsEndOfTrack(const TMidiEvent& event, std::span<const std::uint8_t> block)
{
    return event.Status == StatusMeta && !block.empty() && block[0] == MetaEndOfTrack;
}

// Must agree with PutVlq byte for byte, since ChunkBytes sizes its buffer with this and then
// writes without bounds checks. 127 takes one byte, 128 takes two.
int VlqLength(std::uint32_t value)
{
    int length = 1;
    while (value >= 0x80)
    {
        value >>= 7;
        ++length;
    }
    return length;
}

// Returns the position after the last byte written. 480 = 3 * 128 + 96 splits into the groups 0x60
// and 0x03 and is written as 0x83 0x60.
std::uint8_t* PutVlq(std::uint8_t* out, std::uint32_t value)
{
    // Seven-bit groups, most significant first, the continuation bit on all but the last.
    std::uint8_t groups[5];
    // Five groups of seven bits cover all 32 bits of the value.
    int count = 0;
    // Tests at the end so that 0 still produces one group, and thus one byte.
    do
    {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
    {
        *out++ = groups[--count] | 0x80;
    }
    *out++ = groups[0];
    return out;
}

} // namespace

// The reserve is given in bytes, the capacity in events. A negative capacity counts as 0 in both.
TMidiTrackStream::TMidiTrackStream(int capacity)
    : m_memory(static_cast<std::size_t>(std::max(capacity, 0)) * sizeof(TMidiEvent)),
      m_capacity(std::max(capacity, 0))
{
}

TMidiEvent* TMidiTrackStream::Records()
{
    return reinterpret_cast<TMidiEvent*>(m_memory.Memory());
}

const TMidiEvent* TMidiTrackStream::Records() const
{
    return reinterpret_cast<const TMidiEvent*>(m_memory.Memory());
}

void TMidiTrackStream::InitTrack()
{
    m_count = 0;
    m_blocks.clear();
    // Cleared before the inserts below, because InsertRecord shifts a name index that lies at or
    // after the insertion point.
    m_nameEvent = -1;
    m_memory.SetSize(0);
    const std::uint8_t endOfTrack[] = {MetaEndOfTrack};
    TMidiEvent end{.DataLength = 1, .Status = StatusMeta};
    const auto endBlock = static_cast<std::uint32_t>(AddBlock({endOfTrack, endOfTrack + 1}));
    std::memcpy(end.Payload.data(), &endBlock, sizeof endBlock);
    InsertRecord(end);
    // Goes in at index 0: the end of track is the final record and has the same time, so
    // InsertRecord places the new event before it.
    m_nameEvent = InsertMetaEvent(0, MetaTrackName, {});
}

// Records refer to blocks by position, so blocks may be appended, or the newest dropped when its
// insertion fails, but not removed from the middle or reordered.
int TMidiTrackStream::AddBlock(std::vector<std::uint8_t> block)
{
    m_blocks.push_back(std::move(block));
    return static_cast<int>(m_blocks.size() - 1);
}

// Meaningful only for statuses 0xF0 and above; in a channel message the same bytes are note or
// controller data. Copying the bytes avoids reading an integer through a pointer to a byte array.
std::uint32_t TMidiTrackStream::BlockIndex(const TMidiEvent& event) const
{
    std::uint32_t index = 0;
    std::memcpy(&index, event.Payload.data(), sizeof index);
    return index;
}

int TMidiTrackStream::InsertRecord(const TMidiEvent& event)
{
    TMidiEvent* records = Records();
    const std::int32_t time = event.Time;
    if (m_count > 0)
    {
        TMidiEvent& last = records[m_count - 1];
        // Moving the end of track up to the new time first keeps it last, and it gives the search
        // below a record to find.
        if (last.Time < time && IsEndOfTrack(last, EventBlock(m_count - 1)))
        {
            last.Time = time;
        }
    }
    const std::size_t needed = static_cast<std::size_t>(m_count + 1) * sizeof(TMidiEvent);
    // The room must exist before the shift below, which writes one record past the current end.
    if (needed > m_memory.Size())
    {
        m_memory.SetSize(needed);
    }
    int index = 0;
    if (m_count > 0)
    {
        index = FindEvent(time, FindWhich::Last);
        // Reached when the final record is earlier than time and is not an end of track, as that
        // would have been moved above.
        if (index < 0)
        {
            throw EMidiTrackStream(SystemErrorInsertingEvent);
        }
        // Goes behind the events already at this time, but before the final record if that one
        // shares the time. With records at 0 and 0 and the end of track at 960, time 0 finds index
        // 1 and inserts at 2; time 1000 first moves the end to 1000, finds it at 2 and inserts
        // there.
        if (records[index].Time == time && index != m_count - 1)
        {
            ++index;
        }
    }
    // Source and target overlap, which memmove allows and memcpy does not.
    std::memmove(records + index + 1, records + index,
                 static_cast<std::size_t>(m_count - index) * sizeof(TMidiEvent));
    records[index] = event;
    // Whatever link the caller's record carried is dropped, as links are indices and only
    // RelinkNotes sets them.
    records[index].Partner = -1;
    ++m_count;
    // The name event has moved up by one with the other shifted records.
    if (m_nameEvent >= index)
    {
        ++m_nameEvent;
    }
    // Pairing is recomputed on the next read instead of after every shift, so building a track
    // whose note-offs land before later events stays linear.
    m_pairingStale = true;
    m_changed = true;
    return index;
}

int TMidiTrackStream::InsertEvent(std::int32_t time, std::uint8_t status, std::uint8_t data1,
                                  std::uint8_t data2)
{
    if (status < 0x80 || status >= 0xF0)
    {
        throw std::invalid_argument("InsertEvent takes channel messages only");
    }
    TMidiEvent event{.Time = time, .Status = status, .Payload = {data1, data2, 0, 0}};
    return InsertRecord(event);
}

int TMidiTrackStream::InsertMetaEvent(std::int32_t time, std::uint8_t metaType,
                                      std::span<const std::uint8_t> data)
{
    // The type byte is stored in the block too, so it counts towards the limit.
    if (data.size() + 1 > MaxBlockLength)
    {
        throw EMidiTrackStream(SystemErrorInsertingEvent);
    }
    std::vector<std::uint8_t> block;
    block.reserve(data.size() + 1);
    block.push_back(metaType);
    block.insert(block.end(), data.begin(), data.end());
    TMidiEvent event{
        .Time = time, .DataLength = static_cast<std::uint16_t>(block.size()), .Status = StatusMeta};
    // Taken before the block is appended, so the current size is the index the block will get.
    const auto blockIndex = static_cast<std::uint32_t>(m_blocks.size());
    std::memcpy(event.Payload.data(), &blockIndex, sizeof blockIndex);
    m_blocks.push_back(std::move(block));
    try
    {
        return InsertRecord(event);
    }
    catch (...)
    {
        // No record refers to the block when the insertion failed, so it is dropped and the list
        // is as before.
        m_blocks.pop_back();
        throw;
    }
}

int TMidiTrackStream::InsertSysExEvent(std::int32_t time, std::uint8_t status,
                                       std::span<const std::uint8_t> data)
{
    if (status != StatusSysEx && status != StatusSysExEscape)
    {
        throw std::invalid_argument("InsertSysExEvent takes status 0xF0 or 0xF7");
    }
    // There is no type byte here, so the data may use the full block length.
    if (data.size() > MaxBlockLength)
    {
        throw EMidiTrackStream(SystemErrorInsertingEvent);
    }
    TMidiEvent event{
        .Time = time, .DataLength = static_cast<std::uint16_t>(data.size()), .Status = status};
    const auto blockIndex = static_cast<std::uint32_t>(m_blocks.size());
    std::memcpy(event.Payload.data(), &blockIndex, sizeof blockIndex);
    m_blocks.emplace_back(data.begin(), data.end());
    try
    {
        return InsertRecord(event);
    }
    catch (...)
    {
        m_blocks.pop_back();
        throw;
    }
}

const TMidiEvent* TMidiTrackStream::EventAt(int index) const
{
    if (index < 0 || index >= m_count)
    {
        return nullptr;
    }
    return Records() + index;
}

// The span looks into the stored block, so it ends being valid when SetTrackName replaces that
// block or InitTrack clears the list.
std::span<const std::uint8_t> TMidiTrackStream::EventBlock(int index) const
{
    const TMidiEvent* event = EventAt(index);
    // A channel message must be turned away here, or its data bytes would be taken for a block
    // index.
    if (event == nullptr || event->Status < 0xF0)
    {
        return {};
    }
    const std::vector<std::uint8_t>& block = m_blocks[BlockIndex(*event)];
    return {block.data(), std::min<std::size_t>(block.size(), event->DataLength)};
}

// Relies on the records being sorted by time. With times 0, 0 and 480, time 0 gives 0 for First
// and 1 for Last, time 240 gives 2 for both, and time 500 gives -1.
int TMidiTrackStream::FindEvent(std::int32_t time, FindWhich which) const
{
    const TMidiEvent* begin = Records();
    const TMidiEvent* end = begin + m_count;
    const auto earlier = [](const TMidiEvent& event, std::int32_t t) { return event.Time < t; };
    const auto later = [](std::int32_t t, const TMidiEvent& event) { return t < event.Time; };
    if (which == FindWhich::First)
    {
        const TMidiEvent* found = std::lower_bound(begin, end, time, earlier);
        return found == end ? -1 : static_cast<int>(found - begin);
    }
    // This is the first later event, so an exact match, if there is one, sits just before it.
    const TMidiEvent* after = std::upper_bound(begin, end, time, later);
    if (after != begin && (after - 1)->Time == time)
    {
        return static_cast<int>(after - begin) - 1;
    }
    return after == end ? -1 : static_cast<int>(after - begin);
}

// Not const, because reading a link may first rebuild all of them.
int TMidiTrackStream::Partner(int index)
{
    if (index < 0 || index >= m_count)
    {
        return -1;
    }
    if (m_pairingStale)
    {
        RelinkNotes();
    }
    return Records()[index].Partner;
}

void TMidiTrackStream::RelinkNotes()
{
    std::int32_t open[NoteCount][MaxOpenNotesPerNumber];
    // The depths start at 0 and only entries below a depth are read, so the stacks themselves need
    // no initial values.
    int depth[NoteCount] = {};
    TMidiEvent* records = Records();
    for (int i = 0; i < m_count; ++i)
    {
        TMidiEvent& event = records[i];
        // Links are written only to the current and earlier records, so clearing here cannot erase
        // one made in this pass.
        event.Partner = -1;
        if (event.IsNoteOn())
        {
            // The mask keeps the index inside the 128 entries even if a larger data byte was
            // stored.
            const int note = event.Data1() & 0x7F;
            // A sixth note-on is not remembered, so the next note-off of that number pairs with
            // the fifth, and a sixth note-off finds the stack empty.
            if (depth[note] < MaxOpenNotesPerNumber)
            {
                open[note][depth[note]++] = i;
            }
        }
        else if (event.IsNoteOff())
        {
            const int note = event.Data1() & 0x7F;
            if (depth[note] > 0)
            {
                // The newest open note-on is taken: for on, on, off, off at indices 0 to 3 the
                // pairs are 1-2 and 0-3.
                const std::int32_t on = open[note][--depth[note]];
                records[on].Partner = i;
                event.Partner = on;
            }
        }
    }
    m_pairingStale = false;
}

void TMidiTrackStream::SetTrackName(std::string_view name)
{
    if (m_nameEvent < 0)
    {
        m_nameEvent = InsertMetaEvent(
            0, MetaTrackName, {reinterpret_cast<const std::uint8_t*>(name.data()), name.size()});
        return;
    }
    if (name.size() + 1 > MaxBlockLength)
    {
        throw EMidiTrackStream(SystemErrorInsertingEvent);
    }
    std::vector<std::uint8_t> block;
    block.reserve(name.size() + 1);
    block.push_back(MetaTrackName);
    block.insert(block.end(), name.begin(), name.end());
    TMidiEvent& event = Records()[m_nameEvent];
    // The old status decides whether Payload holds a block index, so it is tested before being
    // overwritten below. Replacing the block in place keeps that index valid.
    if (event.Status >= 0xF0)
    {
        m_blocks[BlockIndex(event)] = std::move(block);
    }
    else
    {
        const auto blockIndex = static_cast<std::uint32_t>(AddBlock(std::move(block)));
        std::memcpy(event.Payload.data(), &blockIndex, sizeof blockIndex);
    }
    event.Status = StatusMeta;
    event.DataLength = static_cast<std::uint16_t>(name.size() + 1);
    m_changed = true;
}

std::string TMidiTrackStream::GetTrackName() const
{
    const std::span<const std::uint8_t> block = EventBlock(m_nameEvent);
    // Covers both a track without a name event, where index -1 yields an empty block, and a name
    // event holding only its type byte.
    if (block.size() <= 1)
    {
        return {};
    }
    return {reinterpret_cast<const char*>(block.data()) + 1, block.size() - 1};
}

void TMidiTrackStream::SetChannel(TChannel channel)
{
    // Masked before the comparison, so 20 counts as channel 4.
    channel &= 0x0F;
    if (channel == m_channel)
    {
        return;
    }
    m_channel = channel;
    TMidiEvent* records = Records();
    // Note links stay valid, since pairing ignores the channel and no record moves.
    for (int i = 0; i < m_count; ++i)
    {
        if (records[i].IsChannelMessage())
        {
            records[i].Status = static_cast<std::uint8_t>((records[i].Status & 0xF0) | channel);
        }
    }
    m_changed = true;
}

void TMidiTrackStream::SetPatch(TPatchNo patch)
{
    if (patch == m_patch)
    {
        return;
    }
    m_patch = patch;
    bool found = false;
    TMidiEvent* records = Records();
    for (int i = 0; i < m_count; ++i)
    {
        const std::uint8_t kind = records[i].Kind();
        // The first note-on or note-off ends the search. With program changes at 0, 10 and 30 and
        // the first note at 20, the first two are rewritten and the one at 30 stays.
        if (records[i].IsChannelMessage() && (kind == StatusNoteOff || kind == StatusNoteOn))
        {
            break;
        }
        if (records[i].IsChannelMessage() && kind == StatusProgram)
        {
            records[i].Payload[0] = patch;
            found = true;
        }
    }
    if (!found)
    {
        InsertEvent(0, static_cast<std::uint8_t>(StatusProgram | m_channel), patch, 0);
    }
}

// The two passes must make the same choices about delta times, running status and block lengths; a
// change to one needs the same change in the other, or the buffer size no longer fits.
std::vector<std::uint8_t> TMidiTrackStream::ChunkBytes() const
{
    const TMidiEvent* records = Records();
    // First pass: count the bytes, so the second writes into a buffer of exactly that size.
    std::size_t length = 0;
    {
        std::int32_t previousTime = 0;
        std::uint8_t runningStatus = 0;
        for (int i = 0; i < m_count; ++i)
        {
            const TMidiEvent& event = records[i];
            // Time never decreases along the array, so the difference is not negative and converts
            // cleanly to unsigned.
            length += VlqLength(static_cast<std::uint32_t>(event.Time - previousTime));
            previousTime = event.Time;
            if (event.Status >= 0xF0)
            {
                const std::size_t blockLength = EventBlock(i).size();
                if (event.Status == StatusMeta)
                {
                    const std::uint32_t dataLength = blockLength > 0 ? blockLength - 1 : 0;
                    // The 2 stands for the status and the type byte. The type is part of the
                    // stored block but not of the written length, hence the 1 taken off above.
                    length += 2 + VlqLength(dataLength) + dataLength;
                }
                else
                {
                    length += 1 + VlqLength(static_cast<std::uint32_t>(blockLength)) + blockLength;
                }
                // No channel status equals 0, so the next channel message writes its status again.
                runningStatus = 0;
            }
            else
            {
                // Three note-ons in a row on one channel take one status byte and six data bytes,
                // besides their delta times.
                if (event.Status != runningStatus)
                {
                    ++length;
                    runningStatus = event.Status;
                }
                length += DataBytesOfStatus(event.Status);
            }
        }
    }
    // The 8 bytes are the tag and the length, most significant byte first; the length does not
    // count them. A track fresh from InitTrack has two events of 4 bytes each, so length is 8 and
    // the chunk 16 bytes.
    std::vector<std::uint8_t> chunk(8 + length);
    std::uint8_t* out = chunk.data();
    *out++ = 'M';
    *out++ = 'T';
    *out++ = 'r';
    *out++ = 'k';
    *out++ = static_cast<std::uint8_t>(length >> 24);
    *out++ = static_cast<std::uint8_t>(length >> 16);
    *out++ = static_cast<std::uint8_t>(length >> 8);
    *out++ = static_cast<std::uint8_t>(length);
    std::int32_t previousTime = 0;
    std::uint8_t runningStatus = 0;
    for (int i = 0; i < m_count; ++i)
    {
        const TMidiEvent& event = records[i];
        out = PutVlq(out, static_cast<std::uint32_t>(event.Time - previousTime));
        previousTime = event.Time;
        if (event.Status >= 0xF0)
        {
            const std::span<const std::uint8_t> block = EventBlock(i);
            *out++ = event.Status;
            if (event.Status == StatusMeta)
            {
                *out++ = block.empty() ? 0 : block[0];
                const std::size_t dataLength = block.empty() ? 0 : block.size() - 1;
                out = PutVlq(out, static_cast<std::uint32_t>(dataLength));
                if (dataLength > 0)
                {
                    std::memcpy(out, block.data() + 1, dataLength);
                }
                out += dataLength;
            }
            else
            {
                out = PutVlq(out, static_cast<std::uint32_t>(block.size()));
                // An empty block may have a null data pointer, which memcpy does not accept even
                // for a length of 0.
                if (!block.empty())
                {
                    std::memcpy(out, block.data(), block.size());
                }
                out += block.size();
            }
            runningStatus = 0;
        }
        else
        {
            if (event.Status != runningStatus)
            {
                *out++ = event.Status;
                runningStatus = event.Status;
            }
            *out++ = event.Payload[0];
            if (DataBytesOfStatus(event.Status) == 2)
            {
                *out++ = event.Payload[1];
            }
        }
    }
    return chunk;
}

// The chunk is complete before the first byte is written, so an exception while building it leaves
// the stream untouched.
void TMidiTrackStream::SaveToStream(std::ostream& stream) const
{
    const std::vector<std::uint8_t> chunk = ChunkBytes();
    stream.write(reinterpret_cast<const char*>(chunk.data()),
                 static_cast<std::streamsize>(chunk.size()));
}

} // namespace quillon::midi
