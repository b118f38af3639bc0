#pragma once

// One logical output port and one play cursor per track of a MIDI data object.

#include <midi/cmpMidiData.h>
#include <midi/cmpMidiOutput.h>

#include <memory>
#include <vector>

namespace quillon::midi
{

// A track with its own port and the index of its next event to send.
class TTrackOutput
{
public:
    explicit TTrackOutput(const TMidiTrackStream& track) : m_track(&track) {}

    const TMidiTrackStream& Track() const { return *m_track; }
    TMidiOutputPort& Port() { return m_port; }
    const TMidiOutputPort& Port() const { return m_port; }
    // 0 <= Cursor() <= Track().EventCount().
    int Cursor() const { return m_cursor; }
    void SetCursor(int cursor) { m_cursor = cursor; }

private:
    const TMidiTrackStream* m_track;
    TMidiOutputPort m_port;
    int m_cursor = 0;
};

// The items exist only while active and then match the tracks of MidiData one for one, in order.
// Deactivate before the data is rebuilt. Threads: activation on the UI thread; while active the
// player's thread moves cursors and sends through the ports.
class TTrackOutputs
{
public:
    TTrackOutputs() = default;
    ~TTrackOutputs();

    TTrackOutputs(const TTrackOutputs&) = delete;
    TTrackOutputs& operator=(const TTrackOutputs&) = delete;

    // Device number given to every item's port (-1 = default device); 0 by default. Changing it
    // while active deactivates and reactivates.
    int DefaultOutputPort() const { return m_defaultOutputPort; }
    void SetDefaultOutputPort(int portId);

    const TMidiData* MidiData() const { return m_midiData; }
    // Nothing when unchanged; else deactivates, stores, and restores the previous Active.
    void SetMidiData(const TMidiData* midiData);

    bool Active() const { return m_active; }
    // True: one item per track of MidiData (none without data), each port on DefaultOutputPort and
    // activated, cursors 0. Throws EMidiOutputPort "Unable to open port" when a device cannot be
    // opened; the outputs then stay inactive with no items. False: frees every item, which
    // silences and detaches its port.
    void SetActive(bool active);

    int Count() const { return static_cast<int>(m_items.size()); }
    // Item by index, null when index < 0 or index >= Count().
    TTrackOutput* Items(int index);
    const TTrackOutput* Items(int index) const;

    void AllNotesOff();
    void ResetControllers();
    // True when some item's port is on a device that has stopped on its own
    // (TMidiOutputPort::DeviceLost).
    bool DeviceLost() const;
    // ReopenDevice on every item's port; true when they all work. UI thread.
    bool ReopenDevices();
    // Every cursor back to 0.
    void ResetCursors();
    // Each item's port gets SetBankPatch with its track's Bank, Patch and Channel.
    void SendPatches();

private:
    int m_defaultOutputPort = 0;
    const TMidiData* m_midiData = nullptr;
    bool m_active = false;
    std::vector<std::unique_ptr<TTrackOutput>> m_items;
};

} // namespace quillon::midi
