/*
 * Lends the chord calculator pointers into the current tab, the settings and the presenter, and
 * once the dialog returns copies a changed duration code back into the document.
 */
#include <app/core/MainPresenter.h>

#include <notation/TextEditor.h>

namespace quillon::app
{

void MainPresenter::OpenChordCalculator()
{
    if (m_playback->Playing())
    {
        return;
    }
    const chords::ChordCalcSession session = ChordCalculatorSession();
    m_view.RunChordCalculator(session);
    // The calculator's duration dialog makes its choice the window's current duration.
    if (m_chordDurationCode != m_document->DurationCode())
    {
        m_document->SetDurationCode(m_chordDurationCode);
    }
    m_services.editor.SetFocus();
}

chords::ChordCalcSession MainPresenter::ChordCalculatorSession()
{
    song::TTabStorage& tab = m_document->Current();
    // The session points at this member, so a second call while a session is in use would
    // overwrite the code chosen there.
    m_chordDurationCode = m_document->DurationCode();
    return chords::ChordCalcSession{
        .tab = &tab,
        .state = &tab.chordCalc,
        .dotType = &m_settings.dotId,
        .durationCode = &m_chordDurationCode,
        .songKey = m_document->SongKey(),
        .editor = &m_services.editor,
        .markModified = [this] { m_document->MarkModified(); },
    };
}

} // namespace quillon::app
