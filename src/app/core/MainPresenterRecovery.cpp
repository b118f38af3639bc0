#include <app/core/MainPresenter.h>

namespace quillon::app
{

std::string RecoveryFailedMessage(std::string_view reason)
{
    return "The recovery copy of the song cannot be written (" + std::string(reason) +
           "). If the program stops unexpectedly, the changes since the last save are lost: "
           "save the song to keep them.";
}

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
    // The safety net has a hole: said once a run, so that the user saves instead of relying on it.
    if (m_recovery && !m_recoveryFailureShown)
    {
        const std::string error = m_recovery->LastError();
        if (!error.empty())
        {
            m_recoveryFailureShown = true;
            m_services.prompter.Warning(RecoveryFailedMessage(error));
        }
    }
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
