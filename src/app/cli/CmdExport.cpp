// quillon-cli export SONG -o OUT.mid [--metronome] [--count-in N]: the song's MIDI tracks as a
// Standard MIDI File, as "Save Midi File" writes them.

#include <app/cli/CliCommand.h>

#include <sequencing/SaveMidiFile.h>
#include <sequencing/SongFileBuild.h>

#include <ostream>
#include <system_error>

namespace quillon::app::cli
{

namespace
{

constexpr std::string_view kHelp =
    "Usage: quillon-cli export SONG -o OUT.mid [--metronome] [--count-in N]\n"
    "Reads the song file as opening does (tuning, sound, tempo and time signature from its\n"
    "headers), builds its MIDI tracks and writes them as a Standard MIDI File (format 1, 192\n"
    "ticks per quarter note).\n"
    "  -o OUT.mid     the file to write (replaced when it exists)\n"
    "  --metronome    add the metronome track (a click on every beat)\n"
    "  --count-in N   N bars of clicks (1-8) before the song\n"
    "Exit code: 0 written, 1 the song has a bad line or no notes, 2 a file could not be read or\n"
    "written, or the arguments are wrong.\n";

int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    std::string songPath;
    std::string outPath;
    sequencing::PlaySettings settings;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg == "-o" && i + 1 < args.size())
        {
            outPath = args[++i];
        }
        else if (arg == "--metronome")
        {
            settings.metronome = true;
        }
        else if (arg == "--count-in" && i + 1 < args.size())
        {
            settings.countIn = true;
            settings.countInBars = args[++i];
            const int bars = sequencing::CountInBars(settings.countInBars);
            if (bars < 1 || bars > 8)
            {
                err << "quillon-cli export: --count-in takes 1 to 8 bars.\n";
                return 2;
            }
        }
        else if (songPath.empty() && !arg.starts_with("-"))
        {
            songPath = arg;
        }
        else
        {
            err << "quillon-cli export: unexpected argument \"" << arg << "\".\n" << kHelp;
            return 2;
        }
    }
    if (songPath.empty() || outPath.empty())
    {
        err << "quillon-cli export: name a song file and -o OUT.mid.\n" << kHelp;
        return 2;
    }

    const song::StdFileAccess files;
    sequencing::SongFileSession session;
    if (const std::string error = sequencing::LoadSongFile(files, songPath, session);
        !error.empty())
    {
        err << sequencing::OneLineMessage(error) << '\n';
        return 2;
    }
    midi::TMidiData data;
    const sequencing::SongFileBuild build = sequencing::BuildSongFile(session, data, settings);
    if (build.result != sequencing::kBuildSucceeded)
    {
        for (const std::string& message : build.messages)
        {
            err << sequencing::OneLineMessage(message) << '\n';
        }
        err << sequencing::kCantCreateFile << '\n';
        return 1;
    }
    data.SetFileName(outPath);
    try
    {
        data.SaveToFile();
    }
    catch (const std::exception& error)
    {
        err << error.what() << '\n';
        return 2;
    }
    return 0;
}

const bool registered = RegisterCliCommand(
    {"export", "write a song as a Standard MIDI File", RunExport});

} // namespace

} // namespace quillon::app::cli
