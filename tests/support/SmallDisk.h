#pragma once

// A small tmpfs mounted for one test, so that writes meet a real full disk. Mounting needs root;
// elsewhere Mounted() is false and Why() says why, for the test to skip with.

#include <support/TempFolder.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quillon::testing
{

class SmallDisk : public FolderFiles
{
public:
    // sizeBytes: the size of the filesystem; the kernel counts it in pages of 4 KB.
    explicit SmallDisk(std::size_t sizeBytes = 64 * 1024)
    {
        if (geteuid() != 0)
        {
            m_why = "mounting a small tmpfs to fill needs root (the CI runs the tests as root)";
            return;
        }
        std::random_device random;
        m_root = std::filesystem::temp_directory_path() /
                 ("quillon-small-disk-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(m_root);
        const std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0777";
        if (mount("tmpfs", m_root.c_str(), "tmpfs", 0, options.c_str()) != 0)
        {
            m_why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            std::filesystem::remove(m_root);
            m_root.clear();
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
        {
            umount2(m_root.c_str(), MNT_DETACH);
            std::error_code ignored;
            std::filesystem::remove(m_root, ignored);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Why() const { return m_why; }

    // The names of the files on the disk but the filler, sorted.
    std::vector<std::string> Names() const { return FolderFiles::Names(kFiller); }

    // Fills the disk with a filler file until about freeBytes are left (0: the disk is full).
    void LeaveFree(std::size_t freeBytes) const
    {
        const std::string filler = (m_root / kFiller).string();
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
        {
            return;
        }
        const std::vector<char> block(4096, 'f');
        off_t size = 0;
        for (;;)
        {
            const ssize_t n = write(fd, block.data(), block.size());
            if (n <= 0)
            {
                break;
            }
            size += n;
        }
        const off_t keep = size > static_cast<off_t>(freeBytes) ? size - freeBytes : 0;
        if (ftruncate(fd, keep) != 0)
        {
            std::perror("ftruncate");
        }
        close(fd);
    }
    // The bytes a new file can still take.
    std::size_t FreeBytes() const
    {
        struct statvfs info{};
        statvfs(m_root.c_str(), &info);
        return static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
    }

private:
    static constexpr const char* kFiller = "filler";
    bool m_mounted = false;
    std::string m_why;
};

} // namespace quillon::testing
