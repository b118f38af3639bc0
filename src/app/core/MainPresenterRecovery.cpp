#include <app/core/MainPresenter.h>

namespace quillon::app
{

void MainPresenter::StartRecovery()
{
    if (m_services.recoveryFolder.empty() || m_recovery)
    {
        return;
    }
    m_recovery = std::make_unique<song::SongRecovery>(m_services.files,
                                                      m_services.recoveryFolder,
                                                      m_services.recovery);
    m_document->SetRecovery(m_recovery.get());
}

bool MainPresenter::OfferRecoveredSong()
{
    return m_recovery && song::OfferRecovery(*m_document, *m_recovery, m_services.prompter);
}

void MainPresenter::RecoveryTimerTick()
{
    m_document->TickRecovery();
}

void MainPresenter::EndRecovery()
{
    // Closed with the user's answer, the song is saved or given up. Ended without that answer
    // (the window destroyed without being closed), its copy stays for the next start to offer.
    if (m_recovery && m_closeAccepted)
    {
        m_recovery->Discard();
    }
}

} // namespace quillon::app
