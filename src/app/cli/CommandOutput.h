#pragma once

// The file a command writes with -o OUT, for every command that writes one (export, render, tab,
// group, transpose). It is written beside OUT under a temporary name and renamed over OUT only
// when all of it is written, flushed and synced: a full disk, an error or Ctrl+C leaves an old OUT
// as it was and no fragment behind. OUT is refused at once, as the window refuses it, when it is
// a folder, read-only, or in a missing or read-only folder.

#include <song/FileAccess.h>

#include <iosfwd>
#include <string>
#include <string_view>

namespace quillon::app::cli
{

// Exit codes of a command that writes OUT.
inline constexpr int kExitWritten = 0;
inline constexpr int kExitNotWritten = 2;
inline constexpr int kExitInterrupted = 130; // 128 + SIGINT, as shells report Ctrl+C

// While one is open, Ctrl+C (SIGINT, also SIGTERM) no longer ends the program at once: it raises
// a flag that a long writer checks through Interrupted() and that Commit() obeys.
class CommandOutput
{
public:
    explicit CommandOutput(std::string path);
    ~CommandOutput();
    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;

    // The platform's text of the first failure (at once when OUT is refused), empty while all
    // is well.
    const std::string& Error() const { return m_file.Error(); }
    // Appends the bytes; false when they could not be written (Error() says why).
    bool Write(std::string_view bytes);
    // True once Ctrl+C was pressed while an output was open. Safe to call from any thread.
    static bool Interrupted();

    // Puts the file in OUT's place. Returns kExitWritten, or prints why not to err ("Cannot
    // create file "OUT". <reason>", or that Ctrl+C left OUT as it was) and returns
    // kExitNotWritten or kExitInterrupted; an old OUT then stays as it was.
    int Commit(std::ostream& err);
    // Gives up the file after a write that stopped: prints why as Commit() does and returns its
    // exit code.
    int Abandon(std::ostream& err);

private:
    std::string m_path;
    song::AtomicOutputFile m_file;
};

// The one call for a command whose output is built in memory: writes bytes to path through a
// CommandOutput and returns its exit code, after printing any failure to err.
int WriteCommandOutput(const std::string& path, std::string_view bytes, std::ostream& err);

} // namespace quillon::app::cli
