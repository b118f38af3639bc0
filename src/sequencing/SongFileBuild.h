#pragma once

// A song file opened the way the program opens it (headers applied to the guitar tab and the
// song), held without a window, and built into MIDI tracks: what the command-line tool plays,
// exports and renders.

#include <midi/cmpMidiData.h>
#include <notation/MemoryEditor.h>
#include <sequencing/SongSource.h>
#include <sequencing/TrackGeneration.h>
#include <song/FileAccess.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::sequencing
{

struct SongFileSession
{
    notation::MemoryEditor editor;
    MemorySong song{editor};
    // Texts opening would show about the headers (a repaired tuning, for instance).
    std::vector<std::string> warnings;
};

// Reads path into session: one tab as start-up creates it from "GUITAR", then the file's header
// lines (tuning, patch, tempo, time signature) applied and the other lines as the tab's text, of
// any length. Returns the error text, empty on success.
std::string LoadSongFile(const song::FileAccess& files, std::string_view path,
                         SongFileSession& session);

struct SongFileBuild
{
    // BuildSongTracks' result.
    int result = kBuildNoTracks;
    // The messages the build showed, in order, each followed by its detail when it has one.
    std::vector<std::string> messages;
    // The tracks that were full: the song did not fit, and each track stops where it says.
    std::vector<FullTrack> fullTracks;
};

// Builds the session's song into data with settings.
SongFileBuild BuildSongFile(SongFileSession& session, midi::TMidiData& data,
                            const PlaySettings& settings = {});

// A message for one output line: every carriage return and line feed becomes a blank.
std::string OneLineMessage(std::string text);

} // namespace quillon::sequencing
