#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace quillon::platform
{

// Device notifications (open, close, done) as the operating system reports them. The engine's
// ports receive them and ignore them; they exist so an adapter has somewhere to send them.
enum class DeviceNotification
{
    Opened,
    Closed,
    Done,
};

// Called on whatever thread the adapter reports on. userValue is the value given to Open.
using DeviceCallback = std::function<void(std::uint32_t userValue, DeviceNotification)>;

// One open MIDI output device. Every member may be called from the UI thread and from the
// player's timer thread; adapters make Send safe for that and never throw from it.
class MidiOutputHandle
{
public:
    virtual ~MidiOutputHandle() = default;

    // One short message packed as the system packs it: status in the lowest byte, then data 1,
    // then data 2. Channel messages only (status 0x80-0xEF). A device that has gone away fails
    // quietly.
    virtual void SendShort(std::uint32_t message) = 0;
    // Silences the device the way the operating system's reset does.
    virtual void Reset() = 0;
    // Releases the device; the handle is unusable afterwards. Safe to call twice.
    virtual void Close() = 0;

    // False once the device has stopped on its own: an embedded synthesizer whose sound server
    // died or went away, so messages sound nowhere. Safe from any thread, never blocks, cheap
    // enough to ask on every turn of a waiting loop.
    virtual bool Working() const { return true; }
    // Tries to get a device that stopped going again (reopens its sound output); returns
    // Working() afterwards. Called on the UI thread.
    virtual bool Reopen() { return Working(); }
};

// The set of MIDI output devices of the system, numbered 0..DeviceCount()-1, plus -1 for the
// system default device.
class MidiOutputDevices
{
public:
    virtual ~MidiOutputDevices() = default;

    virtual int DeviceCount() const = 0;
    // Name of device 0..DeviceCount()-1; empty for other numbers.
    virtual std::string DeviceName(int deviceId) const = 0;
    // What the default device -1 is, when it is something of the program's own ("built-in
    // synthesizer, SoundFont TimGM6mb.sf2"); empty when it is the system's.
    virtual std::string DefaultDeviceName() const { return {}; }
    // Opens device deviceId (-1 = the default device). Returns null when it cannot be opened.
    virtual std::unique_ptr<MidiOutputHandle> Open(int deviceId, DeviceCallback callback,
                                                   std::uint32_t userValue) = 0;
};

inline std::uint32_t PackShortMessage(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return std::uint32_t{status} | (std::uint32_t{data1} << 8) | (std::uint32_t{data2} << 16);
}

} // namespace quillon::platform
