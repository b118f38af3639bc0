/*
 * Lists the system's MIDI outputs and sends short messages to them through RtMidi. One lazily made
 * client only counts and names ports, while Open makes a separate client for each handle, so
 * listing does not disturb playing. Failures reach the code in two ways, as exceptions and through
 * a flag set by the error callback, and both end as a null, zero or empty result. A handle reports
 * Closed once, after its client is gone.
 */
#include <platform/rtmidi/RtMidiOutputDevices.h>

#include <RtMidi.h>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace quillon::platform
{

namespace
{

constexpr const char* kClientName = "Quillon";

RtMidi::Api SystemApi()
{
#if defined(__linux__)
    return RtMidi::LINUX_ALSA;
#else
    return RtMidi::UNSPECIFIED;
#endif
}

// RtMidi reports errors by printing and throwing unless an error callback is set; with this one
// it stays quiet and the adapter notices failures through the flag.
void QuietError(RtMidiError::Type type, const std::string&, void* userData)
{
    // Warnings leave the flag alone, so a port that opens with a mere warning still counts as
    // open. The listing client passes null and records nothing.
    if (userData != nullptr && type != RtMidiError::WARNING && type != RtMidiError::DEBUG_WARNING)
        static_cast<std::atomic<bool>*>(userData)->store(true);
}

// Returns null when no client can be made. RtMidi keeps the flag's address, so a flag that is
// passed must outlive the client.
std::unique_ptr<RtMidiOut> MakeClient(std::atomic<bool>* failed)
{
#if defined(__linux__)
    // Without the sequencer device ALSA would print its own complaint before RtMidi throws.
    std::error_code ec;
    if (!std::filesystem::exists("/dev/snd/seq", ec))
        return nullptr;
#endif
    try
    {
        // The constructor runs before the callback can be set, so its errors still arrive as
        // exceptions.
        auto client = std::make_unique<RtMidiOut>(SystemApi(), kClientName);
        client->setErrorCallback(&QuietError, failed);
        return client;
    }
    catch (const RtMidiError&)
    {
        return nullptr;
    }
}

class RtMidiOutputHandle final : public MidiOutputHandle
{
public:
    RtMidiOutputHandle(std::unique_ptr<RtMidiOut> out, std::unique_ptr<std::atomic<bool>> failed,
                       DeviceCallback callback, std::uint32_t userValue)
        : m_out(std::move(out)), m_failed(std::move(failed)), m_callback(std::move(callback)),
          m_userValue(userValue)
    {
    }
    ~RtMidiOutputHandle() override { Close(); }

    void SendShort(std::uint32_t message) override
    {
        const auto status = static_cast<unsigned char>(message & 0xFF);
        // Drops stray data bytes and system messages; only channel messages, 0x80 to 0xEF, are
        // sent.
        if (status < 0x80 || status >= 0xF0)
            return;
        // The status is in the lowest byte and the data bytes follow: 0x00643C90 becomes 90 3C 64,
        // note 60 on the first channel at velocity 100.
        const unsigned char bytes[3] = {status, static_cast<unsigned char>((message >> 8) & 0x7F),
                                        static_cast<unsigned char>((message >> 16) & 0x7F)};
        // Program change and channel pressure carry one data byte.
        const std::size_t size = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
        Write(bytes, size);
    }

    void Reset() override
    {
        // What a system reset does to the notes: pedal up, then all notes off on every channel.
        for (unsigned char channel = 0; channel < 16; ++channel)
        {
            const unsigned char pedal[3] = {static_cast<unsigned char>(0xB0 | channel), 64, 0};
            const unsigned char notesOff[3] = {static_cast<unsigned char>(0xB0 | channel), 123, 0};
            Write(pedal, 3);
            Write(notesOff, 3);
        }
    }

    void Close() override
    {
        {
            // The lock ends before the callback runs, so a callback that calls back into this
            // handle does not deadlock. An empty m_out marks a closed handle, which makes a second
            // Close do nothing.
            std::lock_guard lock(m_mutex);
            if (!m_out)
                return;
            try
            {
                m_out->closePort();
            }
            catch (const RtMidiError&)
            {
            }
            // The client must go before m_failed, which its error callback may still write to;
            // plain member destruction would take them in the other order.
            m_out.reset();
        }
        if (m_callback)
            m_callback(m_userValue, DeviceNotification::Closed);
    }

private:
    void Write(const unsigned char* bytes, std::size_t size)
    {
        // The UI thread and the player's thread both send; an RtMidi client is not meant for
        // concurrent use.
        std::lock_guard lock(m_mutex);
        // A message that arrives after Close is dropped.
        if (!m_out)
            return;
        try
        {
            m_out->sendMessage(bytes, size);
        }
        catch (...)
        {
            // A port that went away fails quietly.
        }
    }

    std::mutex m_mutex;
    std::unique_ptr<RtMidiOut> m_out;
    std::unique_ptr<std::atomic<bool>> m_failed; // RtMidi's error callback writes here
    DeviceCallback m_callback;
    std::uint32_t m_userValue;
};

} // namespace

RtMidiOutputDevices::RtMidiOutputDevices() = default;
RtMidiOutputDevices::~RtMidiOutputDevices() = default;

RtMidiOut* RtMidiOutputDevices::Probe() const
{
    // Call with m_mutex held. The attempt is marked before it is made, so a missing MIDI system is
    // looked for only once.
    if (!m_probed)
    {
        m_probed = true;
        m_probe = MakeClient(nullptr);
    }
    return m_probe.get();
}

int RtMidiOutputDevices::DeviceCount() const
{
    std::lock_guard lock(m_mutex);
    RtMidiOut* probe = Probe();
    if (probe == nullptr)
        return 0;
    try
    {
        return static_cast<int>(probe->getPortCount());
    }
    catch (const RtMidiError&)
    {
        return 0;
    }
}

std::string RtMidiOutputDevices::DeviceName(int deviceId) const
{
    std::lock_guard lock(m_mutex);
    RtMidiOut* probe = Probe();
    if (probe == nullptr || deviceId < 0)
        return {};
    try
    {
        // The port may have gone since the caller counted, so the number is checked against a
        // fresh count.
        if (static_cast<unsigned>(deviceId) >= probe->getPortCount())
            return {};
        return probe->getPortName(static_cast<unsigned>(deviceId));
    }
    catch (const RtMidiError&)
    {
        return {};
    }
}

std::unique_ptr<MidiOutputHandle> RtMidiOutputDevices::Open(int deviceId, DeviceCallback callback,
                                                            std::uint32_t userValue)
{
    // DeviceCount takes m_mutex itself, so this must run without the lock.
    if (deviceId < -1 || DeviceCount() == 0)
        return nullptr;
    const unsigned port = deviceId < 0 ? 0u : static_cast<unsigned>(deviceId);
    // On the heap, so the address given to RtMidi stays valid when ownership moves into the
    // handle.
    auto failed = std::make_unique<std::atomic<bool>>(false);
    auto out = MakeClient(failed.get());
    if (!out)
        return nullptr;
    try
    {
        if (port >= out->getPortCount())
            return nullptr;
        out->openPort(port, kClientName);
    }
    catch (const RtMidiError&)
    {
        return nullptr;
    }
    // With the error callback set, openPort can fail without throwing, so the flag and the port's
    // state are both checked.
    if (failed->load() || !out->isPortOpen())
        return nullptr;
    // Opened is reported before the handle exists, and before the callback is moved into it.
    if (callback)
        callback(userValue, DeviceNotification::Opened);
    return std::make_unique<RtMidiOutputHandle>(std::move(out), std::move(failed),
                                                std::move(callback), userValue);
}

} // namespace quillon::platform
