#pragma once

#include <neck/NeckPresenter.h>

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;

namespace quillon::neck::ui
{

class FretboardWidget;
class TfrmNoteSelect;
class TFrmSelectKey;
class TfrmSelectScaleType;

// The neck under the editor, as the main window embeds it: the painted fretboard, the
// note-value bar (the seven note buttons, Dotted, Triplet, the rest button and "Temporary
// Duration  (Shift+RMB)") and the scale bar ("Scale:", the key and the type). The panel owns
// its presenter and the note-duration, key and scale-type dialogs.
//
// The window hands it the seams once, places the two bars where it wants them (NoteValueBar()
// and ScaleBar() are children of the panel, laid out above and below the board until the window
// reparents them), puts EditActions() into its Edit menu, and forwards its events to
// Presenter(): ShowTab, PresetTabDuration, ResetScaleDisplay, TuningChanged, CaretLineChanged,
// ShowLineOnNeck, ShowChord, ClearStringMarkers, SetBusy and SetOptions.
class NeckPanel : public QWidget, public NeckView
{
    Q_OBJECT

public:
    NeckPanel(NeckServices services, QWidget* parent = nullptr);
    ~NeckPanel() override;

    NeckPresenter& Presenter() { return m_presenter; }
    FretboardWidget* Board() const { return m_board; }
    QWidget* NoteValueBar() const { return m_noteValueBar; }
    QWidget* ScaleBar() const { return m_scaleBar; }
    // "Temporary Duration  (Shift+RMB)" in the note-value bar, shown in the advanced mode only.
    QWidget* TemporaryDurationLabel() const { return m_temporaryDuration; }
    // The seven note values (F5-F11), the rest (F12) and "Note &Duration Selector (Ctrl+RMB)"
    // (Ctrl+F5), in that order. Their shortcuts work wherever the panel's window is active.
    const std::array<QAction*, 9>& EditActions() const { return m_actions; }

    TfrmNoteSelect& NoteSelectDialog() { return *m_noteSelect; }
    TFrmSelectKey& KeyDialog() { return *m_selectKey; }
    TfrmSelectScaleType& ScaleTypeDialog() { return *m_selectScaleType; }

    // --- NeckView ---------------------------------------------------------------------------
    void Update(const NeckScreen& screen) override;
    void RepaintNeck() override;
    void ShowStatusText(std::string_view text) override;
    void SetBusyCursor(bool busy) override;
    std::optional<NoteChoice> ChooseNoteDuration(NoteSelectMode mode) override;
    std::optional<int> ChooseKey() override;
    ScaleTypeChoice ChooseScaleType() override;

signals:
    // The hovered position's note name, for the status bar's hint panel.
    void StatusText(const QString& text);

private:
    void BuildNoteValueBar();
    void BuildScaleBar();
    void BuildActions();

    NeckPresenter m_presenter;
    FretboardWidget* m_board = nullptr;
    QWidget* m_noteValueBar = nullptr;
    QWidget* m_scaleBar = nullptr;
    std::array<QToolButton*, kNoteValueCount> m_noteButtons{};
    QCheckBox* m_dotted = nullptr;
    QCheckBox* m_triplet = nullptr;
    QToolButton* m_rest = nullptr;
    QWidget* m_temporaryDuration = nullptr;
    char m_restLetter = 0;
    QLabel* m_keyLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    std::array<QAction*, 9> m_actions{};
    bool m_busyCursor = false;
    std::unique_ptr<TfrmNoteSelect> m_noteSelect;
    std::unique_ptr<TFrmSelectKey> m_selectKey;
    std::unique_ptr<TfrmSelectScaleType> m_selectScaleType;
};

} // namespace quillon::neck::ui
