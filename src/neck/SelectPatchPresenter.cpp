/*
 * Runs the sound dialog for one tab: Open remembers the tab, its editor context and its current
 * sound, and the label handlers then act on them. Handlers ignore clicks before the first Open and
 * programs outside 0-127, so Preview can rely on both. Only a double click writes to the tab, and
 * SoundChanged compares the result with the sound saved by Open.
 */
#include <neck/SelectPatchPresenter.h>

#include <instrument/Sounds.h>
#include <neck/ResponsiveWait.h>

#include <midi/cmpMidiOutput.h>
#include <notation/NoteLine.h>
#include <platform/UiPump.h>
#include <song/TabStorage.h>

#include <utility>

namespace quillon::neck
{

namespace
{

bool IsProgram(int program)
{
    return program >= 0 && program <= 127;
}

} // namespace

SelectPatchPresenter::SelectPatchPresenter(SelectPatchView& view, midi::TMidiOutputPort& port,
                                           platform::UiPump& pump, const platform::Clock& clock)
    : m_view(view), m_port(port), m_pump(pump), m_clock(clock)
{
}

void SelectPatchPresenter::Open(song::TTabStorage& tab, notation::NoteLineContext context)
{
    m_tab = &tab;
    m_context = std::move(context);
    m_soundAtOpen = tab.patch;
    m_view.Update(
        SelectPatchScreen{.instructions = instrument::SoundDialogInstruction(tab.caption)});
}

void SelectPatchPresenter::LabelClicked(int program)
{
    if (m_tab == nullptr || !IsProgram(program))
    {
        return;
    }
    Preview(program);
}

void SelectPatchPresenter::LabelDoubleClicked(int program)
{
    if (m_tab == nullptr || !IsProgram(program))
    {
        return;
    }
    m_tab->patch = program;
    m_tab->patchName = instrument::SoundCaption(program);
    m_view.Close(DialogResult::Ok);
}

void SelectPatchPresenter::LabelShiftClicked(int program)
{
    if (m_tab == nullptr || !IsProgram(program))
    {
        return;
    }
    // The preview comes last because it holds this call for up to kPreviewMs; the dialog is told
    // to close first. Preview still reads the tab's bank and volume, so the tab must remain valid
    // until it returns.
    notation::InsertCommandLine(m_context, instrument::InstrumentCommandLine(program));
    m_view.Close(DialogResult::Ok);
    Preview(program);
}

void SelectPatchPresenter::EscapePressed()
{
    // Closes with Ok yet leaves the tab's sound alone, so callers must ask SoundChanged, not the
    // dialog result, whether to mark the tab.
    m_view.Close(DialogResult::Ok);
}

void SelectPatchPresenter::CloseClicked()
{
    m_view.Close(DialogResult::Cancel);
}

bool SelectPatchPresenter::SoundChanged() const
{
    return m_tab != nullptr && m_tab->patch != m_soundAtOpen;
}

void SelectPatchPresenter::Preview(int program)
{
    constexpr midi::TChannel kPreviewChannel = 0;
    // Held in a local so that the note-off matches its note-on even if another click is handled
    // during the wait.
    const auto note = static_cast<std::uint8_t>(instrument::PreviewNote(program));
    m_port.SetBankPatch(static_cast<midi::TBankNo>(m_tab->bank),
                        static_cast<midi::TPatchNo>(program), kPreviewChannel);
    m_port.NoteOn(kPreviewChannel, note, static_cast<std::uint8_t>(m_tab->volume));
    // A fresh preview waits its full time; a stop left over from earlier must not cut it short.
    m_pump.ClearStop();
    WaitResponsive(m_pump, m_clock, kPreviewMs);
    m_port.NoteOff(kPreviewChannel, note, 0);
}

} // namespace quillon::neck
