/*
 * Moves the dialogs' start folder and the recent-file list between the settings store and the song
 * document.
 */
#include <song/SongSettings.h>

namespace quillon::song
{

namespace
{

// Shared by reading and writing, so slot 0 is "RecentFile0" both ways and the list keeps its
// order.
std::string RecentName(int index)
{
    return "RecentFile" + std::to_string(index);
}

} // namespace

void ReadSongSettings(const platform::SettingsStore& store, SongDocument& document,
                      std::string_view programFolder)
{
    document.SetLastDir(platform::ReadString(store, "Options", "Lastdir", programFolder));
    RecentFiles recent;
    for (int i = 0; i < kRecentFileCount; ++i)
    {
        recent[static_cast<std::size_t>(i)] =
            platform::ReadString(store, "Recent", RecentName(i), "");
    }
    document.SetRecentFiles(recent);
}

void WriteSongSettings(platform::SettingsStore& store, const SongDocument& document)
{
    platform::WriteString(store, "Options", "LastDir", document.LastDir());
    // Empty slots are written too, so an entry that has left the list does not linger.
    for (int i = 0; i < kRecentFileCount; ++i)
    {
        platform::WriteString(store, "Recent", RecentName(i),
                              document.Recent()[static_cast<std::size_t>(i)]);
    }
}

} // namespace quillon::song
