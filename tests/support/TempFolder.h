#pragma once

// Files under one folder for a test, and a fresh temporary folder removed with everything in it
// at the end.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::testing
{

class FolderFiles
{
public:
    std::string Path(const std::string& name) const { return (m_root / name).string(); }
    const std::filesystem::path& Root() const { return m_root; }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_root / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_root / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The names of the entries in the folder, sorted, but the one named except.
    std::vector<std::string> Names(std::string_view except = {}) const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_root))
        {
            if (entry.path().filename() != except)
            {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

protected:
    std::filesystem::path m_root;
};

class TempFolder : public FolderFiles
{
public:
    TempFolder()
    {
        std::random_device random;
        m_root = std::filesystem::temp_directory_path() /
                 ("quillon-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(m_root);
    }
    ~TempFolder()
    {
        // A folder a test made read-only is opened again first, so it goes too.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root, ignored))
        {
            if (entry.is_directory(ignored))
            {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
            }
        }
        std::filesystem::remove_all(m_root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

} // namespace quillon::testing
