/*
 * Changes one fret or the duration of a note line given as text. Both edits first go through
 * ParseForRewrite, which refuses lines with errors, star lines and blank names by giving no value.
 * A fret edit changes the parsed record and spells the whole line anew, whereas a duration edit
 * uses the parse only as a test and cuts the original text.
 */
#include <notation/LineRewrite.h>

#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::notation
{

std::string BuildExtendedNoteLine(const TChordDat& chord, int stringCount, int tabVolume)
{
    // A tab of 4 strings writes slots 5 down to 2; the lower slots are left out.
    stringCount = std::clamp(stringCount, 1, kSlotCount);
    std::string line = chord.Name;
    line += ", ";
    for (int s = kSlotCount - 1; s >= kSlotCount - stringCount; --s)
    {
        const auto slot = static_cast<std::size_t>(s);
        const int fret = chord.Frets[slot];
        if (fret == -1)
        {
            line += "x, ";
            continue;
        }
        const std::string& own = chord.StringDurations[slot];
        const std::string& duration = Trim(own).empty() ? chord.Duration : own;
        const int volume = chord.Volumes[slot];
        const std::string& fingering = chord.Fingerings[slot];
        line += std::to_string(fret);
        // The comparison is exact, so a field duration "q" in a "Q" line is written out with its
        // extras.
        if (duration != chord.Duration || volume != tabVolume || !fingering.empty())
        {
            line += '|';
            line += duration;
            line += '|';
            line += std::to_string(volume);
            line += '|';
            line += fingering;
        }
        line += ", ";
    }
    line += UpperCase(chord.Duration);
    return line;
}

void SetChordFret(TChordDat& chord, int slot, int fret)
{
    if (slot < 0 || slot >= kSlotCount)
    {
        return;
    }
    const auto s = static_cast<std::size_t>(slot);
    chord.Frets[s] = fret;
    // The note has to follow the fret, with kNoNote standing for silence. Volume and fingering
    // keep their values.
    chord.Notes[s] = fret == -1 ? kNoNote : fret + instrument::kStandardOpenNotes[s];
    chord.StringDurations[s].clear();
}

std::string RebuildNoteLine(const TChordDat& chord, const NoteLineContext& context)
{
    if (chord.HasExtras)
    {
        return BuildExtendedNoteLine(chord, context.stringCount, context.volume);
    }
    return BuildNoteLine(chord, context.stringCount);
}

bool IsRewritableNoteLine(std::string_view line, std::string_view parseError,
                          const TChordDat& chord)
{
    return parseError.empty() && !IsStarLine(line) && !Trim(chord.Name).empty();
}

namespace
{

// Parses line as the line tools do (milliseconds, no messages); no value when it may not be
// rewritten.
std::optional<TChordDat> ParseForRewrite(const NoteLineContext& context, std::string_view line)
{
    TChordDat chord;
    const std::string error =
        ParseNoteLine(context, -1, line, DurationUnit::Milliseconds, false, chord);
    if (!IsRewritableNoteLine(line, error, chord))
    {
        return std::nullopt;
    }
    return chord;
}

} // namespace

std::optional<std::string> LineWithFret(const NoteLineContext& context, std::string_view line,
                                        int slot, int fret)
{
    std::optional<TChordDat> chord = ParseForRewrite(context, line);
    if (!chord)
    {
        return std::nullopt;
    }
    // A slot outside 0 to 5 changes no field, yet the line is still spelled anew.
    SetChordFret(*chord, slot, fret);
    return RebuildNoteLine(*chord, context);
}

std::optional<std::string> LineWithDuration(const NoteLineContext& context, std::string_view line,
                                            std::string_view code)
{
    if (!ParseForRewrite(context, line))
    {
        return std::nullopt;
    }
    // A line that parsed has at least two commas, so the last one exists. Everything before it
    // keeps its spelling and spacing: "C, 0, 2, 3, x, Q" with " .E" becomes "C, 0, 2, 3, x, .E" on
    // a four-string tab.
    std::string text(line.substr(0, line.rfind(',')));
    text += ',';
    text += code;
    return text;
}

} // namespace quillon::notation
