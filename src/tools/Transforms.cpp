#include <tools/Transforms.h>

#include <notation/LineRewrite.h>
#include <notation/TextUtil.h>

#include <algorithm>
#include <chrono>

namespace quillon::tools
{

namespace
{

using notation::kSlotCount;
using notation::TChordDat;

// Parses line as the line tools read lines (milliseconds, no messages); false for blank lines,
// star lines and lines with an error.
bool ParseChordLine(const notation::NoteLineContext& context, std::string_view line,
                    TChordDat& chord)
{
    if (notation::Trim(line).empty() || notation::IsStarLine(line))
    {
        return false;
    }
    return notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Milliseconds, false,
                                   chord)
        .empty();
}

int FirstUsedSlot(const notation::NoteLineContext& context)
{
    return kSlotCount - std::clamp(context.stringCount, 1, kSlotCount);
}

} // namespace

TransposedLine TransposeLine(const notation::NoteLineContext& context, std::string_view line,
                             int halfSteps, int maxFret)
{
    TransposedLine result{std::string(line), 0};
    TChordDat chord;
    if (halfSteps == 0 || !ParseChordLine(context, line, chord))
    {
        return result;
    }
    bool changed = false;
    for (int s = FirstUsedSlot(context); s < kSlotCount; ++s)
    {
        const int fret = chord.Frets[static_cast<std::size_t>(s)];
        if (fret == -1)
        {
            continue;
        }
        // Step by step a fret leaves the neck at the first step past an end and stays off, so
        // the whole move decides it.
        int moved = fret + halfSteps;
        if (moved > maxFret || moved < 0)
        {
            moved = -1;
            ++result.removedNotes;
        }
        // Only the pitch moves: the field keeps its own duration, volume and fingering.
        chord.Frets[static_cast<std::size_t>(s)] = moved;
        changed = true;
    }
    if (changed)
    {
        result.text = notation::RebuildNoteLine(chord, context);
    }
    return result;
}

std::string RemovedNotesText(int removedNotes)
{
    if (removedNotes <= 0)
    {
        return {};
    }
    if (removedNotes == 1)
    {
        return "1 note left the neck and was removed.";
    }
    return std::to_string(removedNotes) + " notes left the neck and were removed.";
}

std::string KeepOneNote(const notation::NoteLineContext& context, std::string_view line,
                        KeptNote kept)
{
    TChordDat chord;
    if (!ParseChordLine(context, line, chord))
    {
        return std::string(line);
    }
    const int firstUsed = FirstUsedSlot(context);
    int keep = -1;
    if (kept == KeptNote::Highest)
    {
        for (int s = kSlotCount - 1; s >= firstUsed; --s)
        {
            const auto slot = static_cast<std::size_t>(s);
            if (chord.Frets[slot] != -1 &&
                (keep == -1 || chord.Notes[slot] > chord.Notes[static_cast<std::size_t>(keep)]))
            {
                keep = s;
            }
        }
    }
    else
    {
        for (int s = firstUsed; s < kSlotCount; ++s)
        {
            const auto slot = static_cast<std::size_t>(s);
            if (chord.Frets[slot] != -1 &&
                (keep == -1 || chord.Notes[slot] < chord.Notes[static_cast<std::size_t>(keep)]))
            {
                keep = s;
            }
        }
        // With no played string the search ends on the first used slot with its -1.
        if (keep == -1)
        {
            keep = firstUsed;
        }
    }
    std::string text = chord.Name;
    for (int s = kSlotCount - 1; s >= firstUsed; --s)
    {
        text += ", ";
        text += s == keep ? std::to_string(chord.Frets[static_cast<std::size_t>(s)]) : "x";
    }
    text += ", ";
    text += chord.Duration;
    return text;
}

ClockSeededRandom::ClockSeededRandom()
    : m_engine(static_cast<std::mt19937::result_type>(
          std::chrono::system_clock::now().time_since_epoch().count()))
{
}

int ClockSeededRandom::Uniform(int count)
{
    return std::uniform_int_distribution<int>(0, std::max(0, count - 1))(m_engine);
}

std::vector<std::string> ShuffleLines(std::vector<std::string> lines, RandomSource& random)
{
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i)
    {
        const int target = std::clamp(random.Uniform(count), 0, count - 1);
        // Removing line i and inserting it at target, in place.
        const auto at = lines.begin();
        if (target > i)
        {
            std::rotate(at + i, at + i + 1, at + target + 1);
        }
        else if (target < i)
        {
            std::rotate(at + target, at + i, at + i + 1);
        }
    }
    return lines;
}

} // namespace quillon::tools
