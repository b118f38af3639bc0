#pragma once

#include <chords/ChordChart.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::midi
{
class TMidiOutputPort;
}
namespace quillon::notation
{
class Prompter;
class TextEditor;
} // namespace quillon::notation
namespace quillon::platform
{
class Clock;
class UiPump;
} // namespace quillon::platform

namespace quillon::chords
{

// Inserts the lines, in order, above the caret's line; the caret stays at the start of that
// line, below the inserted text, so a second copy follows the first.
void InsertVoicingLines(notation::TextEditor& editor, std::span<const std::string> lines);

// Copies the selected voicing lines (all of them, or the first only) into the editor and marks
// the tab modified. An empty list or no selection shows its warning and copies nothing. Returns
// whether anything was copied. selected has one entry per line.
bool CopySelectedVoicings(std::span<const std::string> voicingLines,
                          const std::vector<bool>& selected, bool firstOnly,
                          notation::TextEditor& editor, notation::Prompter& prompter,
                          const std::function<void()>& markModified);

// How the tab sounds: its strings and tuning, its sound, channel and velocity, its
// transposition and the song key.
struct VoicingSound
{
    int stringCount = 6;
    std::string tuning = "242424242424";
    int bank = 0;      // 0-127
    int patch = 0;     // 0-127
    int channel = 0;   // 0-15
    int volume = 100;  // 1-127
    int transpose = 0; // semitones
    int songKey = 0;   // semitones

    bool operator==(const VoicingSound&) const = default;
};

// Milliseconds a voicing sounds.
inline constexpr int kVoicingSoundMs = 500;

// Sounds the chart's voicing: its sounding line is checked by the note-line parser; a line the
// parser rejects is not sounded and its error text comes back (the caller shows it). Otherwise
// the tab's sound is selected and the notes sound together for kVoicingSoundMs while the window
// stays responsive (a stop request ends them early). Returns empty after sounding.
std::string SoundVoicing(const TCurrChordBox& box, const VoicingSound& sound,
                         midi::TMidiOutputPort& port, platform::UiPump& pump,
                         const platform::Clock& clock);

} // namespace quillon::chords
