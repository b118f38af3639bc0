/*
 * Connects the tuning dialog to a TuningSelection and to the tab being tuned. The selection holds
 * the list indices; ShowLists copies them into the screen data and sends it to the view. "Play
 * Tuning" waits between notes while window messages run, so the other handlers can be entered in
 * the middle of a run. m_playing and the pump's stop request coordinate that.
 */
#include <neck/SelectTuningPresenter.h>

#include <instrument/InstrumentKinds.h>
#include <neck/ResponsiveWait.h>

#include <midi/cmpMidiOutput.h>
#include <platform/UiPump.h>
#include <song/TabStorage.h>

namespace quillon::neck
{

SelectTuningPresenter::SelectTuningPresenter(SelectTuningView& view, midi::TMidiOutputPort& port,
                                             platform::UiPump& pump, const platform::Clock& clock)
    : m_view(view), m_port(port), m_pump(pump), m_clock(clock)
{
}

void SelectTuningPresenter::Open(song::TTabStorage& tab)
{
    m_tab = &tab;
    const int stringCount = tab.highestStringIndex + 1;
    // The selection must be opened first, since SlotShown and ShowLists below read from it.
    m_selection.Open(tab.tuning, stringCount, GetKind(tab.kind).standardTuningRow);

    m_screen.caption = TuningDialogCaption(tab.kindName);
    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        m_screen.listShown[static_cast<std::size_t>(slot)] = m_selection.SlotShown(slot);
    }
    m_screen.rows = instrument::TuningRowLabels(stringCount);
    m_screen.layout = LayoutForStringCount(stringCount);
    ShowLists();
}

void SelectTuningPresenter::RowClicked(int row)
{
    if (m_tab == nullptr)
    {
        return;
    }
    // Only the lists change here; the tab's tuning is written by a list change, OK or Cancel.
    if (m_selection.ApplyTuningRow(row))
    {
        ShowLists();
    }
}

void SelectTuningPresenter::ListChanged(int slot, int index)
{
    if (m_tab == nullptr)
    {
        return;
    }
    m_selection.SetListIndex(slot, index);
    m_tab->tuning = m_selection.TabTuning();
    ShowLists();
}

void SelectTuningPresenter::PlayTuningClicked()
{
    if (m_tab == nullptr || m_playing)
    {
        return; // a second click while the strings sound does not start another run
    }
    m_playing = true;
    constexpr midi::TChannel kChannel = 0;
    m_port.SetBankPatch(static_cast<midi::TBankNo>(m_tab->bank),
                        static_cast<midi::TPatchNo>(m_tab->patch), kChannel);
    // Cleared once per run, not per note, so a stop requested during the run is not wiped out by
    // the next string.
    m_pump.ClearStop();
    for (int note : PlayTuningNotes(m_selection.ListIndices(), m_tab->highestStringIndex))
    {
        const auto key = static_cast<std::uint8_t>(note);
        m_port.NoteOn(kChannel, key, kPlayTuningVelocity);
        const bool ranOut = WaitResponsive(m_pump, m_clock, kPlayTuningNoteMs);
        // Sent before the stop is checked, so an interrupted string does not keep sounding.
        m_port.NoteOff(kChannel, key, 0);
        if (!ranOut)
        {
            // A stop ends the whole run; the remaining strings would otherwise sound all at once.
            break;
        }
    }
    m_playing = false;
}

void SelectTuningPresenter::StopPlaying()
{
    // Closing the dialog while the strings sound ends the run instead of sounding on unseen.
    if (m_playing)
    {
        // The playing loop is still further up the call stack: this request makes its wait return
        // false, and the loop sends its note-off after this handler has returned. The presenter
        // must therefore outlive that call.
        m_pump.RequestStop();
    }
}

void SelectTuningPresenter::OkClicked()
{
    StopPlaying();
    if (m_tab != nullptr)
    {
        m_selection.Accept();
        m_tab->tuning = m_selection.TabTuning();
    }
    m_view.Close(DialogResult::Ok);
}

void SelectTuningPresenter::CancelClicked()
{
    StopPlaying();
    if (m_tab != nullptr)
    {
        // The selection is put back first, because the tab's tuning and the lists are then both
        // taken from it.
        m_selection.Cancel();
        m_tab->tuning = m_selection.TabTuning();
        ShowLists();
    }
    m_view.Close(DialogResult::Cancel);
}

void SelectTuningPresenter::ShowLists()
{
    m_screen.listIndices = m_selection.ListIndices();
    m_view.Update(m_screen);
}

} // namespace quillon::neck
