// quillon-cli check SONG...: parses every line of song files as the guitar tab reads them.

#include <app/cli/CliCommand.h>

#include <instrument/InstrumentKinds.h>
#include <notation/CommandLines.h>
#include <notation/NoteLine.h>
#include <sequencing/SongFileBuild.h>
#include <song/FileAccess.h>
#include <song/SongFile.h>

#include <ostream>

namespace quillon::app::cli
{

namespace
{

// Parses song files line by line and prints the number and message of lines that fail or look
// doubtful. RunCheck splits the arguments into a flag and paths, then for each file reads the
// text, gets a parsing context from GuitarTab and passes the lines to ParseNoteLine. Three flags
// gathered over all the files decide the exit code at the end, so a bad or unreadable file does
// not stop the ones after it. The constant at the end registers the command during static
// initialisation.
constexpr std::string_view kHelp =
    "Usage: quillon-cli check [--strict] SONG...\n"
    "Parses every line of each song file as the guitar tab does (six strings, volume 100,\n"
    "tempo 120) and prints each line that fails as \"N: message\", N counted from 1.\n"
    "It warns, as \"N: warning: message\", of a star line that looks like a misspelt command\n"
    "(\"*Tmepo 60\" is read as a comment) and of a command whose number is not a number\n"
    "(\"*Tempo fast\" uses the song tempo).\n"
    "  --strict   warnings count as failures\n"
    "A song file may end its lines with CR LF, LF or CR.\n"
    "Exit code: 0 every line is good (warnings aside), 1 some line failed (or, with --strict,\n"
    "was warned of), 2 a file could not be read.\n";

// The tab a new song gets: the first guitar of the instrument list.
notation::NoteLineContext GuitarTab(int& tempo)
{
    // When there is no GUITAR kind, the context keeps its default kind name, caption and string
    // count; volume and tempo are set either way.
    const instrument::KindInfo* kind = instrument::FindKind("GUITAR");
    notation::NoteLineContext context;
    if (kind != nullptr)
    {
        context.kindName = std::string(kind->kindName);
        context.caption = instrument::GetKindInstance(kind->kind, 1).tabName;
        // The index counts from 0, so a highest index of 5 gives 6 strings.
        context.stringCount = kind->highestStringIndex + 1;
    }
    context.volume = 100;
    // The context stores the address, so the caller's tempo must outlive the context.
    context.tempo = &tempo;
    return context;
}

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    std::vector<std::string> paths;
    bool strict = false;
    for (const std::string& arg : args)
    {
        // The flag may stand before, between or after the paths, since nothing is read until the
        // loop has ended.
        if (arg == "--strict")
        {
            strict = true;
        }
        else
        {
            paths.push_back(arg);
        }
    }
    if (paths.empty())
    {
        err << "quillon-cli check: name at least one song file.\n" << kHelp;
        return 2;
    }

    const song::StdFileAccess files;
    bool unreadable = false;
    bool failed = false;
    bool warned = false;
    for (const std::string& path : paths)
    {
        // A file that is there but not text says why; one that cannot be read says so.
        const std::string cannotRead = "cannot read the song file \"" + path + "\".";
        const song::SongText read = song::ReadSongText(files, path, cannotRead);
        if (!read.error.empty())
        {
            // The bare text "Open Failed" names no file, so the sentence with the path is printed
            // in its place.
            err << "quillon-cli check: " << (read.error == "Open Failed" ? cannotRead : read.error)
                << '\n';
            unreadable = true;
            continue;
        }
        if (paths.size() > 1)
        {
            out << path << ":\n";
        }
        const std::vector<std::string>& lines = read.text.lines;
        // Declared inside the file loop, so a file starts at the default tempo whatever the one
        // before it did.
        int tempo = notation::kDefaultTempo;
        const notation::NoteLineContext context = GuitarTab(tempo);
        notation::TChordDat chord;
        for (std::size_t i = 0; i < lines.size(); ++i)
        {
            // A fresh chord for the next line, so nothing parsed from the previous line carries
            // over.
            chord = notation::TChordDat{};
            const std::string error = notation::ParseNoteLine(
                context, -1, lines[i], notation::DurationUnit::Ticks, false, chord);
            if (!error.empty())
            {
                out << (i + 1) << ": " << sequencing::OneLineMessage(error) << '\n';
                failed = true;
            }
            else if (const std::string warning = notation::CommandLineWarning(lines[i]);
                     !warning.empty())
            {
                // Reached only when the line parsed without an error, so a line gets one message
                // at most.
                out << (i + 1) << ": warning: " << warning << '\n';
                warned = true;
            }
        }
    }
    if (unreadable)
    {
        // An unreadable file outranks bad lines: one missing file and one with a failing line give
        // 2, not 1.
        return 2;
    }
    return failed || (strict && warned) ? 1 : 0;
}

const bool registered = RegisterCliCommand(
    {"check", "parse every line of song files and print the lines that fail", RunCheck});

} // namespace

} // namespace quillon::app::cli
