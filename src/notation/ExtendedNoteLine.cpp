/*
 * Writes a parsed chord as one text line, adding a field's duration, volume and fingering only
 * where they differ from the line's defaults. It reads the record alone and changes nothing.
 */
#include <notation/ExtendedNoteLine.h>

#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::notation
{

std::string BuildExtendedNoteLine(const TChordDat& chord, int stringCount, int tabVolume)
{
    std::string line = chord.Name + ", ";
    const int first = kSlotCount - std::clamp(stringCount, 1, kSlotCount);
    for (int slot = kSlotCount - 1; slot >= first; --slot)
    {
        const auto s = static_cast<std::size_t>(slot);
        const int fret = chord.Frets[s];
        if (fret == -1)
        {
            line += "x, ";
            continue;
        }
        const std::string& own = chord.StringDurations[s];
        const std::string& duration = Trim(own).empty() ? chord.Duration : own;
        line += std::to_string(fret);
        // One differing value brings out all three, since SplitNoteField accepts extras only when
        // a field has all three bars. With tab volume 100, fret 2 at volume 90 in a "Q" line
        // becomes "2|Q|90|".
        if (duration != chord.Duration || chord.Volumes[s] != tabVolume ||
            !chord.Fingerings[s].empty())
        {
            line += '|' + duration + '|' + std::to_string(chord.Volumes[s]) + '|' +
                    chord.Fingerings[s];
        }
        line += ", ";
    }
    line += UpperCase(chord.Duration);
    return line;
}

} // namespace quillon::notation
