// The main window's neck and chord calculator: the neck panel, its place in the window and in
// the Edit menu, what the presenter shows on it, and the chord calculator over the neck's
// dialogs.

#include <app/ui/main.h>

#include <chords/UserFormulaFile.h>
#include <chords/ui/chordcalc.h>
#include <neck/ui/NeckPanel.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace quillon::app::ui
{

// The neck fills the page above the mixer; its note-value bar stands above the editor, where
// the window's duration buttons always were (its temporary-duration label beside the "Advanced
// Mode" box), and its scale row in the gap under the board.
void TfrmMain::BuildNeckPanel()
{
    m_neck = new neck::ui::NeckPanel(neck::NeckServices{.document = Document(),
                                                        .prompter = m_prompter,
                                                        .pump = m_pump,
                                                        .port = OutputPort(),
                                                        .clock = m_clock},
                                     m_page);
    m_neckArea = m_neck;
    m_noteValuePanel = m_neck->NoteValueBar();
    m_noteValuePanel->setParent(m_top);
    m_noteValuePanel->show();
    m_temporaryDuration = m_neck->TemporaryDurationLabel();
    m_temporaryDuration->setParent(m_top);
    m_scaleBar = m_neck->ScaleBar();
    m_scaleBar->setParent(m_page);
    m_scaleBar->show();
    connect(m_neck, &neck::ui::NeckPanel::StatusText, this,
            [this](const QString& text) { Panel(song::StatusPanel::Hint)->setText(text); });
    AddNeckActions();
}

// The note values and the rest (F5-F12) in a submenu of "&Edit", then
// "Note &Duration Selector (Ctrl+RMB)" (Ctrl+F5).
void TfrmMain::AddNeckActions()
{
    auto* edit = menuBar()->findChild<QMenu*>("MenuEdit");
    const auto& actions = m_neck->EditActions();
    edit->addSeparator();
    QMenu* values = edit->addMenu("Note &Values");
    values->setObjectName("MenuNoteValues");
    for (std::size_t i = 0; i + 1 < actions.size(); ++i)
    {
        values->addAction(actions[i]);
    }
    edit->addAction(actions.back());
}

// Created once, with the formula list of the working folder's user file; its root and its
// duration come from the neck's key and note-duration dialogs.
void TfrmMain::CreateChordCalculator()
{
    chords::FormulaListLoad formulas = chords::LoadFormulaList(m_files, Settings().workDir);
    m_chordKeys = std::make_unique<chords::ui::KeyDialogChooser>(m_neck->KeyDialog());
    m_chordDurations = std::make_unique<NeckDurationChooser>(m_neck->Presenter());
    m_chordCalc = std::make_unique<chords::ui::TfrmChordCalc>(
        m_prompter, m_pump, m_clock, OutputPort(), std::move(formulas.list),
        std::move(formulas.notes), m_chordKeys.get(), m_chordDurations.get(), this);
    m_chordCalc->Reset(m_presenter->ChordCalculatorSession());
}

// --- MainView: the neck and the chord calculator ----------------------------------------------

void TfrmMain::PresetTabDuration(int durationSelection)
{
    m_neck->Presenter().PresetTabDuration(durationSelection);
}

void TfrmMain::ResetScaleDisplay(std::string_view key, std::string_view type)
{
    m_neck->Presenter().ResetScaleDisplay(key, type);
}

void TfrmMain::ShowLineOnNeck(int lineIndex)
{
    m_neck->Presenter().ShowLineOnNeck(lineIndex);
}

void TfrmMain::NeckTuningChanged()
{
    m_neck->Presenter().TuningChanged();
}

void TfrmMain::ShowNeckOptions(const neck::NeckOptions& options)
{
    m_neck->Presenter().SetOptions(options);
}

void TfrmMain::ClearNeckMarkers()
{
    m_neck->Presenter().ClearStringMarkers();
}

void TfrmMain::ShowChordOnNeck(const notation::TChordDat& chord)
{
    m_neck->Presenter().ShowChord(chord);
}

void TfrmMain::RunChordCalculator(const chords::ChordCalcSession& session)
{
    m_chordCalc->Execute(session);
}

void TfrmMain::ResetChordCalculator(const chords::ChordCalcSession& session)
{
    // A new song before the dialogs exist needs no reset: creation loads the calculator.
    if (m_chordCalc)
    {
        m_chordCalc->Reset(session);
    }
}

} // namespace quillon::app::ui
