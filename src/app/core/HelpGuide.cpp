/*
 * Lists the places where the user guide may lie, in order of preference, and picks the first that
 * exists.
 */
#include <app/core/HelpGuide.h>

#include <app/core/ShellTexts.h>
#include <song/FileAccess.h>

#include <algorithm>
#include <filesystem>

namespace quillon::app
{

std::vector<std::string> HelpContentsCandidates(const SettingsFolders& folders)
{
    namespace fs = std::filesystem;
    const fs::path page{std::string(kHelpContentsPath)};
    std::vector<std::string> candidates;
    const auto add = [&](const fs::path& folder)
    {
        // Normalizing first makes two spellings of one folder compare equal, so a current folder
        // that is also the program folder is listed once, at its earlier place.
        const std::string path = (folder / page).lexically_normal().string();
        if (std::find(candidates.begin(), candidates.end(), path) == candidates.end())
        {
            candidates.push_back(path);
        }
    };
    if (!folders.programFolder.empty())
    {
        fs::path program = fs::path(folders.programFolder).lexically_normal();
        // Without this step the parent of "/opt/q/bin/" would be "/opt/q/bin" and the data folder
        // would be sought inside bin; with it, the search goes to "/opt/q/share/quillon".
        if (!program.has_filename())
        {
            program = program.parent_path(); // a trailing separator
        }
        add(program);
        add(program.parent_path() / "share" / "quillon");
    }
    if (!folders.currentFolder.empty())
    {
        add(fs::path(folders.currentFolder));
    }
    return candidates;
}

std::string FindHelpContents(const SettingsFolders& folders, const song::FileAccess& files)
{
    for (const std::string& path : HelpContentsCandidates(folders))
    {
        if (files.FileExists(path))
        {
            return path;
        }
    }
    return {};
}

std::string HelpWindowCaption(std::string_view applicationTitle)
{
    return std::string(applicationTitle) + " Help";
}

} // namespace quillon::app
