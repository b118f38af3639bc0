/*
 * Runs a song document without a window and holds back its effects until the command asks for
 * them. The document's writes are kept in memory and its messages in the prompter. PrintMessages()
 * prints and clears the messages, and WriteFiles() puts the stored files in place and empties the
 * list.
 */
#include <app/cli/DocumentSession.h>

#include <app/cli/CommandOutput.h>

#include <sequencing/SongFileBuild.h>

#include <ostream>

namespace quillon::app::cli
{

// The empty text reports success to the caller; a failure of the disk shows up later, in
// WriteFiles().
std::string CapturingFileAccess::WriteAll(std::string_view path, std::string_view bytes)
{
    m_writes.push_back({std::string(path), std::string(bytes)});
    return {};
}

DocumentSession::DocumentSession()
    : m_document({m_editor, m_view, m_prompter, m_files, m_dialogs}, std::string(),
                 /*characterLimit=*/0)
{
    m_document.CreateTabs();
    m_document.NewSong(false);
}

bool DocumentSession::Open(const std::string& path, std::ostream& err)
{
    const bool opened = m_document.OpenSongFile(path);
    PrintMessages(err);
    return opened;
}

int DocumentSession::SaveSong(const std::string& outPath, std::ostream& out, std::ostream& err)
{
    // Without outPath the document's own name answers the dialog, but the bytes are only captured,
    // so the song file is not touched.
    m_dialogs.Answer(outPath.empty() ? m_document.FileName() : outPath);
    const bool saved = m_document.SaveSongAs();
    PrintMessages(err);
    if (!saved)
    {
        return 2;
    }
    if (outPath.empty())
    {
        out << m_files.Writes().back().bytes;
        // With the list emptied, WriteFiles() below finds nothing to write and returns 0.
        m_files.ClearWrites();
    }
    return WriteFiles(err);
}

int DocumentSession::WriteFiles(std::ostream& err)
{
    int code = kExitWritten;
    for (const CapturingFileAccess::Write& write : m_files.Writes())
    {
        const int written = WriteCommandOutput(write.path, write.bytes, err);
        // The first failure is kept: codes 2 and then 0 return 2.
        if (code == kExitWritten)
        {
            code = written;
        }
        // With no other output open, the next one would clear the interrupt flag, so without this
        // break its file would be written in spite of the Ctrl+C.
        if (written == kExitInterrupted)
        {
            break;
        }
    }
    m_files.ClearWrites();
    return code;
}

void DocumentSession::PrintMessages(std::ostream& err,
                                    const std::map<std::string_view, std::string_view>& reworded)
{
    for (const auto& shown : m_prompter.Messages())
    {
        // The lookup needs the exact text of the message; a text that is not listed is printed as
        // shown.
        const auto cli = reworded.find(shown.text);
        err << sequencing::OneLineMessage(cli != reworded.end() ? std::string(cli->second)
                                                                : shown.text)
            << '\n';
        if (!shown.detail.empty())
        {
            err << sequencing::OneLineMessage(shown.detail) << '\n';
        }
    }
    m_prompter.Clear();
}

} // namespace quillon::app::cli
