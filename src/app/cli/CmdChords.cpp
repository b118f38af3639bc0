// quillon-cli chords ROOT TYPE: the voicings the chord calculator lists for a chord, with the
// calculator's options.

#include <app/cli/CliCommand.h>

#include <chords/ChordFormulas.h>
#include <chords/PlayableShapes.h>
#include <chords/UserFormulaFile.h>
#include <chords/VoicingSearch.h>
#include <instrument/Tuning.h>
#include <notation/Durations.h>
#include <notation/TextUtil.h>
#include <sequencing/SongFileBuild.h>
#include <song/FileAccess.h>

#include <cctype>
#include <optional>
#include <ostream>

namespace quillon::app::cli
{

namespace
{

// Turns a root and a chord type, or a root and a list of degrees, into a chord search and prints
// the voicings found. ParseChordsArgs checks the command line and fills a ChordsArgs, with
// CanonicalRoot and NumberIn judging single values; RunChords then loads the formula list,
// resolves the type name and runs one of two searches. Voicings go to out, while notes, messages
// and complaints go to err, so the output can be piped on its own. An argument error ends the
// command before the formula list is loaded.
constexpr std::string_view kHelp =
    "Usage: quillon-cli chords ROOT TYPE [options]\n"
    "       quillon-cli chords ROOT --degrees 1-b3-5 [options]\n"
    "Prints the voicings of a chord as the chord calculator lists them, one note line each\n"
    "(\"C Major, x,  3,  2,  0,  1,  0, Q\"), frets from the lowest string up.\n"
    "  ROOT                 C, C#, Db, D, D#, Eb, E, F, F#, Gb, G, G#, Ab, A, A#, Bb or B\n"
    "  TYPE                 a chord type's long name: Major, minor 7, Maj7, 13, 7sus ...\n"
    "                       (quote names with blanks; letter case does not matter)\n"
    "  --degrees D-D-...    a user-defined chord from degree tokens (1 b2 2 b3 3 4 b5 5 #5 6 b7 7\n"
    "                       b9 9 #9 10 #11 11 b13 13 #13) instead of TYPE\n"
    "  --position P         ALL (the default) or a fret position 0-11\n"
    "  --reach N            finger reach in frets, 1-8 (4)\n"
    "  --root R             anywhere (the default), lowest (the root in the bass) or none\n"
    "  --no-open-strings    play open strings only inside the window\n"
    "  --no-inside-unplayed leave out only low strings\n"
    "  --melody NOTE        the top note must be NOTE (C, C#, Db ...) ...\n"
    "  --melody-string M    ... on string M counted from the highest (1, the default)\n"
    "  --tuning DIGITS      twelve digits, two per string from string 1 (242424242424)\n"
    "  --strings N          strings of the instrument, 1-6 (6)\n"
    "  --duration CODE      the duration the lines end with (Q)\n"
    "  --playable           the shapes a hand can hold on frets 0-15, easiest first\n"
    "  --key-lines          print the calculator's stored lines (frets, notes and degrees)\n"
    "The chord types of User_Chord_Formulas.txt in the current folder are added to the\n"
    "built-in ones.\n"
    "Exit code: 0 voicings printed, 1 none found, 2 the arguments are wrong.\n";

// The checked command line. Tuning and duration stand beside the request because the search
// functions take them as separate arguments.
struct ChordsArgs
{
    chords::ChordSearchRequest request;
    std::string tuning = std::string(instrument::kStandardTuning);
    std::string duration = "Q";
    bool playable = false;
    bool keyLines = false;
};

// The root spelled as the calculator's root label spells it ("c#" -> "C#", "EB" -> "Eb").
std::optional<std::string> CanonicalRoot(std::string_view text)
{
    text = notation::Trim(text);
    if (text.empty() || text.size() > 2)
    {
        return std::nullopt;
    }
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::string root(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    if (text.size() == 2)
    {
        // A sharp sign stays as it is and any other second character is lowered, so "EB" becomes
        // "Eb" while "c#" becomes "C#".
        root += text[1] == '#'
                    ? '#'
                    : static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
    }
    // The list of spellings has the last word: the steps above only fix letter case, so a text
    // such as "H" gets this far and is refused for want of a match.
    for (std::string_view name : chords::RootSpellings())
    {
        if (name == root)
        {
            return root;
        }
    }
    return std::nullopt;
}

// Reads a whole number and accepts it from low to high, both ends included. Text that is no number
// and a number out of range both give nullopt, so callers need one complaint for the two cases.
std::optional<int> NumberIn(std::string_view text, int low, int high)
{
    const std::optional<int> value = notation::ReadIntegerField(text);
    if (!value || *value < low || *value > high)
    {
        return std::nullopt;
    }
    return value;
}

// Works in two stages. The loop takes options in any order and checks their values one by one;
// what depends on several arguments together, such as the number of words or --melody-string
// without --melody, is checked after the loop, when everything has been seen. The first complaint
// ends the parsing.
std::optional<ChordsArgs> ParseChordsArgs(const std::vector<std::string>& args, std::ostream& err)
{
    // Prints the complaint with the help and returns an empty result, so a branch can refuse the
    // arguments with a single return statement.
    const auto fail = [&err](const std::string& complaint) -> std::optional<ChordsArgs>
    {
        err << "quillon-cli chords: " << complaint << "\n" << kHelp;
        return std::nullopt;
    };
    ChordsArgs parsed;
    chords::ChordSearchRequest& request = parsed.request;
    request.ShowProgress = false;
    std::vector<std::string> words;
    std::optional<std::string> degrees;
    std::optional<int> melodyString;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // Takes the next argument as the option's value and moves the loop's own index past it, as
        // i is captured by reference. The value is taken even when it looks like an option: in
        // "--reach --playable" the reach becomes "--playable", which NumberIn then refuses.
        const auto value = [&]() -> std::optional<std::string>
        {
            if (i + 1 >= args.size())
            {
                return std::nullopt;
            }
            return args[++i];
        };
        // Looks for the two dashes at position 0 only. An argument with a single dash therefore
        // counts as a word and is judged later as a root or chord type.
        if (arg.rfind("--", 0) != 0)
        {
            words.push_back(arg);
            continue;
        }
        if (arg == "--no-open-strings")
        {
            request.IncludeOpenStrings = false;
        }
        else if (arg == "--no-inside-unplayed")
        {
            request.AllowInsideUnplayed = false;
        }
        else if (arg == "--playable")
        {
            parsed.playable = true;
        }
        else if (arg == "--key-lines")
        {
            parsed.keyLines = true;
        }
        else if (arg == "--position" || arg == "--reach" || arg == "--root" || arg == "--melody" ||
                 arg == "--melody-string" || arg == "--tuning" || arg == "--strings" ||
                 arg == "--degrees" || arg == "--duration")
        {
            const std::optional<std::string> text = value();
            if (!text)
            {
                return fail(arg + " needs a value.");
            }
            if (arg == "--position")
            {
                const std::string upper = notation::UpperCase(*text);
                if (upper != "ALL" && !NumberIn(*text, 0, 11))
                {
                    return fail("the position is ALL or a fret 0-11, not \"" + *text + "\".");
                }
                // Stores "ALL" in capitals however it was typed, or the number written out again
                // from its parsed value. Reading the number a second time cannot fail here,
                // because the test above has already accepted it.
                request.Position = upper == "ALL" ? upper : std::to_string(*NumberIn(*text, 0, 11));
            }
            else if (arg == "--reach")
            {
                const auto reach = NumberIn(*text, 1, 8);
                if (!reach)
                {
                    return fail("the reach is 1-8 frets, not \"" + *text + "\".");
                }
                request.FingerReach = *reach;
            }
            else if (arg == "--root")
            {
                if (*text == "lowest")
                {
                    request.RootOption = chords::RootChoice::RootOnLowestString;
                }
                else if (*text == "anywhere")
                {
                    request.RootOption = chords::RootChoice::PutRootAnywhere;
                }
                else if (*text == "none")
                {
                    request.RootOption = chords::RootChoice::DontUseRoot;
                }
                else
                {
                    return fail("--root is lowest, anywhere or none, not \"" + *text + "\".");
                }
            }
            else if (arg == "--melody")
            {
                const auto note = CanonicalRoot(*text);
                if (!note)
                {
                    return fail("\"" + *text + "\" is no note name.");
                }
                // The melody note goes through NormaliseRoot, while the root below is stored in
                // the spelling the user chose.
                request.MelodyNote = chords::NormaliseRoot(*note);
            }
            else if (arg == "--melody-string")
            {
                // Held back until the loop ends, because --melody may come after --melody-string
                // on the command line.
                melodyString = NumberIn(*text, 1, 4);
                if (!melodyString)
                {
                    return fail("the melody string is 1-4, not \"" + *text + "\".");
                }
            }
            else if (arg == "--tuning")
            {
                if (!instrument::ParseTuningText(*text))
                {
                    return fail("a tuning is twelve digits, two per string from string 1, each "
                                "00-60 (242424242424 is standard), not \"" +
                                *text + "\".");
                }
                parsed.tuning = *text;
            }
            else if (arg == "--strings")
            {
                const auto strings = NumberIn(*text, 1, 6);
                if (!strings)
                {
                    return fail("an instrument has 1-6 strings, not \"" + *text + "\".");
                }
                request.StringCount = *strings;
            }
            else if (arg == "--duration")
            {
                // IsValidDuration needs a tempo variable; this one serves the check alone, and the
                // duration is stored as typed.
                int tempo = 120;
                if (!notation::IsValidDuration(*text, tempo))
                {
                    return fail("\"" + *text +
                                "\" is no duration (W, H, Q, E, S, T, F, .Q, /Q, "
                                "Q-E ...).");
                }
                parsed.duration = *text;
            }
            else
            {
                // The one option left over from the condition above is --degrees. A new option
                // that takes a value needs its own branch before this one, or its value would land
                // here as a degree list.
                degrees = *text;
            }
        }
        else
        {
            return fail("unknown option " + arg + ".");
        }
    }
    // With --degrees the root is the only word; otherwise the root and the type make two. An
    // unquoted "C minor 7" gives three words and is refused, while C "minor 7" gives two.
    const std::size_t wanted = degrees ? 1 : 2;
    if (words.size() != wanted)
    {
        return fail(degrees ? "name the root before --degrees, and no chord type."
                            : "name a root and a chord type.");
    }
    const auto root = CanonicalRoot(words[0]);
    if (!root)
    {
        return fail("\"" + words[0] +
                    "\" is no root; use C, C#, Db, D, D#, Eb, E, F, F#, Gb, "
                    "G, G#, Ab, A, A#, Bb or B.");
    }
    request.Root = *root;
    if (degrees)
    {
        // Checks the tokens one at a time, so the complaint can name the first one that is no
        // degree.
        for (std::string_view token : chords::SplitDegreeText(*degrees))
        {
            if (!chords::DegreeSemitones(token))
            {
                return fail("\"" + std::string(notation::Trim(token)) + "\" is no degree.");
            }
        }
        const chords::TCFormula formula = chords::ResolveFormula(*degrees, *root);
        if (chords::SplitDegreeText(*degrees).size() > chords::kMaxFormulaTones)
        {
            return fail("a chord has at most 13 degrees.");
        }
        // This flag makes RunChords skip the lookup by type name. The degree text also fills
        // ChordType, which has no name to hold in this case.
        request.UserDefined = true;
        request.UserDegreeText = formula.DegreeText;
        request.ChordType = formula.DegreeText;
    }
    else
    {
        request.ChordType = words[1];
    }
    if (!request.MelodyNote.empty())
    {
        // Without --melody-string the melody lies on string 1, the highest. The string number is
        // set only together with a note.
        request.MelodyString = melodyString.value_or(1);
    }
    else if (melodyString)
    {
        return fail("--melody-string needs --melody.");
    }
    return parsed;
}

// Parses, loads the formulas, resolves the type, searches and prints, in that order. Wrong
// arguments and an unknown chord type return 2; a valid search without voicings returns 1.
int RunChords(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    const auto parsed = ParseChordsArgs(args, err);
    if (!parsed)
    {
        return 2;
    }
    // A copy, because parsed is const and the chord type may be respelled below.
    chords::ChordSearchRequest request = parsed->request;
    song::StdFileAccess files;
    const chords::FormulaListLoad formulas = chords::LoadFormulaList(files, "");
    // Notes from loading are passed on to the user but do not stop the command.
    for (const std::string& note : formulas.notes)
    {
        err << note << '\n';
    }
    const std::vector<std::string>& formulaList = formulas.list;
    if (!request.UserDefined)
    {
        // Looked up before the search so that an unknown type ends with code 2 and its own
        // message, rather than looking like a chord that has no voicings.
        const auto found = chords::FindFormulas(formulaList, request.ChordType, request.Root);
        if (found.empty())
        {
            err << "quillon-cli chords: no chord type \"" << request.ChordType << "\".\n";
            return 2;
        }
        // Spelled as the chord-type picker shows it, whatever the case typed.
        request.ChordType = found.front().LongName;
    }
    // Both searches take the same arguments and return the same result type, so the printing below
    // serves either one.
    const chords::ChordSearchResult result =
        parsed->playable
            ? chords::SearchPlayableShapes(request, formulaList, parsed->tuning, parsed->duration)
            : chords::SearchChords(request, formulaList, parsed->tuning, parsed->duration);
    for (const std::string& message : result.messages)
    {
        err << message << '\n';
    }
    for (const std::string& line : parsed->keyLines ? result.keyLines : result.voicingLines)
    {
        out << line << '\n';
    }
    // The voicing lines decide the exit code even when --key-lines had the stored lines printed
    // instead.
    if (result.voicingLines.empty())
    {
        const std::string warning = chords::SearchWarning(request, result);
        // When the search gives no warning, the label for a count of zero is printed, so an empty
        // result never ends in silence.
        err << (warning.empty() ? chords::ChordCountLabel(0) : sequencing::OneLineMessage(warning))
            << '\n';
        return 1;
    }
    return 0;
}

// The initialiser runs before main, which is how the command gets into the registry without a
// central list that names it.
const bool registered = RegisterCliCommand(
    {"chords", "print the voicings of a chord as the chord calculator finds them", RunChords});

} // namespace

} // namespace quillon::app::cli
