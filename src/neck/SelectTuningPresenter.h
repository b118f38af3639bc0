#pragma once

#include <instrument/NamedTunings.h>
#include <neck/SelectPatchPresenter.h>
#include <neck/TuningSelection.h>

#include <array>
#include <string>
#include <vector>

namespace quillon::neck
{

// Everything the tuning dialog shows.
struct SelectTuningScreen
{
    std::string caption;                                  // "Guitar Tuning"
    std::array<bool, instrument::kSlotCount> listShown{}; // cboStr1 (slot 0) ... cboStr6 (slot 5)
    instrument::TuningIndices listIndices{};              // the item index of each list, 0-60
    std::vector<instrument::TuningRowLabel> rows;         // the filled row labels, label 1 first
    TuningDialogLayout layout;

    bool operator==(const SelectTuningScreen&) const = default;
};

using SelectTuningView = notation::DialogView<SelectTuningScreen>;

// The rules of the tuning dialog around the neck's TuningSelection: it opens on the tab's
// tuning, a row label sets the lists, a list change retunes the tab at once, OK keeps the lists'
// tuning and Cancel puts the lists and the tab's tuning back. "Play Tuning" sounds the open
// strings through the main window's free-standing port.
//
// The port, pump and clock outlive the presenter; the tab given to Open must stay valid until
// the dialog closes. The selection (the remembered indices) lives as long as the presenter.
class SelectTuningPresenter
{
public:
    SelectTuningPresenter(SelectTuningView& view, midi::TMidiOutputPort& port,
                          platform::UiPump& pump, const platform::Clock& clock);

    // Called when the dialog is about to be shown for the tab.
    void Open(song::TTabStorage& tab);

    // A click on a row label with its tag (the row number).
    void RowClicked(int row);
    // The user picked entry index 0-60 in the list of slot 0-5 (cboStr1 = slot 0).
    void ListChanged(int slot, int index);
    void PlayTuningClicked();
    void OkClicked();
    void CancelClicked();

    const SelectTuningScreen& Screen() const { return m_screen; }
    const TuningSelection& Selection() const { return m_selection; }
    // True while "Play Tuning" sounds the strings.
    bool Playing() const { return m_playing; }

private:
    void ShowLists();
    void StopPlaying();

    SelectTuningView& m_view;
    midi::TMidiOutputPort& m_port;
    platform::UiPump& m_pump;
    const platform::Clock& m_clock;
    song::TTabStorage* m_tab = nullptr;
    TuningSelection m_selection;
    SelectTuningScreen m_screen;
    bool m_playing = false;
};

} // namespace quillon::neck
