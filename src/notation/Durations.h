#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillon::notation
{

struct NoteLineContext;

// Ticks per quarter note of every MIDI track the program builds.
inline constexpr int PPQN = 192;
// The song tempo used when none is stored, in beats per minute.
inline constexpr int kDefaultTempo = 120;

// The duration letters, from the whole note (letter index 0) to the sixty-fourth (index 6), and
// the names of their notes.
inline constexpr std::string_view kDurationLetters = "WHQESTF";
inline constexpr std::array<std::string_view, 7> kDurationNames{
    "Whole note",     "Half note",          "Quarter note",      "Eighth note",
    "Sixteenth note", "Thirty-second note", "Sixty-fourth note",
};

// The unit a caller wants lengths in: MIDI ticks (PPQN per quarter note) or milliseconds at the
// song tempo.
enum class DurationUnit
{
    Ticks,
    Milliseconds,
};

// Length of one duration code ("W", ".Q", "/e": a letter W H Q E S T F, optionally prefixed by
// '.' dotted or '/' triplet, any case, no blanks) in ticks: 768 for "W" down to 4 for "/F".
// 0 when the text is not a code.
int DurationTicks(std::string_view code);
// The same in milliseconds, given the length of a whole note in milliseconds (>= 0).
int DurationMs(std::string_view code, int wholeNoteMs);
// Whole-note length in milliseconds at tempo beats per minute (> 0): 4 * ((60000000 / tempo) /
// 1000), 2000 at 120.
int WholeNoteMs(int tempo);

// Length of a duration text, a code or a tie of codes joined by '-' ("Q-E", "H-.Q-S"), in unit; 0
// when the text is not a valid duration. Blanks are allowed at both ends and around the first '-'.
// songTempo is the song tempo in beats per minute; a stored 0 or less is read as 120 and stored
// as 120 (even when ticks are asked for).
int DurationValue(std::string_view text, DurationUnit unit, int& songTempo);
// The same with the song tempo of context (a null tempo pointer reads as 120).
int DurationValue(std::string_view text, DurationUnit unit, const NoteLineContext& context);

// A text whose length in milliseconds is not 0.
bool IsValidDuration(std::string_view text, int& songTempo);
bool IsValidDuration(std::string_view text, const NoteLineContext& context);

// The trimmed text after the last comma of line; empty when line has no comma.
std::string GetLineDuration(std::string_view line);

// Time signature text: four digits, upper number then lower number ("0404", "0608").
// The upper (first two characters) and lower (last two) number; 0 when that part is not a number,
// both 0 when the text is not four characters long.
int SigUpper(std::string_view signature);
int SigLower(std::string_view signature);
// "%d/%d" padded with blanks to five characters: "4/4  ", "12/8 ".
std::string FormatTimeSignature(std::string_view signature);
// The duration code of one beat for the lower number: 1 "W", 2 "H", 4 "Q", 8 "E", 16 "S", 32 "T",
// 64 "F", any other value "Q".
std::string BeatCode(int lower);
// Ticks in one bar: the beat code's ticks times the upper number (4/4: 768, 6/8: 576).
int BarTicks(std::string_view signature);

// The current duration code for a stored duration selection: 1-7 for W H Q E S T F, plus 100 when
// dotted, plus 1000 when triplet (triplet wins when both are set). A blank, then '.' or '/', then
// the letter: " Q", " .E", " /S". A selection whose letter number is not 1-7 gives " Q".
std::string DurationCodeForSelection(int selection);
// The letter index (0-6, see kDurationLetters) of a stored duration selection; -1 when its letter
// number is not 1-7.
int DurationLetterIndex(int selection);

} // namespace quillon::notation
