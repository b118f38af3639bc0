#pragma once

// Rewriting one note line: the routines the fretboard, the line tools and the multiple-durations
// dialog share so a line changed anywhere is spelled the same way.

#include <notation/NoteLine.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillon::notation
{

// The line of a record in the extended spelling: Name, ", ", then one item per string from slot 5
// down to slot 6 - stringCount, then Duration upper-cased. A silent field (fret -1) is "x, "; a
// field whose duration differs from the line's Duration (compared as they stand), whose volume
// differs from tabVolume or which has a fingering is "FRET|DUR|VOL|FING, "; any other field is
// "FRET, ". A field whose own duration is blank takes the line's Duration. So a line whose fields
// all keep the defaults comes back plain:
//     "C, x, 3, 2|E|100|, 0, 1, 0, Q" (tab volume 100, third field's duration E).
// stringCount 3..6, tabVolume 1..127.
std::string BuildExtendedNoteLine(const TChordDat& chord, int stringCount, int tabVolume);

// Sets one slot of a parsed line: fret -1..24 (-1 silences it, note kNoNote), the note fret plus
// the slot's open note, and a cleared per-string duration (the field then takes the line's).
// slot 0..5.
void SetChordFret(TChordDat& chord, int slot, int fret);

// The text of a changed record: BuildExtendedNoteLine when the line had an extended field, else
// BuildNoteLine; the tab's string count and volume come from context.
std::string RebuildNoteLine(const TChordDat& chord, const NoteLineContext& context);

// True when a parse of a line gave a note line that may be rewritten: no error, not a star line
// and a name that is not blank (a blank line parses to the name " ").
bool IsRewritableNoteLine(std::string_view line, std::string_view parseError,
                          const TChordDat& chord);

// The line with one string field changed (SetChordFret, then RebuildNoteLine), or no value when
// the line does not parse, is a star line or has a blank name.
std::optional<std::string> LineWithFret(const NoteLineContext& context, std::string_view line,
                                        int slot, int fret);

// The line with its duration replaced: the text before its last comma, ",", then code (a current
// or one-time duration code such as " .E"). No value for a line LineWithFret would leave alone.
std::optional<std::string> LineWithDuration(const NoteLineContext& context, std::string_view line,
                                            std::string_view code);

} // namespace quillon::notation
