#pragma once

#include <notation/DialogView.h>
#include <notation/Prompter.h>

#include <string>

namespace quillon::chords
{

using notation::DialogResult;

// Everything the chord-type picker shows besides its fixed entries (ChordTypeEntries).
struct SelectChordTypeScreen
{
    std::string caption = "Single Click to Select Chord Type";
    std::string suggestion; // "Scale Suggestion: Dorian", or empty

    bool operator==(const SelectChordTypeScreen&) const = default;
};

using SelectChordTypeView = notation::DialogView<SelectChordTypeScreen>;

// The rules of the chord-type picker: one click on an entry closes it with that entry's number;
// "Close" gives -1; hovering an entry shows its scale suggestion, the background blanks it.
class SelectChordTypePresenter
{
public:
    explicit SelectChordTypePresenter(SelectChordTypeView& view);

    // The dialog is about to be shown.
    void Open();
    // number: an entry of ChordTypeEntries(); other numbers are ignored.
    void EntryHovered(int number);
    void BackgroundHovered();
    void EntryClicked(int number);
    void CloseClicked();

    // The entry picked when the dialog closed, -1 after "Close".
    int Result() const { return m_result; }
    // The formula line position of the last entry picked, -1 before any pick.
    int FormulaLine() const { return m_formulaLine; }
    const SelectChordTypeScreen& Screen() const { return m_screen; }

private:
    SelectChordTypeView& m_view;
    SelectChordTypeScreen m_screen;
    int m_result = -1;
    int m_formulaLine = -1;
};

} // namespace quillon::chords
