// quillon-cli render SONG -o OUT.wav: the song's MIDI tracks through the embedded synthesizer
// into a WAV file, faster than real time.

#include <app/cli/CliCommand.h>

#include <midi/PlaybackTiming.h>
#include <notation/TextUtil.h>
#include <platform/synth/SynthOutputDevices.h>
#include <sequencing/SongFileBuild.h>

#include <ostream>

namespace quillon::app::cli
{

namespace
{

constexpr std::string_view kHelp =
    "Usage: quillon-cli render SONG -o OUT.wav [--metronome] [--count-in N]\n"
    "Builds the song's MIDI tracks as \"Play MIDI\" does and renders them through the embedded\n"
    "General MIDI synthesizer into a 16-bit stereo 44.1 kHz WAV file, as fast as the machine\n"
    "allows. The file lasts until the song's last event plus one second for the notes to fade.\n"
    "Exit code: 0 written, 1 the song has a bad line or no notes, 2 a file could not be read\n"
    "or written, no SoundFont was found, or the arguments are wrong.\n";

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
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
                err << "quillon-cli render: --count-in takes 1 to 8 bars.\n";
                return 2;
            }
        }
        else if (songPath.empty() && !arg.starts_with("-"))
        {
            songPath = arg;
        }
        else
        {
            err << "quillon-cli render: unexpected argument \"" << arg << "\".\n" << kHelp;
            return 2;
        }
    }
    if (songPath.empty() || outPath.empty())
    {
        err << "quillon-cli render: name a song file and -o OUT.wav.\n" << kHelp;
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
        if (build.messages.empty())
        {
            err << "The song has no notes to render.\n";
        }
        return 1;
    }

    // Each track starts with its program, so the synth is set up as the player's chase would.
    std::vector<platform::TimedShortMessage> messages;
    for (const midi::TimedMessage& m : midi::IdealMessageTimes(data))
    {
        messages.push_back(platform::TimedShortMessage{.TimeMs = m.TimeMs, .Message = m.Message});
    }
    const std::string error = platform::RenderToWav(messages, outPath);
    if (!error.empty())
    {
        err << error << '\n';
        return 2;
    }
    return 0;
}

const bool registered = RegisterCliCommand(
    {"render", "render a song through the embedded synthesizer to a WAV file", RunRender});

} // namespace

} // namespace quillon::app::cli
