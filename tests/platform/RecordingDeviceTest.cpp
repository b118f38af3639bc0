/*
 * Checks a set of MIDI output devices that records what is done through its handles. Open returns
 * an owned handle, or null when it fails; sends, resets and closes on the handle add events, which
 * the set's queries read back, for one device if asked. Handles and copies of the set share the
 * record, so it outlives the set that opened them and takes calls from several threads.
 */
#include <platform/RecordingDevice.h>

#include <gtest/gtest.h>

#include <thread>

namespace quillon::platform
{
namespace
{

using Kind = RecordedEvent::Kind;

TEST(RecordingDeviceTest, Devices_AreNumberedFromZeroWithMinusOneAsDefault)
{
    RecordingDevice devices({"First", "Second"});
    EXPECT_EQ(devices.DeviceCount(), 2);
    EXPECT_EQ(devices.DeviceName(1), "Second");
    EXPECT_EQ(devices.DeviceName(2), "");
    EXPECT_EQ(devices.DeviceName(-1), "");
    for (const int id : {-1, 0, 1})
    {
        SCOPED_TRACE(id);
        // The returned handle is a temporary, so it is destroyed at the end of each check.
        EXPECT_NE(devices.Open(id, {}, 0), nullptr);
    }
    for (const int id : {-2, 2})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(devices.Open(id, {}, 0), nullptr);
    }
    // The spelled-out type asks for an empty device list. A default-constructed set is different:
    // the tests below open device 0 on one.
    EXPECT_EQ(RecordingDevice(std::vector<std::string>{}).DeviceCount(), 0);
}

TEST(RecordingDeviceTest, Record_KeepsEveryCallInOrderWithDeviceAndTime)
{
    RecordingDevice devices({"A", "B"});
    std::uint32_t notifiedValue = 0;
    // Starts as something other than Opened, so the check after Open proves that the callback ran.
    DeviceNotification notification = DeviceNotification::Done;
    // The callback runs before Open returns, so its values can be checked at once. It writes
    // through references, so both variables are declared ahead of the handle and outlive it.
    auto a = devices.Open(
        0,
        [&](std::uint32_t value, DeviceNotification what)
        {
            notifiedValue = value;
            notification = what;
        },
        0x00030001);
    EXPECT_EQ(notifiedValue, 0x00030001u);
    EXPECT_EQ(notification, DeviceNotification::Opened);
    EXPECT_EQ(devices.LastUserValue(), 0x00030001u);
    // An empty callback is accepted.
    auto b = devices.Open(1, {}, 7);
    a->SendShort(PackShortMessage(0x90, 60, 100));
    b->SendShort(PackShortMessage(0xC1, 25, 0));
    a->Reset();
    a->Close();
    a->Close();                                  // a second close is harmless and not recorded
    a->SendShort(PackShortMessage(0x80, 60, 0)); // a closed handle sends nothing
    EXPECT_EQ(devices.OpenHandleCount(), 1);

    const auto events = devices.Events();
    ASSERT_EQ(events.size(), 6u);
    // The second close and the send after it are missing here, which leaves six events.
    const Kind kinds[] = {Kind::Open,  Kind::Open,  Kind::Short,
                          Kind::Short, Kind::Reset, Kind::Close};
    const int ids[] = {0, 1, 0, 1, 0, 0};
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, kinds[i]);
        EXPECT_EQ(events[i].deviceId, ids[i]);
        if (i > 0)
        {
            // Equal times are allowed, since two calls can fall within the same clock tick.
            EXPECT_LE(events[i - 1].time, events[i].time);
        }
    }
    EXPECT_EQ(events[2].Status(), 0x90);
    EXPECT_EQ(events[2].Data1(), 60);
    EXPECT_EQ(events[2].Data2(), 100);
    EXPECT_EQ(devices.ShortMessages(1),
              (std::vector<std::uint32_t>{PackShortMessage(0xC1, 25, 0)}));
    EXPECT_EQ(devices.ShortMessages().size(), 2u);

    // Clearing while b is still open makes its close the sole event left to check.
    devices.ClearEvents();
    EXPECT_TRUE(devices.Events().empty());
    b.reset(); // destroying an open handle closes it
    EXPECT_EQ(devices.OpenHandleCount(), 0);
    ASSERT_EQ(devices.Events().size(), 1u);
    EXPECT_EQ(devices.Events()[0].kind, Kind::Close);
}

TEST(RecordingDeviceTest, RefuseOpen_FailsUntilAllowedAgain)
{
    RecordingDevice devices;
    devices.SetRefuseOpen(true);
    EXPECT_EQ(devices.Open(0, {}, 0), nullptr);
    // A refused open leaves no event behind.
    EXPECT_TRUE(devices.Events().empty());
    devices.SetRefuseOpen(false);
    EXPECT_NE(devices.Open(0, {}, 0), nullptr);
}

TEST(RecordingDeviceTest, HandleOutlivesTheDeviceSet)
{
    // A copy of the set shares its record, so what the handle does after the set that opened it
    // is gone can still be read (and AddressSanitizer sees any use of the gone set).
    auto devices = std::make_unique<RecordingDevice>();
    // The copy has to be made before the reset below, as it is the one way left to read the record
    // afterwards.
    const RecordingDevice observer = *devices;
    std::unique_ptr<MidiOutputHandle> handle = devices->Open(0, {}, 0);
    ASSERT_NE(handle, nullptr);
    devices.reset();

    handle->SendShort(PackShortMessage(0x90, 1, 1));
    EXPECT_EQ(observer.OpenHandleCount(), 1);
    handle->Close();
    EXPECT_EQ(observer.OpenHandleCount(), 0);
    EXPECT_EQ(observer.ShortMessages(0),
              (std::vector<std::uint32_t>{PackShortMessage(0x90, 1, 1)}));
    const auto events = observer.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Open);
    EXPECT_EQ(events[1].kind, Kind::Short);
    EXPECT_EQ(events[2].kind, Kind::Close);
}

TEST(RecordingDeviceTest, TwoThreadsSending_LoseNothingAndKeepEachThreadsOrder)
{
    RecordingDevice devices({"A", "B"});
    auto a = devices.Open(0, {}, 0);
    auto b = devices.Open(1, {}, 0);
    constexpr int Count = 20000;
    auto send = [](MidiOutputHandle& handle)
    {
        for (int i = 0; i < Count; ++i)
        {
            // The counter is split into two 7-bit data bytes: 300 gives 44 and 2. The pairs repeat
            // after 16384 messages, so the checks below compare the count as well as the order.
            handle.SendShort(PackShortMessage(0xB0, static_cast<std::uint8_t>(i & 0x7F),
                                              static_cast<std::uint8_t>((i >> 7) & 0x7F)));
        }
    };
    // std::thread copies its arguments, so std::ref is needed to pass the handle itself.
    std::thread other(send, std::ref(*b));
    send(*a);
    // Both senders must be finished before the record is read, or messages could still be on their
    // way.
    other.join();
    for (const int id : {0, 1})
    {
        SCOPED_TRACE(id);
        const auto messages = devices.ShortMessages(id);
        ASSERT_EQ(messages.size(), static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i)
        {
            // The shift drops the status byte, which leaves the first data byte in the low eight
            // bits and the second above it: 44 and 2 give 556. ASSERT stops at the first mismatch
            // instead of reporting thousands.
            ASSERT_EQ(messages[static_cast<std::size_t>(i)] >> 8,
                      static_cast<std::uint32_t>((i & 0x7F) | (((i >> 7) & 0x7F) << 8)));
        }
    }
}

} // namespace
} // namespace quillon::platform
