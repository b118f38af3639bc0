#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::platform
{

// A program to start: its name or path and its arguments, each passed to it as it stands.
struct ProgramCall
{
    std::string program;
    std::vector<std::string> arguments;

    bool operator==(const ProgramCall&) const = default;
};

// The desktop around the program: opening documents and addresses with the viewer the user chose
// for them, and starting other programs. Arguments always travel as a list, never through a
// command interpreter, so no text given to a program can change what is run.
class Shell
{
public:
    virtual ~Shell() = default;

    // Opens a file path or an address ("https://...") with the desktop's viewer for it. Returns
    // the error text, empty when the viewer was asked to open it.
    virtual std::string OpenDocument(std::string_view pathOrAddress) = 0;
    // Starts a program without waiting for it. Returns the error text, empty when it started.
    virtual std::string StartProgram(const ProgramCall& call) = 0;
};

// The calculator programs of this system, the preferred one first: the caller starts the first
// one that starts.
std::vector<ProgramCall> CalculatorPrograms();
// The text editors of this system, the preferred one first.
std::vector<ProgramCall> TextEditorPrograms();

// Starts the first of calls that starts. Nothing when one started; else the error text of the
// last one tried (empty when calls is empty).
std::optional<std::string> StartFirstOf(Shell& shell, const std::vector<ProgramCall>& calls);

// A Shell for tests: records every request and answers each with a queued error text (empty:
// success) or, when none is queued, with the fallback.
class RecordingShell final : public Shell
{
public:
    std::string OpenDocument(std::string_view pathOrAddress) override
    {
        m_opened.emplace_back(pathOrAddress);
        return NextResult();
    }
    std::string StartProgram(const ProgramCall& call) override
    {
        m_started.push_back(call);
        return NextResult();
    }

    // Queues the answer to the next request.
    void Answer(std::string error) { m_results.push_back(std::move(error)); }
    void SetFallback(std::string error) { m_fallback = std::move(error); }

    const std::vector<std::string>& Opened() const { return m_opened; }
    const std::vector<ProgramCall>& Started() const { return m_started; }

private:
    std::string NextResult()
    {
        if (m_results.empty())
        {
            return m_fallback;
        }
        std::string result = std::move(m_results.front());
        m_results.erase(m_results.begin());
        return result;
    }

    std::vector<std::string> m_opened;
    std::vector<ProgramCall> m_started;
    std::vector<std::string> m_results;
    std::string m_fallback;
};

} // namespace quillon::platform
