#pragma once

#include <mixer/MixerPresenter.h>
#include <mixer/MixerView.h>

#include <QGroupBox>

#include <array>

class QEnterEvent;

namespace quillon::widgets
{
class ClickableLabel;
}

namespace quillon::mixer::ui
{

class MixerSpinBox;
class MixerTrackBar;

// The mixer group of the main window: volume, channel, balance, delay and transpose of the
// document's current tab, plus the song key box, which the window may move into its play group
// (SongKeyWidget()). The panel owns its presenter. The window's SongView forwards ShowMixer and
// ShowSongKey to the panel. Widget object names are the control names (EditMixerVolume,
// LabelBalancePosition, ...); the group's caption is the tab's caption. Below the controls the
// tab's sound (LabelSelectPatch) and tuning (LabelSelectTuning) are shown; a click on either is
// reported, and the window opens its dialog.
class MixerPanel : public QGroupBox, public MixerView
{
    Q_OBJECT

public:
    // status: where "*" (panel 1) and the emptied hint (panel 4) go, normally the window itself.
    MixerPanel(song::SongDocument& document, song::SongView& status, QWidget* parent = nullptr);

    void ShowMixer(const song::MixerPanel& panel);
    void ShowSongKey(int songKey);
    MixerPresenter& Presenter() { return m_presenter; }

    // The song key box (EditSongKey with its spin buttons). It starts at the end of the mixer row;
    // adding it to another layout moves it there.
    QWidget* SongKeyWidget();

    // "Instrument: " followed by the tab's sound name.
    void ShowPatch(const QString& label);
    // The tuning's caption, "E A D G B E".
    void ShowTuning(const QString& caption);

    void Update(const MixerScreen& screen) override;

signals:
    void PatchLabelClicked();
    void TuningLabelClicked();

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    MixerSpinBox* MakeSpinBox(MixerControl control);

    MixerPresenter m_presenter;
    std::array<MixerSpinBox*, 6> m_spinBoxes{}; // by MixerControl; null for Balance
    MixerTrackBar* m_balance = nullptr;
    widgets::ClickableLabel* m_balancePosition = nullptr;
    QWidget* m_songKeySeparator = nullptr;
    widgets::ClickableLabel* m_patch = nullptr;
    widgets::ClickableLabel* m_tuning = nullptr;
};

} // namespace quillon::mixer::ui
