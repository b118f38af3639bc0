/*
 * Keeps the song's tracks and the six header bytes in the form in which they are saved. Format,
 * track count and division are read and written through HeaderWord and SetHeaderWord at fixed
 * offsets, so SaveToStream can write the array as it stands. The track list is the authority on
 * the number of tracks, and AddTrack copies that number into the header after each append.
 */
#include <midi/cmpMidiData.h>

#include <ostream>

namespace quillon::midi
{

namespace
{
constexpr int FormatOffset = 0;
constexpr int TrackCountOffset = 2;
constexpr int DivisionOffset = 4;
} // namespace

TMidiData::TMidiData()
{
    Clear();
}

TMidiData::~TMidiData() = default;

// Stores the low 16 bits, high byte first: 480 becomes 0x01 0xE0. Higher bits are dropped. It
// leaves m_headerChanged to the caller.
void TMidiData::SetHeaderWord(int offset, int value)
{
    m_header[offset] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    m_header[offset + 1] = static_cast<std::uint8_t>(value & 0xFF);
}

int TMidiData::HeaderWord(int offset) const
{
    return (m_header[offset] << 8) | m_header[offset + 1];
}

void TMidiData::SetActive(bool active)
{
    // Without this, activating an object that is already active would run New and free its tracks.
    if (active == m_active)
    {
        return;
    }
    if (active)
    {
        New();
    }
    else
    {
        Clear();
    }
}

void TMidiData::Clear()
{
    m_tracks.clear();
    SetHeaderWord(FormatOffset, DefaultFormat);
    SetHeaderWord(TrackCountOffset, 0);
    SetHeaderWord(DivisionOffset, DefaultDivision);
    m_headerChanged = false;
    m_active = false;
}

void TMidiData::New()
{
    Clear();
    // Clear leaves the file name alone and ends inactive, so both are set here, after it.
    m_fileName.clear();
    m_active = true;
}

int TMidiData::PPQN() const
{
    return HeaderWord(DivisionOffset);
}

void TMidiData::SetPPQN(int ppqn)
{
    if (ppqn == PPQN())
    {
        return;
    }
    SetHeaderWord(DivisionOffset, ppqn);
    m_headerChanged = true;
}

int TMidiData::Format() const
{
    return HeaderWord(FormatOffset);
}

TMidiTrackStream* TMidiData::Tracks(int index)
{
    if (index < 0 || index >= TrackCount())
    {
        return nullptr;
    }
    return m_tracks[static_cast<std::size_t>(index)].get();
}

const TMidiTrackStream* TMidiData::Tracks(int index) const
{
    if (index < 0 || index >= TrackCount())
    {
        return nullptr;
    }
    return m_tracks[static_cast<std::size_t>(index)].get();
}

bool TMidiData::AddTrack(int withFirstTrack)
{
    bool addedFirst = false;
    if (withFirstTrack > 0 && m_tracks.empty())
    {
        // The argument 0 ends the recursion after one level.
        AddTrack(0);
        addedFirst = true;
    }
    auto track = std::make_unique<TMidiTrackStream>(TMidiTrackStream::DefaultCapacity);
    track->InitTrack();
    m_tracks.push_back(std::move(track));
    SetHeaderWord(TrackCountOffset, TrackCount());
    m_headerChanged = true;
    return addedFirst;
}

void TMidiData::ClearChanged()
{
    m_headerChanged = false;
    for (const auto& track : m_tracks)
    {
        track->ClearChanged();
    }
}

void TMidiData::SaveToStream(std::ostream& stream) const
{
    // A character array rather than a string literal, so sizeof is exactly 8 with no terminating
    // zero.
    const char chunkHeader[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    stream.write(chunkHeader, sizeof chunkHeader);
    stream.write(reinterpret_cast<const char*>(m_header.data()),
                 static_cast<std::streamsize>(m_header.size()));
    for (const auto& track : m_tracks)
    {
        track->SaveToStream(stream);
    }
}

} // namespace quillon::midi
