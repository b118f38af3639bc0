/*
 * Opens one port per track and passes group calls such as silencing or patch changes on to all of
 * them. SetActive builds and drops the list of items. A change of port number or data goes through
 * it as well, because each item is tied to both when it is made. While inactive the list is empty,
 * so the group calls do nothing.
 */
#include <midi/cmpTrackOutputs.h>

#include <algorithm>

namespace quillon::midi
{

TTrackOutputs::~TTrackOutputs()
{
    SetActive(false);
}

void TTrackOutputs::SetDefaultOutputPort(int portId)
{
    if (portId == m_defaultOutputPort)
    {
        return;
    }
    // Remembered here because SetActive(false) clears m_active. If reopening throws, the new
    // number stays stored and the outputs stay inactive.
    const bool wasActive = m_active;
    SetActive(false);
    m_defaultOutputPort = portId;
    SetActive(wasActive);
}

void TTrackOutputs::SetMidiData(const TMidiData* midiData)
{
    if (midiData == m_midiData)
    {
        return;
    }
    const bool wasActive = m_active;
    // The items point into the tracks of the old data, so they must go before the pointer changes.
    SetActive(false);
    m_midiData = midiData;
    SetActive(wasActive);
}

void TTrackOutputs::SetActive(bool active)
{
    if (active == m_active)
    {
        return;
    }
    if (!active)
    {
        m_items.clear();
        m_active = false;
        return;
    }
    // Filled aside, so m_items and m_active change only once every port has opened.
    std::vector<std::unique_ptr<TTrackOutput>> items;
    const int trackCount = m_midiData != nullptr ? m_midiData->TrackCount() : 0;
    items.reserve(static_cast<std::size_t>(trackCount));
    for (int i = 0; i < trackCount; ++i)
    {
        auto item = std::make_unique<TTrackOutput>(*m_midiData->Tracks(i));
        item->Port().SetPortId(m_defaultOutputPort);
        item->Port().SetActive(true); // a failure frees the items made so far
        items.push_back(std::move(item));
    }
    m_items = std::move(items);
    m_active = true;
}

TTrackOutput* TTrackOutputs::Items(int index)
{
    if (index < 0 || index >= Count())
    {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

const TTrackOutput* TTrackOutputs::Items(int index) const
{
    if (index < 0 || index >= Count())
    {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].get();
}

void TTrackOutputs::AllNotesOff()
{
    for (const auto& item : m_items)
    {
        item->Port().AllNotesOff();
    }
}

void TTrackOutputs::ResetControllers()
{
    for (const auto& item : m_items)
    {
        item->Port().ResetControllers();
    }
}

bool TTrackOutputs::DeviceLost() const
{
    return std::any_of(m_items.begin(), m_items.end(),
                       [](const auto& item) { return item->Port().DeviceLost(); });
}

bool TTrackOutputs::ReopenDevices()
{
    bool working = true;
    for (const auto& item : m_items)
    {
        // The call stands left of && so that a failure does not keep the remaining ports from
        // being reopened.
        working = item->Port().ReopenDevice() && working;
    }
    return working;
}

void TTrackOutputs::ResetCursors()
{
    for (const auto& item : m_items)
    {
        item->SetCursor(0);
    }
}

void TTrackOutputs::SendPatches()
{
    for (const auto& item : m_items)
    {
        const TMidiTrackStream& track = item->Track();
        item->Port().SetBankPatch(track.Bank(), track.Patch(), track.Channel());
    }
}

} // namespace quillon::midi
