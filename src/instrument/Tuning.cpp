/*
 * Converts between tuning texts, slot indices, MIDI notes and note names. A text is parsed into
 * six indices, an index shifts its slot's standard open note, and the resulting note is reduced to
 * one of twelve names. Text that does not parse is treated as standard tuning by the note
 * functions, so they return a usable note without reporting an error.
 */
#include <instrument/Tuning.h>

#include <algorithm>

namespace quillon::instrument
{

namespace
{

// Starts at E because entry 0 of the name table, MIDI note 16, and note 40 are both an E.
constexpr std::array<std::string_view, 12> kNamesFromE = {"E",  "F", "F#", "G",  "G#", "A",
                                                          "A#", "B", "C",  "C#", "D",  "D#"};

bool IsSlot(int slot)
{
    return slot >= 0 && slot < kSlotCount;
}

} // namespace

std::optional<TuningIndices> ParseTuningText(std::string_view text)
{
    // Checking the length first keeps the paired reads below inside the text.
    if (text.size() != 2 * kSlotCount)
    {
        return std::nullopt;
    }
    TuningIndices indices{};
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        const char tens = text[static_cast<std::size_t>(2 * slot)];
        const char ones = text[static_cast<std::size_t>(2 * slot + 1)];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        {
            return std::nullopt;
        }
        const int index = (tens - '0') * 10 + (ones - '0');
        // Two digits can reach 99, so 61-99 are refused here; one bad pair rejects the whole text.
        if (index > kMaxTuningIndex)
        {
            return std::nullopt;
        }
        indices[static_cast<std::size_t>(slot)] = index;
    }
    return indices;
}

std::string FormatTuningText(const TuningIndices& indices)
{
    std::string text;
    for (const int index : indices)
    {
        // Only the last two digits are kept, so an index of 124 would be written as "24"; callers
        // must pass 0-60.
        text += static_cast<char>('0' + index / 10 % 10);
        text += static_cast<char>('0' + index % 10);
    }
    return text;
}

int TuningIndex(std::string_view tuning, int slot)
{
    if (!IsSlot(slot))
    {
        return kStandardTuningIndex;
    }
    const auto indices = ParseTuningText(tuning);
    return indices ? (*indices)[static_cast<std::size_t>(slot)] : kStandardTuningIndex;
}

int OpenNote(std::string_view tuning, int slot)
{
    if (!IsSlot(slot))
    {
        return 0;
    }
    // Slot 5 with index 22 gives 40 + 22 - 24 = 38.
    return kStandardOpenNotes[static_cast<std::size_t>(slot)] + TuningIndex(tuning, slot) -
           kStandardTuningIndex;
}

TuningIndices TuningOffsets(std::string_view tuning)
{
    TuningIndices offsets{};
    if (const auto indices = ParseTuningText(tuning))
    {
        for (std::size_t s = 0; s < offsets.size(); ++s)
        {
            offsets[s] = (*indices)[s] - kStandardTuningIndex;
        }
    }
    // A text that does not parse leaves all offsets at 0, in line with TuningIndex falling back to
    // 24.
    return offsets;
}

int NoteNumber(std::string_view tuning, int slot, int fret)
{
    return OpenNote(tuning, slot) + fret;
}

std::string_view NoteNameTableEntry(int index)
{
    if (index < 0 || index >= kNoteNameCount)
    {
        return {};
    }
    return kNamesFromE[static_cast<std::size_t>(index % 12)];
}

std::string_view PitchName(int note)
{
    // The second modulo is for notes below 40, where % gives a negative result: note 38 gives -2,
    // then 10, which is "D".
    const int entry = ((note - 40) % 12 + 12) % 12;
    return kNamesFromE[static_cast<std::size_t>(entry)];
}

std::string_view NoteNameAt(std::string_view tuning, int slot, int fret)
{
    return PitchName(NoteNumber(tuning, slot, fret));
}

std::string FlatSharpName(std::string_view name)
{
    if (name == "C#")
    {
        return "Db/C#";
    }
    if (name == "D#")
    {
        return "Eb/D#";
    }
    if (name == "F#")
    {
        return "Gb/F#";
    }
    if (name == "G#")
    {
        return "Ab/G#";
    }
    if (name == "A#")
    {
        return "Bb/A#";
    }
    return std::string(name);
}

std::string TuningCaption(std::string_view tuning, int stringCount)
{
    std::string caption;
    // The clamp turns a count of 0 into 1 and 9 into 6, so the loop stays within the slots. Four
    // strings give 2, and slots 5 to 2 are named.
    const int lowestUsed = kSlotCount - std::clamp(stringCount, 1, kSlotCount);
    for (int slot = kSlotCount - 1; slot >= lowestUsed; --slot)
    {
        if (!caption.empty())
        {
            caption += ' ';
        }
        caption += PitchName(OpenNote(tuning, slot));
    }
    return caption;
}

std::string PaddedNoteName(std::string_view name)
{
    // Expects a name of one or two characters; only those come out three wide.
    return name.size() == 1 ? " " + std::string(name) + " " : " " + std::string(name);
}

std::string PickListEntry(int slot, int index)
{
    if (!IsSlot(slot) || index < 0 || index >= kPickListEntries)
    {
        return {};
    }
    // Slot 1 at index 24 reads entry 19 + 24 = 43, a B. The largest sum, 24 + 60 = 84, is still
    // inside the table.
    const std::string_view name =
        NoteNameTableEntry(kPickListStartOffsets[static_cast<std::size_t>(slot)] + index);
    if (index == kStandardTuningIndex)
    {
        return "(" + std::string(name) + ")";
    }
    return PaddedNoteName(name);
}

} // namespace quillon::instrument
