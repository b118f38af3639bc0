#pragma once

#include <instrument/NamedTunings.h>
#include <instrument/Tuning.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::neck
{

// The state behind the tuning dialog: the item indices of its six string lists (cboStr1 = slot 0
// ... cboStr6 = slot 5) and the tuning text of the tab it edits. The Qt dialog copies the indices
// into its lists and calls one method per user action; the caller writes TabTuning() into the tab.
//
// A change of a list writes the tab's tuning at once, so the neck sounds what the lists show;
// Cancel puts back the tuning the dialog opened with, so the tab never keeps a tuning that the
// caption does not show.
class TuningSelection
{
public:
    // Shows the dialog for a tab: its tuning text, its string count (1-6) and the kind's standard
    // row (-1 for none). The standard row is applied first, then the lists load the tab's tuning.
    void Open(std::string_view tabTuning, int stringCount, int standardRow);

    // Sets the six lists from a tuning text and remembers the indices. A text that is not a
    // valid tuning loads standard tuning.
    void LoadListsFromTuning(std::string_view tuning);
    // The tuning text of the six lists.
    std::string StoreTuningFromLists() const;
    // Sets the six lists to row 0-75 and remembers them; the tab's tuning is unchanged. A row
    // the setter does not know, or one whose indices lie outside the lists, changes nothing and
    // gives false.
    bool ApplyTuningRow(int row);
    // The user picked entry index (0-60) in slot's list: the indices are remembered and the tab's
    // tuning follows at once. Out-of-range values change nothing.
    void SetListIndex(int slot, int index);

    // OK: the tab's tuning becomes the lists' tuning.
    void Accept();
    // Cancel: the lists and the tab's tuning go back to what they were when the dialog opened.
    void Cancel();

    const instrument::TuningIndices& ListIndices() const { return m_indices; }
    const instrument::TuningIndices& RememberedIndices() const { return m_remembered; }
    const std::string& TabTuning() const { return m_tabTuning; }
    int StringCount() const { return m_stringCount; }
    // The lists in use: slots 6 - StringCount() to 5.
    bool SlotShown(int slot) const;

private:
    instrument::TuningIndices m_indices{24, 24, 24, 24, 24, 24};
    instrument::TuningIndices m_remembered{24, 24, 24, 24, 24, 24};
    instrument::TuningIndices m_rememberedAtOpen{24, 24, 24, 24, 24, 24};
    std::string m_tabTuning{instrument::kStandardTuning};
    std::string m_tabTuningAtOpen{instrument::kStandardTuning};
    int m_stringCount = instrument::kSlotCount;
};

// The dialog's caption: the kind name and " Tuning".
std::string TuningDialogCaption(std::string_view kindName);

// The dialog's size and button placement for a string count.
struct TuningDialogLayout
{
    int width = 670;
    int height = 520;
    int buttonsTop = 450;
    int okLeft = 570;

    bool operator==(const TuningDialogLayout&) const = default;
};
TuningDialogLayout LayoutForStringCount(int stringCount);

// Play Tuning: the open strings of the lists, lowest string first, as far as the kind has strings
// (strings 6, 5 and 4 always; 3, 2 and 1 from a highest string index of 3, 4 and 5). Each note is
// the list's index + its MIDI base; they sound one after another on channel 0, after a program
// change for the tab's sound.
std::vector<int> PlayTuningNotes(const instrument::TuningIndices& listIndices,
                                 int highestStringIndex);
inline constexpr int kPlayTuningVelocity = 127;
inline constexpr int kPlayTuningNoteMs = 240;

} // namespace quillon::neck
