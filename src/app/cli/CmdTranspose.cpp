// quillon-cli transpose SONG N [-o FILE]: the song with every note line moved by N half steps,
// as the window's "Transpose" menu moves the selected lines.

#include <app/cli/CliCommand.h>
#include <app/cli/CommandOutput.h>
#include <app/cli/SongCommandArgs.h>

#include <tools/LineTransforms.h>

#include <notation/MemoryEditor.h>
#include <notation/TextUtil.h>
#include <song/FileAccess.h>
#include <song/TextEncoding.h>

#include <ostream>

namespace quillon::app::cli
{

namespace
{

constexpr std::string_view kHelp =
    "Usage: quillon-cli transpose SONG N [-o FILE]\n"
    "Moves every note line of the song file by N half steps (-12 to 12; up when positive), as\n"
    "the window's Transpose menu does with all lines selected: each played string goes up or\n"
    "down the neck and becomes unplayed when it passes fret 24 or goes below the open string;\n"
    "notes never move to another string. Header, command, comment and blank lines and lines\n"
    "that do not parse are kept as they are. The number of notes that left the neck goes to\n"
    "standard error.\n"
    "  -o FILE   write the song to FILE instead of printing it (replaced only once the whole\n"
    "            file is written: a full disk, an error or Ctrl+C leaves it as it was; the song\n"
    "            file itself is changed only when FILE names it)\n"
    "Exit code: 0 done, 2 a file could not be read or written, or the arguments are wrong;\n"
    "130 stopped by Ctrl+C.\n";

struct TransposeArgs
{
    std::string songPath;
    std::string outPath;
    // Optional, so that a given 0 differs from no number at all.
    std::optional<int> halfSteps;
};

// A word without a leading dash becomes the song while none is named, so the song may follow a
// negative N but not a positive one: "-3 a.txt" parses, whereas "3 a.txt" takes 3 as the song and
// then refuses a.txt.
std::optional<TransposeArgs> ParseArgs(const std::vector<std::string>& args, std::ostream& err)
{
    TransposeArgs parsed;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        if (arg == "-o" && i + 1 < args.size())
        {
            parsed.outPath = args[++i];
        }
        else if (parsed.songPath.empty() && !arg.starts_with("-"))
        {
            parsed.songPath = arg;
        }
        else if (!parsed.halfSteps && notation::ReadInteger(arg))
        {
            parsed.halfSteps = *notation::ReadInteger(arg);
        }
        else
        {
            err << "quillon-cli transpose: unexpected argument \"" << arg << "\".\n" << kHelp;
            return std::nullopt;
        }
    }
    if (parsed.songPath.empty() || !parsed.halfSteps)
    {
        err << "quillon-cli transpose: name a song file and the number of half steps.\n" << kHelp;
        return std::nullopt;
    }
    // Checked after the loop, so a missing argument is reported before a bad range; -12 and 12
    // pass, 13 does not.
    if (*parsed.halfSteps < -12 || *parsed.halfSteps > 12)
    {
        err << "quillon-cli transpose: N is -12 to 12 half steps.\n";
        return std::nullopt;
    }
    return parsed;
}

int RunTranspose(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    const std::optional<TransposeArgs> parsed = ParseArgs(args, err);
    if (!parsed)
    {
        return 2;
    }
    // The tab the song opens into (its strings and volume); the file's own lines, headers
    // included, are what gets transposed and written, so nothing else of the file changes.
    sequencing::SongFileSession session;
    if (!LoadSongForCommand(parsed->songPath, session, err))
    {
        return 2;
    }
    // A second read fetches the bytes as they are stored; the session above serves only to supply
    // the context.
    const song::StdFileAccess files;
    const std::optional<std::string> bytes = files.ReadAll(parsed->songPath);
    if (!bytes)
    {
        err << "quillon-cli transpose: cannot read the song file \"" << parsed->songPath << "\".\n";
        return 2;
    }
    // The encoding found here is kept beside the lines, so that -o can write the song back in it.
    const song::DecodedText decoded = song::DecodeText(*bytes);
    notation::MemoryEditor editor(decoded.lines);
    // The context comes from the loaded song but is then pointed at the editor holding the file's
    // own lines; without that, the transposition would not reach the lines written below. The
    // editor is declared first, so it outlives the context that points to it.
    notation::NoteLineContext context = session.song.Context(1);
    context.editor = &editor;

    // The command line reports the removed notes itself.
    tools::HeadlessLineTools headless;
    // Transpose() works on the selected lines, so the whole text has to be selected before the
    // call.
    tools::SelectAll(editor);
    // An empty song has nothing to select and comes back as it was.
    const tools::TransposeOutcome outcome =
        headless.transforms.Transpose(context, *parsed->halfSteps);
    // The count goes to err so that it cannot mix with the song printed to out; an empty text
    // means there is nothing to report.
    if (const std::string removed = tools::RemovedNotesText(outcome.removedNotes); !removed.empty())
    {
        err << removed << '\n';
    }

    // Printed lines end in a plain line feed and do not pass through EncodeText(), so the encoding
    // of the song file is put back only with -o.
    if (parsed->outPath.empty())
    {
        for (const std::string& line : editor.Lines())
        {
            out << line << '\n';
        }
        return 0;
    }
    // FILE may be the song itself: its content is wholly in memory by now, and the old file is
    // replaced only when the new one is complete.
    return WriteCommandOutput(parsed->outPath,
                              song::EncodeText(editor.Lines(), decoded.encoding).bytes, err);
}

const bool registered =
    RegisterCliCommand({"transpose", "move every note line of a song by half steps", RunTranspose});

} // namespace

} // namespace quillon::app::cli
