// quillon-cli render SONG -o OUT.wav: the song's MIDI tracks through the embedded synthesizer
// into a WAV file, faster than real time.

#include <app/cli/CliCommand.h>
#include <app/cli/CommandOutput.h>
#include <app/cli/SongCommandArgs.h>

#include <midi/PlaybackTiming.h>
#include <platform/synth/SynthOutputDevices.h>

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
    "A MIDI track holds 100,000 events (a note takes two): a song that does not fit is not\n"
    "rendered, and the track that is full says where it stops.\n"
    "OUT.wav is written under a temporary name and put in place at the end: a full disk, an\n"
    "error or Ctrl+C leaves an old OUT.wav as it was.\n"
    "Exit code: 0 written, 1 the song has a bad line or no notes, or does not fit, 2 a file could\n"
    "not be read or written, no SoundFont was found, the song is too long for a WAV file, or the\n"
    "arguments are wrong; 130 stopped by Ctrl+C.\n";

// Loads and builds the song before opening the output, so a song that cannot be read or has
// nothing to play returns before OUT.wav or the signal handlers are touched. Once the output is
// open, the function ends through Commit(), Abandon() or the output's destructor.
int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    const auto parsed =
        ParseSongCommandArgs("render", kHelp, args, {.output = true, .outHint = "OUT.wav"}, err);
    if (!parsed)
    {
        return 2;
    }
    sequencing::SongFileSession session;
    if (!LoadSongForCommand(parsed->songPath, session, err))
    {
        return 2;
    }
    midi::TMidiData data;
    if (!BuildSongForCommand(session, data, parsed->settings, "The song has no notes to render.",
                             err, true))
    {
        return 1;
    }

    // Each track starts with its program, so the synth is set up as the player's chase would.
    std::vector<platform::TimedShortMessage> messages;
    for (const midi::TimedMessage& m : midi::IdealMessageTimes(data))
    {
        messages.push_back(platform::TimedShortMessage{.TimeMs = m.TimeMs, .Message = m.Message});
    }
    // Opens the temporary file now, so a refused OUT.wav is reported before time goes into
    // synthesis.
    CommandOutput output(parsed->outPath);
    if (!output.Error().empty())
    {
        return output.Abandon(err);
    }
    // The bytes go to the temporary file as the renderer hands them over. The write callback
    // passes back false when Write() fails, and stopRequested reads the flag that SIGINT and
    // SIGTERM raise.
    const platform::RenderResult result = platform::RenderToWav(
        messages, platform::WavSink{.write = [&output](std::string_view bytes)
                                    { return output.Write(bytes); },
                                    .stopRequested = [] { return CommandOutput::Interrupted(); }});
    switch (result.outcome)
    {
    // Commit() looks at the interrupt flag again, so a Ctrl+C that came too late to stop the
    // renderer still gives 130 and keeps the old file.
    case platform::RenderOutcome::Rendered:
        return output.Commit(err);
    // Both share one call because Abandon() tells them apart by the flag: 130 when interrupted,
    // otherwise the file's error and 2.
    case platform::RenderOutcome::WriteFailed:
    case platform::RenderOutcome::Stopped:
        return output.Abandon(err);
    // The remaining outcomes carry their own text. Nothing is committed, so the destructor of
    // output discards the temporary file.
    default:
        err << result.message << '\n';
        return kExitNotWritten;
    }
}

// The initializer is there for its side effect: the command registers itself during static
// initialization.
const bool registered = RegisterCliCommand(
    {"render", "render a song through the embedded synthesizer to a WAV file", RunRender});

} // namespace

} // namespace quillon::app::cli
