#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quillon::instrument
{

// The General MIDI Level 1 sound names, indexed by program 0-127, as the sound dialog shows them.
extern const std::array<std::string_view, 128> kSoundNames;

// A group heading of the sound dialog and the first program under it; each group holds eight
// programs in program order.
struct SoundGroup
{
    std::string_view heading;
    int firstProgram = 0; // 0-127, a multiple of 8

    bool operator==(const SoundGroup&) const = default;
};

extern const std::array<SoundGroup, 16> kSoundGroups;

// Rows of the short sound-name table, indexed by program 0-127: the program number plus 1
// right-aligned in three characters, a blank and the short name ("  1 Acoustic Grand").
// These names are written into and matched in "*Instrument " command lines.
extern const std::array<std::string_view, 128> kShortSoundNames;

// A name the sound list once spelt differently, which songs may still hold in "*Instrument " lines
// and in their patch-name header.
struct FormerSoundName
{
    std::string_view name; // "Electic Guitar (jazz)"
    int program = 0;       // 0-127

    bool operator==(const FormerSoundName&) const = default;
};

inline constexpr std::array<FormerSoundName, 1> kFormerSoundNames{{
    {"Electic Guitar (jazz)", 26},
}};

// The caption as the sound list spells it now: a caption of a former name with its program
// ("Electic Guitar (jazz) (26)") becomes SoundCaption of that program; any other text stays.
std::string CurrentSoundCaption(std::string_view caption);

// The sound name for program 0-127, or an empty text for other numbers.
std::string_view SoundName(int program);

// The dialog label caption: the name, a blank and the program in parentheses, 0-based
// ("Acoustic Grand Piano (0)"); empty for programs outside 0-127.
std::string SoundCaption(int program);

// The short-table row for program 0-127, or an empty text for other numbers.
std::string ShortSoundName(int program);

// The short name alone, without the number ("Acoustic Grand"); empty outside 0-127.
std::string ShortSoundNameOnly(int program);

// The command line a Shift-click inserts for program 0-127 ("*Instrument Banjo"); empty outside.
std::string InstrumentCommandLine(int program);

// The sound dialog's instruction line for a tab: Double-click an instrument to use for the
// "Guitar" sound.
std::string SoundDialogInstruction(std::string_view tabName);
inline constexpr std::string_view kSoundDialogHint = "SHIFT-click to insert '*Instrument' command";

// The note a preview of program sounds: 52 (E3) for the bass-register programs, else 60.
int PreviewNote(int program);

} // namespace quillon::instrument
