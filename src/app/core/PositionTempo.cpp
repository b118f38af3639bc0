/*
 * Picks the MIDI data that supplies the tempo for position display: the song's own when its first
 * track has a tempo event, otherwise a small substitute built from the song tempo. One search
 * serves both the choice and the check whether the substitute is still current.
 */
#include <app/core/PositionTempo.h>

#include <midi/unitMidiGlobals.h>
#include <midi/unitMidiTrackStream.h>
#include <notation/Durations.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace quillon::app
{

namespace
{

// The data block (type byte first) of the first tempo event of track 0; empty when there is none.
std::span<const std::uint8_t> FirstTempoEvent(const midi::TMidiData& data)
{
    const midi::TMidiTrackStream* track0 = data.Tracks(0);
    // Data without tracks counts as having no tempo.
    if (track0 == nullptr)
    {
        return {};
    }
    for (int i = 0; i < track0->EventCount(); ++i)
    {
        if (!track0->EventAt(i)->IsMeta())
        {
            continue;
        }
        const auto block = track0->EventBlock(i);
        if (!block.empty() && block[0] == midi::MetaTempo)
        {
            return block;
        }
    }
    return {};
}

} // namespace

bool HoldsTempoEvent(const midi::TMidiData& data)
{
    return !FirstTempoEvent(data).empty();
}

const midi::TMidiData& PositionTempoSource(const midi::TMidiData& songData, int songTempo,
                                           midi::TMidiData& fallback)
{
    if (HoldsTempoEvent(songData))
    {
        return songData;
    }
    const int bpm = songTempo > 0 ? songTempo : notation::kDefaultTempo;
    // Microseconds per quarter note, sent as three bytes, high byte first: 120 gives 500000, or 07
    // A1 20. The cap matters below 4 beats per minute, where 3 would give 20000000 and overflow 24
    // bits.
    const int micros = std::min(60000000 / bpm, 0xFFFFFF);
    const std::array<std::uint8_t, 3> bytes = {static_cast<std::uint8_t>(micros >> 16),
                                               static_cast<std::uint8_t>(micros >> 8),
                                               static_cast<std::uint8_t>(micros)};
    // Kept while the tempo stays: the panels are recomputed on every caret move.
    const auto kept = FirstTempoEvent(fallback);
    // The block starts with the type byte, so the tempo bytes are compared from index 1.
    if (kept.size() == 1 + bytes.size() && std::equal(bytes.begin(), bytes.end(), kept.begin() + 1))
    {
        return fallback;
    }
    // Emptied first, so the old tempo event cannot remain ahead of the new one; kept must not be
    // read after this.
    fallback.New();
    fallback.SetPPQN(notation::PPQN);
    fallback.AddTrack(0);
    fallback.Tracks(0)->InsertMetaEvent(0, midi::MetaTempo, bytes);
    return fallback;
}

} // namespace quillon::app
