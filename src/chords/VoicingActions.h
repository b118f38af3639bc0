#pragma once

#include <chords/ChordChart.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::neck
{
struct NoteSounder;
}
namespace quillon::notation
{
class Prompter;
class TextEditor;
} // namespace quillon::notation
namespace quillon::song
{
struct TTabStorage;
}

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

// Milliseconds a voicing sounds.
inline constexpr int kVoicingSoundMs = 500;

// Sounds the chart's voicing on the tab: its sounding line is checked by the note-line parser; a
// line the parser rejects is not sounded and its error text comes back (the caller shows it).
// Otherwise the tab's sound is selected on the port and the notes sound together for
// kVoicingSoundMs, with the tab's channel, volume, tuning and transposition and the song key,
// while the window stays responsive. Returns empty after sounding.
std::string SoundVoicing(const TCurrChordBox& box, const song::TTabStorage& tab, int songKey,
                         const neck::NoteSounder& sounder);

} // namespace quillon::chords
