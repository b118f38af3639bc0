/*
 * Keeps files and folders in two maps keyed by path, with a mutex taken for the whole of a lookup
 * or change, so one thread never sees another's half-done write. Paths match as exact text, and
 * what a read returns is a copy that stays valid after the lock is gone. WriteAll makes its checks
 * first, while Put adds the folder itself and skips them.
 */
#include <song/MemoryFileAccess.h>

namespace quillon::song
{

bool MemoryFileAccess::FileExists(std::string_view path) const
{
    const std::lock_guard lock(m_mutex);
    return m_files.count(std::string(path)) != 0;
}

bool MemoryFileAccess::FolderExists(std::string_view path) const
{
    const std::lock_guard lock(m_mutex);
    return m_folders.count(std::string(path)) != 0;
}

std::optional<std::string> MemoryFileAccess::ReadAll(std::string_view path) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_files.find(std::string(path));
    if (it == m_files.end())
    {
        return std::nullopt;
    }
    return it->second;
}

std::string MemoryFileAccess::WriteAll(std::string_view path, std::string_view bytes)
{
    const std::lock_guard lock(m_mutex);
    // The order decides the answer: a failure set with FailWrites() wins over a missing folder,
    // and no refusal changes the maps.
    if (!m_writeError.empty())
    {
        return m_writeError;
    }
    if (m_folders.count(FolderOf(path)) == 0)
    {
        return "No such file or directory";
    }
    if (m_folders.count(std::string(path)) != 0)
    {
        return "Is a directory";
    }
    m_files[std::string(path)] = std::string(bytes);
    return {};
}

std::string MemoryFileAccess::MakeFolder(std::string_view path)
{
    // Takes no lock here: AddFolder locks the same mutex, which is not recursive.
    AddFolder(path);
    return {};
}

void MemoryFileAccess::AddFolder(std::string_view folder)
{
    const std::lock_guard lock(m_mutex);
    m_folders[std::string(folder)] = true;
}

void MemoryFileAccess::Put(std::string_view path, std::string_view bytes)
{
    const std::lock_guard lock(m_mutex);
    m_folders[FolderOf(path)] = true;
    m_files[std::string(path)] = std::string(bytes);
}

std::string MemoryFileAccess::RemoveFile(std::string_view path)
{
    const std::lock_guard lock(m_mutex);
    m_files.erase(std::string(path));
    return {};
}

std::vector<std::string> MemoryFileAccess::FilesIn(std::string_view folder) const
{
    const std::lock_guard lock(m_mutex);
    std::vector<std::string> paths;
    // The map runs in key order, so the paths come out sorted without a sort.
    for (const auto& [path, bytes] : m_files)
    {
        if (FolderOf(path) == folder)
        {
            paths.push_back(path);
        }
    }
    return paths;
}

std::map<std::string, std::string> MemoryFileAccess::Files() const
{
    const std::lock_guard lock(m_mutex);
    return m_files;
}

void MemoryFileAccess::FailWrites(std::string error)
{
    const std::lock_guard lock(m_mutex);
    m_writeError = std::move(error);
}

} // namespace quillon::song
