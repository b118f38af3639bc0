/*
 * Turns user events from the mixer row into changes of the current tab or the song key, and pushes
 * the result back to the view. Changes and label clicks pass through Store, which updates the
 * document and the m_positions copy together, and then Show hands the whole copy to the view.
 * Values coming from the document through ShowMixer and ShowSongKey skip Store, so displaying a
 * tab writes nothing back to it.
 */
#include <mixer/MixerPresenter.h>

#include <song/SongDocument.h>
#include <song/SongView.h>
#include <song/TabStorage.h>

#include <algorithm>

namespace quillon::mixer
{

// Only binds references and makes no call on the view, because the panel constructs its presenter
// before its own widgets exist.
MixerPresenter::MixerPresenter(MixerView& view, song::SongDocument& document,
                               song::SongView& status)
    : m_view(view), m_document(document), m_status(status)
{
}

// Leaves m_positions.songKey alone, since the song key arrives separately through ShowSongKey.
void MixerPresenter::ShowMixer(const song::MixerPanel& panel)
{
    m_positions.caption = panel.caption;
    m_positions.volume = panel.volume;
    m_positions.channel = panel.channel;
    m_positions.balance = panel.balance;
    m_positions.delay = panel.delay;
    m_positions.transpose = panel.transpose;
    Show();
}

void MixerPresenter::ShowSongKey(int songKey)
{
    m_positions.songKey = songKey;
    Show();
}

// Guards the handlers that reach the document, because Store and LabelClicked use Current().
bool MixerPresenter::HasTab() const
{
    return m_document.TabCount() > 0;
}

void MixerPresenter::ValueChanged(MixerControl control, int position)
{
    if (!HasTab())
    {
        return;
    }
    const MixerControlInfo& info = ControlInfo(control);
    // A channel position of 20 is clamped to 16 and stored in the tab as 15.
    Store(control, std::clamp(position, info.minimum, info.maximum));
    // Clamping or the balance number beside the track bar may differ from what the control holds.
    Show();
}

void MixerPresenter::ControlEntered(MixerControl control)
{
    if (HasTab())
    {
        m_document.MarkModified();
    }
}

void MixerPresenter::SpinTurned(MixerControl control)
{
    if (!HasTab())
    {
        return;
    }
    switch (control)
    {
    case MixerControl::SongKey:
        m_document.MarkModified();
        break;
    case MixerControl::Volume:
    case MixerControl::Channel:
    case MixerControl::Delay:
    case MixerControl::Transpose:
        // Only the status text is set here; the document is not told.
        m_status.SetStatusPanel(song::StatusPanel::Modified, "*");
        break;
    case MixerControl::Balance:
        break; // a track bar has no spin buttons
    }
}

void MixerPresenter::LabelClicked(MixerControl control)
{
    if (!HasTab())
    {
        return;
    }
    switch (control)
    {
    case MixerControl::Volume:
        Store(control, kDefaultVolume);
        break;
    case MixerControl::Channel:
        // defaultChannel is 0-based while Store expects the shown number: a default of 9 is passed
        // as 10 and stored as 9 again.
        Store(control, m_document.Current().defaultChannel + 1);
        break;
    case MixerControl::Balance:
        Store(control, kDefaultBalance);
        break;
    case MixerControl::Delay:
        Store(control, kDefaultDelay);
        break;
    case MixerControl::Transpose:
        Store(control, kDefaultTranspose);
        break;
    case MixerControl::SongKey:
        return;
    }
    Show();
}

void MixerPresenter::MouseOver()
{
    m_status.SetStatusPanel(song::StatusPanel::Hint, "");
}

// Expects a position already in range and a document with a tab: Current() is fetched before the
// switch, even for SongKey.
void MixerPresenter::Store(MixerControl control, int position)
{
    song::TTabStorage& tab = m_document.Current();
    switch (control)
    {
    case MixerControl::Volume:
        tab.volume = position;
        m_positions.volume = position;
        break;
    case MixerControl::Channel:
        tab.channel = position - 1;
        m_positions.channel = position;
        break;
    case MixerControl::Balance:
        tab.balance = position;
        m_positions.balance = position;
        break;
    case MixerControl::Delay:
        tab.delay = position;
        m_positions.delay = position;
        break;
    case MixerControl::Transpose:
        tab.transpose = position;
        m_positions.transpose = position;
        break;
    case MixerControl::SongKey:
        // The document marks the tab when the song-wide key changes.
        m_document.SetSongKey(position);
        // Read back from the document rather than copied from position, so the box shows the key
        // the document actually holds.
        m_positions.songKey = m_document.SongKey();
        break;
    }
}

void MixerPresenter::Show()
{
    m_view.Update(m_positions);
}

} // namespace quillon::mixer
