#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::chords
{

// A formula line: "long name, short name, degree text family" ("minor 7,    m7,  1-b3-5-b7 Min").
// The long name is the look-up key (compared without regard to case), the short name the chord
// symbol of voicing lines, the degree text a list of degree tokens joined by "-". Whatever follows
// the first space after the degrees (the family word) is not read.
struct FormulaLineParts
{
    std::string longName;
    std::string shortName;
    std::string degreeText;

    bool operator==(const FormulaLineParts&) const = default;
};

// A formula holds at most this many tones.
inline constexpr int kMaxFormulaTones = 13;

enum class FormulaLineStatus
{
    Ok,
    Blank,          // empty after trimming: skipped without a word
    MissingFields,  // fewer than two commas
    TooManyDegrees, // more than kMaxFormulaTones degree tokens
};

// Splits a formula line into its three fields. parts is filled only for Ok.
FormulaLineStatus CheckFormulaLine(std::string_view line, FormulaLineParts& parts);
// The fields of a usable line; nothing for a line every reader skips.
std::optional<FormulaLineParts> ParseFormulaLine(std::string_view line);

// The 75 built-in formula lines in their order. Position 52 repeats position 50.
inline constexpr int kBuiltInFormulaCount = 75;
std::span<const std::string_view> BuiltInFormulaLines();

// The formula list: the built-in lines, then the user's lines appended as they are.
std::vector<std::string> BuildFormulaList(std::span<const std::string> userLines = {});

// The pieces of a degree text split on "-", untrimmed, empty pieces included ("1--3" has three).
std::vector<std::string_view> SplitDegreeText(std::string_view degreeText);

// Semitones above the root of a degree token ("b3" 3, "13" 21), matched exactly after trimming
// (case counts: "B7" is no token). Nothing for an unknown token.
std::optional<int> DegreeSemitones(std::string_view token);
// The message for an unknown degree token.
std::string UnknownDegreeMessage(std::string_view token);

// The root's pitch class counted in semitones up from E (0-11): "E" 0, "F" 1, "F#"/"Gb" 2 ...
// "D#"/"Eb" 11, compared after trimming and upper-casing. An unknown root counts as 0.
int RootIndex(std::string_view root);
// The seventeen spellings a root may have: the twelve sharp names and the five flats.
std::span<const std::string_view> RootSpellings();
// The sharp spelling used to match note names: "Eb" -> "D#", "Db" -> "C#", "Gb" -> "F#",
// "Ab" -> "G#", "Bb" -> "A#"; the trimmed root otherwise.
std::string NormaliseRoot(std::string_view root);

// One chord formula resolved against a root. ToneNames[i] and Degrees[i] belong together; both
// are empty from ToneCount on.
struct TCFormula
{
    std::array<std::string, kMaxFormulaTones> ToneNames; // sharp-spelled ("D#")
    std::array<std::string, kMaxFormulaTones> Degrees;   // trimmed tokens ("b7")
    int ToneCount = 0;                                   // 0-13
    std::string ShortName;
    std::string LongName;
    std::string DegreeText; // Degrees[0..ToneCount) joined by "-"

    bool operator==(const TCFormula&) const = default;
};

// Messages that resolving formulas raised (unknown degree tokens), in the order met; the caller
// shows them.
using FormulaMessages = std::vector<std::string>;

// Splits the degree text on "-", trims each token and names each tone from the root (sharp
// spelling, so the names compare with fretted notes). An unknown token counts as the root and
// adds its message. Tokens past the 13th are dropped (readers never pass such a line).
TCFormula ResolveFormula(std::string_view degreeText, std::string_view root,
                         FormulaMessages* messages = nullptr);
// Rebuilds DegreeText from the tones in their present order.
void RebuildDegreeText(TCFormula& formula);

// Every line of the list whose long name equals chordType (trimmed, case ignored), in list order,
// resolved against root and carrying the line's short and long names. Empty: unknown chord type.
std::vector<TCFormula> FindFormulas(std::span<const std::string> formulaList,
                                    std::string_view chordType, std::string_view root,
                                    FormulaMessages* messages = nullptr);

// The chord-type picker's entries, under four group headings.
enum class ChordTypeGroup
{
    Major,
    Minor,
    Misc,
    Seventh,
};

struct ChordTypeEntry
{
    int number = 0;              // 1-45; 24 is no entry
    std::string_view caption;    // shown on the picker
    std::string_view longName;   // looked up in the formula list
    std::string_view suggestion; // scale suggestion, may be empty
    int formulaLine = 0;         // position of the entry's first line in the formula list
    ChordTypeGroup group = ChordTypeGroup::Major;
};

std::span<const ChordTypeEntry> ChordTypeEntries();
// The entry with that number, or null.
const ChordTypeEntry* FindChordTypeEntry(int number);
// The long name of picker entry number; empty for numbers that are no entry.
std::string ChordTypeName(int number);
// "Scale Suggestion: " and the entry's suggestion.
std::string ScaleSuggestionText(const ChordTypeEntry& entry);

// The user-defined formula's degree boxes, in the order their tokens join the formula. Box 0,
// "Root", is always checked.
inline constexpr int kDegreeBoxCount = 21;
struct DegreeBox
{
    std::string_view caption;
    std::string_view token;
};
std::span<const DegreeBox> DegreeBoxes();
using DegreeBoxChecks = std::bitset<kDegreeBoxCount>;
// "Root", "Major 3rd" and "5th": the boxes checked at the start.
DegreeBoxChecks DefaultDegreeChecks();

// The roots the user-defined mode offers, "C" first; flat spellings are kept as they are.
std::span<const std::string_view> UserModeRoots();

struct UserFormula
{
    TCFormula formula; // empty (no tones, no degree text) after the warning
    std::string warning;

    bool operator==(const UserFormula&) const = default;
};

// The formula of the checked boxes (Root always counts as checked) resolved against root: the
// short name is three blanks and the degree text, the long name stays empty. More checked boxes
// than the instrument has strings give the warning "No more than N scale degrees may be selected
// for INSTRUMENT" (N = strings - 1) and an empty formula, so a following search finds nothing.
UserFormula BuildUserFormula(const DegreeBoxChecks& checks, std::string_view root, int stringCount,
                             std::string_view instrumentName);

} // namespace quillon::chords
