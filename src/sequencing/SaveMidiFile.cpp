/*
 * Asks for a path, builds the tracks into the shared MIDI data, turns them into bytes in memory
 * and hands those to the file layer in one call. The question comes before the build, so a
 * cancelled dialog leaves the track data untouched.
 */
#include <sequencing/SaveMidiFile.h>

#include <notation/TextEditor.h>

#include <sstream>

namespace quillon::sequencing
{

std::string WithMidExtension(std::string_view path)
{
    return song::ChangeFileExt(path, ".mid");
}

song::FileDialogRequest MidiSaveDialogRequest(std::string_view songFileName,
                                              std::string_view lastDir,
                                              const song::FileAccess& files)
{
    song::FileDialogRequest request;
    request.fileName = WithMidExtension(song::FileNameWithoutFolder(songFileName));
    // A folder that has since gone is left out of the request.
    if (!lastDir.empty() && files.FolderExists(lastDir))
    {
        request.startFolder = std::string(lastDir);
    }
    request.defaultExtension = "mid";
    request.filters = {{"Midi files (*.mid)", "*.mid"}, {"All Files (*.*)", "*.*"}};
    request.askBeforeOverwrite = true;
    request.hideReadOnly = true;
    return request;
}

SaveMidiOutcome SaveMidiFile(TrackBuildContext& context, const SaveMidiFileRequest& request)
{
    SongSource& song = context.song;
    const int tab = song.CurrentTab();
    notation::TextEditor& editor = song.Editor();
    const int selectionStart = editor.SelectionStart();
    const int selectionLength = editor.SelectionEnd() - selectionStart;
    // The tab is shown again before selecting, because the offsets refer to that tab's text.
    const auto restore = [&]
    {
        if (song.CurrentTab() != tab)
        {
            song.ShowTab(tab);
        }
        editor.Select(selectionStart, selectionStart + selectionLength);
    };

    const std::string path = request.dialogs.AskSavePath(
        MidiSaveDialogRequest(request.songFileName, request.lastDir, request.files));
    if (path.empty())
    {
        restore();
        return SaveMidiOutcome::Cancelled;
    }

    SaveMidiOutcome outcome = SaveMidiOutcome::Failed;
    bool reported = false;
    if (BuildSongTracks(context) == kBuildSucceeded)
    {
        midi::TMidiData& data = context.midiData;
        data.SetFileName(WithMidExtension(path));
        std::ostringstream bytes;
        data.SaveToStream(bytes);
        // The name is read back from the data, so the file, any error message and the remembered
        // folder agree.
        const std::string error = request.files.WriteAll(data.FileName(), bytes.str());
        if (error.empty())
        {
            // Cleared only once the bytes are written; after a failed write the data still counts
            // as changed.
            data.ClearChanged();
            request.lastDir = song::FolderOf(data.FileName());
            outcome = SaveMidiOutcome::Saved;
        }
        else
        {
            context.prompter.Error(song::CannotCreateFileMessage(data.FileName(), error));
            reported = true;
        }
    }
    // Covers a build that did not succeed. A write error has already shown its own message, and
    // the flag prevents a second box.
    if (outcome == SaveMidiOutcome::Failed && !reported)
    {
        context.prompter.Error(kCantCreateFile);
    }
    restore();
    return outcome;
}

} // namespace quillon::sequencing
