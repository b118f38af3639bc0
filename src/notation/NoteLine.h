#pragma once

#include <instrument/Tuning.h>
#include <notation/Durations.h>
#include <notation/NoteLineContext.h>

#include <array>
#include <string>
#include <string_view>

namespace quillon::notation
{

// Every parsed line has the instrument's six string slots; the k-th string field of a line fills
// slot 6 - k. Notes[] holds each slot's standard open note + fret; the tab's tuning offset is
// added later, by track generation.
using instrument::kSlotCount;
// Notes[] value of a slot that is not played.
inline constexpr int kNoNote = 255;
// Longest Name of a chord (a note line's first field) and of a star line, in characters (UTF-8
// sequences, see CutToCharacters).
inline constexpr std::size_t kMaxChordNameLength = 79;
inline constexpr std::size_t kMaxStarLineNameLength = 80;
// Longest Duration of a line, in characters; a longer duration field is cut to this before it is
// checked.
inline constexpr std::size_t kMaxLineDurationLength = 20;

// The parse of one field of a note line.
struct TStringOrKeyDat
{
    int Value = 0;          // fret; kNotANumber when the text is not a number; -1 for "x"
    std::string Duration;   // per-string duration code (extended form only)
    int Volume = 0;         // velocity (extended form only; kNotANumber when not a number)
    std::string Fingering;  // "1" "2" "3" "4" "T" or blank (extended form only)
    bool HasExtras = false; // the field had the extended form VALUE|DUR|VOL|FING

    bool operator==(const TStringOrKeyDat&) const = default;
};

// The parse of one note line. A default-constructed record is a cleared one; fields that a parse
// does not reach keep their values (a star line sets only Name), so clear it before each use.
struct TChordDat
{
    std::string Name; // chord name (<= 79 chars), the star line (<= 80 chars), or " " when blank
    std::array<int, kSlotCount> Frets{-1, -1, -1, -1, -1, -1}; // -1 = not played
    std::array<int, kSlotCount> Notes{kNoNote, kNoNote, kNoNote, kNoNote, kNoNote, kNoNote};
    std::array<std::string, kSlotCount> StringDurations; // code per slot
    std::array<int, kSlotCount> Volumes{};               // velocity per slot
    std::array<std::string, kSlotCount> Fingerings;      // empty unless extended
    std::array<int, kSlotCount> StringTicks{};           // length per slot
    std::string Duration;   // the line's duration, trimmed, <= 20 chars
    int Ticks = 0;          // length of Duration in the caller's unit
    bool HasExtras = false; // at least one field had the extended form

    bool operator==(const TChordDat&) const = default;
};

// Number of ',' characters in line.
int CountCommas(std::string_view line);
// True when line, trimmed, begins with '*' (a command, comment or bar-marker line).
bool IsStarLine(std::string_view line);
// The trimmed text of field n of a note line (0 = the NAME field): the text between the n-th comma
// and the next comma or the end. Empty when the line has fewer than n commas or n < 0.
// "x" or "X" comes back as "-1".
std::string GetLineField(std::string_view line, int n);

// Splits one field text: VALUE, or VALUE|DUR|VOL|FING for the extended form. Parts are taken as
// they stand; VALUE and VOL are read as integers (kNotANumber on failure). No range checks.
TStringOrKeyDat SplitNoteField(std::string_view field);
// Checks one (trimmed) field text and fills data. Returns the error text, empty when the field is
// good: "x"/"X" (not played) or a fret -1..24, and for the extended form a valid duration, a
// volume 1..127 and a fingering 1 2 3 4 T or blank. The duration is checked at the song tempo of
// context.
std::string CheckFretField(std::string_view field, TStringOrKeyDat& data,
                           const NoteLineContext& context = {});

// Parses one note line of the current tab into chord and returns the error text, empty when the
// line is good. The line is lineText when it is not blank, else editor line lineIndex (lineIndex
// -1 when only text is given). Lengths are in unit. With showErrors, a failing line turns the
// editor text black and is selected (SelectEditorLine). Star lines and blank lines never fail.
std::string ParseNoteLine(const NoteLineContext& context, int lineIndex, std::string_view lineText,
                          DurationUnit unit, bool showErrors, TChordDat& chord);

// A line from a record: Name, ", ", then one item per string from slot 5 down to slot
// 6 - stringCount ("x, " for fret -1, else the fret and ", "), then Duration:
// "C, x, 3, 2, 0, 1, 0, Q". Per-string durations, volumes and fingerings are not written.
// stringCount 3..6.
std::string BuildNoteLine(const TChordDat& chord, int stringCount = kSlotCount);
// The template of a new line: name + " " + ", x" per string + "," + the current duration code,
// "Rest , x, x, x, x, x, x, Q".
std::string TemplateLine(std::string_view name, const NoteLineContext& context);
// The cleared line of the tab: kind name + ", x" per string + "," + the current duration code.
std::string ClearedLine(const NoteLineContext& context);

// Selects editor line lineIndex (-1: the caret line) whole, gives the editor the focus and scrolls
// the caret into view.
void SelectEditorLine(const NoteLineContext& context, int lineIndex = -1);
// Inserts a template line before the caret line, selects it, shows it on the neck and marks the
// tab modified.
void AddTemplateLine(const NoteLineContext& context, std::string_view name);
// Replaces line lineIndex with the cleared line, selects it, shows it on the neck and marks the
// tab modified. A missing line is left alone.
void ClearNoteLine(const NoteLineContext& context, int lineIndex);
// Writes a command line at the cursor: a selection is first reduced to its first line; a line at
// the cursor that is not blank gets an empty line inserted below it, which is used instead. The
// command goes into that line, an empty line follows it and the caret goes to the start of that
// empty line; the editor gets the focus and the tab is marked modified.
void InsertCommandLine(const NoteLineContext& context, std::string_view command);

} // namespace quillon::notation
