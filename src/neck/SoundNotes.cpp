/*
 * Sounds a set of slot notes at once on the output port and silences them after a wait. SoundKeys
 * first turns the notes into MIDI keys, with -1 for silence; SoundNotes then sends note-ons, waits
 * and sends note-offs from that same list.
 */
#include <neck/SoundNotes.h>

#include <neck/ResponsiveWait.h>

#include <midi/cmpMidiOutput.h>
#include <midi/unitMidiGlobals.h>
#include <song/TabStorage.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quillon::neck
{

SlotNotes SoundKeys(const SlotNotes& notes, const song::TTabStorage& tab, int songKey)
{
    SlotNotes keys;
    keys.fill(-1);
    // Slots are filled from the high end: a four-string tab has firstSlot 2 and uses slots 2-5.
    const int firstSlot = instrument::kSlotCount - std::clamp(tab.StringCount(), 1, 6);
    const instrument::TuningIndices offsets = instrument::TuningOffsets(tab.tuning);
    SlotNotes shifted = notes;
    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        int& note = shifted[static_cast<std::size_t>(slot)];
        if (slot < firstSlot)
        {
            // Blanked before the transposition, so a leftover note on an unused slot cannot
            // trigger the early return below.
            note = kNoSlotNote;
        }
        if (note == -1 || note == kNoSlotNote)
        {
            continue;
        }
        // The tab's transposition counts once: "Play MIDI" adds it once to the same line.
        note += tab.transpose + songKey;
        // One note out of range silences the whole set: 250 with a transposition of 6 gives 256,
        // and keys still holds only -1 at this point.
        if (note > kNoSlotNote)
        {
            return keys;
        }
    }
    for (int slot = firstSlot; slot < instrument::kSlotCount; ++slot)
    {
        const auto s = static_cast<std::size_t>(slot);
        if (shifted[s] == -1 || shifted[s] == kNoSlotNote)
        {
            continue;
        }
        const int key = shifted[s] + offsets[s];
        if (key >= 0 && key <= 127)
        {
            keys[s] = key;
        }
    }
    return keys;
}

bool SoundNotes(const NoteSounder& sounder, const song::TTabStorage& tab, int songKey,
                const SlotNotes& notes, int channel, int velocity, bool processMessages, int ms)
{
    // A sound server that went away since the last notes is asked back first, so a click
    // after it returns is heard.
    if (sounder.port.DeviceLost())
    {
        sounder.port.ReopenDevice();
    }
    // Worked out once, so the note-offs match the note-ons even if the tab changes while messages
    // run during the wait.
    const SlotNotes keys = SoundKeys(notes, tab, songKey);
    const auto onChannel = static_cast<midi::TChannel>(
        std::clamp(channel < 0 ? tab.channel : channel, 0, midi::ChannelCount - 1));
    // A negative velocity selects the tab's volume; the clamp then keeps either source within
    // MIDI's 0-127, so 200 becomes 127.
    const auto onVelocity =
        static_cast<std::uint8_t>(std::clamp(velocity < 0 ? tab.volume : velocity, 0, 127));
    for (const int key : keys)
    {
        if (key >= 0)
        {
            sounder.port.NoteOn(onChannel, static_cast<std::uint8_t>(key), onVelocity);
        }
    }
    bool ranOut = true;
    if (processMessages)
    {
        ranOut = WaitResponsive(sounder.pump, sounder.clock, ms);
    }
    else
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 0)));
    }
    // Reached after an early stop too, so the notes are released whichever way the wait ended.
    for (const int key : keys)
    {
        if (key >= 0)
        {
            sounder.port.NoteOff(onChannel, static_cast<std::uint8_t>(key), 0);
        }
    }
    return ranOut;
}

} // namespace quillon::neck
