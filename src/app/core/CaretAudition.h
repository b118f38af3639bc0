#pragma once

#include <notation/NoteLineContext.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::app
{

// How long the caret line sounds, in milliseconds.
inline constexpr int kCaretAuditionMs = 200;

// What the editor does when a key or mouse button is released in it while nothing plays.
struct CaretAudition
{
    bool parsed = false;    // the caret line is a good note line (or a blank or star line)
    std::vector<int> notes; // MIDI notes 0-127 to sound together; empty: nothing sounds
    std::string hint;       // status panel 4: the note name when exactly one string is played
    bool operator==(const CaretAudition&) const = default;
};

// The caret line's audition. It sounds only after the Up or Down arrow or a mouse release
// (soundIt), and never for a blank or star line. Each played string sounds its note under the
// tab's tuning, shifted by the tab's transposition and the song key.
CaretAudition AuditionCaretLine(const notation::NoteLineContext& context, std::string_view line,
                                bool soundIt, std::string_view tuning, int transpose, int songKey);

} // namespace quillon::app
