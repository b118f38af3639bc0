// quillon-cli positions SONG: where every line of a song starts, as the status bar shows it for
// the caret line.

#include <app/cli/CliCommand.h>
#include <app/cli/SongCommandArgs.h>

#include <sequencing/LinePosition.h>
#include <sequencing/SongFileBuild.h>

#include <ostream>

namespace quillon::app::cli
{

namespace
{

constexpr std::string_view kHelp =
    "Usage: quillon-cli positions SONG\n"
    "Reads the song file as opening does and prints one row per line (header lines removed):\n"
    "the line number from 1, then \"Bar: %d\", \"Beat: %d\", \"Tick: %d\" and\n"
    "\"Time: hh:mm:ss.hh\" of the line's start, separated by tabs. Times follow the song's\n"
    "tempo and its *Tempo lines.\n"
    "Exit code: 0 printed, 1 the song has a bad line, 2 the file could not be read.\n";

int RunPositions(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    if (args.size() != 1)
    {
        err << "quillon-cli positions: name one song file.\n" << kHelp;
        return 2;
    }
    sequencing::SongFileSession session;
    if (!LoadSongForCommand(args[0], session, err))
    {
        return 2;
    }
    // A bad line is reported as "Play MIDI" reports it; a song without notes has no message.
    midi::TMidiData data;
    const sequencing::SongFileBuild build = sequencing::BuildSongFile(session, data);
    if (build.result != sequencing::kBuildSucceeded && !build.messages.empty())
    {
        for (const std::string& message : build.messages)
        {
            err << sequencing::OneLineMessage(message) << '\n';
        }
        return 1;
    }
    // Where the window's panels put each line: where playing the text places it.
    const sequencing::MemorySong::TabData& tab = session.song.tabs[0];
    sequencing::LineStarts starts;
    starts.SetStringCount(tab.source.stringCount);
    starts.Assign(tab.lines);
    std::string row;
    for (std::size_t i = 0; i < tab.lines.size(); ++i)
    {
        const auto texts = sequencing::LinePositionTexts(starts.Position(
            static_cast<int>(i), session.song.timeSignature, session.song.tempo));
        row = std::to_string(i + 1);
        for (const std::string& text : texts)
        {
            row += '\t';
            row += text;
        }
        row += '\n';
        out << row;
    }
    return 0;
}

const bool registered = RegisterCliCommand(
    {"positions", "print the bar, beat, tick and time where each line starts", RunPositions});

} // namespace

} // namespace quillon::app::cli
