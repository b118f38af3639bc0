/*
 * Turns chord formula text into named tones for a root. Built-in and user lines form one list. A
 * look-up by long name checks each line, splits its degree text at the dashes, and converts each
 * degree to semitones and then to a sharp-spelled note name. Checked degree boxes take the same
 * path, but their degree text is assembled here instead of being read from a line. Apart from the
 * formulas and messages handed back, the code works on constant tables and keeps no state between
 * calls, so no call has to come before another.
 */
#include <chords/ChordFormulas.h>

#include <instrument/Tuning.h>
#include <notation/TextUtil.h>

#include <algorithm>
#include <array>

namespace quillon::chords
{

namespace
{

using notation::Trim;

// Several lines may share a long name, and a look-up returns them all: "Major 6" gives both
// 1-3-5-6 and 1-3-6, so a voicing may drop the fifth. Positions count from 0 and are quoted by
// formulaLine in kChordTypes, so inserting or removing a line shifts every later reference. If
// there are fewer lines than kBuiltInFormulaCount, the array ends in empty entries, which
// CheckFormulaLine reports as Blank.
constexpr std::array<std::string_view, kBuiltInFormulaCount> kBuiltInLines = {
    "Major,  Major,  1-3-5 Maj",
    "Major 6,  6,  1-3-5-6 Maj",
    "Major 6,  6,  1-3-6 Maj",
    "Major 6/9,  6/9,  1-3-5-6-9 Maj",
    "Major 6/9,  6/9,  1-3-6-9 Maj",
    "Major add 9,  add 9,  1-3-5-9 Maj",
    "Major add 9,  add 9,  1-3-9 Maj",
    "Maj7,  Maj7,  1-3-5-7 Maj",
    "Maj7,  Maj7,  1-3-7 Maj",
    "Maj9,  Maj9,  1-3-5-7-9 Maj",
    "Maj9,  Maj9,  1-3-7-9 Maj",
    "Maj13,  Maj13,  1-3-7-9-11-13 Maj",
    "Major add 11,  add 11,  1-3-11 Maj",
    "Major add 11,  add 11,  1-3-5-11 Maj",
    "Major add +11,  add +11,  1-3-5-#11 Maj",
    "Major add +11,  add +11,  1-3-#11 Maj",
    "Maj7 add +11,  Maj7 add +11,  1-3-5-7-#11 Maj",
    "Maj7 add +11,  Maj7 add +11,  1-3-7-#11 Maj",
    "Maj7b5,  Maj7b5,  1-3-b5-7 Maj",
    "Maj7#5,  Maj7#5,  1-3-#5-7 Maj",
    "Maj7#11,  Maj7#11,  1-3-5-7-#11 Maj",
    "Sus,  Sus,  1-4-5 Maj",
    "Sus2,sus2      ,1-2-5-9 Maj",
    "Aug,  Aug,  1-3-#5 Maj",
    "minor,     m,  1-b3-5 Min",
    "minor 6,    m6,  1-b3-5-6 Min",
    "minor 6,    m6,  1-b3-6 Min",
    "minor 6/9,  m6/9,  1-b3-5-6-9 Min",
    "minor 6/9,  m6/9,  1-b3-6-9 Min",
    "minor 7,    m7,  1-b3-5-b7 Min",
    "minor 7,    m7,  1-b3-b7 Min",
    "minor 7b5,  m7b5,  1-b3-b5-b7 Min",
    "minor 9,  m9,  1-b3-5-b7-9 Min",
    "minor 9,  m9,  1-b3-b7-9 Min",
    "minor 11,  m11,  1-b3-5-b7-9-11 Min",
    "minor 11,  m11,  1-b3-b7-9-11 Min",
    "minor 11,  m11,  1-b3-b7-11 Min",
    "minor 11b5,  m11,  1-b3-b5-b7-11 Min",
    "minor M7,  mM7,  1-b3-5-7 Min",
    "minor M7,  mM7,  1-b3-7 Min",
    "Dim 7,  Dim 7,  1-b3-b5-bb7 Min",
    "Dim, dim        ,1-b3-b5 Min",
    "7,  7,  1-3-5-b7 Dom",
    "7,  7,  1-3-b7 Dom",
    "9,  9,  1-3-5-b7-9 Dom",
    "9,  9,  1-3-b7-9 Dom",
    "11,  11,  1-3-5-b7-9-11 Dom",
    "11,  11,  1-3-b7-9-11 Dom",
    "13,  13,           1-3-5-b7-11-13 Dom",
    "13     ,13        ,1-3-5-b7-9-13 Dom",
    "13     ,13        ,1-3-b7-11-13 Dom",
    "13     ,13        ,1-3-5-b7-13 Dom",
    "13     ,13        ,1-3-b7-11-13 Dom",
    "13     ,13        ,1-3-b7-9-13 Dom",
    "13     ,13        ,1-3-b7-13 Dom",
    "13b9,  13b9,           1-3-5-b7-b9-13 Dom",
    "13b9,  13b9,           1-3-b7-b9-13 Dom",
    "13(6),  13(6),  1-3-5-6-b7-13 Dom",
    "13(6),  13(6),  1-3-6-b7-13 Dom",
    "7b5,  7b5,   1-3-b5-b7 Dom",
    "7#5,  7#5,   1-3-#5-b7 Dom",
    "7b9,  7(b9), 1-3-b7-b9 Dom",
    "7b9,  7(b9), 1-3-5-b7-b9 Dom",
    "7#9,  7(#9), 1-3-b7-#9 Dom",
    "7#9,  7(#9), 1-3-5-b7-#9 Dom",
    "7b9/#5,  7(b9/#5),  1-3-#5-b7-b9 Dom",
    "7#9/b5,  7(#9/b5),  1-3-b5-b7-#9 Dom",
    "7#9/#5,  7(#9/#5),  1-3-#5-b7-#9 Dom",
    "7b9/b5,  7(b9/b5),  1-3-b5-b7-b9 Dom",
    "7sus,  7sus,  1-4-5-b7 Dom",
    "7sus,  7sus,  1-4-b7 Dom",
    "9b5,  9b5,   1-3-b5-b7-9 Dom",
    "9#5,  9#5,   1-3-#5-b7-9 Dom",
    "9#11,  9#11,   1-3-5-b7-9-#11 Dom",
    "9#11,  9#11,   1-3-b7-9-#11 Dom",
};

// Pairs a degree's spelling with its distance above the root. Distances are not reduced to one
// octave: "9" is 14, and ResolveFormula takes the remainder by 12 when it needs a note name.
struct DegreeToken
{
    std::string_view token;
    int semitones;
};

// Different spellings may share a distance, such as "#5" and "b6" at 8 or "6" and "bb7" at 9; the
// formula keeps the spelling it was given. The array size must equal the number of rows, since a
// spare row would hold an empty token that matches the empty piece of a text like "1--3".
constexpr std::array<DegreeToken, 25> kDegreeTokens = {{
    {"1", 0},       {"b2", 1},   {"2", 2},   {"b3", 3},   {"3", 4},   {"4", 5},   {"b5", 6},
    {"5", 7},       {"#5", 8},   {"b6", 8},  {"6", 9},    {"bb7", 9}, {"b7", 10}, {"7", 11},
    {"octave", 12}, {"b9", 13},  {"9", 14},  {"#9", 15},  {"10", 16}, {"11", 17}, {"#11", 18},
    {"12", 19},     {"b13", 20}, {"13", 21}, {"#13", 22},
}};

struct RootName
{
    std::string_view name; // upper case
    int index;
};

// Names must be in upper case because RootIndex upper-cases its input before comparing; a row
// spelled "Gb" would never match. The index must follow the same order from E as
// instrument::NoteNameTableEntry, because ResolveFormula adds semitones to it and uses the sum to
// look up the note name.
constexpr std::array<RootName, 17> kRootNames = {{
    {"E", 0},
    {"F", 1},
    {"F#", 2},
    {"GB", 2},
    {"G", 3},
    {"G#", 4},
    {"AB", 4},
    {"A", 5},
    {"A#", 6},
    {"BB", 6},
    {"B", 7},
    {"C", 8},
    {"C#", 9},
    {"DB", 9},
    {"D", 10},
    {"D#", 11},
    {"EB", 11},
}};

using G = ChordTypeGroup;
// longName has to equal the long name of a formula line apart from case, while caption is free to
// differ: "7 (b9)" is looked up as "7b9". The numbers skip 24, so an entry's number is not its
// index plus one throughout. No entry carries the long name "minor 11b5", although the formula
// list has such a line.
constexpr std::array<ChordTypeEntry, 44> kChordTypes = {{
    {1, "Major", "Major", "Major (Ionian)", 0, G::Major},
    {2, "Major 6", "Major 6", "Major (Ionian)", 1, G::Major},
    {3, "Major 6/9", "Major 6/9", "Major (Ionian)", 3, G::Major},
    {4, "Major add 9", "Major add 9", "Major (Ionian)", 5, G::Major},
    {5, "Major 7", "Maj7", "Major (Ionian)", 7, G::Major},
    {6, "Major 9", "Maj9", "Major (Ionian)", 9, G::Major},
    {7, "Major 13", "Maj13", "", 11, G::Major},
    {8, "Major add 11", "Major add 11", "", 13, G::Major},
    {9, "Major add +11", "Major add +11", "", 14, G::Major},
    {10, "Major7 add +11", "Maj7 add +11", "", 16, G::Major},
    {11, "Major 7 b5", "Maj7b5", "Lydian", 18, G::Major},
    {12, "Major 7 #5", "Maj7#5", "Lydian Augmented", 19, G::Major},
    {13, "Major 7 #11", "Maj7#11", "", 20, G::Major},
    {14, "Sus", "Sus", "Mixolydian", 21, G::Misc},
    {15, "Sus2", "Sus2", "Mixolydian", 22, G::Misc},
    {16, "Augmented", "Aug", "Augmented", 23, G::Misc},
    {17, "Minor", "minor", "Minor (Aeolean)", 24, G::Minor},
    {18, "Minor 6", "minor 6", "Dorian", 25, G::Minor},
    {19, "Minor 6/9", "minor 6/9", "Dorian", 27, G::Minor},
    {20, "Minor 7", "minor 7", "Dorian", 29, G::Minor},
    {21, "Minor 7b5", "minor 7b5", "Locrian", 31, G::Minor},
    {22, "Minor 9", "minor 9", "Dorian", 32, G::Minor},
    {23, "Minor 11", "minor 11", "Dorian", 34, G::Minor},
    {25, "Minor Major 7", "minor M7", "Melodic Minor", 38, G::Minor},
    {26, "Diminished 7", "Dim 7", "Diminished", 40, G::Minor},
    {27, "Diminished", "Dim", "Diminished", 41, G::Minor},
    {28, "Seventh", "7", "Mixolydian", 42, G::Seventh},
    {29, "Ninth", "9", "Mixolydian", 44, G::Seventh},
    {30, "Eleventh", "11", "", 46, G::Seventh},
    {31, "Thirteenth", "13", "Mixolydian", 48, G::Seventh},
    {32, "13b9", "13b9", "Diminished - Half First", 55, G::Seventh},
    {33, "13 (6)", "13(6)", "", 57, G::Seventh},
    {34, "7b5", "7b5", "Super Locrian", 59, G::Seventh},
    {35, "7#5", "7#5", "Whole Tone", 60, G::Seventh},
    {36, "7 (b9)", "7b9", "Diminished - Half First", 62, G::Seventh},
    {37, "7 (#9)", "7#9", "Blues", 64, G::Seventh},
    {38, "7b9/#5", "7b9/#5", "Super Locrian", 65, G::Seventh},
    {39, "7#9/b5", "7#9/b5", "Super Locrian", 66, G::Seventh},
    {40, "7#9/#5", "7#9/#5", "Super Locrian", 67, G::Seventh},
    {41, "7b9/b5", "7b9/b5", "Super Locrian", 68, G::Seventh},
    {42, "7 sus", "7sus", "Mixolydian", 69, G::Seventh},
    {43, "9b5", "9b5", "Lydian Dominant", 71, G::Seventh},
    {44, "9#5", "9#5", "Mixolydian Flat 6", 72, G::Seventh},
    {45, "9#11", "9#11", "", 73, G::Seventh},
}};

// The row order is the bit order of DegreeBoxChecks and also the order of tokens in a user
// formula, so moving a row changes what DefaultDegreeChecks selects. Every token here also appears
// in kDegreeTokens, which is why BuildUserFormula can resolve without collecting messages.
constexpr std::array<DegreeBox, kDegreeBoxCount> kDegreeBoxes = {{
    {"Root", "1"},       {"Flat 2", "b2"}, {"2nd ", "2"},        {"Minor 3rd", "b3"},
    {"Major 3rd", "3"},  {"4th ", "4"},    {"b5/Aug 4", "b5"},   {"5th", "5"},
    {"#5/m 6", "#5"},    {"6th/bb7", "6"}, {"Minor 7", "b7"},    {"Major 7", "7"},
    {"Flat 9", "b9"},    {"9th", "9"},     {"# 9 (m 10)", "#9"}, {"10th", "10"},
    {"Aug 11", "#11"},   {"11th", "11"},   {"Flat 13", "b13"},   {"13th", "13"},
    {"Sharp 13", "#13"},
}};

// Leaves out "D#", "G#" and "A#", which kRootSpellings has; their flat spellings stand for those
// pitches here.
constexpr std::array<std::string_view, 14> kUserModeRoots = {
    "C", "C#", "Db", "D", "Eb", "E", "F", "F#", "Gb", "G", "Ab", "A", "Bb", "B"};

constexpr std::array<std::string_view, 17> kRootSpellings = {
    "C", "C#", "Db", "D", "D#", "Eb", "E", "F", "F#", "Gb", "G", "G#", "Ab", "A", "A#", "Bb", "B"};

} // namespace

// The pieces are views into text, so the caller must keep that text alive while using them. The
// result is never empty: an empty text gives one empty piece, and a trailing dash adds an empty
// last piece.
std::vector<std::string_view> SplitDegreeText(std::string_view text)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t dash = text.find('-', start);
        // At the last piece dash is npos, and passing npos as the length takes the rest of the
        // text.
        pieces.push_back(text.substr(start, dash == std::string_view::npos ? dash : dash - start));
        if (dash == std::string_view::npos)
        {
            return pieces;
        }
        start = dash + 1;
    }
}

// Reads by the first two commas; any further comma stays in the degree field. For "minor 7,    m7,
// 1-b3-5-b7 Min" the commas are at 7 and 14, so the short name is cut from the six characters
// between them and trimmed to "m7".
FormulaLineStatus CheckFormulaLine(std::string_view line, FormulaLineParts& parts)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty())
    {
        return FormulaLineStatus::Blank;
    }
    const std::size_t first = trimmed.find(',');
    const std::size_t second =
        first == std::string_view::npos ? first : trimmed.find(',', first + 1);
    if (second == std::string_view::npos)
    {
        return FormulaLineStatus::MissingFields;
    }
    // Trimming has to come before the search for a space: several lines pad this field with
    // leading blanks, and the cut would otherwise fall at position 0 and leave no degrees.
    const std::string_view rest = Trim(trimmed.substr(second + 1));
    const std::string_view degrees = rest.substr(0, rest.find(' '));
    // There is one token more than there are dashes, so 12 dashes make the permitted 13 tokens and
    // 13 dashes are already too many.
    if (std::count(degrees.begin(), degrees.end(), '-') >= kMaxFormulaTones)
    {
        return FormulaLineStatus::TooManyDegrees;
    }
    parts.longName = std::string(Trim(trimmed.substr(0, first)));
    parts.shortName = std::string(Trim(trimmed.substr(first + 1, second - first - 1)));
    parts.degreeText = std::string(degrees);
    return FormulaLineStatus::Ok;
}

std::optional<FormulaLineParts> ParseFormulaLine(std::string_view line)
{
    FormulaLineParts parts;
    if (CheckFormulaLine(line, parts) != FormulaLineStatus::Ok)
    {
        return std::nullopt;
    }
    return parts;
}

std::span<const std::string_view> BuiltInFormulaLines()
{
    return kBuiltInLines;
}

// User lines are not checked here; FindFormulas passes over the unusable ones. Keeping the
// built-in lines in front preserves their positions, and a user line that reuses a built-in long
// name adds a further formula to that chord type instead of replacing it.
std::vector<std::string> BuildFormulaList(std::span<const std::string> userLines)
{
    std::vector<std::string> list(kBuiltInLines.begin(), kBuiltInLines.end());
    list.insert(list.end(), userLines.begin(), userLines.end());
    return list;
}

std::optional<int> DegreeSemitones(std::string_view token)
{
    token = Trim(token);
    for (const DegreeToken& entry : kDegreeTokens)
    {
        if (entry.token == token)
        {
            return entry.semitones;
        }
    }
    return std::nullopt;
}

std::string UnknownDegreeMessage(std::string_view token)
{
    return "Failed getting subscript: deg := " + std::string(token);
}

std::span<const std::string_view> RootSpellings()
{
    return kRootSpellings;
}

// An unknown root gives the same 0 as "E", so the result cannot tell a caller that the name was
// not recognised.
int RootIndex(std::string_view root)
{
    const std::string upper = notation::UpperCase(Trim(root));
    for (const RootName& entry : kRootNames)
    {
        if (entry.name == upper)
        {
            return entry.index;
        }
    }
    return 0;
}

// Unlike RootIndex, this compares with regard to case: "Eb" becomes "D#", but "EB" comes back
// unchanged.
std::string NormaliseRoot(std::string_view root)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kFlats = {{
        {"Eb", "D#"},
        {"Db", "C#"},
        {"Gb", "F#"},
        {"Ab", "G#"},
        {"Bb", "A#"},
    }};
    root = Trim(root);
    for (const auto& [flat, sharp] : kFlats)
    {
        if (root == flat)
        {
            return std::string(sharp);
        }
    }
    return std::string(root);
}

// Works in pitch classes counted from E. With root "A" (5), "b3" gives 5 + 3 = 8, which is C, and
// "13" gives 5 + 21 = 26, remainder 2, which is F#. ShortName and LongName stay empty for the
// caller to fill in.
TCFormula ResolveFormula(std::string_view degreeText, std::string_view root,
                         FormulaMessages* messages)
{
    TCFormula formula;
    const int rootIndex = RootIndex(root);
    const auto tokens = SplitDegreeText(degreeText);
    // The limit keeps the loop inside the fixed arrays of TCFormula when the text comes from a
    // caller that has not gone through CheckFormulaLine.
    formula.ToneCount = static_cast<int>(std::min<std::size_t>(tokens.size(), kMaxFormulaTones));
    for (int i = 0; i < formula.ToneCount; ++i)
    {
        const auto index = static_cast<std::size_t>(i);
        const std::string_view token = Trim(tokens[index]);
        const std::optional<int> semitones = DegreeSemitones(token);
        if (!semitones && messages != nullptr)
        {
            messages->push_back(UnknownDegreeMessage(token));
        }
        // The token is stored even when it is unknown, so the degree text still shows what was
        // written while the tone takes the root's name.
        formula.Degrees[index] = std::string(token);
        formula.ToneNames[index] =
            std::string(instrument::NoteNameTableEntry((rootIndex + semitones.value_or(0)) % 12));
    }
    // Built from the stored tokens rather than copied from degreeText, so blanks around the dashes
    // disappear.
    RebuildDegreeText(formula);
    return formula;
}

void RebuildDegreeText(TCFormula& formula)
{
    formula.DegreeText.clear();
    for (int i = 0; i < formula.ToneCount; ++i)
    {
        if (i > 0)
        {
            formula.DegreeText += '-';
        }
        formula.DegreeText += formula.Degrees[static_cast<std::size_t>(i)];
    }
}

// Compares whole names, so "minor 11" finds its three built-in lines but not "minor 11b5".
// Messages come only from lines whose name matches, and a token unknown in two such lines is
// reported twice.
std::vector<TCFormula> FindFormulas(std::span<const std::string> formulaList,
                                    std::string_view chordType, std::string_view root,
                                    FormulaMessages* messages)
{
    const std::string key = notation::UpperCase(Trim(chordType));
    std::vector<TCFormula> found;
    FormulaLineParts parts;
    for (const std::string& line : formulaList)
    {
        // The status test must stay on the left: parts is reused for all lines, and after an
        // unusable line it still holds the fields of an earlier one.
        if (CheckFormulaLine(line, parts) != FormulaLineStatus::Ok ||
            notation::UpperCase(parts.longName) != key)
        {
            continue;
        }
        TCFormula formula = ResolveFormula(parts.degreeText, root, messages);
        formula.ShortName = parts.shortName;
        formula.LongName = parts.longName;
        found.push_back(std::move(formula));
    }
    return found;
}

std::span<const ChordTypeEntry> ChordTypeEntries()
{
    return kChordTypes;
}

// Searches by number instead of indexing because of the gap at 24: number 25 sits at index 23. The
// pointer refers to the constant table, so it stays valid and the caller does not own it.
const ChordTypeEntry* FindChordTypeEntry(int number)
{
    for (const ChordTypeEntry& entry : kChordTypes)
    {
        if (entry.number == number)
        {
            return &entry;
        }
    }
    return nullptr;
}

std::string ChordTypeName(int number)
{
    const ChordTypeEntry* entry = FindChordTypeEntry(number);
    return entry == nullptr ? std::string() : std::string(entry->longName);
}

std::string ScaleSuggestionText(const ChordTypeEntry& entry)
{
    return "Scale Suggestion: " + std::string(entry.suggestion);
}

std::span<const DegreeBox> DegreeBoxes()
{
    return kDegreeBoxes;
}

// The bit numbers are positions in kDegreeBoxes and must change with its order; together they
// spell "1-3-5".
DegreeBoxChecks DefaultDegreeChecks()
{
    DegreeBoxChecks checks;
    checks.set(0); // Root
    checks.set(4); // Major 3rd
    checks.set(7); // 5th
    return checks;
}

std::span<const std::string_view> UserModeRoots()
{
    return kUserModeRoots;
}

// With the default boxes and root "C" the degree text is "1-3-5" and the tones are C, E and G.
UserFormula BuildUserFormula(const DegreeBoxChecks& checks, std::string_view root, int stringCount,
                             std::string_view instrumentName)
{
    DegreeBoxChecks used = checks;
    // Set before counting, so Root takes up one of the strings. On six strings, Root and five
    // others pass, while a sixth other box makes seven and gives the warning with the number 5.
    used.set(0);
    UserFormula result;
    if (static_cast<int>(used.count()) > stringCount)
    {
        result.warning = "No more than " + std::to_string(stringCount - 1) +
                         " scale degrees may be selected for " + std::string(instrumentName);
        // Returns before ResolveFormula, which would turn even an empty degree text into one tone;
        // this way ToneCount stays 0.
        return result;
    }
    std::string degreeText;
    for (int box = 0; box < kDegreeBoxCount; ++box)
    {
        if (used.test(static_cast<std::size_t>(box)))
        {
            if (!degreeText.empty())
            {
                degreeText += '-';
            }
            degreeText += kDegreeBoxes[static_cast<std::size_t>(box)].token;
        }
    }
    result.formula = ResolveFormula(degreeText, root);
    // SearchPlayableShapes gives its user-defined formula the same three blanks and trims them off
    // again when it writes a voicing line.
    result.formula.ShortName = "   " + result.formula.DegreeText;
    return result;
}

} // namespace quillon::chords
