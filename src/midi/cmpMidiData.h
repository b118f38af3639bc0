#pragma once

// The song as MIDI: an ordered list of event tracks plus the Standard MIDI File header.

#include <midi/unitMidiTrackStream.h>

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace quillon::midi
{

// Track 0 carries the song-wide meta events (tempo, time signature); instrument and metronome
// tracks follow it. Tracks live from AddTrack until the next Clear; pointers from Tracks() stay
// valid until then.
class TMidiData
{
public:
    // The header after creation and after Clear: format 1, no tracks, 180 ticks per quarter.
    static constexpr int DefaultFormat = 1;
    static constexpr int DefaultDivision = 180;

    TMidiData();
    ~TMidiData();

    TMidiData(const TMidiData&) = delete;
    TMidiData& operator=(const TMidiData&) = delete;

    // True while the object holds data. Setting false runs Clear, true runs New; no change when
    // equal.
    bool Active() const { return m_active; }
    void SetActive(bool active);
    // Frees every track, restores the header defaults, clears the changed flags; not active.
    void Clear();
    // Clear, empty FileName, active.
    void New();

    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string fileName) { m_fileName = std::move(fileName); }

    // Ticks per quarter note (the header's division), 1-32767. Setting another value sets
    // HeaderChanged.
    int PPQN() const;
    void SetPPQN(int ppqn);
    int Format() const;
    // The six header bytes as written: format, track count, division, each 16-bit big-endian.
    const std::array<std::uint8_t, 6>& Header() const { return m_header; }

    int TrackCount() const { return static_cast<int>(m_tracks.size()); }
    // Track by index; null when index < 0 or index >= TrackCount().
    TMidiTrackStream* Tracks(int index);
    const TMidiTrackStream* Tracks(int index) const;
    // When withFirstTrack > 0 and there are no tracks, first adds track 0 and the result is true.
    // Then appends a new track (InitTrack: empty name, end of track) with room for 100,000
    // events, rewrites the track count and sets HeaderChanged. False when no extra first track
    // was added.
    bool AddTrack(int withFirstTrack);

    bool HeaderChanged() const { return m_headerChanged; }
    // Clears HeaderChanged and every track's Changed flag.
    void ClearChanged();

    // The Standard MIDI File's bytes: "MThd", length 6, the header, then one "MTrk" chunk per
    // track. Files are written by the caller's FileAccess, which replaces them in one step.
    void SaveToStream(std::ostream& stream) const;

private:
    void SetHeaderWord(int offset, int value);
    int HeaderWord(int offset) const;

    std::array<std::uint8_t, 6> m_header{};
    std::vector<std::unique_ptr<TMidiTrackStream>> m_tracks;
    std::string m_fileName;
    bool m_active = false;
    bool m_headerChanged = false;
};

} // namespace quillon::midi
