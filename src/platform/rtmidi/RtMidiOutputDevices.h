#pragma once

#include <platform/MidiOutputDevice.h>

#include <memory>
#include <mutex>

class RtMidiOut;

namespace quillon::platform
{

// The system's MIDI output ports through RtMidi: ALSA sequencer ports on Linux (never JACK, which
// fails badly when no JACK server runs), the platform's own API elsewhere. Devices 0..n-1 are the
// ports in RtMidi's order; -1 opens port 0 when there is one. With no MIDI system at all (no ALSA
// sequencer) there are no devices. Nothing here throws or prints: RtMidi's errors are caught.
class RtMidiOutputDevices final : public MidiOutputDevices
{
public:
    RtMidiOutputDevices();
    ~RtMidiOutputDevices() override;

    // The port list is read afresh on every call, so ports that come or go are seen.
    int DeviceCount() const override;
    std::string DeviceName(int deviceId) const override;
    // Null when the port does not exist (any more) or cannot be opened.
    std::unique_ptr<MidiOutputHandle> Open(int deviceId, DeviceCallback callback,
                                           std::uint32_t userValue) override;

private:
    // Lazily made client used only to list the ports; null when the MIDI system is missing.
    RtMidiOut* Probe() const;

    mutable std::mutex m_mutex;
    mutable std::unique_ptr<RtMidiOut> m_probe;
    mutable bool m_probed = false;
};

} // namespace quillon::platform
