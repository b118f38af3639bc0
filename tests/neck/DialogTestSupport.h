#pragma once

// What the dialog tests share: a port on a recording device, a clock that moves only when the
// pump runs, and the recorded short messages.

#include <midi/cmpMidiOutput.h>
#include <platform/Clock.h>
#include <platform/RecordingDevice.h>
#include <platform/UiPump.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quillon::neck
{

struct Message
{
    int status = 0;
    int data1 = 0;
    int data2 = 0;

    bool operator==(const Message&) const = default;
};

inline std::vector<Message> Decode(const std::vector<std::uint32_t>& packed)
{
    std::vector<Message> messages;
    for (std::uint32_t m : packed)
    {
        messages.push_back({static_cast<int>(m & 0xFF), static_cast<int>((m >> 8) & 0xFF),
                            static_cast<int>((m >> 16) & 0xFF)});
    }
    return messages;
}

// Every pass of the pump moves the clock by kStepMs, so a wait of w ms takes w / kStepMs passes.
class SoundRig
{
public:
    static constexpr int kStepMs = 40;

    SoundRig()
        : device(std::make_shared<platform::RecordingDevice>()), pump(
                                                                     [this](platform::HookUiPump& p)
                                                                     {
                                                                         clock.Advance(kStepMs);
                                                                         if (onPump)
                                                                         {
                                                                             onPump(p);
                                                                         }
                                                                     })
    {
        midi::SetMidiOutputDevices(device);
        port.SetPortId(0);
        port.SetActive(true);
        device->ClearEvents();
    }
    ~SoundRig()
    {
        port.SetActive(false);
        midi::SetMidiOutputDevices(nullptr);
    }

    std::vector<Message> Sent() const { return Decode(device->ShortMessages()); }

    std::shared_ptr<platform::RecordingDevice> device;
    platform::FakeClock clock;
    std::function<void(platform::HookUiPump&)> onPump;
    platform::HookUiPump pump;
    midi::TMidiOutputPort port;
};

} // namespace quillon::neck
