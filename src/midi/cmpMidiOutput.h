#pragma once

// Logical MIDI output ports over shared open devices.
//
// Where devices come from: a process-wide provider. The program sets it at start-up, tests and
// the command-line tool set theirs (a RecordingDevice, for instance) before activating a port.
// Setting it and opening devices may happen on different threads: both are guarded by one mutex.
// A device that is already open keeps the provider it was opened with until it closes, so
// replacing the provider only affects devices opened afterwards. Without a provider every open
// fails with "Unable to open port".
//
// Threads: activation and deactivation run on the UI thread. Send, NoteOn, NoteOff, SetBankPatch,
// AllNotesOff and ResetControllers may run on the UI thread through one port and on the player's
// timer thread through other ports of the same device at the same time: the device's program,
// bank and controller memory is atomic per value, and each port's note counters are atomic. None
// of them allocates, locks or throws.

#include <midi/unitMidiGlobals.h>
#include <platform/MidiOutputDevice.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace quillon::midi
{

class TMidiOutputPort;

// Installs the process-wide device provider (null removes it).
void SetMidiOutputDevices(std::shared_ptr<platform::MidiOutputDevices> devices);
std::shared_ptr<platform::MidiOutputDevices> CurrentMidiOutputDevices();

// One open output device, shared by every logical port with the same device number. It lives
// from the first activation of a port with its number until the last such port deactivates.
// It remembers per channel the last bank, program and controller values sent through it.
class TPhysicalOutputPort
{
public:
    TPhysicalOutputPort(const TPhysicalOutputPort&) = delete;
    TPhysicalOutputPort& operator=(const TPhysicalOutputPort&) = delete;
    ~TPhysicalOutputPort();

    // Device number, -1 = the system's default device.
    int DeviceId() const { return m_deviceId; }
    // Its slot in the process-wide device list.
    int ListIndex() const { return m_listIndex; }
    // Logical ports attached (occupied client slots).
    int ClientCount() const;

    // Memory per channel 0-15: bank 127 and program 0 after opening; controllers 0-127 start at
    // DefaultControllerValues.
    TBankNo Bank(TChannel channel) const;
    TPatchNo Program(TChannel channel) const;
    TControllerValue Controller(TChannel channel, int controller) const;

    // False once the open device has stopped on its own (see MidiOutputHandle::Working).
    bool Working() const;

private:
    friend class TMidiOutputPort;
    TPhysicalOutputPort(int deviceId, int listIndex);

    void SendShort(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // Resets and closes the handle.
    void CloseDevice();

    int m_deviceId = 0;
    int m_listIndex = 0;
    std::shared_ptr<platform::MidiOutputDevices> m_devices;
    std::unique_ptr<platform::MidiOutputHandle> m_handle;
    // Guarded by the device list's mutex; a freed slot is null and reused.
    std::vector<TMidiOutputPort*> m_clients;
    std::array<std::atomic<std::uint8_t>, ChannelCount> m_bank;
    std::array<std::atomic<std::uint8_t>, ChannelCount> m_program;
    std::array<std::array<std::atomic<std::uint8_t>, ControllerCount>, ChannelCount> m_controllers;
};

// Number of devices open in the process-wide list.
int OpenDeviceCount();
// The open device with this number, null when none. For checks; the pointer is valid only while
// a port keeps the device open.
const TPhysicalOutputPort* FindOpenDevice(int deviceId);

// A logical port. It opens its device on activation, sends short messages and counts the notes
// it started, so that silencing it ends exactly the notes it left sounding.
class TMidiOutputPort
{
public:
    TMidiOutputPort() = default;
    // Deactivates.
    ~TMidiOutputPort();

    TMidiOutputPort(const TMidiOutputPort&) = delete;
    TMidiOutputPort& operator=(const TMidiOutputPort&) = delete;

    // Device number, -1 = default device, 0.. the system's devices; 0 by default. Changing it on
    // an active port deactivates (silencing), stores and reactivates.
    int PortId() const { return m_portId; }
    void SetPortId(int portId);

    bool Active() const { return m_device.load(std::memory_order_acquire) != nullptr; }
    // True: joins the open device with PortId, or opens it (EMidiOutputPort "Unable to open
    // port" when that fails; the port stays inactive). False: AllNotesOff, ResetControllers,
    // then leaves the device, which resets and closes when this was its last port.
    void SetActive(bool active);

    // Sends a channel message (status 0x80-0xEF, data 0-127) when active; statuses 0xF0 and up
    // are ignored. Counts note-ons and note-offs, and updates the device's controller and
    // program memory.
    void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);
    // channel 0-15, note 0-127, velocity 0-127.
    void NoteOn(TChannel channel, std::uint8_t note, std::uint8_t velocity);
    void NoteOff(TChannel channel, std::uint8_t note, std::uint8_t velocity);
    // Sends a program change only when the device's program on that channel differs. The bank is
    // not sent. Nothing when inactive.
    void SetBankPatch(TBankNo bank, TPatchNo patch, TChannel channel);
    // One note-off per open note of this port; then, when active, sustain off (controller 64 = 0)
    // on every channel whose device sustain differs from 0.
    void AllNotesOff();
    // Every device controller that differs from its default is sent back to the default. Nothing
    // when inactive.
    void ResetControllers();

    // True when active on a device that has stopped on its own, such as the embedded
    // synthesizer after its sound server went away. Never blocks; the UI polls it while
    // something plays.
    bool DeviceLost() const;
    // Asks a lost device to reopen its sound output (for every port on it). Returns true when
    // the device works, again or still; false when it is still lost or the port is inactive.
    // UI thread.
    bool ReopenDevice();

    // Note-ons sent through this port and not yet ended, channel 0-15, note 0-127.
    int OpenNotes(TChannel channel, int note) const;
    // The device, null when inactive.
    const TPhysicalOutputPort* Device() const { return m_device.load(std::memory_order_acquire); }
    // Its slot among the device's clients, -1 when inactive.
    int ClientIndex() const { return m_clientIndex; }

private:
    void Attach();
    void Detach();
    void Count(std::uint8_t status, std::uint8_t data1, std::uint8_t data2);

    int m_portId = 0;
    int m_clientIndex = -1;
    std::atomic<TPhysicalOutputPort*> m_device{nullptr};
    std::array<std::array<std::atomic<std::int32_t>, NoteCount>, ChannelCount> m_openNotes{};
};

} // namespace quillon::midi
