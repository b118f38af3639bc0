#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillon::song
{

// The file operations the song commands need. Paths are UTF-8. Errors come back as the
// platform's own text, never as exceptions.
class FileAccess
{
public:
    virtual ~FileAccess() = default;

    // True when a regular file (or a link to one) is at path.
    virtual bool FileExists(std::string_view path) const = 0;
    // True when a folder is at path.
    virtual bool FolderExists(std::string_view path) const = 0;
    // Every byte of the file, or no value when it cannot be read.
    virtual std::optional<std::string> ReadAll(std::string_view path) const = 0;
    // Replaces the file with the bytes as one step: either the whole new content is there or the
    // old file is left as it was. Returns the platform's error text, empty on success.
    virtual std::string WriteAll(std::string_view path, std::string_view bytes) = 0;
};

// FileAccess over std::filesystem. WriteAll writes a temporary file beside the target and
// renames it over the target, so a failed write leaves the old file intact.
class StdFileAccess : public FileAccess
{
public:
    bool FileExists(std::string_view path) const override;
    bool FolderExists(std::string_view path) const override;
    std::optional<std::string> ReadAll(std::string_view path) const override;
    std::string WriteAll(std::string_view path, std::string_view bytes) override;
};

// The folder part of a path ("" when it has none) and the name without its folder.
std::string FolderOf(std::string_view path);
std::string FileNameWithoutFolder(std::string_view path);
// The path with its extension replaced by newExtension (which begins with its dot), or added
// when the name has none.
std::string ChangeFileExt(std::string_view path, std::string_view newExtension);

} // namespace quillon::song
