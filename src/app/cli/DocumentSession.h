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
#include <string>

namespace quillon::app::cli
{

// Files as the program reaches them, except that a write can be caught instead of made.
class CapturingFileAccess : public song::StdFileAccess
{
public:
    // From now on WriteAll keeps the bytes in Captured() and touches no file.
    void CaptureWrites() { m_capturing = true; }
    const std::string& Captured() const { return m_captured; }

    std::string WriteAll(std::string_view path, std::string_view bytes) override;

private:
    bool m_capturing = false;
    std::string m_captured;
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
    // is empty. Returns the exit code: 0 written, 2 after printing why it could not be written.
    int SaveSong(const std::string& outPath, std::ostream& out, std::ostream& err);

    // Prints every message shown since the last call to err, one line each.
    void PrintMessages(std::ostream& err);

private:
    notation::MemoryEditor m_editor;
    song::RecordingSongView m_view;
    notation::ScriptedPrompter m_prompter;
    CapturingFileAccess m_files;
    song::ScriptedFileDialogs m_dialogs;
    song::SongDocument m_document;
};

} // namespace quillon::app::cli
