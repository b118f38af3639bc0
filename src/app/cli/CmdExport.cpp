// quillon-cli export SONG -o OUT.mid [--metronome] [--count-in N]: the song's MIDI tracks as a
// Standard MIDI File, as "Save Midi File" writes them.

#include <app/cli/CliCommand.h>
#include <app/cli/CommandOutput.h>
#include <app/cli/SongCommandArgs.h>

#include <sequencing/SaveMidiFile.h>

#include <ostream>
#include <sstream>

namespace quillon::app::cli
{

namespace
{

// Writes a song's MIDI tracks to a file. RunExport parses the arguments, loads the song into a
// session, builds the MIDI data from it and serialises that into memory before handing the bytes
// to WriteCommandOutput. A step that fails ends the command, so the output path is not touched
// until the complete file content exists.
constexpr std::string_view kHelp =
    "Usage: quillon-cli export SONG -o OUT.mid [--metronome] [--count-in N]\n"
    "Reads the song file as opening does (tuning, sound, tempo and time signature from its\n"
    "headers), builds its MIDI tracks and writes them as a Standard MIDI File (format 1, 192\n"
    "ticks per quarter note).\n"
    "  -o OUT.mid     the file to write (replaced when it exists, only once the whole file is\n"
    "                 written: a full disk, an error or Ctrl+C leaves it as it was)\n"
    "  --metronome    add the metronome track (a click on every beat)\n"
    "  --count-in N   N bars of clicks (1-8) before the song\n"
    "A song of comment lines only is written as a file without notes, as the window writes it.\n"
    "A MIDI track holds 100,000 events (a note takes two): a song that does not fit is not\n"
    "written, and the track that is full says where it stops.\n"
    "Exit code: 0 written, 1 the song has a bad line or no lines, or does not fit (\"Can't create\n"
    "file.\"), 2 a file could not be read or written, or the arguments are wrong; 130 stopped by\n"
    "Ctrl+C.\n";

int RunExport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    const auto parsed =
        ParseSongCommandArgs("export", kHelp, args, {.output = true, .outHint = "OUT.mid"}, err);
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
    // The empty argument stands where the play command passes its complaint about a song without
    // notes; here such a song is still exported.
    if (!BuildSongForCommand(session, data, parsed->settings, {}, err, true))
    {
        // Follows whatever the build wrote to err, so the user also learns that no file was made.
        err << sequencing::kCantCreateFile << '\n';
        return 1;
    }
    // Binary mode, because translating line ends would corrupt MIDI bytes.
    std::ostringstream bytes(std::ios::binary);
    data.SaveToStream(bytes);
    // Calling str on the moved stream lets it give up its buffer instead of copying it, so bytes
    // must not be used afterwards. The result of the write is the exit code.
    return WriteCommandOutput(parsed->outPath, std::move(bytes).str(), err);
}

const bool registered =
    RegisterCliCommand({"export", "write a song as a Standard MIDI File", RunExport});

} // namespace

} // namespace quillon::app::cli
