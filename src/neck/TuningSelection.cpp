/*
 * Keeps six list indices and a tuning text in step, with a snapshot to undo both. Opening saves
 * the snapshot, then parses the text into the indices; a later pick formats the indices back into
 * the text. The last function turns such indices into notes to play.
 */
#include <neck/TuningSelection.h>

#include <algorithm>

namespace quillon::neck
{

void TuningSelection::Open(std::string_view tabTuning, int stringCount, int standardRow)
{
    m_stringCount = std::clamp(stringCount, 1, instrument::kSlotCount);
    m_tabTuning = std::string(tabTuning);
    // Both snapshots come before the row and the text are loaded, because each of those loads can
    // overwrite m_remembered, which Cancel restores.
    m_tabTuningAtOpen = m_tabTuning;
    m_rememberedAtOpen = m_remembered;
    if (standardRow >= 0)
    {
        ApplyTuningRow(standardRow);
    }
    LoadListsFromTuning(m_tabTuning);
}

void TuningSelection::LoadListsFromTuning(std::string_view tuning)
{
    // value_or evaluates its argument even when the text parses, so kStandardTuning must itself be
    // a valid tuning text.
    m_indices = instrument::ParseTuningText(tuning).value_or(
        *instrument::ParseTuningText(instrument::kStandardTuning));
    m_remembered = m_indices;
}

std::string TuningSelection::StoreTuningFromLists() const
{
    return instrument::FormatTuningText(m_indices);
}

bool TuningSelection::ApplyTuningRow(int row)
{
    const auto indices = instrument::TuningRowIndices(row);
    // The whole row is checked before anything is assigned, so a refused row leaves no
    // half-changed lists.
    if (!indices || std::any_of(indices->begin(), indices->end(),
                                [](int i) { return i < 0 || i > instrument::kMaxTuningIndex; }))
    {
        return false;
    }
    m_indices = *indices;
    m_remembered = m_indices;
    return true;
}

void TuningSelection::SetListIndex(int slot, int index)
{
    if (slot < 0 || slot >= instrument::kSlotCount || index < 0 ||
        index > instrument::kMaxTuningIndex)
    {
        return;
    }
    m_indices[static_cast<std::size_t>(slot)] = index;
    m_remembered = m_indices;
    m_tabTuning = StoreTuningFromLists();
}

void TuningSelection::Accept()
{
    m_tabTuning = StoreTuningFromLists();
}

void TuningSelection::Cancel()
{
    m_indices = m_rememberedAtOpen;
    m_remembered = m_rememberedAtOpen;
    m_tabTuning = m_tabTuningAtOpen;
}

bool TuningSelection::SlotShown(int slot) const
{
    // The highest slots are the ones in use: with 4 strings, 6 - 4 = 2, so slots 2 to 5 show.
    return slot >= instrument::kSlotCount - m_stringCount && slot < instrument::kSlotCount;
}

std::string TuningDialogCaption(std::string_view kindName)
{
    return std::string(kindName) + " Tuning";
}

TuningDialogLayout LayoutForStringCount(int stringCount)
{
    switch (stringCount)
    {
    case 4:
        return {470, 200, 130, 370};
    case 5:
        return {470, 430, 360, 370};
    default:
        return {670, 520, 450, 570};
    }
}

std::vector<int> PlayTuningNotes(const instrument::TuningIndices& listIndices,
                                 int highestStringIndex)
{
    std::vector<int> notes;
    for (int slot = instrument::kSlotCount - 1; slot >= 0; --slot)
    {
        // Slots 5, 4 and 3 always sound; slot 2 needs a highest string index of 3, and so on.
        if (slot <= 2 && highestStringIndex < 5 - slot)
        {
            // The threshold rises as the slot falls, so the first slot that fails ends the loop.
            // With a highest string index of 3, slot 2 passes (5 - 2 = 3) and slot 1 needs 4,
            // which leaves four notes.
            break;
        }
        const auto s = static_cast<std::size_t>(slot);
        notes.push_back(listIndices[s] + instrument::kPickListBases[s]);
    }
    return notes;
}

} // namespace quillon::neck
