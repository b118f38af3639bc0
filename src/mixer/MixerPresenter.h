#pragma once

#include <mixer/MixerControls.h>
#include <mixer/MixerView.h>

namespace quillon::song
{
struct TTabStorage;
}

namespace quillon::mixer
{

// The rules of the mixer row: it writes the active tab's volume, channel, balance, delay and
// transposition and the song key, restores defaults from the labels and decides what marks the
// tab modified.
//
// ShowTabSettings binds the presenter to a tab record and the song key of the document; both must
// outlive the binding (the document and its tab array live as long as the program). Until the first
// ShowTabSettings every user event is ignored.
class MixerPresenter
{
public:
    MixerPresenter(MixerView& view, MixerHost& host);

    // Loads the tab's values and the song key into the controls and makes that tab the one the
    // controls write to. Called when a tab becomes active and after a new song or a song load.
    void ShowTabSettings(song::TTabStorage& tab, int& songKey);

    // The user changed a control to position (as shown: the channel 1-16). Out-of-range positions
    // are clamped to the control's range.
    void ValueChanged(MixerControl control, int position);
    // The user entered (focused) a number box, the balance track bar or the song key box.
    void ControlEntered(MixerControl control);
    // The user turned the spin buttons of a number box.
    void SpinTurned(MixerControl control);
    // The user clicked a control's label (for the balance also the number beside the track bar):
    // the value returns to its default. SongKey has no label and is ignored.
    void LabelClicked(MixerControl control);
    // The mouse moved over the mixer group.
    void MouseOver();

    // What the controls show now.
    const MixerPositions& Positions() const { return m_positions; }

private:
    void Store(MixerControl control, int position);
    void Show();

    MixerView& m_view;
    MixerHost& m_host;
    song::TTabStorage* m_tab = nullptr;
    int* m_songKey = nullptr;
    MixerPositions m_positions;
};

} // namespace quillon::mixer
