/*
 * Builds a small song in memory, routes its output to a recording device and reports what reached
 * that device. The constructor installs the device and writes tempo and time signature; a test
 * then adds notes, calls Activate or lets a helper do so, and reads NewMessages or OpenNotes. The
 * installed devices are state outside the object, which the destructor sets to null. HookDevice
 * can take the recorder's place where a test has to act inside a send.
 */
#pragma once

// A small song and its outputs over a recording device, shared by the player's tests.

#include <midi/cmpMidiData.h>
#include <midi/cmpMidiOutput.h>
#include <midi/cmpTrackOutputs.h>
#include <platform/RecordingDevice.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace quillon::midi::testing
{

struct Note
{
    int tick = 0;
    int length = 0;
    std::uint8_t key = 60;
};

// 192 ticks per quarter, 120 beats per minute (500 ms a quarter), 4/4; track 1 on channel 0.
class PlayerSong
{
public:
    PlayerSong() : device(std::make_shared<platform::RecordingDevice>())
    {
        SetMidiOutputDevices(device);
        data.New();
        data.SetPPQN(192);
        data.AddTrack(1);
        // Three bytes, highest first: 0x07A120 is 500000 microseconds a quarter.
        const std::uint8_t tempo[] = {0x07, 0xA1, 0x20};
        // The denominator is a power of two, so 4 and 2 mean 4/4; 24 clocks per click and 8
        // thirty-seconds per quarter follow.
        const std::uint8_t signature[] = {4, 2, 24, 8};
        data.Tracks(0)->InsertMetaEvent(0, 0x51, tempo);
        data.Tracks(0)->InsertMetaEvent(0, 0x58, signature);
    }
    ~PlayerSong()
    {
        // Deactivated while the data and the device they were given still exist.
        outputs.SetActive(false);
        SetMidiOutputDevices(nullptr);
    }

    TMidiTrackStream& Track() { return *data.Tracks(1); }
    void AddNotes(std::initializer_list<Note> notes)
    {
        for (const Note& n : notes)
        {
            Track().InsertEvent(n.tick, 0x90, n.key, 100);
            // Length counts from the start: {480, 96, 62} sends its off at tick 576.
            Track().InsertEvent(n.tick + n.length, 0x80, n.key, 0);
        }
    }
    void Activate()
    {
        outputs.SetDefaultOutputPort(0);
        outputs.SetMidiData(&data);
        outputs.SetActive(true);
    }
    // Notes still sounding on any track's port.
    int OpenNotes()
    {
        int open = 0;
        for (int i = 0; i < outputs.Count(); ++i)
            for (int key = 0; key < NoteCount; ++key)
                open += outputs.Items(i)->Port().OpenNotes(0, key);
        return open;
    }
    // Messages that reached the device since the last call.
    std::vector<std::uint32_t> NewMessages()
    {
        auto all = device->ShortMessages();
        // With five messages recorded and m_seen at 3, the last two are returned and m_seen
        // becomes 5; the recorder itself keeps them all.
        std::vector<std::uint32_t> fresh(all.begin() + static_cast<std::ptrdiff_t>(m_seen),
                                         all.end());
        m_seen = all.size();
        return fresh;
    }

    std::shared_ptr<platform::RecordingDevice> device;
    TMidiData data;
    // Declared after data, so it is destroyed first and its pointer does not outlast the song.
    TTrackOutputs outputs;

private:
    std::size_t m_seen = 0;
};

// One device whose every short message goes to a function the test gives, on the sending thread.
class HookDevice final : public platform::MidiOutputDevices
{
public:
    using Hook = std::function<void(std::uint32_t message)>;
    explicit HookDevice(Hook hook) : m_hook(std::move(hook)) {}

    int DeviceCount() const override { return 1; }
    std::string DeviceName(int) const override { return "hook"; }
    std::unique_ptr<platform::MidiOutputHandle> Open(int, platform::DeviceCallback,
                                                     std::uint32_t) override
    {
        class Handle final : public platform::MidiOutputHandle
        {
        public:
            explicit Handle(const Hook& hook) : m_hook(hook) {}
            void SendShort(std::uint32_t message) override { m_hook(message); }
            void Reset() override {}
            void Close() override {}

        private:
            // Refers to the function held by the HookDevice, so the device has to outlive its
            // handles.
            const Hook& m_hook;
        };
        return std::make_unique<Handle>(m_hook);
    }

private:
    Hook m_hook;
};

inline std::uint32_t Msg(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return platform::PackShortMessage(status, data1, data2);
}

} // namespace quillon::midi::testing
