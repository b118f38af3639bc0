/*
 * Recognises commands in star lines, reads their values with a fallback for a bad argument, words
 * a warning for a likely slip and builds the lines the commands menu inserts. IsCommandLine
 * decides whether a line is a given command; CommandArgument cuts out the text behind the keyword
 * and the argument functions turn it into a number, without checking again that the line is that
 * command. The overloads with a line index fetch the text from the context's editor and hand it to
 * the text overloads. Nothing here keeps state: tab and song values are read from the
 * NoteLineContext on each call.
 */
#include <notation/CommandLines.h>

#include <notation/Durations.h>
#include <notation/NoteLine.h>
#include <notation/TextEditor.h>
#include <notation/TextUtil.h>

#include <instrument/Sounds.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace quillon::notation
{

namespace
{

// Without an editor the line reads as empty, so IsCommandLine gives false for it and the argument
// functions take their fallbacks.
std::string EditorLine(const NoteLineContext& context, int lineIndex)
{
    return context.editor != nullptr ? context.editor->Line(lineIndex) : std::string();
}

// Gives nothing for an empty or unreadable argument. Ranges are left to the callers, because each
// command treats a number outside its range differently.
std::optional<int> NumberArgument(std::string_view line, CommandKind kind)
{
    return ReadInteger(CommandArgument(line, CommandKeyword(kind)));
}

struct Word
{
    std::string_view text;
    int value = 0;
};

// Pan positions on the 0-127 scale, where 64 is the middle; "LEFT" gives 26 and "FULL LEFT" 0.
constexpr std::array<Word, 7> kBalanceWords = {{
    {"CENTER", 64},
    {"FULL LEFT", 0},
    {"LEFT", 26},
    {"LEFT/CENTER", 56},
    {"FULL RIGHT", 127},
    {"RIGHT", 102},
    {"RIGHT/CENTER", 74},
}};

// Programs are 0-based. FindWord compares whole words and does not skip inner blanks, so "LEAD1"
// and "LEAD 1" each need an entry.
constexpr std::array<Word, 68> kInstrumentWords = {{
    {"PIANO", 0},
    {"ORGAN", 19},
    {"GUITAR", 24},
    {"UKE", 24},
    {"UKULELE", 24},
    {"MANDOLIN", 25},
    {"ELECTRIC GUITAR", 27},
    {"ELECTRIC", 27},
    {"BASS", 33},
    {"STRINGS", 48},
    {"SAX", 66},
    {"LEAD1", 80},
    {"LEAD2", 81},
    {"LEAD3", 82},
    {"LEAD4", 83},
    {"LEAD5", 84},
    {"LEAD6", 85},
    {"LEAD7", 86},
    {"LEAD8", 87},
    {"LEAD 1", 80},
    {"LEAD 2", 81},
    {"LEAD 3", 82},
    {"LEAD 4", 83},
    {"LEAD 5", 84},
    {"LEAD 6", 85},
    {"LEAD 7", 86},
    {"LEAD 8", 87},
    {"PAD1", 88},
    {"PAD2", 89},
    {"PAD3", 90},
    {"PAD4", 91},
    {"PAD5", 92},
    {"PAD6", 93},
    {"PAD7", 94},
    {"PAD8", 95},
    {"PAD 1", 88},
    {"PAD 2", 89},
    {"PAD 3", 90},
    {"PAD 4", 91},
    {"PAD 5", 92},
    {"PAD 6", 93},
    {"PAD 7", 94},
    {"PAD 8", 95},
    {"FX1", 96},
    {"FX2", 97},
    {"FX3", 98},
    {"FX4", 99},
    {"FX5", 100},
    {"FX6", 101},
    {"FX7", 102},
    {"FX8", 103},
    {"FX 1", 96},
    {"FX 2", 97},
    {"FX 3", 98},
    {"FX 4", 99},
    {"FX 5", 100},
    {"FX 6", 101},
    {"FX 7", 102},
    {"FX 8", 103},
    {"5-STRING", 105},
    {"BANJO", 105},
    {"5-STRING BANJO", 105},
    {"TENOR", 105},
    {"TENOR BANJO", 105},
}};

// Compares the whole word in any case and does not trim it, so callers pass it trimmed.
template <std::size_t N>
std::optional<int> FindWord(const std::array<Word, N>& words, std::string_view word)
{
    for (const Word& w : words)
    {
        if (EqualsNoCase(w.text, word))
        {
            return w.value;
        }
    }
    return std::nullopt;
}

// The seven commands in the order a line is tried against them, with what a command whose
// argument is not a number gives instead (nothing for the commands that take words).
struct Command
{
    CommandKind kind;
    std::string_view keyword;
    // Completes the sentence "... is not a number, so ..." in CommandLineWarning, which adds the
    // full stop. An empty text turns that warning off for the command.
    std::string_view numberFallback;
};

constexpr std::array<Command, 7> kCommands = {{
    {CommandKind::Channel, "CHANNEL", "the tab's channel is used"},
    {CommandKind::Volume, "VOLUME", "the tab's volume is used"},
    {CommandKind::Tempo, "TEMPO", "the song tempo is used"},
    {CommandKind::Delay, "DELAY", "the next line is not strummed"},
    {CommandKind::Transpose, "TRANSPOSE", "only the tab's transposition is used"},
    {CommandKind::Balance, "BALANCE", ""},
    {CommandKind::Instrument, "INSTRUMENT", ""},
}};

// "*Tempo" for TEMPO: the command as the commands menu writes it.
std::string MenuSpelling(std::string_view keyword)
{
    std::string command = "*";
    for (const char c : keyword)
    {
        // While command holds just the '*', the letter is the keyword's first and keeps its upper
        // case; the later ones are lowered.
        command += command.size() == 1
                       ? c
                       : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return command;
}

// text in double quotes.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return quoted;
}

// True when a and b (both upper case) differ by one letter missing, added or changed, or by two
// neighbouring letters swapped.
bool OneLetterOff(std::string_view a, std::string_view b)
{
    // Makes a the longer text, so that a missing letter and an added one become the same case.
    if (a.size() < b.size())
    {
        std::swap(a, b);
    }
    // Equal texts must stop here: the comparison of equal lengths below relies on there being a
    // differing position i inside both.
    if (a.size() - b.size() > 1 || a == b)
    {
        return false;
    }
    std::size_t i = 0;
    while (i < b.size() && a[i] == b[i])
    {
        ++i;
    }
    if (a.size() != b.size())
    {
        // One letter more in a: skipping it must make the rest equal. For "VOLUMES" and "VOLUME" i
        // is 6, and both rests are empty.
        return a.substr(i + 1) == b.substr(i);
    }
    // One letter changed: everything after position i agrees.
    if (a.substr(i + 1) == b.substr(i + 1))
    {
        return true;
    }
    // Two neighbours swapped: for "TMEPO" and "TEMPO" i is 1, "ME" stands against "EM", and the
    // rest "PO" is equal.
    return i + 1 < a.size() && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);
}

} // namespace

// The view points into the string literals of kCommands, so it stays valid for the whole run. A
// kind that is not in the table gives an empty view.
std::string_view CommandKeyword(CommandKind kind)
{
    for (const Command& command : kCommands)
    {
        if (command.kind == kind)
        {
            return command.keyword;
        }
    }
    return {};
}

bool IsCommandLine(std::string_view line, std::string_view keyword)
{
    keyword = Trim(keyword);
    line = Trim(line);
    // An empty keyword would be found at position 0 and leave an empty head, which would make
    // every star line match.
    if (keyword.empty() || !IsStarLine(line))
    {
        return false;
    }
    const std::string upperLine = UpperCase(line);
    const std::string upperKeyword = UpperCase(keyword);
    // Only the first occurrence counts. In "*X Volume 5" it is at 3, the head becomes "X VOLUME "
    // and the comparison fails.
    const std::size_t p = upperLine.find(upperKeyword);
    if (p == std::string::npos)
    {
        return false;
    }
    // Everything between the '*' and the keyword, the keyword and one more character.
    const std::string_view head = std::string_view(upperLine).substr(1, p + keyword.size());
    return Trim(head) == upperKeyword;
}

bool IsCommandLine(const NoteLineContext& context, int lineIndex, std::string_view keyword)
{
    return IsCommandLine(EditorLine(context, lineIndex), keyword);
}

// The position found in the upper-case copy is used to cut the original line, which keeps the
// argument's own case; this relies on UpperCase keeping the length.
std::string CommandArgument(std::string_view line, std::string_view keyword)
{
    line = Trim(line);
    const std::string upperLine = UpperCase(line);
    const std::size_t p = upperLine.find(UpperCase(keyword));
    // The extra 1 skips the character after the keyword: in "*Tempo 90" the keyword is at 1, so
    // the argument starts at 1 + 5 + 1 = 7. For a bare "*Tempo" that lies past the end, and the
    // argument is empty.
    const std::size_t start = p == std::string::npos ? keyword.size() : p + keyword.size() + 1;
    if (start >= line.size())
    {
        return {};
    }
    return std::string(Trim(line.substr(start)));
}

// Lines count channels from 1, the context from 0: "*Channel 10" gives 9, while 0 or 17 gives the
// tab's channel.
int ChannelArgument(const NoteLineContext& context, std::string_view line)
{
    const auto value = NumberArgument(line, CommandKind::Channel);
    if (value && *value >= 1 && *value <= 16)
    {
        return *value - 1;
    }
    return context.channel;
}

int VolumeArgument(const NoteLineContext& context, std::string_view line)
{
    const auto value = NumberArgument(line, CommandKind::Volume);
    if (value && *value >= 1 && *value <= 127)
    {
        return *value;
    }
    return context.volume;
}

int TempoArgument(const NoteLineContext& context, std::string_view line)
{
    // The line's own number wins, even when it had to be clamped; the song tempo is looked at only
    // when there is none.
    if (const auto own = OwnTempoArgument(line))
    {
        return *own;
    }
    const int tempo = context.tempo != nullptr ? *context.tempo : kDefaultTempo;
    // A stored tempo of 0 or less becomes the default before the clamp, which would otherwise turn
    // it into 1.
    return std::clamp(tempo <= 0 ? kDefaultTempo : tempo, 1, 500);
}

std::optional<int> OwnTempoArgument(std::string_view line)
{
    const auto value = NumberArgument(line, CommandKind::Tempo);
    if (!value)
    {
        return std::nullopt;
    }
    // A number out of range is clamped and does not fall back to the song tempo: "*Tempo 0" gives
    // 1 and "*Tempo 900" gives 500.
    return std::clamp(*value, 1, 500);
}

// A number beyond one PPQN either way is dropped to 0, not cut to the limit as a transposition is.
int DelayArgument(const NoteLineContext& context, std::string_view line)
{
    const auto value = NumberArgument(line, CommandKind::Delay);
    if (value && *value >= -PPQN && *value <= PPQN)
    {
        return *value;
    }
    return 0;
}

int TransposeArgument(const NoteLineContext& context, std::string_view line)
{
    const auto value = NumberArgument(line, CommandKind::Transpose);
    if (!value)
    {
        return 0;
    }
    // Together the two tests limit the value to -24..24: 30 gives 24 and -40 gives -24.
    if (*value < -23)
    {
        return -24;
    }
    if (*value > 23)
    {
        return 24;
    }
    return *value;
}

int BalanceArgument(const NoteLineContext& context, std::string_view line)
{
    const std::string argument = CommandArgument(line, CommandKeyword(CommandKind::Balance));
    // A number is settled here, in range or not; only an argument that is no number is looked up
    // as a word.
    if (const auto value = ReadInteger(argument))
    {
        return (*value >= 0 && *value <= 127) ? *value : 64;
    }
    return FindWord(kBalanceWords, Trim(argument)).value_or(64);
}

int InstrumentArgument(const NoteLineContext& context, std::string_view line)
{
    const std::string argument = CommandArgument(line, CommandKeyword(CommandKind::Instrument));
    if (const auto value = ReadInteger(argument))
    {
        return (*value >= 0 && *value <= 127) ? *value : 0;
    }
    // InstrumentWordProgram gives -1 for an empty or unknown word, which becomes program 0 here.
    return std::max(0, InstrumentWordProgram(argument));
}

// The first match wins, so the order of the lookups decides which program a word found in several
// tables gets. Moving one can change the sound of existing lines.
int InstrumentWordProgram(std::string_view word)
{
    word = Trim(word);
    // An empty word ends here and is compared with no table entry.
    if (word.empty())
    {
        return -1;
    }
    if (EqualsNoCase(Trim(instrument::kSoundNames[0]), word))
    {
        return 0;
    }
    if (const auto program = FindWord(kInstrumentWords, word))
    {
        return *program;
    }
    for (int program = 1; program < 128; ++program)
    {
        if (EqualsNoCase(Trim(instrument::kSoundNames[static_cast<std::size_t>(program)]), word))
        {
            return program;
        }
    }
    for (int program = 0; program < 128; ++program)
    {
        if (EqualsNoCase(Trim(instrument::ShortSoundNameOnly(program)), word))
        {
            return program;
        }
    }
    for (const instrument::FormerSoundName& former : instrument::kFormerSoundNames)
    {
        if (EqualsNoCase(former.name, word))
        {
            return former.program;
        }
    }
    return -1;
}

std::string CommandLineWarning(std::string_view line)
{
    line = Trim(line);
    if (!IsStarLine(line))
    {
        return {};
    }
    // Real commands are settled first, so the spelling check further down sees only star lines
    // that none of the commands accepts.
    for (const Command& command : kCommands)
    {
        const std::string_view keyword = command.keyword;
        if (!IsCommandLine(line, keyword))
        {
            continue;
        }
        const std::string_view fallback = command.numberFallback;
        const std::string argument = CommandArgument(line, keyword);
        // No warning for commands that take words, for an empty argument or for any readable
        // number. "*Volume 500" therefore falls back without a warning.
        if (fallback.empty() || argument.empty() || ReadInteger(argument))
        {
            return {};
        }
        return Quoted(argument) + " is not a number, so " + std::string(fallback) + ".";
    }
    // The first word: the letters after the '*' and any blanks.
    const std::size_t start = line.find_first_not_of(' ', 1);
    // Nothing but the '*' and blanks: a plain comment line.
    if (start == std::string_view::npos)
    {
        return {};
    }
    std::size_t end = start;
    // Stops at the first character that is not a letter, so "*Tempo90" gives the word "Tempo".
    while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end])) != 0)
    {
        ++end;
    }
    const std::string_view word = line.substr(start, end - start);
    const std::string upperWord = UpperCase(word);
    for (const Command& known : kCommands)
    {
        const std::string_view keyword = known.keyword;
        const std::string command = MenuSpelling(keyword);
        // IsCommandLine has already refused this line, so an exact keyword here has something
        // other than a blank right behind it.
        if (upperWord == keyword)
        {
            return Quoted(line) + " is a comment: " + command + " needs a blank after it.";
        }
        if (OneLetterOff(upperWord, keyword))
        {
            return Quoted(word) + " is no command, so the line is a comment. Did you mean " +
                   command + "?";
        }
    }
    return {};
}

// In this and the following overloads the fetched line is a temporary that lives until the call
// returns. The view into it is safe to pass because the result is a plain int.
int ChannelArgument(const NoteLineContext& context, int lineIndex)
{
    return ChannelArgument(context, std::string_view(EditorLine(context, lineIndex)));
}

int VolumeArgument(const NoteLineContext& context, int lineIndex)
{
    return VolumeArgument(context, std::string_view(EditorLine(context, lineIndex)));
}

int TempoArgument(const NoteLineContext& context, int lineIndex)
{
    return TempoArgument(context, std::string_view(EditorLine(context, lineIndex)));
}

int DelayArgument(const NoteLineContext& context, int lineIndex)
{
    return DelayArgument(context, std::string_view(EditorLine(context, lineIndex)));
}

int TransposeArgument(const NoteLineContext& context, int lineIndex)
{
    return TransposeArgument(context, std::string_view(EditorLine(context, lineIndex)));
}

int BalanceArgument(const NoteLineContext& context, int lineIndex)
{
    return BalanceArgument(context, std::string_view(EditorLine(context, lineIndex)));
}

int InstrumentArgument(const NoteLineContext& context, int lineIndex)
{
    return InstrumentArgument(context, std::string_view(EditorLine(context, lineIndex)));
}

std::string MenuCommandLine(const NoteLineContext& context, CommandKind kind)
{
    switch (kind)
    {
    case CommandKind::Channel:
        // Back to counting from 1, the reverse of ChannelArgument.
        return "*Channel " + std::to_string(context.channel + 1);
    case CommandKind::Volume:
        return "*Volume " + std::to_string(context.volume);
    case CommandKind::Tempo:
    {
        // A missing tempo, or one of 0 or less, is written as the default, the same replacement
        // TempoArgument makes.
        const int tempo =
            context.tempo != nullptr && *context.tempo > 0 ? *context.tempo : kDefaultTempo;
        return "*Tempo " + std::to_string(tempo);
    }
    case CommandKind::Delay:
        return "*Delay " + std::to_string(context.delay);
    case CommandKind::Transpose:
        return "*Transpose " + std::to_string(context.transpose);
    case CommandKind::Balance:
        return "*Balance CENTER";
    case CommandKind::Instrument:
        return "*Instrument PIANO";
    }
    // Reached only for a value outside the enumeration; the line is then empty.
    return {};
}

void InsertMenuCommand(const NoteLineContext& context, CommandKind kind)
{
    InsertCommandLine(context, MenuCommandLine(context, kind));
}

} // namespace quillon::notation
