#pragma once

#include <notation/NoteLineContext.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillon::notation
{

// The seven commands a star line can give: "*" then optional blanks, the keyword in any case, a
// blank or the end of the line, then the argument ("*Tempo 90", "*  volume 100").
enum class CommandKind
{
    Channel,
    Volume,
    Tempo,
    Delay,
    Transpose,
    Balance,
    Instrument,
};

// The upper-case keyword of a command: "CHANNEL", "VOLUME", ...
std::string_view CommandKeyword(CommandKind kind);

// True when line is a star line whose text between the '*' and one character after keyword,
// trimmed, is the keyword (any case): "*Volume 100" and "*volume" are VOLUME lines, "*Volume100",
// "*Volumes 5" and "*X Volume 5" are not.
bool IsCommandLine(std::string_view line, std::string_view keyword);
// The same for editor line lineIndex.
bool IsCommandLine(const NoteLineContext& context, int lineIndex, std::string_view keyword);

// The argument of a command line: the trimmed line from one character after the keyword on,
// trimmed.
std::string CommandArgument(std::string_view line, std::string_view keyword);

// The value each command line gives; none ever fails, an unreadable or out-of-range argument falls
// back as below. Each takes the line text, or editor line lineIndex of context.
//
// Channel 0-15: argument 1-16 minus 1, else the tab's channel.
int ChannelArgument(const NoteLineContext& context, std::string_view line);
int ChannelArgument(const NoteLineContext& context, int lineIndex);
// Volume 1-127, else the tab's volume.
int VolumeArgument(const NoteLineContext& context, std::string_view line);
int VolumeArgument(const NoteLineContext& context, int lineIndex);
// Tempo 1-500: below 1 gives 1, above 500 gives 500; empty or not a number gives the song tempo
// (a stored 0 reads as 120), itself kept within 1-500.
int TempoArgument(const NoteLineContext& context, std::string_view line);
int TempoArgument(const NoteLineContext& context, int lineIndex);
// The tempo a TEMPO line's own number gives, 1-500 as above; nothing when the line takes the song
// tempo.
std::optional<int> OwnTempoArgument(std::string_view line);
// Delay in ticks, -PPQN..PPQN; anything else gives 0.
int DelayArgument(const NoteLineContext& context, std::string_view line);
int DelayArgument(const NoteLineContext& context, int lineIndex);
// Transpose in semitones: -23..23 as given, below -23 gives -24, above 23 gives 24; empty or not a
// number gives 0.
int TransposeArgument(const NoteLineContext& context, std::string_view line);
int TransposeArgument(const NoteLineContext& context, int lineIndex);
// Pan 0-127: a number 0-127, any other number 64; else a position word ("CENTER" 64, "FULL LEFT"
// 0, "LEFT" 26, "LEFT/CENTER" 56, "FULL RIGHT" 127, "RIGHT" 102, "RIGHT/CENTER" 74, any case),
// anything else 64.
int BalanceArgument(const NoteLineContext& context, std::string_view line);
int BalanceArgument(const NoteLineContext& context, int lineIndex);
// Program 0-127: a number 0-127, any other number 0; else an instrument word
// (InstrumentWordProgram); a word that matches nothing, and an empty argument, give 0.
int InstrumentArgument(const NoteLineContext& context, std::string_view line);
int InstrumentArgument(const NoteLineContext& context, int lineIndex);

// The program an instrument word names, or -1. The word, trimmed, is matched without regard to
// case against the General MIDI name of program 0, then the short words ("PIANO" 0, "ORGAN" 19,
// "GUITAR" 24, ..., "LEAD 3" 82, "BANJO" 105), then the General MIDI names of programs 1-127, and
// then the names of the short sound-name table (the names the sound dialog writes into
// "*Instrument " lines), and last the names the sound list once spelt differently.
int InstrumentWordProgram(std::string_view word);

// A star line that is probably not what its writer meant, as a warning in the program's words;
// empty when there is nothing to warn of. Such a line is never an error: it is read as the
// command tables say, and the warning says how.
// - Its first word is one letter off a command word (a letter missing, added or changed, or two
//   neighbours swapped: "*Tmepo 60", "*Volumes 5"), or is a command word not followed by a blank
//   ("*Tempo90"): the line is a comment.
// - A CHANNEL, VOLUME, TEMPO, DELAY or TRANSPOSE command's argument is not a number
//   ("*Tempo fast"): the command falls back as for an empty argument.
std::string CommandLineWarning(std::string_view line);

// The line the commands menu inserts for kind: "*Channel " + the tab's channel 1-based,
// "*Volume " + the tab's volume, "*Tempo " + the song tempo, "*Delay " + the tab's delay,
// "*Transpose " + the tab's transpose, "*Balance CENTER", "*Instrument PIANO".
std::string MenuCommandLine(const NoteLineContext& context, CommandKind kind);
// Inserts MenuCommandLine(kind) at the cursor through InsertCommandLine.
void InsertMenuCommand(const NoteLineContext& context, CommandKind kind);

} // namespace quillon::notation
