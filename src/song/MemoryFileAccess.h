#pragma once

#include <song/FileAccess.h>

#include <map>
#include <mutex>
#include <string>

namespace quillon::song
{

// Files and folders held in memory, for tests, the fuzz targets and runs that must not touch the
// disk. A folder exists once a file was put into it or it was added; writing needs the folder.
// Safe to use from several threads.
class MemoryFileAccess : public FileAccess
{
public:
    bool FileExists(std::string_view path) const override;
    bool FolderExists(std::string_view path) const override;
    std::optional<std::string> ReadAll(std::string_view path) const override;
    // Writes when the folder exists; a failure set with FailWrites() is returned instead.
    std::string WriteAll(std::string_view path, std::string_view bytes) override;
    std::string RemoveFile(std::string_view path) override;
    std::vector<std::string> FilesIn(std::string_view folder) const override;
    std::string MakeFolder(std::string_view path) override;

    void AddFolder(std::string_view folder);
    // Puts a file (and its folder) without the checks WriteAll makes.
    void Put(std::string_view path, std::string_view bytes);
    // Every file, by path.
    std::map<std::string, std::string> Files() const;
    // From now on every write fails with this platform text (empty: writes work again).
    void FailWrites(std::string error);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<std::string, bool> m_folders;
    std::string m_writeError;
};

} // namespace quillon::song
