/*
 * Works out what the caret line should sound and which note name to show, by parsing the line into
 * a chord and walking its strings once.
 */
#include <app/core/CaretAudition.h>

#include <app/core/ShellTexts.h>
#include <instrument/Tuning.h>
#include <notation/Durations.h>
#include <notation/NoteLine.h>


namespace quillon::app
{

CaretAudition AuditionCaretLine(const notation::NoteLineContext& context, std::string_view line,
                                bool soundIt, std::string_view tuning, int transpose, int songKey)
{
    CaretAudition result;
    notation::TChordDat chord;
    if (!notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Milliseconds, false,
                                 chord)
             .empty())
    {
        // A line that does not parse leaves the default result: not parsed, no notes, no hint.
        return result;
    }
    result.parsed = true;
    const bool blank = line.find_first_not_of(" \t") == std::string_view::npos;
    if (blank || notation::IsStarLine(line))
    {
        // Such a line counts as parsed but has no sound or hint.
        return result;
    }
    int played = 0;
    int playedSlot = -1;
    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        const auto s = static_cast<std::size_t>(slot);
        if (chord.Frets[s] < 0 || chord.Notes[s] == notation::kNoNote)
        {
            continue;
        }
        // Counted before the range check and regardless of soundIt, so the hint appears even when
        // the note itself is not sounded.
        ++played;
        playedSlot = slot;
        if (soundIt)
        {
            // A key beyond MIDI's is left out, as both players leave it.
            const int key =
                chord.Notes[s] + instrument::TuningIndex(tuning, slot) - 24 + transpose + songKey;
            if (key >= 0 && key <= 127)
            {
                result.notes.push_back(key);
            }
        }
    }
    // With one string played, playedSlot is that string; with several it would be merely the last,
    // so no name is given.
    if (played == 1)
    {
        result.hint = NoteNameForPanel(instrument::NoteNameAt(
            tuning, playedSlot, chord.Frets[static_cast<std::size_t>(playedSlot)]));
    }
    return result;
}

} // namespace quillon::app
