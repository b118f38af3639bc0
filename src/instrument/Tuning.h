#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::instrument
{

// String slots 0-5: slot 0 is the highest-pitched string position (string 1 of a guitar), slot 5
// the lowest (string 6). An instrument with n strings uses slots 6-n to 5.
inline constexpr int kSlotCount = 6;

// The standard open note of each slot (the standard guitar tuning), MIDI 0-127.
inline constexpr std::array<int, kSlotCount> kStandardOpenNotes = {64, 59, 55, 50, 45, 40};

// A tuning index 0-60 per slot; 24 is the slot's standard open note.
inline constexpr int kStandardTuningIndex = 24;
inline constexpr int kMaxTuningIndex = 60;
using TuningIndices = std::array<int, kSlotCount>;

inline constexpr std::string_view kStandardTuning = "242424242424";

// Reads a tuning text: twelve ASCII digits, six two-digit indices, slot 0 first, each 0-60.
// Anything else gives no value.
std::optional<TuningIndices> ParseTuningText(std::string_view text);
// Writes six indices 0-60 as a tuning text ("%.2d" six times, slot 0 first).
std::string FormatTuningText(const TuningIndices& indices);
// The index of one slot in a tuning text; a text that does not parse reads as standard tuning.
int TuningIndex(std::string_view tuning, int slot);

// The open note of slot 0-5 under a tuning text: its standard open note + index - 24.
int OpenNote(std::string_view tuning, int slot);
// How far each slot's open note lies from its standard open note (index - 24), slot 0 first; the
// text is read once, for loops that transpose many notes.
TuningIndices TuningOffsets(std::string_view tuning);
// The MIDI note of slot 0-5 at fret >= 0 under a tuning text.
int NoteNumber(std::string_view tuning, int slot, int fret);

// The note-name table: 120 sharp-spelled names from E; entry i names MIDI note 16 + i.
inline constexpr int kNoteNameCount = 120;
inline constexpr int kNoteNameTableFirstNote = 16;
std::string_view NoteNameTableEntry(int index); // index 0-119; empty outside

// The sharp-spelled name of MIDI note n ("E", "F#"), for any integer n.
std::string_view PitchName(int note);
// The name of the note on slot 0-5 at fret under a tuning text.
std::string_view NoteNameAt(std::string_view tuning, int slot, int fret);
// A sharp name as the status bar and the neck's hint show it: "C#" as "Db/C#" and so on; a
// natural name as it is.
std::string FlatSharpName(std::string_view name);

// The open-string names of a tab's strings, lowest string first, joined by single blanks
// ("E A D G B E" for six strings in standard tuning). stringCount 1-6; slots 5 down to 6-count.
std::string TuningCaption(std::string_view tuning, int stringCount = kSlotCount);

// A note name padded to three characters as the pick lists show it: " E " or " F#".
std::string PaddedNoteName(std::string_view name);

// The per-string pick lists of the tuning dialog, one per slot: cboStr1 is slot 0 ... cboStr6 is
// slot 5. Each has 61 entries; entry t is the string tuned to index t and sounds MIDI base + t.
inline constexpr int kPickListEntries = 61;
inline constexpr std::array<int, kSlotCount> kPickListStartOffsets = {24, 19, 15, 10, 5, 0};
inline constexpr std::array<int, kSlotCount> kPickListBases = {40, 35, 31, 26, 21, 16};
// Entry t (0-60) of slot's list: the padded name, or the name in parentheses at index 24 ("(E)").
std::string PickListEntry(int slot, int index);

} // namespace quillon::instrument
