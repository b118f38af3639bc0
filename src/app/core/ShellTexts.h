#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillon::app
{

// The part of a path after its last '/' or '\'.
std::string FileNameWithoutFolder(std::string_view path);

// The song path of the command line: parameters 1..20 (not the program's own name) joined with
// single blanks and trimmed, so that an unquoted path with blanks arrives whole.
std::string JoinCommandLine(std::span<const std::string> parameters);

// Whether a file dropped on the window is loaded: it must exist, its extension (in any case) must
// be the tab's song-file extension, and nothing may be playing.
bool AcceptsDroppedFile(std::string_view path, std::string_view tabExtension, bool exists,
                        bool playing);

// A recent-file menu item's caption: the path with each "&" doubled, so that the menu shows it as
// it is instead of taking it for a mnemonic.
std::string RecentMenuCaption(std::string_view path);

// "&Contents": the user guide's page, shown in the program's help window; HelpGuide.h says in
// which folders it is looked for.
inline constexpr std::string_view kHelpContentsPath = "HelpHTML/helpcontents.html";
// "&YouTube Site": a page of guitar song-writing videos.
inline constexpr std::string_view kVideoChannel =
    "https://www.youtube.com/results?search_query=guitar+songwriting";

// The hint the empty editor shows: what a note line looks like, and where help is.
inline constexpr std::string_view kEditorPlaceholder =
    "Type a note line, for example\n"
    "    C , x, 3, 2, 0, 1, 0, Q\n"
    "(a name, the 6th to the 1st string: a fret or x, then a duration),\n"
    "or click the fretboard below.\n"
    "F1 for help";

// What to do when nothing sounds, under "Warning: No sound hardware found on this computer.".
inline constexpr std::string_view kNoSoundAdvice =
    "To hear your songs, do one of these:\r"
    "- Start the desktop's sound server (PipeWire or PulseAudio), then press OK in "
    "Tools > Options, or start Quillon again.\r"
    "- Install a General MIDI SoundFont for the built-in synthesizer, such as the package "
    "fluid-soundfont-gm or timgm6mb-soundfont, and start Quillon again.\r"
    "- Choose a MIDI port (a synthesizer or a keyboard) in Tools > Options.\r"
    "Help > Contents (F1) says more under \"When there is no sound\".";

// "New Note&pad" when none of the system's text editors starts.
inline constexpr std::string_view kTextEditorFailed = "The text editor could not be started.";

// The editor's insert-mode panel: "Insert" / "Overwrite".
std::string InsertPanelText(bool overwrite);

// A note name for the hint panel: sharps are shown with their flat spelling first ("C#" ->
// "Db/C#"); other names and any octave digits stay as they are.
std::string NoteNameForPanel(std::string_view noteName);

} // namespace quillon::app
