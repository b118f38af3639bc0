#pragma once

#include <chords/ChordCalcPresenter.h>
#include <chords/ui/selectchordtype.h>
#include <neck/ui/noteselect.h>
#include <neck/ui/selectKey.h>

#include <QDialog>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace quillon::chords::ui
{

class ChordChartWidget;

// The window shown while a search runs; its one button asks the search to stop.
class TfrmChordProgress : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmChordProgress(QWidget* parent = nullptr);

    void SetTexts(const QString& text, const QString& count);
    QPushButton* StopButton() const { return m_stop; }

signals:
    void StopClicked();

protected:
    void reject() override;

private:
    QLabel* m_text = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_stop = nullptr;
};

// The neck's key dialog as the chooser of a chord's root (captioned kChordKeyCaption), and its
// note-duration dialog as the chooser of the current duration.
class KeyDialogChooser : public KeyChooser
{
public:
    explicit KeyDialogChooser(neck::ui::TFrmSelectKey& dialog) : m_dialog(dialog) {}
    std::optional<int> ChooseKey() override;

private:
    neck::ui::TFrmSelectKey& m_dialog;
};

class NoteDialogChooser : public DurationChooser
{
public:
    explicit NoteDialogChooser(neck::ui::TfrmNoteSelect& dialog) : m_dialog(dialog) {}
    std::optional<std::string> ChooseCurrentDuration() override;

private:
    neck::ui::TfrmNoteSelect& m_dialog;
};

// The chord calculator, "Quillon Chord Calculator": both modes with their options, the result
// list, the chart with its dot type, and the commands that sound, copy and use the voicings.
class TfrmChordCalc : public QDialog, public ChordCalcView
{
    Q_OBJECT

public:
    // keys and durations: the main window's choosers; null uses a key and a note-duration dialog
    // of the window's own. The prompter, pump, clock, port and choosers outlive the window.
    TfrmChordCalc(notation::Prompter& prompter, platform::UiPump& pump,
                  const platform::Clock& clock, midi::TMidiOutputPort& port,
                  std::vector<std::string> formulaList, std::vector<std::string> formulaNotes = {},
                  KeyChooser* keys = nullptr, DurationChooser* durations = nullptr,
                  QWidget* parent = nullptr);
    ~TfrmChordCalc() override;

    // Shows the window modally for the session; on "Close" (and the two "use" commands) the
    // session's tab, state and dot type hold what the calculator stores.
    void Execute(const ChordCalcSession& session);
    // Loads the session without showing the window (a new song).
    void Reset(const ChordCalcSession& session);

    ChordCalcPresenter& Presenter() { return *m_presenter; }
    TfrmSelectChordType& ChordTypePicker() { return *m_picker; }
    TfrmChordProgress& ProgressWindow() { return *m_progress; }
    QListWidget* VoicingList() const { return m_list; }
    ChordChartWidget* Chart() const { return m_chart; }
    QLabel* CountLabel() const { return m_count; }
    QCheckBox* PlayableShapesBox() const { return m_playable; }
    QPushButton* CalculateButton() const { return m_calculate; }

    void Update(const ChordCalcScreen& screen) override;
    void CopyChartPicture(const TCurrChordBox& chart) override;
    void Close(DialogResult result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void reject() override;

private slots:
    void btnCalculateClick();
    void lbVoicingSelectionChange();
    void lbVoicingClick();
    void lbVoicingDblClick();
    void btnUseSelectedClick();
    void BitBtnCloseUseClick();
    void BitBtnCloseClick();
    void btnCopyClick();

private:
    struct MelodyWidgets
    {
        QGroupBox* group = nullptr;
        QCheckBox* check = nullptr;
        QComboBox* notes = nullptr;
        QComboBox* strings = nullptr;
    };

    QWidget* BuildStandardGroup();
    QWidget* BuildUserGroup();
    QWidget* BuildOptionsGroup();
    QWidget* BuildChartGroup();
    MelodyWidgets BuildMelody(QWidget* parent, ChordCalcMode mode);
    void ShowMelody(MelodyWidgets& widgets, const MelodyChoice& melody);

    std::unique_ptr<KeyDialogChooser> m_ownKeys;
    std::unique_ptr<NoteDialogChooser> m_ownDurations;
    TfrmSelectChordType* m_picker = nullptr;
    std::unique_ptr<ChordCalcPresenter> m_presenter;
    TfrmChordProgress* m_progress = nullptr;

    QButtonGroup* m_modes = nullptr;
    QGroupBox* m_standard = nullptr;
    QGroupBox* m_user = nullptr;
    QLabel* m_rootLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    MelodyWidgets m_standardMelody;
    QComboBox* m_userRoot = nullptr;
    std::array<QCheckBox*, kDegreeBoxCount> m_degrees{};
    MelodyWidgets m_userMelody;
    QGroupBox* m_options = nullptr;
    QButtonGroup* m_rootOptions = nullptr;
    QCheckBox* m_insideUnplayed = nullptr;
    QCheckBox* m_openStrings = nullptr;
    QComboBox* m_reach = nullptr;
    QComboBox* m_position = nullptr;
    QCheckBox* m_playable = nullptr;
    QLabel* m_tuning = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_userCalculate = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_duration = nullptr;
    QGroupBox* m_chartGroup = nullptr;
    ChordChartWidget* m_chart = nullptr;
    QButtonGroup* m_dotTypes = nullptr;
    QPushButton* m_close = nullptr;
    std::vector<std::string> m_shownLines;
};

} // namespace quillon::chords::ui
