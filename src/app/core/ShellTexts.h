#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quillon::app
{

// "Quillon " + the first tab's caption: the application's title and the start of the caption.
std::string ApplicationTitle(std::string_view firstTabCaption);
// The window caption: title, "  -  ", the file name without its folder.
std::string WindowCaption(std::string_view title, std::string_view filePath);
// The part of a path after its last '/' or '\'.
std::string FileNameWithoutFolder(std::string_view path);

// The song path of the command line: parameters 1..20 (not the program's own name) joined with
// single blanks and trimmed, so that an unquoted path with blanks arrives whole.
std::string JoinCommandLine(std::span<const std::string> parameters);

// Whether a file dropped on the window is loaded: it must exist, its extension (in any case) must
// be the tab's song-file extension, and nothing may be playing.
bool AcceptsDroppedFile(std::string_view path, std::string_view tabExtension, bool exists,
                        bool playing);

// The editor's status-bar panels.
std::string LinePanelText(int caretLine, int lineCount); // "Line:  1 of 2"
std::string BytesPanelText(int textLength);              // "Bytes: 12"
std::string InsertPanelText(bool overwrite);             // "Insert" / "Overwrite"
std::string BarPanelText(int bar);                       // "Bar: 1"
std::string BeatPanelText(int beat);                     // "Beat: 1"
std::string TickPanelText(int tick);                     // "Tick: 0"
// "Time: 00:00:00.00" from hours, minutes, seconds and hundredths.
std::string TimePanelText(int hours, int minutes, int seconds, int hundredths);

// A note name for the hint panel: sharps are shown with their flat spelling first ("C#" ->
// "Db/C#"); other names and any octave digits stay as they are.
std::string NoteNameForPanel(std::string_view noteName);

} // namespace quillon::app
