/*
 * Covers machines with and without MIDI outputs, each test skipping where its case cannot arise.
 * Without a sequencer every lookup comes back empty; with ports, the first is opened, sent
 * messages and closed while the callback counts its notifications.
 */
#include <platform/rtmidi/RtMidiOutputDevices.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace quillon::platform;

namespace
{

bool HaveSequencer()
{
    // With an error code the check does not throw; a failed lookup counts as no sequencer.
    std::error_code ec;
    return std::filesystem::exists("/dev/snd/seq", ec);
}

} // namespace

TEST(RtMidiOutputDevices, WithoutAMidiSystemThereAreNoDevices)
{
#if defined(__linux__)
    if (HaveSequencer())
        GTEST_SKIP() << "this machine has an ALSA sequencer";
    RtMidiOutputDevices devices;
    EXPECT_EQ(devices.DeviceCount(), 0);
    for (const int id : {-1, 0, 1})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(devices.DeviceName(id), "");
        EXPECT_EQ(devices.Open(id, {}, 0), nullptr);
    }
#else
    GTEST_SKIP() << "only Linux can lack the MIDI system";
#endif
}

TEST(RtMidiOutputDevices, PortsHaveNamesAndOpenOnlyWhenTheyExist)
{
    RtMidiOutputDevices devices;
    const int count = devices.DeviceCount();
    if (count == 0)
        GTEST_SKIP() << "no MIDI output ports here";
    for (int id = 0; id < count; ++id)
        EXPECT_NE(devices.DeviceName(id), "") << id;
    // Ids run from 0 to count - 1, so count itself is the first that must be refused.
    EXPECT_EQ(devices.DeviceName(count), "");
    EXPECT_EQ(devices.Open(count, {}, 0), nullptr);

    int opened = 0;
    int closed = 0;
    auto handle = devices.Open(
        0,
        [&](std::uint32_t value, DeviceNotification n)
        {
            EXPECT_EQ(value, 42u);
            (n == DeviceNotification::Opened ? opened : closed) += 1;
        },
        42);
    ASSERT_NE(handle, nullptr);
    handle->SendShort(PackShortMessage(0xB0, 7, 100));
    handle->SendShort(PackShortMessage(0xF8, 0, 0)); // not a channel message: ignored
    handle->Reset();
    handle->Close();
    // The second close must not notify again: closed stays at 1.
    handle->Close();
    handle->SendShort(PackShortMessage(0x90, 60, 100)); // after closing: quietly nothing
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}
