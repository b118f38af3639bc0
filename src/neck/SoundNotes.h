#pragma once

#include <instrument/Tuning.h>

#include <array>

namespace quillon::midi
{
class TMidiOutputPort;
}
namespace quillon::platform
{
class Clock;
class UiPump;
} // namespace quillon::platform
namespace quillon::song
{
struct TTabStorage;
}

namespace quillon::neck
{

// A note per slot, slot 0 first: a MIDI key before the tab's tuning is applied (the parser's
// Notes[]), or -1 / 255 for a slot that does not sound.
using SlotNotes = std::array<int, instrument::kSlotCount>;
inline constexpr int kNoSlotNote = 255;

// How long the neck sounds what a click wrote, in milliseconds.
inline constexpr int kClickNoteMs = 100;
inline constexpr int kClickChordMs = 250;

// The keys SoundNotes sends for notes on a tab: each real note of a slot the tab uses, plus the
// tab's transposition, the song key and the slot's tuning offset, exactly as "Play MIDI" sends
// the same line. -1 for a slot that does not sound, and for a key outside 0-127 (the track
// builder skips those too). All -1 when a transposed note exceeds 255.
SlotNotes SoundKeys(const SlotNotes& notes, const song::TTabStorage& tab, int songKey);

// Where notes are sounded: the free-standing output port, and for the wait the UI pump and the
// clock. The references must outlive it.
struct NoteSounder
{
    midi::TMidiOutputPort& port;
    platform::UiPump& pump;
    const platform::Clock& clock;
};

// Sounds notes together for ms milliseconds (a lost output device is reopened first): note-ons with
// SoundKeys on channel (-1: the tab's) with velocity (-1: the tab's volume), the wait, then the
// matching note-offs with velocity 0. With processMessages the wait lets window messages run
// through the pump and ends early on its stop request (returning false); without, it blocks for ms.
// Runs on the UI thread; the player's thread is never waited for.
bool SoundNotes(const NoteSounder& sounder, const song::TTabStorage& tab, int songKey,
                const SlotNotes& notes, int channel, int velocity, bool processMessages, int ms);

} // namespace quillon::neck
