#pragma once

#include <notation/NoteLine.h>

#include <string>

namespace quillon::notation
{

// A line from a record that keeps every field's own duration, volume and fingering: Name, ", ",
// then for each field from slot 5 down to slot 6 - stringCount "x, " when silent,
// "VALUE|DUR|VOL|FING, " when its duration differs from the line's, its volume from tabVolume or
// it has a fingering, else "VALUE, "; then the line's duration upper-cased. A field without its
// own duration takes the line's. stringCount 1-6; tabVolume 1-127.
std::string BuildExtendedNoteLine(const TChordDat& chord, int stringCount, int tabVolume);

} // namespace quillon::notation
