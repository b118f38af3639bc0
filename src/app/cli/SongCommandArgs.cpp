/*
 * Turns the arguments after a song command's name into options, then loads the song file and
 * builds it into MIDI data. The steps depend on each other in that order: the parse yields the
 * path and the play settings, the load fills a session from the path, and the build turns that
 * session and those settings into tracks. Each step writes its own complaint to the stream it is
 * given and reports failure through an empty or false result. The note check relies on the same
 * settings as the build, because they decide whether a click track is present.
 */
#include <app/cli/SongCommandArgs.h>

#include <notation/TextUtil.h>
#include <song/FileAccess.h>

#include <ostream>

namespace quillon::app::cli
{

std::optional<SongCommandArgs> ParseSongCommandArgs(std::string_view command, std::string_view help,
                                                    const std::vector<std::string>& args,
                                                    const SongCommandOptions& options,
                                                    std::ostream& err)
{
    // Returns the empty result itself, so a check can print and leave in one statement. The help
    // follows only when withHelp is set; a bad value gets the one-line complaint alone.
    const auto complain = [&](std::string_view text,
                              bool withHelp) -> std::optional<SongCommandArgs>
    {
        err << "quillon-cli " << command << ": " << text << '\n';
        if (withHelp)
        {
            err << help;
        }
        return std::nullopt;
    };

    SongCommandArgs result;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // An option that lacks its value fails its own branch and ends in the last one: for
        // "a.song -o", i is 1 of 2, so the complaint is an unexpected argument "-o".
        const bool hasValue = i + 1 < args.size();
        if (options.output && arg == "-o" && hasValue)
        {
            // Stepping i here consumes the value, so the loop does not take it for the song or
            // another option. A repeated option overwrites the earlier value.
            result.outPath = args[++i];
        }
        else if (arg == "--metronome")
        {
            result.settings.metronome = true;
        }
        else if (arg == "--count-in" && hasValue)
        {
            result.settings.countIn = true;
            result.settings.countInBars = args[++i];
            // The window's box reads anything else as one bar; a command line says what it means.
            const auto bars = notation::ReadInteger(notation::Trim(result.settings.countInBars));
            if (!bars || *bars < 1 || *bars > 8)
            {
                return complain("--count-in takes 1 to 8 bars.", false);
            }
        }
        else if (options.playOptions && arg == "--device" && hasValue)
        {
            // The value is taken without looking at its first character, which lets "--device -1"
            // through.
            const auto value = notation::ReadInteger(args[++i]);
            if (!value || *value < -1)
            {
                return complain("--device takes -1 or a device number.", false);
            }
            result.device = *value;
            // Device is -1 by default too, so only this flag tells "--device -1" from no option;
            // the --timing check below needs the difference.
            result.deviceGiven = true;
        }
        else if (options.playOptions && arg == "--animated")
        {
            result.animated = true;
        }
        else if (options.playOptions && arg == "--timing")
        {
            result.timing = true;
        }
        else if (result.songPath.empty() && !arg.starts_with("-"))
        {
            // Only the first argument without a leading dash lands here; a second one is refused
            // as unexpected. A file named "-x" has to be given as "./-x".
            result.songPath = arg;
        }
        else
        {
            return complain("unexpected argument \"" + arg + "\".", true);
        }
    }
    // These checks wait until the loop is done, so the order of the options does not matter.
    if (result.songPath.empty())
    {
        return complain("name a song file.", true);
    }
    if (result.timing && (result.animated || result.deviceGiven))
    {
        return complain("--timing plays into a recording device and takes neither --animated "
                        "nor --device.",
                        false);
    }
    if (options.output && result.outPath.empty())
    {
        return complain("name the file to write with -o " + std::string(options.outHint) + ".",
                        true);
    }
    return result;
}

bool LoadSongForCommand(const std::string& songPath, sequencing::SongFileSession& session,
                        std::ostream& err)
{
    const song::StdFileAccess files;
    // LoadSongFile reports failure as a text; an empty one means the session is loaded.
    if (const std::string error = sequencing::LoadSongFile(files, songPath, session);
        !error.empty())
    {
        err << sequencing::OneLineMessage(error) << '\n';
        return false;
    }
    return true;
}

bool HasInstrumentNotes(const midi::TMidiData& data, const sequencing::PlaySettings& settings)
{
    int instrumentTracks = data.TrackCount();
    if (settings.metronome || settings.countIn)
    {
        // Must match the settings the data was built with. With 4 tracks and the metronome on, the
        // count drops to 3 and tracks 1 and 2 are searched; track 0 is not looked at in either
        // case.
        --instrumentTracks; // the click track comes last
    }
    for (int t = 1; t < instrumentTracks; ++t)
    {
        const midi::TMidiTrackStream* track = data.Tracks(t);
        for (int i = 0; track != nullptr && i < track->EventCount(); ++i)
        {
            if (track->EventAt(i)->IsNoteOn())
            {
                return true;
            }
        }
    }
    return false;
}

bool BuildSongForCommand(sequencing::SongFileSession& session, midi::TMidiData& data,
                         const sequencing::PlaySettings& settings, std::string_view noNotesText,
                         std::ostream& err, bool wholeSongOnly, std::vector<std::string>* shown)
{
    const sequencing::SongFileBuild build = sequencing::BuildSongFile(session, data, settings);
    if (build.result == sequencing::kBuildSucceeded)
    {
        // A build that goes on past a full track has said so, and where the track stops; the
        // window shows it, so do we.
        for (const std::string& message : build.messages)
        {
            err << sequencing::OneLineMessage(message) << '\n';
        }
        // Filled before the two checks below, so the caller has the messages even when one of them
        // returns false. A failed build leaves it untouched.
        if (shown != nullptr)
        {
            *shown = build.messages;
        }
        if (wholeSongOnly && !build.fullTracks.empty())
        {
            return false;
        }
        // An empty noNotesText switches the note check off, and a song without notes then
        // succeeds.
        if (noNotesText.empty() || HasInstrumentNotes(data, settings))
        {
            return true;
        }
        err << noNotesText << '\n';
        return false;
    }
    for (const std::string& message : build.messages)
    {
        err << sequencing::OneLineMessage(message) << '\n';
    }
    // The fallback text is for a build that failed without saying why; if both are empty, the
    // caller gets false and nothing is printed.
    if (build.messages.empty() && !noNotesText.empty())
    {
        err << noNotesText << '\n';
    }
    return false;
}

} // namespace quillon::app::cli
