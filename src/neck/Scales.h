#pragma once

#include <instrument/Colour.h>
#include <neck/Fretboard.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::neck
{

// One row of the scale-type dialog: its group heading, the name and the step pattern.
struct ScaleType
{
    std::string_view group;
    std::string_view name;
    std::string_view pattern; // step letters: H 1, W 2, M 3, T 4, F 5 semitones
};

inline constexpr int kScaleTypeCount = 28;
extern const std::array<ScaleType, kScaleTypeCount> kScaleTypes;
// The five group headings, in the dialog's order.
inline constexpr std::array<std::string_view, 5> kScaleGroups = {
    "Modes of the Major Scale", "Modes of the Melodic Minor Scale",
    "Modes of the Harmonic Minor Scale", "Rock and Blues", "Other Scales"};
// The width the names are padded to in a row's caption.
inline constexpr std::size_t kScaleNameWidth = 28;

// A row's caption, the current scale text: the name padded with blanks to 28 characters, "="
// and the pattern ("Major (Ionian)              =WWHWWWH").
std::string ScaleCaption(const ScaleType& type);
// The scale text of the Major row: the text at start-up and after a new song.
std::string DefaultScaleText();
// The name part of a scale text (before "=", trimmed) and its pattern (after it).
std::string ScaleName(std::string_view scaleText);
std::string ScalePattern(std::string_view scaleText);
// The scale text a tab remembers, as the display takes it back: a full caption as it stands; a
// bare name ("Major", as a new tab holds it) is the row whose name begins with it; anything else
// is the Major row.
std::string ScaleTextFromTab(std::string_view remembered);

// Semitones of a step letter: "H" 1, "W" 2, "M" 3, "T" 4, "F" 5; 0 for any other character.
int ScaleStep(char letter);
// The steps of a pattern, read up to its first character that is not a step letter.
std::string ScaleSteps(std::string_view pattern);

// The semitone of a key counted from E (matching the note-name table): the text before any "/",
// trimmed and upper-cased: "E" 0, "F" 1, "F#"/"GB" 2 ... "D#"/"EB" 11; kNoKey for anything else.
inline constexpr int kNoKey = 512;
int KeySemitone(std::string_view keyText);

// The twelve keys of the key dialog, numbered 1-12 from A: 1 "A", 2 "A#/Bb", ... 12 "G#/Ab".
inline constexpr int kKeyCount = 12;
inline constexpr int kDefaultKeyNumber = 4; // C
// The key's text, empty outside 1-12.
std::string_view KeyName(int number);
// The key label's text: three blanks, the key, three blanks.
std::string KeyLabelText(std::string_view key);
// The key text the scale display reads from the key label: trimmed, up to its "/" (trimmed).
std::string KeyTextFromLabel(std::string_view label);

// The colour of a scale degree: 1 red, 3 blue, 5 green, any other white.
instrument::Rgb DegreeColour(int degree);

// Marks every position of the used slots whose note belongs to the scale of key (a key text) and
// scale text under the tuning, after clearing the display; then sets the scale-shown flag. A
// pattern without steps or a key that is none of the twelve marks nothing.
void ShowScale(Fretboard& board, std::string_view tuning, std::string_view key,
               std::string_view scaleText);

} // namespace quillon::neck
