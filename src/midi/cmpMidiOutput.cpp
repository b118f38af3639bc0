/*
 * Routes channel messages from logical ports to output devices that several ports can share.
 * Activating a port joins the device already open under its number or opens a new one; the last
 * port to leave destroys the device, which resets and closes it. One mutex guards the device list
 * and each device's client table, while the sending path reads the port's atomic device pointer
 * and relaxed atomic memory without locking. Messages go through Send, which also keeps the port's
 * note counters and the device's controller and program memory. Silencing a port depends on that
 * bookkeeping, so it has to run while the port is still attached.
 */
#include <midi/cmpMidiOutput.h>

#include <algorithm>
#include <mutex>

namespace quillon::midi
{

namespace
{

// The process-wide list of open devices and the provider that opens them. Activation and
// deactivation take the mutex; sending never does.
struct DeviceList
{
    // Not recursive: code that holds it must not call ClientCount, FindOpenDevice or the other
    // functions that lock it.
    std::mutex mutex;
    std::shared_ptr<platform::MidiOutputDevices> provider;
    // A device takes the next slot; a closed device leaves its slot empty; the list is discarded
    // once every slot is empty.
    std::vector<std::unique_ptr<TPhysicalOutputPort>> slots;

    ~DeviceList()
    {
        // Devices still open when the program ends are reset and closed by their destructors.
        slots.clear();
    }
};

// The list is built on first use, so static initialization order in other files does not matter.
DeviceList& Devices()
{
    static DeviceList list;
    return list;
}

// Keeps an index inside a 128-entry table even when the top bit is set: 0x85 becomes 0x05.
std::uint8_t Low7(std::uint8_t value)
{
    return value & 0x7F;
}

} // namespace

void SetMidiOutputDevices(std::shared_ptr<platform::MidiOutputDevices> devices)
{
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    list.provider = std::move(devices);
}

// Returns a shared copy, so the caller's provider stays alive even if another thread replaces it
// right afterwards.
std::shared_ptr<platform::MidiOutputDevices> CurrentMidiOutputDevices()
{
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    return list.provider;
}

int OpenDeviceCount()
{
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    // Closed devices leave null slots behind, so the size of the vector would count too many.
    return static_cast<int>(std::count_if(list.slots.begin(), list.slots.end(),
                                          [](const auto& slot) { return slot != nullptr; }));
}

const TPhysicalOutputPort* FindOpenDevice(int deviceId)
{
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    for (const auto& slot : list.slots)
    {
        if (slot && slot->DeviceId() == deviceId)
        {
            return slot.get();
        }
    }
    return nullptr;
}

// --- TPhysicalOutputPort ---------------------------------------------------------------------

TPhysicalOutputPort::TPhysicalOutputPort(int deviceId, int listIndex)
    : m_deviceId(deviceId), m_listIndex(listIndex)
{
    // Only the memory is filled here; nothing is sent, as the device is not yet open when the
    // constructor runs.
    for (int channel = 0; channel < ChannelCount; ++channel)
    {
        m_bank[channel].store(127, std::memory_order_relaxed);
        m_program[channel].store(0, std::memory_order_relaxed);
        for (int controller = 0; controller < ControllerCount; ++controller)
        {
            m_controllers[channel][controller].store(DefaultControllerValues[controller],
                                                     std::memory_order_relaxed);
        }
    }
}

TPhysicalOutputPort::~TPhysicalOutputPort()
{
    CloseDevice();
}

int TPhysicalOutputPort::ClientCount() const
{
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    return static_cast<int>(std::count_if(m_clients.begin(), m_clients.end(),
                                          [](const TMidiOutputPort* c) { return c != nullptr; }));
}

TBankNo TPhysicalOutputPort::Bank(TChannel channel) const
{
    // The mask wraps the channel instead of failing: channel 17 reads channel 1.
    return m_bank[channel & 0x0F].load(std::memory_order_relaxed);
}

TPatchNo TPhysicalOutputPort::Program(TChannel channel) const
{
    return m_program[channel & 0x0F].load(std::memory_order_relaxed);
}

TControllerValue TPhysicalOutputPort::Controller(TChannel channel, int controller) const
{
    return m_controllers[channel & 0x0F][controller & 0x7F].load(std::memory_order_relaxed);
}

bool TPhysicalOutputPort::Working() const
{
    // Also false when there is no handle, so a closed device counts as not working.
    return m_handle && m_handle->Working();
}

void TPhysicalOutputPort::SendShort(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    if (m_handle)
    {
        m_handle->SendShort(platform::PackShortMessage(status, data1, data2));
    }
}

void TPhysicalOutputPort::CloseDevice()
{
    if (m_handle)
    {
        // The reset has to come first, while the handle can still send. Clearing the handle makes
        // a second call harmless.
        m_handle->Reset();
        m_handle->Close();
        m_handle.reset();
    }
    // Released after the handle, so the provider outlives the handle it opened.
    m_devices.reset();
}

// --- TMidiOutputPort -------------------------------------------------------------------------

TMidiOutputPort::~TMidiOutputPort()
{
    // Takes this port out of the device's client table, which would otherwise keep a pointer to a
    // destroyed object.
    SetActive(false);
}

void TMidiOutputPort::SetPortId(int portId)
{
    if (portId == m_portId)
    {
        return;
    }
    // Read before deactivating, which clears it. If reactivation throws, the port stays inactive
    // but already holds the new number.
    const bool wasActive = Active();
    SetActive(false);
    m_portId = portId;
    if (wasActive)
    {
        SetActive(true);
    }
}

void TMidiOutputPort::SetActive(bool active)
{
    // Without this test a second activation would enter the port in a client table twice, and the
    // device would outlive its last real user.
    if (active == Active())
    {
        return;
    }
    if (active)
    {
        Attach();
    }
    else
    {
        // Both calls send through the device and so must precede Detach, which clears the pointer
        // they use.
        AllNotesOff();
        ResetControllers();
        Detach();
    }
}

void TMidiOutputPort::Attach()
{
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    for (const auto& slot : list.slots)
    {
        if (slot && slot->m_deviceId == m_portId)
        {
            auto& clients = slot->m_clients;
            // Freed entries are reused rather than erased, so the indexes held by the other ports
            // stay valid.
            const auto freeSlot = std::find(clients.begin(), clients.end(), nullptr);
            if (freeSlot != clients.end())
            {
                *freeSlot = this;
                m_clientIndex = static_cast<int>(freeSlot - clients.begin());
            }
            else
            {
                clients.push_back(this);
                m_clientIndex = static_cast<int>(clients.size() - 1);
            }
            // The release store pairs with the acquire loads in Send and elsewhere: a thread that
            // sees the pointer also sees the device fully set up.
            m_device.store(slot.get(), std::memory_order_release);
            return;
        }
    }

    // Equals the position push_back will give the device below, as the mutex is held throughout.
    const int listIndex = static_cast<int>(list.slots.size());
    // The constructor is private to this friend class, so std::make_unique could not call it.
    std::unique_ptr<TPhysicalOutputPort> device(new TPhysicalOutputPort(m_portId, listIndex));
    device->m_clients.push_back(this);
    const int clientIndex = 0;
    if (list.provider)
    {
        // List index in the low 16 bits, client index in the high 16. The client that opens a
        // device is its first, so list index 3 gives 0x00000003.
        const std::uint32_t userValue = (static_cast<std::uint32_t>(listIndex) & 0xFFFF) |
                                        (static_cast<std::uint32_t>(clientIndex) << 16);
        // The ports have no use for the device's notifications.
        device->m_handle = list.provider->Open(
            m_portId, [](std::uint32_t, platform::DeviceNotification) {}, userValue);
        device->m_devices = list.provider;
    }
    // Covers both a missing provider and a failed open. The throw destroys the local device before
    // the list or this port has changed, so a later activation can simply try again.
    if (!device->m_handle)
    {
        throw EMidiOutputPort(UnableToOpenPort);
    }
    m_clientIndex = clientIndex;
    m_device.store(device.get(), std::memory_order_release);
    // Moving the unique_ptr leaves the device at the same address, so the pointer stored above
    // stays valid, also when the vector grows later.
    list.slots.push_back(std::move(device));
}

void TMidiOutputPort::Detach()
{
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    TPhysicalOutputPort* device = m_device.load(std::memory_order_acquire);
    if (device == nullptr)
    {
        return;
    }
    auto& clients = device->m_clients;
    if (m_clientIndex >= 0 && m_clientIndex < static_cast<int>(clients.size()))
    {
        // Nulled, not erased, because erasing would shift the entries behind it and break their
        // ports' indexes.
        clients[static_cast<std::size_t>(m_clientIndex)] = nullptr;
    }
    // Cleared before the device can be destroyed below, so that later calls on this port find no
    // device.
    m_device.store(nullptr, std::memory_order_release);
    m_clientIndex = -1;
    if (std::any_of(clients.begin(), clients.end(), [](auto* client) { return client != nullptr; }))
    {
        return;
    }
    for (auto& slot : list.slots)
    {
        if (slot.get() == device)
        {
            slot.reset(); // resets and closes the device
            break;
        }
    }
    // A single empty slot stays, so the list indexes of open devices do not change. With devices
    // at 0 and 1, closing 0 makes the next one take 2; once all are closed, numbering starts again
    // at 0.
    if (std::all_of(list.slots.begin(), list.slots.end(), [](auto& s) { return !s; }))
    {
        list.slots.clear();
    }
}

void TMidiOutputPort::Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
{
    // Loaded once, so the sending and the bookkeeping of one call concern the same device.
    TPhysicalOutputPort* device = m_device.load(std::memory_order_acquire);
    if (device == nullptr || status >= 0xF0)
    {
        return;
    }
    device->SendShort(status, data1, data2);
    const int channel = status & 0x0F;
    switch (status & 0xF0)
    {
    case StatusNoteOn:
        // In MIDI a note-on with velocity 0 ends the note, so it falls through to the note-off
        // count.
        if (data2 > 0)
        {
            m_openNotes[channel][Low7(data1)].fetch_add(1, std::memory_order_relaxed);
            break;
        }
        [[fallthrough]];
    case StatusNoteOff:
    {
        auto& count = m_openNotes[channel][Low7(data1)];
        int value = count.load(std::memory_order_relaxed);
        // Lowers the counter but never below zero, even with two threads at it: a failed exchange
        // reloads value and the test runs again. With a count of 1, a first note-off leaves 0 and
        // a second changes nothing, so a stray note-off cannot cancel a later note-on.
        while (value > 0 &&
               !count.compare_exchange_weak(value, value - 1, std::memory_order_relaxed))
        {
        }
        break;
    }
    case StatusController:
        // ResetControllers and AllNotesOff compare this memory with the defaults to decide what to
        // send.
        device->m_controllers[channel][Low7(data1)].store(Low7(data2), std::memory_order_relaxed);
        break;
    case StatusProgram:
        device->m_program[channel].store(Low7(data1), std::memory_order_relaxed);
        break;
    // Other channel messages, such as pitch bend, are passed on without being remembered.
    default:
        break;
    }
}

void TMidiOutputPort::NoteOn(TChannel channel, std::uint8_t note, std::uint8_t velocity)
{
    // The mask keeps a channel above 15 from altering the message type in the upper half of the
    // status byte.
    Send(static_cast<std::uint8_t>(StatusNoteOn | (channel & 0x0F)), note, velocity);
}

void TMidiOutputPort::NoteOff(TChannel channel, std::uint8_t note, std::uint8_t velocity)
{
    Send(static_cast<std::uint8_t>(StatusNoteOff | (channel & 0x0F)), note, velocity);
}

void TMidiOutputPort::SetBankPatch(TBankNo bank, TPatchNo patch, TChannel channel)
{
    TPhysicalOutputPort* device = m_device.load(std::memory_order_acquire);
    if (device == nullptr)
    {
        return;
    }
    channel &= 0x0F;
    // Masked before the comparison, since Send also stores programs in 7 bits. On a newly opened
    // device the memory holds 0, so patch 0 sends nothing, patch 5 is sent, and a repeated 5 is
    // not.
    patch = Low7(patch);
    // exchange makes the test and the update one step, so two threads never both send it.
    if (device->m_program[channel].exchange(patch, std::memory_order_relaxed) != patch)
    {
        device->SendShort(static_cast<std::uint8_t>(StatusProgram | channel), patch, 0);
    }
}

void TMidiOutputPort::AllNotesOff()
{
    TPhysicalOutputPort* device = m_device.load(std::memory_order_acquire);
    for (int channel = 0; channel < ChannelCount; ++channel)
    {
        for (int note = 0; note < NoteCount; ++note)
        {
            auto& count = m_openNotes[channel][note];
            if (device == nullptr)
            {
                // Nothing can be sent, so nothing can be left sounding through this port.
                count.store(0, std::memory_order_relaxed);
                continue;
            }
            // Send itself lowers the counter, which ends the loop: a note started twice and still
            // open gets two note-offs.
            while (count.load(std::memory_order_relaxed) > 0)
            {
                Send(static_cast<std::uint8_t>(StatusNoteOff | channel),
                     static_cast<std::uint8_t>(note), 0);
            }
        }
    }
    if (device == nullptr)
    {
        return;
    }
    for (int channel = 0; channel < ChannelCount; ++channel)
    {
        if (device->m_controllers[channel][ControllerSustain].load(std::memory_order_relaxed) !=
            DefaultControllerValues[ControllerSustain])
        {
            // Going through Send also sets the remembered value to 0, so ResetControllers does not
            // send the pedal again.
            Send(static_cast<std::uint8_t>(StatusController | channel), ControllerSustain, 0);
        }
    }
}

void TMidiOutputPort::ResetControllers()
{
    TPhysicalOutputPort* device = m_device.load(std::memory_order_acquire);
    if (device == nullptr)
    {
        return;
    }
    for (int channel = 0; channel < ChannelCount; ++channel)
    {
        for (int controller = 0; controller < ControllerCount; ++controller)
        {
            const TControllerValue standard = DefaultControllerValues[controller];
            // The memory belongs to the device, so values set through its other ports return to
            // the default as well. The exchange has already updated it, which is why the message
            // goes straight to the device instead of through Send.
            if (device->m_controllers[channel][controller].exchange(
                    standard, std::memory_order_relaxed) != standard)
            {
                device->SendShort(static_cast<std::uint8_t>(StatusController | channel),
                                  static_cast<std::uint8_t>(controller), standard);
            }
        }
    }
}

bool TMidiOutputPort::DeviceLost() const
{
    const TPhysicalOutputPort* device = m_device.load(std::memory_order_acquire);
    // An inactive port is not reported as lost.
    return device != nullptr && !device->Working();
}

bool TMidiOutputPort::ReopenDevice()
{
    TPhysicalOutputPort* device = m_device.load(std::memory_order_acquire);
    if (device == nullptr || !device->m_handle)
    {
        return false;
    }
    // Under the list's mutex, as opening is: the device stays open meanwhile.
    DeviceList& list = Devices();
    const std::lock_guard lock(list.mutex);
    // Reopen runs only if the device is not working. When several ports share a lost device, the
    // first successful call revives it and the others just return true.
    return device->m_handle->Working() || device->m_handle->Reopen();
}

int TMidiOutputPort::OpenNotes(TChannel channel, int note) const
{
    return m_openNotes[channel & 0x0F][note & 0x7F].load(std::memory_order_relaxed);
}

} // namespace quillon::midi
