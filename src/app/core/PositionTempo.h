#pragma once

#include <midi/cmpMidiData.h>

namespace quillon::app
{

// True when track 0 of the data holds a tempo event (the data has been built into a song).
bool HoldsTempoEvent(const midi::TMidiData& data);

// The MIDI data the editor's position panels are computed over. Until a build has put tempo events
// into the song's data (or after a failed build cleared it), the position object would count at
// its own default of 600 ms per quarter; then the panels follow the song tempo instead, through
// fallback, which is refilled with one tempo event (songTempo beats per minute, 0 or less read as
// 120) at tick 0. The song's data itself is never changed: the player may be reading it.
const midi::TMidiData& PositionTempoSource(const midi::TMidiData& songData, int songTempo,
                                           midi::TMidiData& fallback);

} // namespace quillon::app
