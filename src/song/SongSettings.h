#pragma once

#include <song/SongDocument.h>

#include <platform/SettingsStore.h>

namespace quillon::song
{

// Reads the song's settings into the document: the dialogs' start folder (Options, "Lastdir",
// the program's folder by default) and the recent-file list (Recent, "RecentFile0" to
// "RecentFile5", empty by default).
void ReadSongSettings(const platform::SettingsStore& store, SongDocument& document,
                      std::string_view programFolder);
// Writes them back.
void WriteSongSettings(platform::SettingsStore& store, const SongDocument& document);

} // namespace quillon::song
