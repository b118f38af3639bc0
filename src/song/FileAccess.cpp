/*
 * Gives the program file access that reports failures as message strings, empty on success, rather
 * than by exceptions from the file system calls. Writing goes through AtomicOutputFile: the bytes
 * are collected in a temporary file beside the target, and Commit() flushes, syncs, closes and
 * renames it over the target. Until that rename the old file stays whole. The first error is kept
 * in m_error and stops later writes, so a caller may write repeatedly and look at the result of
 * Commit() alone.
 */
#include <song/FileAccess.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quillon::song
{

namespace fs = std::filesystem;

namespace
{

fs::path ToPath(std::string_view path)
{
    // Going through u8string marks the bytes as UTF-8; a plain narrow string would be read in the
    // system's code page on Windows.
    return fs::path(std::u8string(path.begin(), path.end()));
}

std::string FromPath(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string ErrnoText(int error)
{
    return std::generic_category().message(error);
}

constexpr fs::perms kWriteBits =
    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

bool Writable(const fs::file_status& status)
{
    // One write bit of the three is enough: mode 0444 fails and 0644 passes, whichever user is
    // running the program.
    return (status.permissions() & kWriteBits) != fs::perms::none;
}

// The file a write at path replaces: a link's target, else the path itself.
fs::path WriteTarget(std::string_view path)
{
    const fs::path target = ToPath(path);
    std::error_code error;
    if (fs::is_symlink(target, error))
    {
        // Without resolving the link, the final rename would replace the link itself and leave the
        // file it points to unchanged.
        const fs::path resolved = fs::weakly_canonical(target, error);
        if (!error)
        {
            return resolved;
        }
    }
    return target;
}

std::string RefusalOf(const fs::path& target)
{
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    if (fs::is_directory(existing))
    {
        return ErrnoText(EISDIR);
    }
    // A rename needs write access to the folder, not to the file, so on POSIX a read-only file
    // would be replaced without this check.
    if (fs::is_regular_file(existing) && !Writable(existing))
    {
        return ErrnoText(EACCES);
    }
    fs::path folder = target.parent_path();
    if (folder.empty())
    {
        // A bare name such as "song.mid" has no parent path and means the current folder.
        folder = ".";
    }
    const fs::file_status folderStatus = fs::status(folder, error);
    if (!fs::exists(folderStatus))
    {
        return ErrnoText(ENOENT);
    }
    if (!fs::is_directory(folderStatus))
    {
        return ErrnoText(ENOTDIR);
    }
    if (!Writable(folderStatus))
    {
        return ErrnoText(EACCES);
    }
    return {};
}

bool SyncToDisk(std::FILE* file)
{
#if defined(_WIN32)
    // This covers what the system holds, not the C library's own buffer, so fflush has to come
    // first.
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

} // namespace

std::string StdFileAccess::MakeFolder(std::string_view path)
{
    std::error_code error;
    fs::create_directories(ToPath(path), error);
    return error ? error.message() : std::string();
}

std::string StdFileAccess::RemoveFile(std::string_view path)
{
    std::error_code error;
    fs::remove(ToPath(path), error);
    return error ? error.message() : std::string();
}

std::vector<std::string> StdFileAccess::FilesIn(std::string_view folder) const
{
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator it(ToPath(folder), error), end; !error && it != end;
         it.increment(error))
    {
        // A separate error code, so an entry whose type cannot be read is skipped without ending
        // the loop, which stops on error.
        std::error_code typeError;
        if (it->is_regular_file(typeError))
        {
            paths.push_back(FromPath(it->path()));
        }
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool StdFileAccess::FileExists(std::string_view path) const
{
    std::error_code error;
    return !path.empty() && fs::is_regular_file(ToPath(path), error);
}

bool StdFileAccess::FolderExists(std::string_view path) const
{
    std::error_code error;
    return !path.empty() && fs::is_directory(ToPath(path), error);
}

std::optional<std::string> StdFileAccess::ReadAll(std::string_view path) const
{
    if (!FileExists(path))
    {
        return std::nullopt;
    }
    std::ifstream in(ToPath(path), std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
    {
        return std::nullopt;
    }
    return bytes;
}

std::string StdFileAccess::WriteAll(std::string_view path, std::string_view bytes)
{
    AtomicOutputFile file(path);
    // The result can be ignored: a failed write is remembered and Commit() returns its message.
    file.Write(bytes);
    return file.Commit();
}

std::string WriteRefusal(std::string_view path)
{
    return RefusalOf(WriteTarget(path));
}

std::string CannotCreateFileMessage(std::string_view path, std::string_view reason)
{
    return "Cannot create file \"" + std::string(path) + "\". " + std::string(reason);
}

AtomicOutputFile::AtomicOutputFile(std::string_view path)
{
    const fs::path target = WriteTarget(path);
    m_target = FromPath(target);
    // On a refusal m_file stays null, so Write() returns false and Commit() returns this message.
    m_error = RefusalOf(target);
    if (!m_error.empty())
    {
        return;
    }
    std::error_code statusError;
    const fs::file_status existing = fs::status(target, statusError);
    if (!statusError && fs::is_regular_file(existing))
    {
        // The rename puts a new file in the old one's place, so the old permissions are noted here
        // and applied in Commit().
        m_keepPermissions = true;
        m_permissions = static_cast<unsigned>(existing.permissions());
    }
    // The temporary file lies in the target's folder so the rename never crosses devices. It is
    // created exclusively, so a file of that name that is not ours is never touched.
    int openError = 0;
    // Tries the suffixes .tmp0 to .tmp99. The "x" mode makes the open fail with EEXIST when the
    // name is taken, which moves on to the next; a different error would not be cured by another
    // name and ends the loop.
    for (int attempt = 0; attempt < 100 && m_file == nullptr; ++attempt)
    {
        fs::path temporary = target;
        temporary += ".tmp" + std::to_string(attempt);
        errno = 0;
#if defined(_WIN32)
        m_file = _wfopen(temporary.c_str(), L"wbx");
#else
        m_file = std::fopen(temporary.c_str(), "wbx");
#endif
        openError = errno;
        if (m_file != nullptr)
        {
            m_temporary = FromPath(temporary);
        }
        else if (openError != EEXIST)
        {
            break;
        }
    }
    if (m_file == nullptr)
    {
        m_error = ErrnoText(openError != 0 ? openError : EEXIST);
    }
}

AtomicOutputFile::~AtomicOutputFile()
{
    // A file that was never committed leaves no temporary behind, and its target is unchanged.
    Discard();
}

void AtomicOutputFile::Fail(int error)
{
    // The first error wins, since later ones are often just its consequences.
    if (m_error.empty())
    {
        m_error = ErrnoText(error != 0 ? error : EIO);
    }
}

bool AtomicOutputFile::Write(std::string_view bytes)
{
    if (m_file == nullptr || !m_error.empty())
    {
        return false;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
    {
        Fail(errno);
        return false;
    }
    return true;
}

std::string AtomicOutputFile::Commit()
{
    if (m_file == nullptr || !m_error.empty())
    {
        Discard();
        // EBADF covers a second Commit() after a successful one: the file is closed and no error
        // was recorded.
        return m_error.empty() ? ErrnoText(EBADF) : m_error;
    }
    // The C library keeps the last block in its buffer: a full disk shows only when it goes out.
    errno = 0;
    if (std::fflush(m_file) != 0)
    {
        Fail(errno);
    }
    else if (errno = 0; !SyncToDisk(m_file))
    {
        Fail(errno);
    }
    errno = 0;
    const bool closed = std::fclose(m_file) == 0;
    // fclose releases the stream even when it fails, so the pointer is cleared at once to keep
    // Discard() from closing it twice.
    m_file = nullptr;
    if (!closed)
    {
        Fail(errno);
    }
    if (!m_error.empty())
    {
        Discard();
        return m_error;
    }
    std::error_code error;
    if (m_keepPermissions)
    {
        fs::permissions(ToPath(m_temporary), static_cast<fs::perms>(m_permissions), error);
    }
    // The data is on disk and the file closed by now, so the target name goes from the old content
    // to the complete new one. The call also resets error, so its own result alone decides the
    // test below.
    fs::rename(ToPath(m_temporary), ToPath(m_target), error);
    if (error)
    {
        m_error = error.message();
        Discard();
        return m_error;
    }
    // The name is no longer ours after the rename; clearing it keeps the destructor from deleting
    // a file that another writer has since created under it.
    m_temporary.clear();
    return {};
}

void AtomicOutputFile::Discard()
{
    if (m_file != nullptr)
    {
        // Closed before removal because Windows normally refuses to delete an open file. Clearing
        // both members makes repeated calls harmless, as when the destructor follows a failed
        // Commit().
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty())
    {
        std::error_code ignored;
        fs::remove(ToPath(m_temporary), ignored);
        m_temporary.clear();
    }
}

std::string FolderOf(std::string_view path)
{
    return FromPath(ToPath(path).parent_path());
}

std::string FileNameWithoutFolder(std::string_view path)
{
    return FromPath(ToPath(path).filename());
}

std::string ChangeFileExt(std::string_view path, std::string_view newExtension)
{
    fs::path result = ToPath(path);
    // Replaces from the last dot of the file name: "a/song.v2.txt" with ".mid" gives
    // "a/song.v2.mid". A missing leading dot is added, and an empty extension just removes the old
    // one.
    result.replace_extension(ToPath(newExtension));
    return FromPath(result);
}

} // namespace quillon::song
