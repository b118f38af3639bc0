#pragma once

// A song opened through the song document as the window opens it, for the commands that edit or
// show the editor text (group, tab): the same document code, with the messages it would show in
// boxes printed instead and its writes going to a file or to standard output.

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/FileAccess.h>
#include <song/FileDialogs.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>

#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::app::cli
{

// Files as the program reaches them, except that a write is kept in memory, in order, until
// the command puts it in place (DocumentSession::WriteFiles) as every -o OUT is put: whole or
// not at all.
class CapturingFileAccess : public song::StdFileAccess
{
public:
    struct Write
    {
        std::string path;
        std::string bytes;
    };
    const std::vector<Write>& Writes() const { return m_writes; }
    void ClearWrites() { m_writes.clear(); }

    std::string WriteAll(std::string_view path, std::string_view bytes) override;

private:
    std::vector<Write> m_writes;
};

class DocumentSession
{
public:
    DocumentSession();

    // Opens path as the window's command line does (the tab created from the instrument list,
    // the file's headers applied). Prints the messages the opening showed to err; false when
    // the file could not be read.
    bool Open(const std::string& path, std::ostream& err);

    song::SongDocument& Document() { return m_document; }
    notation::MemoryEditor& Editor() { return m_editor; }
    notation::ScriptedPrompter& Prompter() { return m_prompter; }
    CapturingFileAccess& Files() { return m_files; }

    // Writes the song with its header lines as "Save As" does, to outPath, or to out when outPath
    // is empty. Returns the exit code as WriteFiles does.
    int SaveSong(const std::string& outPath, std::ostream& out, std::ostream& err);
    // Puts every file the document or the command wrote in place, each through a CommandOutput.
    // Returns the first failure's exit code (2, or 130 after Ctrl+C, which ends the writing)
    // after printing why, or 0 when all were written.
    int WriteFiles(std::ostream& err);

    // Prints every message shown since the last call to err, one line each; a text found in
    // reworded is printed as its command-line wording instead (a window's advice that makes no
    // sense on a command line).
    void PrintMessages(std::ostream& err,
                       const std::map<std::string_view, std::string_view>& reworded = {});

private:
    notation::MemoryEditor m_editor;
    song::RecordingSongView m_view;
    notation::ScriptedPrompter m_prompter;
    CapturingFileAccess m_files;
    song::ScriptedFileDialogs m_dialogs;
    song::SongDocument m_document;
};

} // namespace quillon::app::cli
