// quillon-cli tab SONG [--no-durations] [--chord-names] [--width N] [-o FILE] [--pdf FILE.pdf]:
// the song's tablature as "Tablature..." shows it: the ASCII text, or the printed pages as a PDF.

#include <app/cli/CliCommand.h>
#include <app/cli/CommandOutput.h>
#include <app/cli/DocumentSession.h>

#include <notation/TextUtil.h>
#include <platform/UiPump.h>
#include <tablature/TabPresenter.h>
#include <tablature/TablatureCommand.h>
#include <tools/LineTransforms.h>

#ifdef QUILLON_WITH_TAB_PDF
#include <tablature/ui/QtTabPainting.h>

#include <QGuiApplication>
#endif

#include <memory>
#include <ostream>

namespace quillon::app::cli
{

namespace
{

constexpr std::string_view kHelp =
    "Usage: quillon-cli tab SONG [--no-durations] [--chord-names] [--width N] [-o FILE]\n"
    "                            [--pdf FILE.pdf]\n"
    "Opens the song file as the window does and prints its ASCII tablature as \"Tablature...\"\n"
    "shows it: every line is checked, the lines are grouped by bars, and each bar becomes a staff\n"
    "segment, two to a row.\n"
    "  --no-durations  no duration codes under the strings\n"
    "  --chord-names   a line of chord names above the strings\n"
    "  --width N       no row longer than N characters (40-1000); a row of two bars that would\n"
    "                  be longer holds one\n"
    "  -o FILE         write the text to FILE instead, as \"Save\" does (CR LF line ends)\n"
    "  --pdf FILE.pdf  write the graphic tablature's printed pages as a PDF document\n"
    "Each file is replaced only once the whole of it is written: a full disk, an error or\n"
    "Ctrl+C leaves it as it was.\n"
    "Exit code: 0 done, 1 a line does not parse (\"Error in line N\"), 2 a file could not be\n"
    "read or written, or the arguments are wrong; 130 stopped by Ctrl+C.\n";

// Printed by PrintMessages() in place of kBarOverflowWarning, whose text is the lookup key.
constexpr std::string_view kBarOverflowNote =
    "warning: a bar holds more than 32 note lines; the tablature shows the first 32 of it.";

// An empty outPath or pdfPath means that output was not asked for. Both may be set, and one run
// then makes both; with neither, the text goes to standard output.
struct TabArgs
{
    std::string songPath;
    std::string outPath;
    std::string pdfPath;
    tablature::TabOptions options;
};

// Walks the arguments once, and the order of the tests decides what a word is. An option that
// lacks its value fails its own test and, since it starts with a dash, cannot become the song
// either: "tab a.txt --width" ends as unexpected argument "--width". A second -o, --pdf or song
// name ends the same way, while a repeated --width replaces the earlier one.
std::optional<TabArgs> ParseTabArgs(const std::vector<std::string>& args, std::ostream& err)
{
    TabArgs result;
    // Returns an empty result so that a caller can print the complaint and leave in one statement.
    const auto complain = [&](const std::string& text, bool withHelp) -> std::optional<TabArgs>
    {
        err << "quillon-cli tab: " << text << '\n';
        if (withHelp)
        {
            err << kHelp;
        }
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--no-durations")
        {
            result.options.durations = false;
        }
        else if (arg == "--chord-names")
        {
            result.options.chordNames = true;
        }
        else if (arg == "--width" && hasValue)
        {
            // The ++i steps over the value so the loop does not read it as an argument of its own;
            // hasValue has made sure it exists. Text that is no integer is refused along with a
            // number out of range.
            const auto width = notation::ReadInteger(args[++i]);
            if (!width || *width < tablature::kMinTextWidth || *width > tablature::kMaxTextWidth)
            {
                return complain("--width takes 40 to 1000 characters.", false);
            }
            result.options.widthLimited = true;
            result.options.widthLimit = *width;
        }
        else if (arg == "-o" && hasValue && result.outPath.empty())
        {
            // The value is taken as it stands, even with a leading dash: "-o --pdf" names a file
            // called --pdf.
            result.outPath = args[++i];
        }
        else if (arg == "--pdf" && hasValue && result.pdfPath.empty())
        {
            result.pdfPath = args[++i];
        }
        else if (result.songPath.empty() && !arg.starts_with("-"))
        {
            result.songPath = arg;
        }
        else
        {
            return complain("unexpected argument \"" + arg + "\".", true);
        }
    }
    if (result.songPath.empty())
    {
        return complain("name a song file.", true);
    }
    return result;
}

#ifdef QUILLON_WITH_TAB_PDF
// The PDF writer needs a GUI application; on the offscreen platform it needs no display, so the
// command works the same with or without one.
void EnsureGuiApplication()
{
    // Qt allows one application object per process, so an existing one is used.
    if (QGuiApplication::instance() != nullptr)
    {
        return;
    }
    // Qt reads this variable while the application object is constructed, so it has to be set
    // first. A platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
    // being static gives them that. The application object is not deleted here and stays usable
    // until the process ends.
    static int argc = 1;
    static char name[] = "quillon-cli";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}
#endif

// The printer behind "Export PDF...", when this build has one.
std::unique_ptr<tablature::TabPrinter> PdfPrinter()
{
#ifdef QUILLON_WITH_TAB_PDF
    EnsureGuiApplication();
    return std::make_unique<tablature::ui::QtTabPrinter>(nullptr);
#else
    // After a --pdf request, RunTab() takes null to mean that this build cannot write PDFs.
    return nullptr;
#endif
}

int RunTab(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    const std::optional<TabArgs> parsed = ParseTabArgs(args, err);
    if (!parsed)
    {
        return 2;
    }
    DocumentSession session;
    if (!session.Open(parsed->songPath, err))
    {
        return 2;
    }
    // The printer, and with it the GUI application, is made only for --pdf, so text output alone
    // does not construct a QGuiApplication.
    const std::unique_ptr<tablature::TabPrinter> printer =
        parsed->pdfPath.empty() ? nullptr : PdfPrinter();
    if (!parsed->pdfPath.empty() && printer == nullptr)
    {
        err << tablature::kPdfUnavailable << '\n';
        return 2;
    }

    song::SongDocument& document = session.Document();
    const notation::NoteLineContext context = document.NoteContext();
    // The presenter and the tablature command expect a window's view, dialogs, clipboard and line
    // tools; these objects stand in for them. The prompter and the file access are the session's
    // own, so messages and writes gather there until PrintMessages() and WriteFiles().
    tablature::NullTabView view;
    song::ScriptedFileDialogs noDialogs;
    const tablature::ApproximateFontMetrics noScreen;
    platform::MemoryClipboard noClipboard;
    tablature::TabPresenter presenter(view, session.Prompter(), noDialogs, session.Files(),
                                      noClipboard, printer.get(), noScreen);
    tablature::TabOptions options = parsed->options;
    platform::NullUiPump pump;
    tools::NullLineToolsWindow window;
    bool made = true;
    const tablature::TablatureOutcome outcome = tablature::Tablature1Click(
        {context, document.TimeSignature(), pump, session.Prompter(), window},
        [&](const std::vector<std::string>& lines)
        {
            // Comes first because the export, the save and the printed text below all draw on what
            // the presenter was opened with.
            presenter.Open({lines, context, document.Current().tuning, document.FileName(), {}},
                           options);
            if (!parsed->pdfPath.empty())
            {
                // The export stands to the left of && so that it runs whatever made holds.
                made = presenter.ExportPdfTo(parsed->pdfPath) && made;
            }
            if (!parsed->outPath.empty())
            {
                presenter.SaveAsciiTo(parsed->outPath);
            }
            if (parsed->pdfPath.empty() && parsed->outPath.empty())
            {
                out << tablature::JoinLines(presenter.Screen().memoLines);
            }
        });
    // The lines were grouped by bars already: a bar still too long to show whole is said as it is.
    session.PrintMessages(err, {{tablature::kBarOverflowWarning, kBarOverflowNote}});
    // Returning here skips WriteFiles(), so after a bad line no output file is replaced.
    if (outcome == tablature::TablatureOutcome::BadLine)
    {
        return 1;
    }
    // What was made goes in place even when the PDF could not be made.
    const int written = session.WriteFiles(err);
    // A failed PDF turns success into failure but does not hide another code: made false with
    // written 0 gives 2, and with written 130 it stays 130. With made true the code of
    // WriteFiles() is returned unchanged.
    return made || written != kExitWritten ? written : kExitNotWritten;
}

const bool registered = RegisterCliCommand(
    {"tab", "print a song's ASCII tablature or write its tablature as a PDF", RunTab});

} // namespace

} // namespace quillon::app::cli
