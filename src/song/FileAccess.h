#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // old file is left as it was, byte for byte. Every step (write, flush, commit) is checked.
    // Returns the platform's error text, empty on success.
    virtual std::string WriteAll(std::string_view path, std::string_view bytes) = 0;
    // Removes a file. Returns the platform's error text, empty on success or when there is none.
    virtual std::string RemoveFile(std::string_view /*path*/) { return kNotSupported; }
    // The full paths of the regular files in a folder, sorted; empty when it cannot be listed.
    virtual std::vector<std::string> FilesIn(std::string_view /*folder*/) const { return {}; }
    // Makes a folder and the folders above it that are missing. Returns the platform's error
    // text, empty on success or when it is there.
    virtual std::string MakeFolder(std::string_view /*path*/) { return kNotSupported; }

protected:
    // What an implementation that cannot remove files or make folders answers.
    static constexpr const char* kNotSupported = "Function not implemented";
};

// FileAccess over the standard library. WriteAll goes through AtomicOutputFile.
class StdFileAccess : public FileAccess
{
public:
    bool FileExists(std::string_view path) const override;
    bool FolderExists(std::string_view path) const override;
    std::optional<std::string> ReadAll(std::string_view path) const override;
    std::string WriteAll(std::string_view path, std::string_view bytes) override;
    std::string RemoveFile(std::string_view path) override;
    std::vector<std::string> FilesIn(std::string_view folder) const override;
    std::string MakeFolder(std::string_view path) override;
};

// Why a file cannot be written at path before anything is tried, in the platform's words, or
// empty: a folder in its place, a missing folder, or a file or folder whose write permission the
// user took away (refused even for an administrator, as the user meant it). Every FileAccess
// asks this first, so the window and the command line refuse the same targets the same way.
std::string WriteRefusal(std::string_view path);

// The message shown when a file cannot be written: "Cannot create file "<path>". <reason>".
std::string CannotCreateFileMessage(std::string_view path, std::string_view reason);

// A file written under a temporary name beside its target and put in the target's place by
// Commit() only. Until then, after any failure and when the object goes away uncommitted, the
// old file is left as it was, byte for byte, and the temporary file is removed. A link is
// followed, so the file it points to is the one replaced. Each write, the flush, the sync to the
// disk, the close and the rename are checked; the first failure's platform text is kept.
class AtomicOutputFile
{
public:
    explicit AtomicOutputFile(std::string_view path);
    ~AtomicOutputFile();
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;

    // The platform's text of the first failure, empty while everything went well.
    const std::string& Error() const { return m_error; }
    // The temporary file being written, empty when none was made.
    const std::string& TemporaryPath() const { return m_temporary; }

    // Appends the bytes; false (and Error() set) when they could not be written.
    bool Write(std::string_view bytes);
    // Flushes, syncs, closes and renames the file over the target. Returns the error text, empty
    // on success.
    std::string Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

private:
    void Fail(int error);

    std::string m_target;
    std::string m_temporary;
    std::FILE* m_file = nullptr;
    std::string m_error;
    bool m_keepPermissions = false;
    unsigned m_permissions = 0;
};

// The folder part of a path ("" when it has none) and the name without its folder.
std::string FolderOf(std::string_view path);
std::string FileNameWithoutFolder(std::string_view path);
// The path with its extension replaced by newExtension (which begins with its dot), or added
// when the name has none.
std::string ChangeFileExt(std::string_view path, std::string_view newExtension);

} // namespace quillon::song
