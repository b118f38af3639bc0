#include <song/FileAccess.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace quillon::song
{

namespace fs = std::filesystem;

namespace
{

fs::path ToPath(std::string_view path)
{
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

} // namespace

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
    const fs::path target = ToPath(path);
    // A file the user made read-only stays as it is, as it would if it were written in place;
    // a writable one keeps its permissions.
    std::error_code statusError;
    const fs::file_status existing = fs::status(target, statusError);
    const bool replacing = !statusError && fs::is_regular_file(existing);
    constexpr fs::perms kWriteBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (replacing && (existing.permissions() & kWriteBits) == fs::perms::none)
    {
        return ErrnoText(EACCES);
    }
    // The temporary file lies in the target's folder so the rename never crosses devices. It is
    // created exclusively, so a file of that name that is not ours is never touched.
    std::FILE* file = nullptr;
    fs::path temporary;
    int openError = 0;
    for (int attempt = 0; attempt < 100 && file == nullptr; ++attempt)
    {
        temporary = target;
        temporary += ".tmp" + std::to_string(attempt);
        errno = 0;
        file = std::fopen(temporary.c_str(), "wbx");
        openError = errno;
        if (file == nullptr && openError != EEXIST)
        {
            break;
        }
    }
    if (file == nullptr)
    {
        return ErrnoText(openError != 0 ? openError : EEXIST);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int writeError = errno;
    const bool flushed = std::fflush(file) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file) == 0;
    const int closeError = errno;
    std::error_code ignored;
    if (!written || !flushed || !closed)
    {
        fs::remove(temporary, ignored);
        return ErrnoText(!written ? writeError : !flushed ? flushError : closeError);
    }
    if (replacing)
    {
        fs::permissions(temporary, existing.permissions(), ignored);
    }
    std::error_code renameError;
    fs::rename(temporary, target, renameError);
    if (renameError)
    {
        fs::remove(temporary, ignored);
        return renameError.message();
    }
    return {};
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
    result.replace_extension(ToPath(newExtension));
    return FromPath(result);
}

} // namespace quillon::song
