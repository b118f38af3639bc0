#pragma once

#include <song/FileAccess.h>
#include <song/FileDialogs.h>
#include <song/SongFile.h>
#include <song/SongRecovery.h>
#include <song/SongView.h>
#include <song/TabStorage.h>
#include <song/TextEncoding.h>

#include <notation/NoteLineContext.h>
#include <notation/Prompter.h>
#include <notation/TextEditor.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quillon::song
{

// The song tab array has this fixed size; per-tab loops run over tabs 1 to kTabLimit.
inline constexpr int kTabLimit = 1;
// The instrument list the tabs are created from at start-up.
inline constexpr std::string_view kInstrumentList = "GUITAR";

// Where the document reaches parts of the program built on top of it. Each hook is optional.
struct SongDocumentHooks
{
    // A new song writes its time signature ("0404") into the MIDI data's tempo map at tick 0.
    std::function<void(std::string_view timeSignature)> writeSignatureToTempoMap;
    // A new song resets the chord calculator.
    std::function<void()> resetChordCalculator;
    // Shows an editor line on the neck (frets of a line that parses, a clear neck otherwise).
    std::function<void(int lineIndex)> showLineOnNeck;
};

// What the document is built over. The references must outlive it.
struct SongDocumentServices
{
    notation::TextEditor& editor;
    SongView& view;
    notation::Prompter& prompter;
    FileAccess& files;
    FileDialogs& dialogs;
};

// The song while it is open: the song-wide values, the tab array and the current tab, and the
// commands that create, save and open songs.
//
// Invariants: tabs 1..TabCount() exist (TabCount() <= kTabLimit); CurrentTab() is one of them once
// a tab was created; the tabs' modified flags are the only dirty state of the song, so song-wide
// changes mark the current tab.
class SongDocument
{
public:
    // programFolder: the folder new songs are named in ("Untitled." + extension).
    // characterLimit: the longest text the editor takes (0 = any length).
    SongDocument(SongDocumentServices services, std::string programFolder,
                 std::size_t characterLimit = kEditorCharacterLimit);

    // --- tabs -------------------------------------------------------------------------------

    // Makes the next tab for a kind keyword ("GUITAR") from the kinds and instance tables and
    // makes it current. Returns its 1-based index, or 0 for an unknown keyword or a full array.
    int CreateTab(std::string_view keyword);
    // Creates one tab per keyword of an instrument list, as start-up does. The application
    // title is then "Quillon " + the first tab's caption.
    void CreateTabs(std::string_view instrumentList = kInstrumentList);

    int TabCount() const { return m_tabCount; }
    int CurrentTab() const { return m_currentTab; }
    // Tab 1..TabCount().
    TTabStorage& Tab(int tab);
    const TTabStorage& Tab(int tab) const;
    TTabStorage& Current() { return Tab(m_currentTab); }
    const TTabStorage& Current() const { return Tab(m_currentTab); }

    // Makes tab current and shows it: page, neck, editor text, mixer, duration buttons, editor
    // background and saved positions, captions.
    void ShowTab(int tab);
    // Puts a tab's mixer values, patch name and tuning into the mixer panel.
    void ShowTabSettings(int tab);
    // Copies the editor text into a tab's text list, or the list into the editor (which keeps its
    // undo history when it holds that text already).
    void StoreEditorText(int tab);
    void LoadEditorText(int tab);
    // Keeps the editor's caret, selection and first visible line in the tab, for ShowTab.
    void StoreEditorPositions(int tab);

    // Sets the current tab's modified flag and shows "*" in status panel 1.
    void MarkModified();
    bool AnyTabModified() const;

    // The editor text changed (typing, cut, paste, delete): marks the tab modified and
    // refreshes the editor's background and panels.
    void EditorChanged();
    // The status panels of the editor page: 0 "Line:  %d of %d", 1 "*" or empty, 2 "Bytes: ".
    void RefreshEditorPanels();
    // Silver while the editor holds no text, white otherwise.
    void UpdateEditorBackground();

    // --- song-wide values -------------------------------------------------------------------

    const std::string& FileName() const { return m_fileName; }
    // True once the song was opened from or saved to a file of the user's (not "Untitled.").
    bool HasFile() const { return m_hasFile; }
    int Tempo() const { return m_tempo; }
    // Tempo 1-500; shows it and marks the tab modified when it changes.
    void SetTempo(int tempo);
    const std::string& TimeSignature() const { return m_timeSignature; }
    // Four digits, upper then lower ("0608"); shows it and marks the tab modified on change.
    void SetTimeSignature(std::string_view timeSignature);
    // The upper and lower number the time-signature labels show: the first two and the next two
    // digits, 4 for a part that is not a number.
    std::pair<int, int> TimeSignatureNumbers() const;
    int SongKey() const { return m_songKey; }
    // -24..24; marks the tab modified on change.
    void SetSongKey(int songKey);
    const std::string& DurationCode() const { return m_durationCode; }
    void SetDurationCode(std::string_view code) { m_durationCode = std::string(code); }
    const std::string& ApplicationTitle() const { return m_applicationTitle; }
    // The window caption: title, "  -  ", file name without folder.
    std::string WindowCaption() const;
    void UpdateCaption();
    TextEncoding Encoding() const { return m_encoding; }

    // What the note-line routines read: the current tab's values, the song tempo, the editor.
    notation::NoteLineContext NoteContext();
    // The tempo and the editor that NoteContext points to, for callers that need no more (the
    // players ask for them per line; a context copies the tab's texts and callbacks).
    int& StoredTempo() { return m_tempo; }
    notation::TextEditor& Editor() { return m_services.editor; }

    SongDocumentHooks& Hooks() { return m_hooks; }

    // --- songs and files --------------------------------------------------------------------

    // Starts a new song. With ask set a modified song is first offered for saving; Cancel (or a
    // save that fails or is cancelled) keeps everything and gives false.
    bool NewSong(bool ask = true);

    // "Save changes to <file name>?" with Yes, No and Cancel when a tab is modified. Yes saves
    // as "&Save" does (through "Save &As..." when the song has no file yet). True: go on.
    bool AskSaveChanges();
    // Saves where the song lives, or asks for a name when it was never saved. True when saved.
    bool Save();
    // "&Save": writes the song with its six header lines to its file name, with the tab's
    // extension. True when written; a failed write shows the platform's error and keeps the
    // modified flag.
    bool SaveSong();
    // "Save &As...": asks for a name (proposing proposedName, else the song's file name), then
    // writes as SaveSong. False on Cancel or failure.
    bool SaveSongAs(std::string_view proposedName = {});
    // "&Open...": asks to save changes, asks for a file and loads it.
    bool OpenSong();
    // A recent-file menu item: loads the path its caption shows ("&&" is one "&", a lone "&"
    // the menu's accelerator mark).
    bool OpenRecent(std::string_view path);
    // "Sa&ve Editor Lines In Text File...": the editor lines without headers, as they stand.
    bool SaveEditorLinesAsText();

    // Opens a song file without a dialog and without the save question, as opening does (a new
    // song, the file's lines with their headers applied, the recent list). For the command line
    // and dropped files; the caller asks about unsaved changes first. False when it cannot be read.
    bool OpenSongFile(std::string_view path);

    // --- crash recovery ----------------------------------------------------------------------

    // The recovery copies of this song go through recovery (null: none are kept). From then on
    // every change is reported to it, and a save or a new or opened song discards its copy.
    void SetRecovery(SongRecovery* recovery) { m_recovery = recovery; }
    // Hands a fresh copy to the recovery when one is due (call it every second or so).
    void TickRecovery();
    // What a recovery copy holds now: the lines a save would write, the song's file, encoding.
    RecoverySnapshot CurrentRecoverySnapshot() const;
    // Opens a recovery copy's song as a modified song: its lines with their headers applied, its
    // file name (or "Untitled" for a song never saved) and its encoding.
    void RestoreRecoveryCopy(const RecoverySnapshot& copy);

    // Puts a path at the top of the recent list (a path already in the list swaps with entry 0).
    void AddRecentFile(std::string_view path);
    const RecentFiles& Recent() const { return m_recent; }
    void SetRecentFiles(const RecentFiles& files);
    // The start folder of the file dialogs.
    const std::string& LastDir() const { return m_lastDir; }
    void SetLastDir(std::string_view folder) { m_lastDir = std::string(folder); }

    // The type list of the song-file dialogs: title + " files (*.ext )" and all files.
    std::vector<FileFilter> SongFileFilters() const;

private:
    // Writes lines in the song's encoding; the encoding used, or no value after showing the error.
    std::optional<TextEncoding> WriteLines(std::string_view path,
                                           const std::vector<std::string>& lines);
    bool WriteSongTo(std::string_view path);
    // The lines a save writes: the editor lines with the six header lines.
    std::vector<std::string> SongFileLines() const;
    void AfterSongWritten();
    std::string StartFolder() const;
    // Loads a file's lines as a freshly opened song (after NewSong) and applies its headers.
    void LoadOpenedSong(std::string_view path, SongFileContents contents);
    void ApplyHeaders(const ReadHeaders& headers);
    // A song's lines came in under the caret: the neck shows the caret's line.
    void ShowCaretLineOnNeck();
    HeaderDefaults CurrentHeaderDefaults() const;
    // Reads a file for opening; shows the message and gives no value when it cannot be opened.
    std::optional<SongFileContents> ReadForOpening(std::string_view path,
                                                   std::string_view missingText);
    void ShowTimeSignatureLabels();

    SongDocumentServices m_services;
    std::string m_programFolder;
    std::size_t m_characterLimit;

    std::array<TTabStorage, kTabLimit> m_tabs{};
    int m_tabCount = 0;
    int m_currentTab = 1;

    std::string m_fileName;
    bool m_hasFile = false; // the song was opened from or saved to a file of the user's
    TextEncoding m_encoding = TextEncoding::Utf8;
    int m_tempo = 120;
    std::string m_timeSignature = "0404";
    int m_songKey = 0;
    std::string m_durationCode = " E";
    std::string m_applicationTitle = "Quillon Music Software";

    RecentFiles m_recent{};
    std::string m_lastDir;
    SongDocumentHooks m_hooks;
    SongRecovery* m_recovery = nullptr;
};

} // namespace quillon::song
