/*
 * Holds the General MIDI sound names in a long and a short spelling and builds the texts that show
 * or insert them. A program number from 0 to 127 indexes both tables directly; the long names feed
 * the dialog captions, the short ones the "*Instrument" command lines. For other numbers the
 * lookups give an empty text instead of failing. One function works the other way round, taking a
 * stored caption and replacing a former spelling. Nothing here keeps state between calls.
 */
#include <instrument/Sounds.h>

#include <algorithm>

namespace quillon::instrument
{

// The position is the program number, so the order must stay. Leaving out a name would still
// compile: the later names would move down by one and the last entry would be empty.
const std::array<std::string_view, 128> kSoundNames = {
    "Acoustic Grand Piano",
    "Bright Acoustic Piano",
    "Electric Grand Piano",
    "Honky-tonk Piano",
    "Rhodes Piano",
    "Chorused Piano",
    "Harpsichord",
    "Clavinet",
    "Celesta",
    "Glockenspiel",
    "Music Box",
    "Vibraphone",
    "Marimba",
    "Xylophone",
    "Tubular Bells",
    "Dulcimer",
    "Hammond Organ",
    "Percussive Organ",
    "Rock Organ",
    "Church Organ",
    "Reed Organ",
    "Accordion",
    "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)",
    "Acoustic Guitar (steel)",
    "Electric Guitar (jazz)",
    "Electric Guitar (clean)",
    "Electric Guitar (muted)",
    "Overdriven Guitar",
    "Distortion Guitar",
    "Guitar Harmonics",
    "Acoustic Bass",
    "Electric Bass (finger)",
    "Electric Bass (pick)",
    "Fretless Bass",
    "Slap Bass 1",
    "Slap Bass 2",
    "Synth Bass 1",
    "Synth Bass 2",
    "Violin",
    "Viola",
    "Cello",
    "Contrabass",
    "Tremolo Strings",
    "Pizzicato Strings",
    "Orchestral Harp",
    "Timpani",
    "String Ensemble 1",
    "String Ensemble 2",
    "Synth Strings 1",
    "Synth Strings 2",
    "Choir Aahs",
    "Voice Oohs",
    "Synth Voice",
    "Orchestra Hit",
    "Trumpet",
    "Trombone",
    "Tuba",
    "Muted Trumpet",
    "French Horn",
    "Brass Section",
    "Synth Brass 1",
    "Synth Brass 2",
    "Soprano Sax",
    "Alto Sax",
    "Tenor Sax",
    "Baritone Sax",
    "Oboe",
    "English Horn",
    "Bassoon",
    "Clarinet",
    "Piccolo",
    "Flute",
    "Recorder",
    "Pan Flute",
    "Bottle Blow",
    "Shakuhachi",
    "Whistle",
    "Ocarina",
    "Lead 1 (square)",
    "Lead 2 (sawtooth)",
    "Lead 3 (calliope lead)",
    "Lead 4 (chiff lead)",
    "Lead 5 (charang)",
    "Lead 6 (voice)",
    "Lead 7 (fifths)",
    "Lead 8 (bass + lead)",
    "Pad 1 (new age)",
    "Pad 2 (warm)",
    "Pad 3 (polysynth)",
    "Pad 4 (choir)",
    "Pad 5 (bowed)",
    "Pad 6 (metallic)",
    "Pad 7 (halo)",
    "Pad 8 (sweep)",
    "FX 1 (rain)",
    "FX 2 (soundtrack)",
    "FX 3 (crystal)",
    "FX 4 (atmosphere)",
    "FX 5 (brightness)",
    "FX 6 (goblins)",
    "FX 7 (echoes)",
    "FX 8 (sci-fi)",
    "Sitar",
    "Banjo",
    "Shamisen",
    "Koto",
    "Kalimba",
    "Bagpipe",
    "Fiddle",
    "Shanai",
    "Tinkle Bell",
    "Agogo",
    "Steel Drums",
    "Woodblock",
    "Taiko Drum",
    "Melodic Tom",
    "Synth Drum",
    "Reverse Cymbal",
    "Guitar Fret Noise",
    "Breath Noise",
    "Seashore",
    "Bird Tweet",
    "Telephone Ring",
    "Helicopter",
    "Applause",
    "Gunshot",
};

// Sixteen groups of eight cover the 128 programs without a gap. "Basses" at 32, for example, takes
// in programs 32-39, from "Acoustic Bass" to "Synth Bass 2".
const std::array<SoundGroup, 16> kSoundGroups = {{
    {"Keyboards", 0},
    {"Tuned Percussion", 8},
    {"Organs", 16},
    {"Guitars", 24},
    {"Basses", 32},
    {"Strings", 40},
    {"Ensemble", 48},
    {"Brass", 56},
    {"Reeds", 64},
    {"Winds", 72},
    {"Synth Leads", 80},
    {"Synth Pads", 88},
    {"Synth Effects", 96},
    {"Folk Instruments", 104},
    {"Percussion", 112},
    {"Sound Effects", 120},
}};

// The printed number is one above the index: index 24 holds " 25 Acoustic Guitar(nylon)". Several
// names are spelt differently from kSoundNames, so the two tables cannot stand in for each other.
// ShortSoundNameOnly cuts the name out of the row, so each row must keep its number, a blank and
// then the name; respelling a row changes the command line made from it.
const std::array<std::string_view, 128> kShortSoundNames = {
    "  1 Acoustic Grand",
    "  2 Bright Acoustic",
    "  3 Electric Grand",
    "  4 Honky-Tonk",
    "  5 Electric Piano 1",
    "  6 Electric Piano 2",
    "  7 Harpsichord",
    "  8 Clavichord",
    "  9 Celesta",
    " 10 Glockenspiel",
    " 11 Music Box",
    " 12 Vibraphone",
    " 13 Marimba",
    " 14 Xylophone",
    " 15 Tubular Bells",
    " 16 Dulcimer",
    " 17 Drawbar Organ",
    " 18 Percussive Organ",
    " 19 Rock Organ",
    " 20 Church Organ",
    " 21 Reed Organ",
    " 22 Accordian",
    " 23 Harmonica",
    " 24 Tango Accordian",
    " 25 Acoustic Guitar(nylon)",
    " 26 Acoustic Guitar(steel)",
    " 27 Electric Guitar(jazz)",
    " 28 Electric Guitar(clean)",
    " 29 Electric Guitar(muted)",
    " 30 Overdriven Guitar",
    " 31 Distortion Guitar",
    " 32 Guitar Harmonics",
    " 33 Acoustic Bass",
    " 34 Electric Bass(finger)",
    " 35 Electric Bass(pick)",
    " 36 Fretless Bass",
    " 37 Slap Bass 1",
    " 38 Slap Bass 2",
    " 39 Synth Bass 1",
    " 40 Synth Bass 2",
    " 41 Violin",
    " 42 Viola",
    " 43 Cello",
    " 44 Contrabass",
    " 45 Tremolo Strings",
    " 46 Pizzicato Strings",
    " 47 Orchestral Strings",
    " 48 Timpani",
    " 49 String Ensemble 1",
    " 50 String Ensemble 2",
    " 51 SynthStrings 1",
    " 52 SynthStrings 2",
    " 53 Choir Aahs",
    " 54 Voice Oohs",
    " 55 Synth Voice",
    " 56 Orchestra Hit",
    " 57 Trumpet",
    " 58 Trombone",
    " 59 Tuba",
    " 60 Muted Trumpet",
    " 61 French Horn",
    " 62 Brass Section",
    " 63 SynthBrass 1",
    " 64 SynthBrass 2",
    " 65 Soprano Sax",
    " 66 Alto Sax",
    " 67 Tenor Sax",
    " 68 Baritone Sax",
    " 69 Oboe",
    " 70 English Horn",
    " 71 Bassoon",
    " 72 Clarinet",
    " 73 Piccolo",
    " 74 Flute",
    " 75 Recorder",
    " 76 Pan Flute",
    " 77 Blown Bottle",
    " 78 Skakuhachi",
    " 79 Whistle",
    " 80 Ocarina",
    " 81 Lead 1 (square)",
    " 82 Lead 2 (sawtooth)",
    " 83 Lead 3 (calliope)",
    " 84 Lead 4 (chiff)",
    " 85 Lead 5 (charang)",
    " 86 Lead 6 (voice)",
    " 87 Lead 7 (fifths)",
    " 88 Lead 8 (bass+lead)",
    " 89 Pad 1 (new age)",
    " 90 Pad 2 (warm)",
    " 91 Pad 3 (polysynth)",
    " 92 Pad 4 (choir)",
    " 93 Pad 5 (bowed)",
    " 94 Pad 6 (metallic)",
    " 95 Pad 7 (halo)",
    " 96 Pad 8 (sweep)",
    " 97 FX 1 (rain)",
    " 98 FX 2 (soundtrack)",
    " 99 FX 3 (crystal)",
    "100 FX 4 (atmosphere)",
    "101 FX 5 (brightness)",
    "102 FX 6 (goblins)",
    "103 FX 7 (echoes)",
    "104 FX 8 (sci-fi)",
    "105 Sitar",
    "106 Banjo",
    "107 Shamisen",
    "108 Koto",
    "109 Kalimba",
    "110 Bagpipe",
    "111 Fiddle",
    "112 Shanai",
    "113 Tinkle Bell",
    "114 Agogo",
    "115 Steel Drums",
    "116 Woodblock",
    "117 Taiko Drum",
    "118 Melodic Tom",
    "119 Synth Drum",
    "120 Reverse Cymbal",
    "121 Guitar Fret Noise",
    "122 Breath Noise",
    "123 Seashore",
    "124 Bird Tweet",
    "125 Telephone Ring",
    "126 Helicopter",
    "127 Applause",
    "128 Gunshot",
};

namespace
{

// Guards the table lookups below; a negative number cast to size_t would index far past the end.
bool IsProgram(int program)
{
    return program >= 0 && program < 128;
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    // Only blanks are stripped, not tabs. A text without any other character has no first position
    // and comes back empty.
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

// The view points at a string literal, so it stays valid for the whole run and callers need not
// copy it.
std::string_view SoundName(int program)
{
    return IsProgram(program) ? kSoundNames[static_cast<std::size_t>(program)] : std::string_view{};
}

std::string SoundCaption(int program)
{
    // Without this test an unknown number would still produce a caption, made of an empty name and
    // the number.
    if (!IsProgram(program))
    {
        return {};
    }
    return std::string(SoundName(program)) + " (" + std::to_string(program) + ")";
}

// Songs can hold a caption with an old spelling; this maps it to the present one and leaves other
// text alone.
std::string CurrentSoundCaption(std::string_view caption)
{
    for (const FormerSoundName& former : kFormerSoundNames)
    {
        // The old caption is rebuilt in the layout of SoundCaption and compared whole. Name and
        // number must both match: "Electic Guitar (jazz) (27)" or the name without a number passes
        // through unchanged. If the layout of SoundCaption changes, this line has to follow.
        if (caption == std::string(former.name) + " (" + std::to_string(former.program) + ")")
        {
            return SoundCaption(former.program);
        }
    }
    return std::string(caption);
}

// The row is returned with its leading blanks, which keep the numbers aligned in a list.
std::string ShortSoundName(int program)
{
    return IsProgram(program) ? std::string(kShortSoundNames[static_cast<std::size_t>(program)])
                              : std::string{};
}

std::string ShortSoundNameOnly(int program)
{
    if (!IsProgram(program))
    {
        return {};
    }
    // The row trimmed is "1 Acoustic Grand": the name is what follows its first blank.
    const std::string_view row = Trim(kShortSoundNames[static_cast<std::size_t>(program)]);
    // Trimming first is essential: in the raw row "  1 Acoustic Grand" the first blank is at 0,
    // and the number would stay in the name. The search relies on each row having a blank after
    // its number; substr would throw otherwise. Later blanks belong to the name, so program 31
    // gives "Guitar Harmonics".
    const auto blank = row.find(' ');
    return std::string(Trim(row.substr(blank)));
}

std::string InstrumentCommandLine(int program)
{
    // Stops a command word without a sound name from being returned for an unknown program.
    if (!IsProgram(program))
    {
        return {};
    }
    return "*Instrument " + ShortSoundNameOnly(program);
}

std::string SoundDialogInstruction(std::string_view tabName)
{
    return "Double-click an instrument to use for the \"" + std::string(tabName) + "\" sound";
}

// Unlike the text functions, this has no special result for a number outside 0-127: it is not in
// the list and gets 60.
int PreviewNote(int program)
{
    // Bass-register sounds preview an octave and a third lower so they do not sound thin.
    constexpr std::array kLowPrograms = {32, 33, 34, 35, 36, 37, 38, 39, 43,
                                         55, 57, 60, 61, 62, 63, 67, 70, 87};
    // The search is linear, so the list needs no particular order. Program 32 is listed and gives
    // 52, eight semitones below the 60 that program 0 gets.
    return std::find(kLowPrograms.begin(), kLowPrograms.end(), program) != kLowPrograms.end() ? 52
                                                                                              : 60;
}

} // namespace quillon::instrument
