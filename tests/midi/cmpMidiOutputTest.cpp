/*
 * Runs MIDI output ports, the devices they share and the per-track outputs built on them against a
 * recording device, and compares the messages, resets, opens and closes it logs. The fixture
 * installs that device before a test and removes it afterwards. The list of open devices is state
 * shared by all ports, so a test has to end with every port inactive or destroyed. Tests often
 * empty the log after their setup, so that the exact comparisons see just the calls under test.
 * The track output tests reuse the fixture and add a small song.
 */
#include <midi/cmpMidiOutput.h>
#include <midi/cmpTrackOutputs.h>
#include <platform/RecordingDevice.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>

namespace quillon::midi
{
namespace
{

using platform::PackShortMessage;
using platform::RecordedEvent;
using platform::RecordingDevice;
using Messages = std::vector<std::uint32_t>;

class MidiOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_device =
            std::make_shared<RecordingDevice>(std::vector<std::string>{"Device A", "Device B"});
        SetMidiOutputDevices(m_device);
    }
    void TearDown() override
    {
        // Ports local to a test body are already destroyed here, so a device still counted below
        // is held by something that outlived them.
        SetMidiOutputDevices(nullptr);
        EXPECT_EQ(OpenDeviceCount(), 0) << "a test left a device open";
    }

    // Short messages sent since the last call.
    Messages Sent()
    {
        // Reading and clearing are two steps: a message arriving between them would be lost, so
        // call this only while no other thread is sending. The clear also drops recorded resets,
        // opens and closes.
        Messages messages = m_device->ShortMessages();
        m_device->ClearEvents();
        return messages;
    }

    std::shared_ptr<RecordingDevice> m_device;
};

std::uint32_t Msg(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    return PackShortMessage(status, data1, data2);
}

TEST_F(MidiOutputTest, PortsWithOneNumber_ShareOneDeviceUntilTheLastLeaves)
{
    TMidiOutputPort first;
    TMidiOutputPort second;
    first.SetActive(true);
    second.SetActive(true);
    EXPECT_TRUE(first.Active());
    // Neither port was given a number, so both use the same default one and must meet on a single
    // device object with a single system handle.
    EXPECT_EQ(first.Device(), second.Device());
    EXPECT_EQ(OpenDeviceCount(), 1);
    EXPECT_EQ(m_device->OpenHandleCount(), 1);
    EXPECT_EQ(first.Device()->ClientCount(), 2);
    EXPECT_EQ(first.ClientIndex(), 0);
    EXPECT_EQ(second.ClientIndex(), 1);

    // The first port opened the device, but its leaving must not close it while the second still
    // uses it: the client count goes from 2 to 1 and the handle stays open.
    first.SetActive(false);
    EXPECT_EQ(m_device->OpenHandleCount(), 1);
    EXPECT_EQ(second.Device()->ClientCount(), 1);
    // A freed client slot is reused.
    TMidiOutputPort third;
    third.SetActive(true);
    EXPECT_EQ(third.ClientIndex(), 0);
    third.SetActive(false);

    // No note is open and no controller was changed, so the last port's leaving logs just the
    // reset and then the close, with no messages before them.
    m_device->ClearEvents();
    second.SetActive(false);
    EXPECT_EQ(OpenDeviceCount(), 0);
    EXPECT_EQ(m_device->OpenHandleCount(), 0);
    const auto events = m_device->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, RecordedEvent::Kind::Reset);
    EXPECT_EQ(events[1].kind, RecordedEvent::Kind::Close);
}

TEST_F(MidiOutputTest, DeviceNumbers_OpenSeparateDevicesInListOrder)
{
    TMidiOutputPort onA;
    TMidiOutputPort onB;
    TMidiOutputPort onDefault;
    onA.SetActive(true);
    onB.SetPortId(1);
    onB.SetActive(true);
    // -1 is a device number of its own: it opens a third device instead of sharing device 0 or 1,
    // and its list index is unrelated to that number.
    onDefault.SetPortId(-1);
    onDefault.SetActive(true);
    EXPECT_EQ(OpenDeviceCount(), 3);
    EXPECT_EQ(onA.Device()->DeviceId(), 0);
    EXPECT_EQ(onB.Device()->DeviceId(), 1);
    EXPECT_EQ(onDefault.Device()->DeviceId(), -1);
    EXPECT_EQ(onB.Device()->ListIndex(), 1);
    // With list index 2 and client slot 0, the user value checked next is (0 << 16) | 2 = 2.
    EXPECT_EQ(onDefault.Device()->ListIndex(), 2);
    // The device's list index in the low 16 bits, the opening port's client slot above.
    EXPECT_EQ(m_device->LastUserValue(), 2u);

    onA.NoteOn(0, 60, 100);
    onB.NoteOn(0, 62, 100);
    EXPECT_EQ(m_device->ShortMessages(0), (Messages{Msg(0x90, 60, 100)}));
    EXPECT_EQ(m_device->ShortMessages(1), (Messages{Msg(0x90, 62, 100)}));
    onA.SetActive(false);
    onB.SetActive(false);
    onDefault.SetActive(false);
}

// The device list: a device opens into the slot after the last one in use, a closed device leaves
// its slot empty, and once every slot is empty the list starts again from slot 0. The slot goes to
// the system with the open, in the low 16 bits of the callback's user value.
TEST_F(MidiOutputTest, DeviceList_OpensIntoTheNextSlotAndStartsAgainWhenEmpty)
{
    TMidiOutputPort onA;
    TMidiOutputPort onB;
    TMidiOutputPort onDefault;
    onA.SetActive(true);
    onB.SetPortId(1);
    onB.SetActive(true);
    onA.SetActive(false); // slot 0 empties, slot 1 stays
    EXPECT_EQ(FindOpenDevice(0), nullptr);
    // The index of an open device must not shift when an earlier slot empties, because the system
    // was already given it at the open.
    EXPECT_EQ(onB.Device()->ListIndex(), 1);
    onDefault.SetPortId(-1);
    onDefault.SetActive(true);
    // Slot 0 is free at this point, yet the device goes to slot 2, after slot 1, the last in use.
    // Holes are not filled while any device is open.
    EXPECT_EQ(onDefault.Device()->ListIndex(), 2);
    EXPECT_EQ(m_device->LastUserValue(), 2u);
    EXPECT_EQ(OpenDeviceCount(), 2);

    onB.SetActive(false);
    onDefault.SetActive(false);
    EXPECT_EQ(OpenDeviceCount(), 0);
    onA.SetActive(true);
    EXPECT_EQ(onA.Device()->ListIndex(), 0);
    EXPECT_EQ(m_device->LastUserValue(), 0u);
    onA.SetActive(false);
}

TEST_F(MidiOutputTest, OpenFailure_LeavesThePortInactive)
{
    for (const bool withProvider : {true, false})
    {
        SCOPED_TRACE(withProvider);
        // The first pass has a provider that refuses to open. The second has no provider, and
        // refusal is switched off. Both must end in the same exception and the same inactive port.
        m_device->SetRefuseOpen(withProvider);
        SetMidiOutputDevices(withProvider ? m_device : nullptr);
        TMidiOutputPort port;
        try
        {
            port.SetActive(true);
            FAIL() << "no exception";
        }
        catch (const EMidiOutputPort& error)
        {
            EXPECT_STREQ(error.what(), "Unable to open port");
        }
        EXPECT_FALSE(port.Active());
        EXPECT_EQ(OpenDeviceCount(), 0);
        port.NoteOn(0, 60, 100); // ignored
        // A note ignored by an inactive port must not be counted either, or a later AllNotesOff
        // would end a note that never sounded.
        EXPECT_EQ(port.OpenNotes(0, 60), 0);
    }
    // A number the system does not have fails too.
    m_device->SetRefuseOpen(false);
    SetMidiOutputDevices(m_device);
    TMidiOutputPort port;
    // On an inactive port this only stores the number; the failure comes from the activation,
    // where the device is opened.
    port.SetPortId(7);
    EXPECT_THROW(port.SetActive(true), EMidiOutputPort);
    EXPECT_EQ(m_device->OpenHandleCount(), 0);
}

TEST_F(MidiOutputTest, Send_IgnoresInactivePortsAndSystemMessages)
{
    TMidiOutputPort port;
    port.Send(0x90, 60, 100);
    port.SetActive(true);
    Sent();
    port.Send(0xF0, 1, 2);
    port.Send(0xFF, 0x2F, 0);
    EXPECT_EQ(Sent(), Messages{});
    // Pitch bend is the highest channel message family, directly below 0xF0, so this pins the
    // filter from the other side: system messages are dropped, but 0xE3 must pass.
    port.Send(0xE3, 0, 64);
    EXPECT_EQ(Sent(), (Messages{Msg(0xE3, 0, 64)}));
    port.SetActive(false);
}

TEST_F(MidiOutputTest, AllNotesOff_EndsExactlyTheNotesThisPortLeftOpen)
{
    TMidiOutputPort port;
    TMidiOutputPort other;
    port.SetActive(true);
    other.SetActive(true);
    port.NoteOn(0, 60, 100);
    port.NoteOn(0, 60, 100);
    port.NoteOff(0, 60, 0);
    port.NoteOn(5, 40, 100);
    port.NoteOn(5, 41, 100);
    port.Send(0x95, 41, 0); // note-on velocity 0 ends it
    port.NoteOff(1, 70, 0); // nothing open: the count stays 0
    other.NoteOn(0, 61, 100);
    // Two note-ons less one note-off leave a count of 1, so AllNotesOff below owes this key one
    // note-off.
    EXPECT_EQ(port.OpenNotes(0, 60), 1);
    EXPECT_EQ(port.OpenNotes(1, 70), 0);
    Sent();
    port.AllNotesOff();
    // Notes end in channel order, with the channel in the low four bits of the status: 0x80 for
    // channel 0, 0x85 for channel 5. Key 41 is missing because its count is back at 0.
    EXPECT_EQ(Sent(), (Messages{Msg(0x80, 60, 0), Msg(0x85, 40, 0)}));
    // The other port's note sounds on the same device and channel, so silencing has to work from
    // this port's own counts and not from a device-wide command.
    EXPECT_EQ(other.OpenNotes(0, 61), 1);
    port.AllNotesOff();
    EXPECT_EQ(Sent(), Messages{});
    other.SetActive(false);
    port.SetActive(false);
}

TEST_F(MidiOutputTest, AllNotesOff_ReleasesAHeldSustainPedal)
{
    TMidiOutputPort port;
    port.SetActive(true);
    port.Send(0xB3, 64, 127);
    Sent();
    // No note is open, so the pedal release is the whole output. The device's stored value has to
    // follow it, as checked below.
    port.AllNotesOff();
    EXPECT_EQ(Sent(), (Messages{Msg(0xB3, 64, 0)}));
    EXPECT_EQ(port.Device()->Controller(3, 64), 0);
    port.SetActive(false);
}

TEST_F(MidiOutputTest, ResetControllers_SendsOnlyWhatDiffersFromTheDefaults)
{
    TMidiOutputPort port;
    TMidiOutputPort other;
    port.SetActive(true);
    other.SetActive(true);
    port.Send(0xB2, 7, 100);
    other.Send(0xB9, 10, 64); // equal to the default pan: nothing to reset
    other.Send(0xB9, 91, 0);  // reverb off differs from 40, sent through the other port
    Sent();
    port.ResetControllers();
    // Controller values are remembered by the device, not by the port, so this port also resets
    // what the other one sent. Volume 100 returns to 90 on channel 2 and reverb 0 to 40 on channel
    // 9.
    EXPECT_EQ(Sent(), (Messages{Msg(0xB2, 7, 90), Msg(0xB9, 91, 40)}));
    EXPECT_EQ(port.Device()->Controller(2, 7), 90);
    // The first reset also updated the remembered values, so nothing differs from the defaults any
    // more.
    port.ResetControllers();
    EXPECT_EQ(Sent(), Messages{});
    other.SetActive(false);
    port.SetActive(false);
}

TEST_F(MidiOutputTest, SetBankPatch_SendsOnlyAChangeTheDeviceDoesNotHave)
{
    TMidiOutputPort port;
    TMidiOutputPort other;
    port.SetBankPatch(0, 25, 0); // inactive: nothing
    port.SetActive(true);
    other.SetActive(true);
    Sent();
    EXPECT_EQ(port.Device()->Program(0), 0);
    EXPECT_EQ(port.Device()->Bank(0), 127);
    // The arguments are bank, program and channel. Of the four calls here only this one sends: the
    // next two repeat program 25 on channel 1, and the last asks for the 0 already held on channel
    // 2.
    port.SetBankPatch(0, 25, 1);
    port.SetBankPatch(0, 25, 1);
    other.SetBankPatch(3, 25, 1); // the device remembers it for every port
    port.SetBankPatch(0, 0, 2);   // program 0 is what the device holds after opening
    EXPECT_EQ(Sent(), (Messages{Msg(0xC1, 25, 0)}));
    EXPECT_EQ(port.Device()->Bank(1), 127); // the bank is never sent nor remembered
    // A program change sent as a message is remembered too.
    other.Send(0xC4, 33, 0);
    port.SetBankPatch(0, 33, 4);
    EXPECT_EQ(Sent(), (Messages{Msg(0xC4, 33, 0)}));
    other.SetActive(false);
    port.SetActive(false);
}

TEST_F(MidiOutputTest, Deactivation_SilencesThenClosesAndNewDeviceStartsFresh)
{
    TMidiOutputPort port;
    port.SetActive(true);
    port.NoteOn(2, 50, 90);
    port.Send(0xB2, 11, 20);
    port.SetBankPatch(0, 9, 2);
    m_device->ClearEvents();
    // The five events expected are the note-off for key 50, controller 11 back from 20 to 127, the
    // reset, the close of device 0 and the open of device 1. The changed program adds no message
    // of its own.
    port.SetPortId(1); // moves the port: silence and close device 0, open device 1
    const auto events = m_device->Events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].message, Msg(0x82, 50, 0));
    EXPECT_EQ(events[1].message, Msg(0xB2, 11, 127));
    EXPECT_EQ(events[2].kind, RecordedEvent::Kind::Reset);
    EXPECT_EQ(events[3].kind, RecordedEvent::Kind::Close);
    EXPECT_EQ(events[3].deviceId, 0);
    EXPECT_EQ(events[4].kind, RecordedEvent::Kind::Open);
    EXPECT_EQ(events[4].deviceId, 1);
    // Program and controller memory lives with the open device, so the 9 set on device 0 must not
    // carry over to device 1.
    EXPECT_EQ(port.Device()->Program(2), 0);
    EXPECT_EQ(port.Device()->Controller(2, 11), 127);
    port.SetPortId(1); // unchanged: nothing happens
    EXPECT_EQ(m_device->Events().size(), 5u);
}

TEST_F(MidiOutputTest, Destruction_DeactivatesThePort)
{
    {
        TMidiOutputPort port;
        port.SetActive(true);
        // Velocity 1 is the lowest that still starts a note; with 0 this would count as a note-off
        // and the destructor would have nothing to end.
        port.NoteOn(0, 60, 1);
        m_device->ClearEvents();
    }
    const auto events = m_device->Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].message, Msg(0x80, 60, 0));
    EXPECT_EQ(events[2].kind, RecordedEvent::Kind::Close);
}

// The UI thread and the player's thread sound through two ports of one device at once: the
// device's program memory lets exactly one of them send a program the device lacks, and each
// port's note count stays its own.
TEST_F(MidiOutputTest, TwoThreadsOnOneDevice_SendEachProgramOnce)
{
    TMidiOutputPort ui;
    TMidiOutputPort player;
    ui.SetActive(true);
    player.SetActive(true);
    Sent();
    constexpr int Rounds = 300;
    for (int round = 0; round < Rounds; ++round)
    {
        // Alternating 10 and 20 makes every channel lack the wanted program at the start of each
        // round; round 0 finds the 0 held after opening.
        const auto program = static_cast<TPatchNo>(round % 2 == 0 ? 10 : 20);
        // The latch releases both threads together, so that they compete for the same channel's
        // program instead of running one after the other.
        std::latch start(2);
        auto run = [&](TMidiOutputPort& port, TChannel noteChannel)
        {
            start.arrive_and_wait();
            for (int channel = 0; channel < ChannelCount; ++channel)
            {
                port.SetBankPatch(0, program, static_cast<TChannel>(channel));
                port.NoteOn(noteChannel, 60, 100);
            }
        };
        // std::thread copies its arguments, so the port has to go through std::ref to reach the
        // lambda as the same object.
        std::thread other(run, std::ref(player), TChannel{1});
        run(ui, TChannel{2});
        // Joining comes before reading the log, because Sent must not run beside a sending thread,
        // and the lambda refers to locals of this round.
        other.join();
        const Messages messages = Sent();
        const auto programs = std::count_if(messages.begin(), messages.end(),
                                            [](std::uint32_t m) { return (m & 0xF0) == 0xC0; });
        // If both threads saw the old program and sent it, this count would exceed ChannelCount.
        // The total below adds one note-on per channel step from each thread, which makes three
        // messages per channel.
        ASSERT_EQ(programs, ChannelCount) << "round " << round;
        ASSERT_EQ(messages.size(), 3u * ChannelCount) << "round " << round;
    }
    // No note is ended between rounds, so the count for one key passes 255 and must not wrap like
    // a byte.
    EXPECT_EQ(ui.OpenNotes(2, 60), Rounds * ChannelCount);
    EXPECT_EQ(player.OpenNotes(1, 60), Rounds * ChannelCount);
    EXPECT_EQ(ui.OpenNotes(1, 60), 0);
    player.SetActive(false);
    ui.SetActive(false);
}

// --- Track outputs ---------------------------------------------------------------------------

class TrackOutputsTest : public MidiOutputTest
{
protected:
    void SetUp() override
    {
        MidiOutputTest::SetUp();
        m_data.New();
        m_data.SetPPQN(192);
        // After New, these two calls leave three tracks, numbered 0 to 2, which is the count the
        // activation test expects.
        m_data.AddTrack(1);
        m_data.AddTrack(1);
        m_data.Tracks(1)->SetChannel(1);
        m_data.Tracks(1)->SetPatch(25);
        m_data.Tracks(2)->SetChannel(9);
    }

    TMidiData m_data;
};

TEST_F(TrackOutputsTest, Activation_MakesOnePortPerTrackOnTheDefaultDevice)
{
    TTrackOutputs outputs;
    outputs.SetDefaultOutputPort(1);
    outputs.SetMidiData(&m_data);
    // Setting the data builds nothing while the outputs are inactive; the items and their ports
    // come with the activation.
    EXPECT_EQ(outputs.Count(), 0);
    outputs.SetActive(true);
    ASSERT_EQ(outputs.Count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // An item refers to the song's own track, not to a copy, so the song has to outlive the
        // items built from it.
        EXPECT_EQ(&outputs.Items(i)->Track(), m_data.Tracks(i));
        EXPECT_TRUE(outputs.Items(i)->Port().Active());
        EXPECT_EQ(outputs.Items(i)->Port().PortId(), 1);
        EXPECT_EQ(outputs.Items(i)->Cursor(), 0);
    }
    EXPECT_EQ(outputs.Items(3), nullptr);
    EXPECT_EQ(OpenDeviceCount(), 1);

    outputs.Items(1)->SetCursor(2);
    outputs.ResetCursors();
    EXPECT_EQ(outputs.Items(1)->Cursor(), 0);

    outputs.SetDefaultOutputPort(0); // rebuilds on device 0
    EXPECT_EQ(outputs.Items(0)->Port().PortId(), 0);
    EXPECT_EQ(FindOpenDevice(1), nullptr);
    outputs.SetActive(false);
    EXPECT_EQ(outputs.Count(), 0);
    EXPECT_EQ(OpenDeviceCount(), 0);
}

TEST_F(TrackOutputsTest, SendPatches_SendsEachTracksProgramOnItsChannel)
{
    TTrackOutputs outputs;
    outputs.SetMidiData(&m_data);
    outputs.SetActive(true);
    Sent();
    outputs.SendPatches();
    // Track 0 and track 2 keep program 0, which the device already has.
    EXPECT_EQ(Sent(), (Messages{Msg(0xC1, 25, 0)}));
    outputs.Items(1)->Port().NoteOn(1, 60, 100);
    outputs.Items(2)->Port().Send(0xB9, 7, 10);
    Sent();
    outputs.AllNotesOff();
    EXPECT_EQ(Sent(), (Messages{Msg(0x81, 60, 0)}));
    // All three ports share the device's controller memory, yet the volume changed through track 2
    // must be put back by a single message.
    outputs.ResetControllers();
    EXPECT_EQ(Sent(), (Messages{Msg(0xB9, 7, 90)}));
    outputs.SetActive(false);
}

TEST_F(TrackOutputsTest, OpenFailure_LeavesNoItems)
{
    TTrackOutputs outputs;
    outputs.SetMidiData(&m_data);
    m_device->SetRefuseOpen(true);
    // A failed activation has to undo itself completely: the exception reaches the caller, and
    // neither items nor the active state remain.
    EXPECT_THROW(outputs.SetActive(true), EMidiOutputPort);
    EXPECT_FALSE(outputs.Active());
    EXPECT_EQ(outputs.Count(), 0);
}

TEST_F(TrackOutputsTest, NewData_RebuildsTheItemsWhenActive)
{
    TTrackOutputs outputs;
    outputs.SetMidiData(&m_data);
    outputs.SetActive(true);
    TMidiData other;
    other.New();
    other.AddTrack(0);
    outputs.SetMidiData(&other);
    EXPECT_TRUE(outputs.Active());
    ASSERT_EQ(outputs.Count(), 1);
    EXPECT_EQ(&outputs.Items(0)->Track(), other.Tracks(0));
    // Besides testing null data, this detaches the song in time: other is declared after outputs
    // and is therefore destroyed first.
    outputs.SetMidiData(nullptr);
    // Being active is a setting that survives having no song, so it does not imply that there are
    // any items.
    EXPECT_TRUE(outputs.Active());
    EXPECT_EQ(outputs.Count(), 0);
}

} // namespace
} // namespace quillon::midi
