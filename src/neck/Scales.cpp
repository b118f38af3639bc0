/*
 * Turns a key and a scale text (padded name, "=", step letters) into markers on the fretboard. The
 * row table supplies the texts, and small parsers take them apart again: ScalePattern cuts out the
 * letters, ScaleSteps keeps the valid ones and KeySemitone places the root. ShowScale joins these,
 * walking the steps up from the root to give positions their degrees, then looking up the notes
 * found on the neck. Two ways of counting keys meet here: dialog numbers run 1-12 from A,
 * semitones 0-11 from E, so C is number 4 but semitone 8.
 */
#include <neck/Scales.h>

#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::neck
{

// Row order matters: row 0 is the default scale, ScaleTextFromTab takes the first row that fits,
// and the scale-type dialog refers to rows by index. Each pattern's steps add up to 12 semitones,
// for example WWHWWWH as 2+2+1+2+2+2+1, so a walk that starts over after the last letter lands on
// the root an octave higher.
const std::array<ScaleType, kScaleTypeCount> kScaleTypes = {{
    {kScaleGroups[0], "Major (Ionian)", "WWHWWWH"},
    {kScaleGroups[0], "Dorian", "WHWWWHW"},
    {kScaleGroups[0], "Phrygian", "HWWWHWW"},
    {kScaleGroups[0], "Lydian", "WWWHWWH"},
    {kScaleGroups[0], "Mixolydian", "WWHWWHW"},
    {kScaleGroups[0], "Minor (Aeolean)", "WHWWHWW"},
    {kScaleGroups[0], "Locrian", "HWWHWWW"},
    {kScaleGroups[1], "Melodic Minor", "WHWWWWH"},
    {kScaleGroups[1], "Dorian Flat 2", "HWWWWHW"},
    {kScaleGroups[1], "Lydian Augmented", "WWWWHWH"},
    {kScaleGroups[1], "Lydian Dominant", "WWWHWHW"},
    {kScaleGroups[1], "Mixolydian Flat 6", "WWHWHWW"},
    {kScaleGroups[1], "Locrian Sharp 2", "WHWHWWW"},
    {kScaleGroups[1], "Super Locrian", "HWHWWWW"},
    {kScaleGroups[2], "Harmonic Minor", "WHWWHMH"},
    {kScaleGroups[2], "Harmonic Minor (2nd Mode)", "HWWHMHW"},
    {kScaleGroups[2], "Harmonic Minor (3rd Mode)", "WWHMHWH"},
    {kScaleGroups[2], "Harmonic Minor (4th Mode)", "WHMHWHW"},
    {kScaleGroups[2], "Harmonic Minor (5th Mode)", "HMHWHWW"},
    {kScaleGroups[2], "Harmonic Minor (6th Mode)", "MHWHWWH"},
    {kScaleGroups[2], "Harmonic Minor (7th Mode)", "HWHWWHM"},
    {kScaleGroups[3], "Pentatonic (Major)", "WWMWM"},
    {kScaleGroups[3], "Pentatonic (Minor)", "MWWMW"},
    {kScaleGroups[3], "Blues Scale", "MWHHMW"},
    {kScaleGroups[4], "Whole Tone", "WWWWWW"},
    {kScaleGroups[4], "Diminished", "WHWHWHWH"},
    {kScaleGroups[4], "Diminished - Half Step First", "HWHWHWHW"},
    {kScaleGroups[4], "Augmented", "MHMHMH"},
}};

namespace
{

constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab"};

// The note-name table's first entry is E0, MIDI 16.
constexpr int kFirstTableNote = instrument::kNoteNameTableFirstNote;
// Must not exceed kNoKey (512): an unknown key then starts ShowScale's walk past the end, and
// nothing is marked.
constexpr int kColourPositions = 256;

} // namespace

std::string ScaleCaption(const ScaleType& type)
{
    std::string caption(type.name);
    // Sizes are unsigned, so without this test a name longer than 28 would wrap the subtraction to
    // a huge count. "Major (Ionian)" has 14 characters and gets 14 blanks; "Diminished - Half Step
    // First" has exactly 28 and gets none.
    if (caption.size() < kScaleNameWidth)
    {
        caption.append(kScaleNameWidth - caption.size(), ' ');
    }
    caption += '=';
    caption += type.pattern;
    return caption;
}

std::string DefaultScaleText()
{
    return ScaleCaption(kScaleTypes[0]);
}

std::string ScaleName(std::string_view scaleText)
{
    // Without a "=", find gives npos and the whole text counts as the name.
    return std::string(notation::Trim(scaleText.substr(0, scaleText.find('='))));
}

std::string ScalePattern(std::string_view scaleText)
{
    const std::size_t equals = scaleText.find('=');
    // A text without "=" has no pattern; ShowScale then finds no steps and marks nothing.
    return equals == std::string_view::npos ? std::string()
                                            : std::string(scaleText.substr(equals + 1));
}

std::string ScaleTextFromTab(std::string_view remembered)
{
    if (remembered.find('=') != std::string_view::npos)
    {
        return std::string(remembered);
    }
    const std::string_view name = notation::Trim(remembered);
    if (!name.empty())
    {
        for (const ScaleType& type : kScaleTypes)
        {
            // A case-sensitive prefix test in which the first fitting row wins: "Dorian" stops at
            // the plain Dorian row before "Dorian Flat 2" is reached.
            if (type.name.substr(0, name.size()) == name)
            {
                return ScaleCaption(type);
            }
        }
    }
    return DefaultScaleText();
}

int ScaleStep(char letter)
{
    switch (letter)
    {
    case 'H':
        return 1;
    case 'W':
        return 2;
    case 'M':
        return 3;
    case 'T':
        return 4;
    case 'F':
        return 5;
    default:
        return 0;
    }
}

std::string ScaleSteps(std::string_view pattern)
{
    std::string steps;
    for (const char letter : pattern)
    {
        // Stopping at the first 0 step means every letter kept moves at least one semitone, which
        // ShowScale's walk needs in order to end.
        if (ScaleStep(letter) == 0)
        {
            break;
        }
        steps += letter;
    }
    return steps;
}

int KeySemitone(std::string_view keyText)
{
    // A key with two names is read by its first: "A#/Bb" becomes "A#", semitone 6. Because of the
    // upper-casing, flats in the table are spelled "GB" or "BB".
    const std::string key =
        notation::UpperCase(notation::Trim(keyText.substr(0, keyText.find('/'))));
    struct Entry
    {
        std::string_view name;
        int semitone;
    };
    static constexpr Entry kEntries[] = {
        {"E", 0},  {"F", 1},  {"F#", 2}, {"GB", 2},  {"G", 3},   {"G#", 4},  {"AB", 4},
        {"A", 5},  {"A#", 6}, {"BB", 6}, {"B", 7},   {"C", 8},   {"C#", 9},  {"DB", 9},
        {"D", 10}, {"D#", 11}, {"EB", 11},
    };
    for (const Entry& entry : kEntries)
    {
        if (key == entry.name)
        {
            return entry.semitone;
        }
    }
    return kNoKey;
}

std::string_view KeyName(int number)
{
    if (number < 1 || number > kKeyCount)
    {
        return {};
    }
    return kKeyNames[static_cast<std::size_t>(number - 1)];
}

std::string KeyLabelText(std::string_view key)
{
    return "   " + std::string(key) + "   ";
}

std::string KeyTextFromLabel(std::string_view label)
{
    const std::string_view trimmed = notation::Trim(label);
    // Undoes KeyLabelText and also drops the second name, so "   A#/Bb   " gives "A#", which
    // KeySemitone accepts.
    return std::string(notation::Trim(trimmed.substr(0, trimmed.find('/'))));
}

instrument::Rgb DegreeColour(int degree)
{
    switch (degree)
    {
    case 1:
        return instrument::kRed;
    case 3:
        return instrument::RgbFromHex(0x0000FF);
    case 5:
        return instrument::kGreen;
    default:
        return instrument::kWhite;
    }
}

void ShowScale(Fretboard& board, std::string_view tuning, std::string_view key,
               std::string_view scaleText)
{
    // Cleared before the scale is read, so an unknown key or an empty pattern does not leave the
    // previous scale's markers standing.
    board.ClearScaleDisplay();
    const std::string steps = ScaleSteps(ScalePattern(scaleText));

    // Degree per semitone position, position p standing for MIDI note p + 16; 0 = not in scale.
    std::array<int, kColourPositions> degrees{};
    // With no steps the walk would index past the end of an empty string.
    if (!steps.empty())
    {
        int degree = 1;
        // For key C and WWHWWWH the walk starts at 8 and sets degree 1 at 8, 2 at 10, 3 at 12, 4
        // at 13 and so on to 7 at 19, then degree 1 again at 20.
        for (int p = KeySemitone(key); p < kColourPositions;)
        {
            degrees[static_cast<std::size_t>(p)] = degree;
            p += ScaleStep(steps[static_cast<std::size_t>(degree - 1)]);
            degree = degree == static_cast<int>(steps.size()) ? 1 : degree + 1;
        }
    }

    const int highestStringIndex = board.StringCount() - 1;
    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        // Slots 2-5 always; the two highest only on instruments with five or six strings.
        const bool coloured = slot >= 2 || (slot == 1 && highestStringIndex > 3) ||
                              (slot == 0 && highestStringIndex > 4);
        if (!coloured || !board.SlotUsed(slot))
        {
            continue;
        }
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            const int note = instrument::NoteNumber(tuning, slot, fret);
            const int p = note - kFirstTableNote;
            // Notes below 16 give a negative p, so the range is tested before the table is read.
            if (p >= 0 && p < kColourPositions && degrees[static_cast<std::size_t>(p)] != 0)
            {
                board.ShowScaleMarker(slot, fret, degrees[static_cast<std::size_t>(p)], note);
            }
        }
    }
    board.SetScaleShown();
}

} // namespace quillon::neck
