/*
 * Writes a command's output to a temporary file and turns the way it ends into an exit code.
 * Constructing an output installs the signal handlers and then opens the file; the handler only
 * raises a shared flag, which Commit() and Abandon() consult. The destructor discards the
 * temporary file and lets go of the handlers. The count of open outputs is a plain int, so outputs
 * are to be opened and closed on one thread.
 */
#include <app/cli/CommandOutput.h>

#include <atomic>
#include <csignal>
#include <ostream>

namespace quillon::app::cli
{

namespace
{

// Lock-free, so the signal handler may set it.
std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// Outputs open now; the first installs the handlers, the last puts the old ones back.
int g_openOutputs = 0;
using Handler = void (*)(int);
Handler g_previousInt = SIG_DFL;
Handler g_previousTerm = SIG_DFL;

extern "C" void OnOutputInterrupt(int)
{
    g_interrupted.store(true);
}

// Only the step from 0 to 1 does the work, clearing a flag left by an earlier output. The comma
// expression that initializes m_file calls this before the file is constructed.
void Open()
{
    if (g_openOutputs++ == 0)
    {
        g_interrupted.store(false);
        g_previousInt = std::signal(SIGINT, OnOutputInterrupt);
        g_previousTerm = std::signal(SIGTERM, OnOutputInterrupt);
    }
}

void Close()
{
    if (--g_openOutputs == 0)
    {
        // SIG_ERR means that installing the handler failed; it cannot be put back as a handler, so
        // the default is used.
        std::signal(SIGINT, g_previousInt == SIG_ERR ? SIG_DFL : g_previousInt);
        std::signal(SIGTERM, g_previousTerm == SIG_ERR ? SIG_DFL : g_previousTerm);
    }
}

} // namespace

// The handlers are in place before the temporary file exists, so no Ctrl+C can leave it behind.
CommandOutput::CommandOutput(std::string path) : m_path(std::move(path)), m_file((Open(), m_path))
{
}

CommandOutput::~CommandOutput()
{
    // Discarding comes first because the handlers must outlast the temporary file.
    m_file.Discard();
    Close();
}

bool CommandOutput::Write(std::string_view bytes)
{
    return m_file.Write(bytes);
}

bool CommandOutput::Interrupted()
{
    return g_interrupted.load();
}

int CommandOutput::Commit(std::ostream& err)
{
    // Also catches a failed Write() whose result was ignored, as WriteCommandOutput() relies on.
    if (Interrupted() || !m_file.Error().empty())
    {
        return Abandon(err);
    }
    const std::string error = m_file.Commit();
    if (!error.empty())
    {
        err << song::CannotCreateFileMessage(m_path, error) << '\n';
        return kExitNotWritten;
    }
    return kExitWritten;
}

// The flag is asked first, so an interruption wins over a file error.
int CommandOutput::Abandon(std::ostream& err)
{
    m_file.Discard();
    if (Interrupted())
    {
        err << "Interrupted: \"" << m_path << "\" was not written.\n";
        return kExitInterrupted;
    }
    err << song::CannotCreateFileMessage(m_path, m_file.Error().empty() ? "Input/output error"
                                                                         : m_file.Error())
        << '\n';
    return kExitNotWritten;
}

int WriteCommandOutput(const std::string& path, std::string_view bytes, std::ostream& err)
{
    CommandOutput output(path);
    output.Write(bytes);
    return output.Commit(err);
}

} // namespace quillon::app::cli
