/*
 * Gives the current process number and checks another one against the running processes. Numbers
 * that need no system query are settled first; after that Linux compares executable links, Windows
 * looks at the exit code, and other systems probe with signal 0.
 */
#include <platform/ProcessInfo.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace quillon::platform
{

namespace
{

#if defined(__linux__)
// The executable of a process, or empty when it cannot be told (gone, or another user's).
std::string ExecutableOf(const std::string& process)
{
    std::string path(4096, '\0');
    const ssize_t length =
        readlink(("/proc/" + process + "/exe").c_str(), path.data(), path.size() - 1);
    if (length <= 0)
    {
        return {};
    }
    // readlink adds no terminating zero and returns the byte count, so the buffer is cut to that
    // length.
    path.resize(static_cast<std::size_t>(length));
    return path;
}
#endif

} // namespace

int CurrentProcessId()
{
#if defined(_WIN32)
    return static_cast<int>(GetCurrentProcessId());
#else
    return static_cast<int>(getpid());
#endif
}

bool SameProgramRunning(int pid)
{
    // To kill, zero and negative numbers mean process groups, so they must not get that far.
    if (pid <= 0)
    {
        return false;
    }
    if (pid == CurrentProcessId())
    {
        return true;
    }
#if defined(_WIN32)
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr)
    {
        return false;
    }
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#elif defined(__linux__)
    const std::string other = ExecutableOf(std::to_string(pid));
    // Without the empty check, two unreadable links would compare equal.
    return !other.empty() && other == ExecutableOf("self");
#else
    // Another user's process (EPERM) is not this user's program.
    return kill(static_cast<pid_t>(pid), 0) == 0;
#endif
}

} // namespace quillon::platform
