#pragma once

#include <mixer/MixerControls.h>
#include <mixer/MixerView.h>

namespace quillon::song
{
class SongDocument;
class SongView;
struct MixerPanel;
} // namespace quillon::song

namespace quillon::mixer
{

// The rules of the mixer row. It writes the volume, channel, balance, delay and transposition of
// the document's current tab and the song key, restores defaults from the labels and decides
// what marks the tab modified.
//
// The document shows a tab's values through its SongView (ShowMixer, ShowSongKey); the window's
// SongView hands them to ShowMixer and ShowSongKey here. The document and the status view must
// outlive the presenter. While the document has no tab every user event is ignored.
class MixerPresenter
{
public:
    // status: where the "*" of status panel 1 and the hint panel 4 are shown.
    MixerPresenter(MixerView& view, song::SongDocument& document, song::SongView& status);

    // Loads a tab's values into the controls (the document's ShowTabSettings).
    void ShowMixer(const song::MixerPanel& panel);
    void ShowSongKey(int songKey);

    // The user changed a control to position (as shown: the channel 1-16). Out-of-range positions
    // are clamped to the control's range.
    void ValueChanged(MixerControl control, int position);
    // The user entered (focused) a number box, the balance track bar or the song key box: the tab
    // is marked modified.
    void ControlEntered(MixerControl control);
    // The user turned the spin buttons of a number box: "*" is shown; for the song key the tab is
    // also marked modified.
    void SpinTurned(MixerControl control);
    // The user clicked a control's label (for the balance also the number beside the track bar):
    // the value returns to its default. SongKey has no label and is ignored.
    void LabelClicked(MixerControl control);
    // The mouse moved over the mixer group: the hint panel is emptied.
    void MouseOver();

    // What the controls show now.
    const MixerScreen& Screen() const { return m_positions; }

private:
    bool HasTab() const;
    void Store(MixerControl control, int position);
    void Show();

    MixerView& m_view;
    song::SongDocument& m_document;
    song::SongView& m_status;
    MixerScreen m_positions;
};

} // namespace quillon::mixer
