// quillon-cli group SONG [-o FILE]: the song with its lines grouped by bars, as "Group Lines By
// Bars" and then "Save As" write it.

#include <app/cli/CliCommand.h>
#include <app/cli/DocumentSession.h>

#include <platform/UiPump.h>
#include <tools/BarGrouping.h>
#include <tools/LineTransforms.h>

#include <ostream>

namespace quillon::app::cli
{

namespace
{

// Opens a song, groups its lines by bars and prints or writes the result. RunGroup reads the
// arguments itself, opens the song in a DocumentSession, runs the grouping tool on it and lets the
// same session save it. The order matters: the tool needs the context of an opened document, and
// saving has to come after the grouping.
constexpr std::string_view kHelp =
    "Usage: quillon-cli group SONG [-o FILE]\n"
    "Opens the song file as the window does, groups its lines by bars as \"Group Lines By Bars\"\n"
    "does (a blank line and \"*** Bar N ***\" before the first note line that starts within\n"
    "beat 1 of each bar; old bar markers and blank lines are dropped first) and prints the song\n"
    "file as saving it would write it, header lines included.\n"
    "  -o FILE   write the song file FILE instead (replaced only once the whole file is\n"
    "            written: a full disk, an error or Ctrl+C leaves it as it was; SONG itself is\n"
    "            only changed when FILE names it)\n"
    "Exit code: 0 done, 2 a file could not be read or written, or the arguments are wrong;\n"
    "130 stopped by Ctrl+C.\n";

int RunGroup(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    std::string songPath;
    std::string outPath;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        // Accepts -o once and only with a value after it. A second -o, or one at the very end,
        // falls through to the complaint because it starts with a dash.
        if (args[i] == "-o" && i + 1 < args.size() && outPath.empty())
        {
            outPath = args[++i];
        }
        else if (songPath.empty() && !args[i].starts_with("-"))
        {
            // The first argument without a leading dash is the song; another one is refused as
            // unexpected.
            songPath = args[i];
        }
        else
        {
            err << "quillon-cli group: unexpected argument \"" << args[i] << "\".\n" << kHelp;
            return 2;
        }
    }
    if (songPath.empty())
    {
        err << "quillon-cli group: name a song file.\n" << kHelp;
        return 2;
    }

    DocumentSession session;
    if (!session.Open(songPath, err))
    {
        return 2;
    }
    // A reference to the session's document, so it is valid only while session lives.
    song::SongDocument& document = session.Document();
    const notation::NoteLineContext context = document.NoteContext();
    // The tool expects a message pump and a window; the null versions fill those places, as a
    // command has neither.
    platform::NullUiPump pump;
    tools::NullLineToolsWindow window;
    tools::GroupLinesByBars({context, document.TimeSignature()}, pump, window);
    // Without -o the path is still empty and the song goes to out. The session's result becomes
    // the exit code.
    return session.SaveSong(outPath, out, err);
}

const bool registered =
    RegisterCliCommand({"group", "print or write a song with its lines grouped by bars", RunGroup});

} // namespace

} // namespace quillon::app::cli
