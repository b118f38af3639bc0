/*
 * Hands out handles that log their calls into one shared record instead of making sound. Open
 * checks the number and the refusal and loss flags, counts the handle and logs the opening; the
 * handle then logs messages and resets until its first Close, which lowers the count again. Loss
 * of output is a counter: a handle remembers the value it last saw and works while the two agree,
 * so one increment stops all open handles at once.
 */
#include <platform/RecordingDevice.h>

#include <algorithm>

namespace quillon::platform
{

// Owned jointly by the device and its handles, so the record lives until the last of them is gone.
// The mutex guards the plain fields; losses is atomic so that Working can read it without locking,
// even when Reopen calls it with the mutex held.
struct RecordingDevice::Shared
{
    mutable std::mutex mutex;
    std::vector<RecordedEvent> events;
    int openHandles = 0;
    bool refuseOpen = false;
    std::uint32_t lastUserValue = 0;
    bool outputLost = false;
    // Raised by every LoseOutput; a handle works while it has seen the latest loss.
    std::atomic<int> losses{0};
    int reopens = 0;

    void Record(RecordedEvent::Kind kind, int deviceId, std::uint32_t message)
    {
        // Taken before the lock, so that waiting for the mutex does not count into the recorded
        // time.
        const auto now = std::chrono::steady_clock::now();
        const std::lock_guard lock(mutex);
        events.push_back({.kind = kind, .deviceId = deviceId, .message = message, .time = now});
    }
};

namespace
{

class RecordingHandle final : public MidiOutputHandle
{
public:
    RecordingHandle(std::shared_ptr<RecordingDevice::Shared> shared, int deviceId)
        : m_shared(std::move(shared)), m_deviceId(deviceId), m_lossesSeen(m_shared->losses.load())
    {
    }

    bool Working() const override { return m_lossesSeen.load() == m_shared->losses.load(); }

    bool Reopen() override
    {
        const std::lock_guard lock(m_shared->mutex);
        // A handle that still works is left alone and not counted. If output was lost twice and
        // then restored, a handle that saw 0 goes straight to 2, and that is one reopen.
        if (!m_shared->outputLost && !Working())
        {
            m_lossesSeen.store(m_shared->losses.load());
            ++m_shared->reopens;
        }
        return Working();
    }

    ~RecordingHandle() override { Close(); }

    void SendShort(std::uint32_t message) override
    {
        if (!m_closed)
        {
            m_shared->Record(RecordedEvent::Kind::Short, m_deviceId, message);
        }
    }

    void Reset() override
    {
        if (!m_closed)
        {
            m_shared->Record(RecordedEvent::Kind::Reset, m_deviceId, 0);
        }
    }

    void Close() override
    {
        // Only the first caller gets past the exchange, so an explicit Close followed by the
        // destructor's logs and counts down once.
        if (m_closed.exchange(true))
        {
            return;
        }
        // Record locks the mutex itself and the mutex is not recursive, so the lock for the count
        // is taken only afterwards.
        m_shared->Record(RecordedEvent::Kind::Close, m_deviceId, 0);
        const std::lock_guard lock(m_shared->mutex);
        --m_shared->openHandles;
    }

private:
    std::shared_ptr<RecordingDevice::Shared> m_shared;
    int m_deviceId;
    std::atomic<bool> m_closed{false};
    std::atomic<int> m_lossesSeen;
};

} // namespace

RecordingDevice::RecordingDevice(std::vector<std::string> deviceNames, std::size_t reserve)
    : m_shared(std::make_shared<Shared>()), m_names(std::move(deviceNames))
{
    m_shared->events.reserve(reserve);
}

int RecordingDevice::DeviceCount() const
{
    return static_cast<int>(m_names.size());
}

std::string RecordingDevice::DeviceName(int deviceId) const
{
    if (deviceId < 0 || deviceId >= DeviceCount())
    {
        return {};
    }
    return m_names[static_cast<std::size_t>(deviceId)];
}

std::unique_ptr<MidiOutputHandle> RecordingDevice::Open(int deviceId, DeviceCallback callback,
                                                        std::uint32_t userValue)
{
    if (deviceId < -1 || deviceId >= DeviceCount())
    {
        return nullptr;
    }
    {
        const std::lock_guard lock(m_shared->mutex);
        if (m_shared->refuseOpen || m_shared->outputLost)
        {
            return nullptr;
        }
        ++m_shared->openHandles;
        m_shared->lastUserValue = userValue;
    }
    // The lock above has ended by now: Record needs the same mutex, and the callback may query
    // this device without a deadlock.
    m_shared->Record(RecordedEvent::Kind::Open, deviceId, 0);
    if (callback)
    {
        callback(userValue, DeviceNotification::Opened);
    }
    return std::make_unique<RecordingHandle>(m_shared, deviceId);
}

void RecordingDevice::SetRefuseOpen(bool refuse)
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->refuseOpen = refuse;
}

void RecordingDevice::LoseOutput()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->outputLost = true;
    // Raised under the mutex that Reopen holds, so no loss can slip in between its check and its
    // store.
    ++m_shared->losses;
}

void RecordingDevice::RestoreOutput()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->outputLost = false;
}

int RecordingDevice::ReopenCount() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->reopens;
}

std::vector<RecordedEvent> RecordingDevice::Events() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->events;
}

std::vector<std::uint32_t> RecordingDevice::ShortMessages() const
{
    // -2 lies below the default device's -1, so the filter lets every device through.
    return ShortMessages(-2);
}

std::vector<std::uint32_t> RecordingDevice::ShortMessages(int deviceId) const
{
    const std::lock_guard lock(m_shared->mutex);
    std::vector<std::uint32_t> messages;
    for (const RecordedEvent& event : m_shared->events)
    {
        if (event.kind == RecordedEvent::Kind::Short &&
            (deviceId < -1 || event.deviceId == deviceId))
        {
            messages.push_back(event.message);
        }
    }
    return messages;
}

int RecordingDevice::OpenHandleCount() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->openHandles;
}

std::uint32_t RecordingDevice::LastUserValue() const
{
    const std::lock_guard lock(m_shared->mutex);
    return m_shared->lastUserValue;
}

void RecordingDevice::ClearEvents()
{
    const std::lock_guard lock(m_shared->mutex);
    m_shared->events.clear();
}

} // namespace quillon::platform
