#pragma once

// What the song commands share: reading SONG, -o OUT, --metronome and --count-in N from the
// command line (export, render and play), and loading and building the song as opening and
// "Play MIDI" do.

#include <midi/cmpMidiData.h>
#include <sequencing/SongFileBuild.h>

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::app::cli
{

struct SongCommandOptions
{
    bool output = false;           // -o OUT is required
    bool playOptions = false;      // --device N, --animated and --timing are accepted
    std::string_view outHint = {}; // "OUT.mid": named in the complaint when -o is missing
};

struct SongCommandArgs
{
    std::string songPath;
    std::string outPath;
    int device = -1;
    bool deviceGiven = false;
    bool animated = false;
    bool timing = false;
    sequencing::PlaySettings settings;
};

// The arguments after the command's name. On a mistake the complaint and the help go to err and
// the result is empty (the command then exits 2).
std::optional<SongCommandArgs> ParseSongCommandArgs(std::string_view command, std::string_view help,
                                                    const std::vector<std::string>& args,
                                                    const SongCommandOptions& options,
                                                    std::ostream& err);

// Reads the song file as opening does. Returns false after printing why it could not be read.
bool LoadSongForCommand(const std::string& songPath, sequencing::SongFileSession& session,
                        std::ostream& err);

// Builds the loaded song into data, printing every message the build showed (a full track is
// reported, with where it stops, and the build goes on). Returns false after printing the build's
// messages, or noNotesText when the song produced no track without a message. With a
// noNotesText, a song whose tracks hold no note (only comments, or only clicks of the metronome)
// fails the same way. With wholeSongOnly a song that did not fit into its tracks fails too: a
// file of part of it is not written. shown, when given, gets the messages of a build that
// succeeded, as they were printed.
bool BuildSongForCommand(sequencing::SongFileSession& session, midi::TMidiData& data,
                         const sequencing::PlaySettings& settings, std::string_view noNotesText,
                         std::ostream& err, bool wholeSongOnly = false,
                         std::vector<std::string>* shown = nullptr);

// True when a track other than the click track holds a note-on.
bool HasInstrumentNotes(const midi::TMidiData& data, const sequencing::PlaySettings& settings);

} // namespace quillon::app::cli
