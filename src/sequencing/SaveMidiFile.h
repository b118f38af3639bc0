#pragma once

// "Save &Midi File..." (Ctrl+M): builds the song's tracks and writes them as a Standard MIDI File
// under a name the user picks.

#include <sequencing/TrackGeneration.h>
#include <song/FileAccess.h>
#include <song/FileDialogs.h>

#include <string>
#include <string_view>

namespace quillon::sequencing
{

inline constexpr std::string_view kCantCreateFile = "Can't create file.";

enum class SaveMidiOutcome
{
    Saved,
    Cancelled,
    Failed, // the build failed or made no track, or the file could not be written
};

struct SaveMidiFileRequest
{
    // The song file's path; its name with ".mid" is suggested.
    std::string songFileName;
    // The last used folder (LastDir): the dialog's start folder when it exists; becomes the
    // chosen file's folder after a save.
    std::string& lastDir;
    song::FileDialogs& dialogs;
    song::FileAccess& files;
};

// The dialog's request: the song file's name with ".mid", default extension "mid", the last
// folder when it exists, overwrite confirmation, no read-only box, filters "Midi files (*.mid)"
// and "All Files (*.*)".
song::FileDialogRequest MidiSaveDialogRequest(std::string_view songFileName,
                                              std::string_view lastDir,
                                              const song::FileAccess& files);
// path with its extension replaced by (or given) ".mid".
std::string WithMidExtension(std::string_view path);

// Asks for the file, builds the tracks and writes them. A failed build or a song without tracks
// shows the error box kCantCreateFile; a file that cannot be written shows song's
// CannotCreateFileMessage with the system's reason, and an old file of that name stays as it was.
// The current tab and the editor's selection are put back afterwards, whatever happened.
SaveMidiOutcome SaveMidiFile(TrackBuildContext& context, const SaveMidiFileRequest& request);

} // namespace quillon::sequencing
