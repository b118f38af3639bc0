#pragma once

// A MIDI output device set that sounds nothing and keeps a record of everything sent to it, with
// the device number and a steady-clock time. For tests, benchmarks and headless runs.

#include <platform/MidiOutputDevice.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillon::platform
{

struct RecordedEvent
{
    enum class Kind
    {
        Open,
        Short,
        Reset,
        Close,
    };

    Kind kind = Kind::Short;
    // The number given to Open (-1 = default device).
    int deviceId = 0;
    // The packed short message for Kind::Short (status in the lowest byte), else 0.
    std::uint32_t message = 0;
    std::chrono::steady_clock::time_point time{};

    std::uint8_t Status() const { return static_cast<std::uint8_t>(message & 0xFF); }
    std::uint8_t Data1() const { return static_cast<std::uint8_t>((message >> 8) & 0xFF); }
    std::uint8_t Data2() const { return static_cast<std::uint8_t>((message >> 16) & 0xFF); }

    bool operator==(const RecordedEvent&) const = default;
};

// Every member is safe to call from several threads at once (the player's timer thread sends
// while the UI thread sends and reads the record). Handles share the record, so a handle may
// outlive the RecordingDevice that opened it. Sending appends to a reserved record, so it does
// not allocate until the reservation is used up.
class RecordingDevice : public MidiOutputDevices
{
public:
    // deviceNames.size() devices, numbered from 0; -1 opens as the default device. reserve is the
    // number of records kept without allocating.
    explicit RecordingDevice(std::vector<std::string> deviceNames = {"Recording device"},
                             std::size_t reserve = 1 << 16);

    int DeviceCount() const override;
    std::string DeviceName(int deviceId) const override;
    std::string DefaultDeviceName() const override { return m_defaultName; }
    // What DefaultDeviceName says (empty at first).
    void SetDefaultDeviceName(std::string name) { m_defaultName = std::move(name); }
    // Null for numbers other than -1 and 0..DeviceCount()-1, and while opening is refused.
    std::unique_ptr<MidiOutputHandle> Open(int deviceId, DeviceCallback callback,
                                           std::uint32_t userValue) override;

    // While true, Open fails (to test the "cannot open" path).
    void SetRefuseOpen(bool refuse);
    // As a sound server going away: every open handle stops working, and neither Reopen nor Open
    // succeeds until RestoreOutput. Afterwards the stopped handles work again once reopened.
    void LoseOutput();
    void RestoreOutput();
    // Successful Reopen calls so far.
    int ReopenCount() const;

    // A copy of the record, oldest first.
    std::vector<RecordedEvent> Events() const;
    // The short messages only, packed, oldest first; with deviceId >= -1 only that device's.
    std::vector<std::uint32_t> ShortMessages() const;
    std::vector<std::uint32_t> ShortMessages(int deviceId) const;
    // Handles open now.
    int OpenHandleCount() const;
    // The user value given to the latest successful Open.
    std::uint32_t LastUserValue() const;
    // Forgets the record (keeps the reservation and the open handles).
    void ClearEvents();

    struct Shared;

private:
    std::string m_defaultName;
    std::shared_ptr<Shared> m_shared;
    std::vector<std::string> m_names;
};

} // namespace quillon::platform
