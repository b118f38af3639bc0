#pragma once

#include <notation/NoteLineContext.h>
#include <notation/Prompter.h>

#include <array>
#include <string>
#include <string_view>

namespace quillon::notation
{
class Prompter;
}
namespace quillon::platform
{
class UiPump;
}

namespace quillon::neck
{

// The seven note values, whole to sixty-fourth, numbered 1-7 as a tab's duration preset numbers
// them; their duration letters are notation::kDurationLetters.
inline constexpr int kNoteValueCount = 7;
inline constexpr int kQuarterNote = 3;

// A note-value button of the main window: its name and its hint.
struct NoteValueButton
{
    std::string_view name;
    std::string_view hint;
};
extern const std::array<NoteValueButton, kNoteValueCount> kNoteValueButtons;

inline constexpr std::string_view kDottedCaption = "Dotted";
inline constexpr std::string_view kDottedHint = "Multiply note length by one and a half";
inline constexpr std::string_view kTripletCaption = "Triplet";
inline constexpr std::string_view kTripletHint = "Divide note length by 3";
inline constexpr std::string_view kRestHint = "Insert a rest in the editor (F12)";
inline constexpr std::string_view kTemporaryDurationCaption = "Temporary Duration  (Shift+RMB)";
inline constexpr std::string_view kTemporaryDurationHint =
    "Select a duration then change back to the current duration";
inline constexpr std::string_view kNoteDurationSelectorItem = "Note &Duration Selector (Ctrl+RMB)";
using notation::kStopQuestion;

// The note-value controls: the pressed button (1-7) and the Dotted and Triplet boxes, at most
// one of which is checked.
struct NoteValueState
{
    int pressed = kQuarterNote;
    bool dotted = false;
    bool triplet = false;

    // " ", " ." when dotted or " /" when triplet, then the pressed button's letter: " Q", " .E".
    std::string Code() const;
    // The tab's duration preset number: 1-7, plus 100 when dotted, plus 1000 when triplet.
    int Selection() const;
    // Checking one box unchecks the other.
    void CheckDotted(bool checked);
    void CheckTriplet(bool checked);

    bool operator==(const NoteValueState&) const = default;
};

// The controls a tab's duration preset sets: boxes cleared; a number above 10 and below 1000 is
// dotted (100 subtracted), above 1000 triplet (1000 subtracted); the rest is the button. A
// button number outside 1-7 presses the quarter note.
NoteValueState PresetState(int selection);

// The letter of a duration code as the rest button's glyph follows it: the code trimmed, without
// its "." or "/", upper-cased; 'Q' when there is none.
char DurationLetter(std::string_view code);
// The note value 1-7 of a letter, 0 for any other character.
int NoteValueOfLetter(char letter);
// A one-time code for a button of the note-duration dialog: row 0 plain, 1 dotted, 2 triplet;
// value 1-7: " W", " .W", " /W" ...
std::string OneTimeCode(int row, int value);

// ApplyDuration's rewriting, for every caller that gives lines a duration: the caret's line, or
// every selected line, gets code (" Q", " .E"). A note line with a name keeps its text up to its
// last comma and gets "," and code; star lines, lines without a name and lines that do not parse
// stay as they are. One line is selected again (and shown on the neck); several are one step of
// Undo, with the window's messages let through and the stop question between them, and are
// selected again. The editor of context must be set; an empty editor is left alone.
void RewriteLineDurations(const notation::NoteLineContext& context, std::string_view code,
                          platform::UiPump& pump, notation::Prompter& prompter);

} // namespace quillon::neck
