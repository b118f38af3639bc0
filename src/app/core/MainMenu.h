#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace quillon::app
{

// Every command of the main window's menus. The window builds its menus from kMainMenus, runs a
// chosen item with MainPresenter::Command, and the presenter holds what each command does.
enum class MainCommand
{
    Separator,   // a separator line, not a command
    RecentFiles, // the recent-file items stand here (MainPresenter::RecentClicked)
    // File
    New,
    Open,
    Save,
    SaveAs,
    SaveEditorLinesAsText,
    SaveMidiFile,
    Exit,
    // Edit: the editor's own commands
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    SelectNone,
    SelectToTop,
    SelectToBottom,
    // Editor > Commands: a command line below the caret line
    InsertChannel,
    InsertVolume,
    InsertTempo,
    InsertDelay,
    InsertTranspose,
    InsertBalance,
    InsertInstrument,
    // Play
    PlayFromStart,
    PlayFromCursor,
    PlayFromBookmark,
    PlayAnimated,
    // Tools
    Options,
    NewNotepad,
    ChordCalculator,
    // The line tools: Edit
    Duplicate,
    SelectAllAndDuplicate,
    CopyLine,
    Find,
    Replace,
    FindNext,
    GoToLine,
    SetBookmark,
    JumpToBookmark,
    // The line tools: Editor
    GroupLinesByBars,
    SetMultipleDurations,
    NoteDurationMath,
    TemporaryDuration,
    TransposeHigher, // the half steps are the item's text
    TransposeLower,
    KeepHighestNote,
    KeepLowestNote,
    ClearNotes,
    ClearEditor,
    EditorDuplicate,
    // The line tools: Tools
    Tablature,
    ReverseLines,
    RandomizeLines,
    // Song: the song's values and its playing
    ChooseTempo,
    ChooseTimeSignature,
    ChooseSound,
    ChooseTuning,
    PlayMidi,
    Stop,
    // Help
    HelpContents,
    VideoChannel,
    About,
};

// One item of a menu. A menu item with a submenu opens it and runs no command.
struct MenuItem
{
    MainCommand command = MainCommand::Separator;
    std::string_view text = {};     // with its "&" mnemonic
    // A key sequence in Qt's portable text ("Ctrl+M"), or several separated by "; "; empty: none.
    std::string_view shortcut = {};
    std::string_view objectName = {}; // empty: none
    bool advancedOnly = false;        // shown in advanced mode only
    // The editor's own command: it works inside the editor only, is disabled while something
    // plays and stands in the editor's pop-up menu.
    bool editing = false;
    // Disabled while something plays (the window's shortcut still works elsewhere).
    bool locked = false;
    // Stands in the editor's pop-up menu too.
    bool popup = false;
    // Its shortcut works while the menu bar is locked too (Escape stops the animated player).
    bool anytime = false;
    std::span<const MenuItem> submenu = {};
};

struct Menu
{
    std::string_view text = {};
    std::string_view objectName = {}; // empty: none
    bool advancedOnly = false;
    std::span<const MenuItem> items = {};
};

// --- the line tools ---------------------------------------------------------------------------

// "Transpose &Higher" and "Transpose &Lower": the half steps are the number the item's text starts
// with. Their access keys are the digits 1-9, the 0 of 10, and E and T for eleven and twelve.
inline constexpr MenuItem kTransposeHigherItems[] = {
    {.command = MainCommand::TransposeHigher, .text = "12 (&T)", .objectName = "TransposeHigher12"},
    {.command = MainCommand::TransposeHigher, .text = "11 (&E)", .objectName = "TransposeHigher11"},
    {.command = MainCommand::TransposeHigher, .text = "1&0", .objectName = "TransposeHigher10"},
    {.command = MainCommand::TransposeHigher, .text = "&9", .objectName = "TransposeHigher9"},
    {.command = MainCommand::TransposeHigher, .text = "&8", .objectName = "TransposeHigher8"},
    {.command = MainCommand::TransposeHigher, .text = "&7", .objectName = "TransposeHigher7"},
    {.command = MainCommand::TransposeHigher, .text = "&6", .objectName = "TransposeHigher6"},
    {.command = MainCommand::TransposeHigher, .text = "&5", .objectName = "TransposeHigher5"},
    {.command = MainCommand::TransposeHigher, .text = "&4", .objectName = "TransposeHigher4"},
    {.command = MainCommand::TransposeHigher, .text = "&3", .objectName = "TransposeHigher3"},
    {.command = MainCommand::TransposeHigher, .text = "&2", .objectName = "TransposeHigher2"},
    {.command = MainCommand::TransposeHigher, .text = "&1", .objectName = "TransposeHigher1"},
};
inline constexpr MenuItem kTransposeLowerItems[] = {
    {.command = MainCommand::TransposeLower, .text = "12 (&T)", .objectName = "TransposeLower12"},
    {.command = MainCommand::TransposeLower, .text = "11 (&E)", .objectName = "TransposeLower11"},
    {.command = MainCommand::TransposeLower, .text = "1&0", .objectName = "TransposeLower10"},
    {.command = MainCommand::TransposeLower, .text = "&9", .objectName = "TransposeLower9"},
    {.command = MainCommand::TransposeLower, .text = "&8", .objectName = "TransposeLower8"},
    {.command = MainCommand::TransposeLower, .text = "&7", .objectName = "TransposeLower7"},
    {.command = MainCommand::TransposeLower, .text = "&6", .objectName = "TransposeLower6"},
    {.command = MainCommand::TransposeLower, .text = "&5", .objectName = "TransposeLower5"},
    {.command = MainCommand::TransposeLower, .text = "&4", .objectName = "TransposeLower4"},
    {.command = MainCommand::TransposeLower, .text = "&3", .objectName = "TransposeLower3"},
    {.command = MainCommand::TransposeLower, .text = "&2", .objectName = "TransposeLower2"},
    {.command = MainCommand::TransposeLower, .text = "&1", .objectName = "TransposeLower1"},
};
inline constexpr MenuItem kTransposeItems[] = {
    {.text = "Transpose &Higher", .submenu = kTransposeHigherItems},
    {.text = "Transpose &Lower", .submenu = kTransposeLowerItems},
};
inline constexpr MenuItem kKeepOneNoteItems[] = {
    {.command = MainCommand::KeepHighestNote, .text = "Keep Only The &Highest Note In Chords"},
    {.command = MainCommand::KeepLowestNote, .text = "Keep Only The &Lowest Note In Chords"},
};

inline constexpr MenuItem kEditorCommandItems[] = {
    {.command = MainCommand::InsertChannel, .text = "&Channel"},
    {.command = MainCommand::InsertVolume, .text = "&Volume"},
    {.command = MainCommand::InsertTempo, .text = "&Tempo"},
    {.command = MainCommand::InsertDelay, .text = "&Delay"},
    {.command = MainCommand::InsertTranspose, .text = "T&ranspose"},
    {.command = MainCommand::InsertBalance, .text = "&Balance"},
    {.command = MainCommand::InsertInstrument, .text = "&Instrument"},
};

inline constexpr MenuItem kFileItems[] = {
    {.command = MainCommand::New, .text = "&New", .shortcut = "Ctrl+N"},
    {.command = MainCommand::Open, .text = "&Open...", .shortcut = "Ctrl+O"},
    {.command = MainCommand::Separator},
    {.command = MainCommand::RecentFiles},
    {.command = MainCommand::Separator},
    {.command = MainCommand::Save, .text = "&Save", .shortcut = "Ctrl+S"},
    {.command = MainCommand::SaveAs, .text = "Save &As..."},
    {.command = MainCommand::SaveEditorLinesAsText, .text = "Sa&ve Editor Lines In Text File..."},
    {.command = MainCommand::SaveMidiFile,
     .text = "Save &Midi File...",
     .shortcut = "Ctrl+M",
     .objectName = "SaveMidiFile",
     .advancedOnly = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::Exit, .text = "E&xit"},
};

inline constexpr MenuItem kEditItems[] = {
    // Undo and Redo stay in simple mode too: a new user needs them most. Every item has an access
    // key of its own in the menu (and in the editor's pop-up menu): Redo's is its "o", since R,
    // e and d belong to "&Replace...", "D&elete" and "Note &Duration Selector".
    {.command = MainCommand::Undo, .text = "&Undo", .shortcut = "Ctrl+Z", .editing = true},
    {.command = MainCommand::Redo,
     .text = "Red&o",
     .shortcut = "Ctrl+Y; Ctrl+Shift+Z",
     .editing = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::Cut, .text = "Cu&t", .shortcut = "Ctrl+X", .editing = true},
    {.command = MainCommand::Copy, .text = "Cop&y", .shortcut = "Ctrl+C", .editing = true},
    {.command = MainCommand::Paste, .text = "&Paste", .shortcut = "Ctrl+V", .editing = true},
    {.command = MainCommand::Delete, .text = "D&elete", .advancedOnly = true, .editing = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::SelectAll,
     .text = "Select &All",
     .shortcut = "Ctrl+A",
     .advancedOnly = true,
     .editing = true},
    {.command = MainCommand::SelectNone,
     .text = "Select &None",
     .advancedOnly = true,
     .editing = true},
    {.command = MainCommand::SelectToTop,
     .text = "Sele&ct To Top",
     .advancedOnly = true,
     .editing = true},
    {.command = MainCommand::SelectToBottom,
     .text = "Select To &Bottom",
     .advancedOnly = true,
     .editing = true},
    // The line tools: duplicating and copying lines, searching, the bookmark.
    {.command = MainCommand::Separator},
    {.command = MainCommand::Duplicate,
     .text = "Dup&licate",
     .shortcut = "Ctrl+D",
     .objectName = "Duplicate",
     .advancedOnly = true,
     .locked = true,
     .popup = true},
    {.command = MainCommand::SelectAllAndDuplicate,
     .text = "&Select All And Duplicate",
     .objectName = "SelectAllAndDuplicate",
     .advancedOnly = true,
     .locked = true,
     .popup = true},
    {.command = MainCommand::CopyLine,
     .text = "Copy L&ine",
     .objectName = "CopyLine",
     .advancedOnly = true,
     .locked = true,
     .popup = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::Find,
     .text = "&Find...",
     .shortcut = "Ctrl+F",
     .objectName = "Find",
     .advancedOnly = true,
     .locked = true,
     .popup = true},
    {.command = MainCommand::Replace,
     .text = "&Replace...",
     .shortcut = "Ctrl+R",
     .objectName = "Replace",
     .advancedOnly = true,
     .locked = true,
     .popup = true},
    {.command = MainCommand::FindNext,
     .text = "Find Ne&xt",
     .shortcut = "F3",
     .objectName = "FindNext",
     .advancedOnly = true,
     .locked = true,
     .popup = true},
    {.command = MainCommand::GoToLine,
     .text = "&Go To Line...",
     .objectName = "GoToLine",
     .advancedOnly = true,
     .locked = true,
     .popup = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::SetBookmark,
     .text = "Set Boo&kmark",
     .shortcut = "Shift+Ctrl+F4",
     .objectName = "SetBookmark"},
    {.command = MainCommand::JumpToBookmark,
     .text = "&Jump to Bookmark",
     .shortcut = "Ctrl+F4",
     .objectName = "JumpToBookmark"},
};

inline constexpr MenuItem kEditorItems[] = {
    {.text = "Comm&ands", .submenu = kEditorCommandItems},
    // The line tools: bars and durations, the transforms.
    {.command = MainCommand::Separator},
    {.command = MainCommand::GroupLinesByBars,
     .text = "G&roup Lines By Bars (Alt+RMB)",
     .shortcut = "Shift+Ctrl+F1",
     .objectName = "GroupLinesByBars"},
    {.command = MainCommand::SetMultipleDurations,
     .text = "&Set Multiple Durations For Line",
     .objectName = "SetMultipleDurations"},
    {.command = MainCommand::NoteDurationMath,
     .text = "Note Duration &Math for Selection",
     .objectName = "NoteDurationMath"},
    {.command = MainCommand::TemporaryDuration,
     .text = "Tem&porary Duration for Selection (Shift+RMB)",
     .shortcut = "Ctrl+F6",
     .objectName = "TemporaryDuration"},
    {.command = MainCommand::Separator},
    {.text = "&Transpose", .submenu = kTransposeItems},
    {.text = "&Keep Only One Note From Chords", .submenu = kKeepOneNoteItems},
    {.command = MainCommand::ClearNotes,
     .text = "Clear Notes From L&ines",
     .objectName = "ClearNotes"},
    {.command = MainCommand::ClearEditor, .text = "&Clear Editor", .objectName = "ClearEditor"},
    {.command = MainCommand::EditorDuplicate,
     .text = "D&uplicate",
     .objectName = "EditorDuplicate",
     .locked = true},
};

inline constexpr MenuItem kPlayItems[] = {
    {.command = MainCommand::PlayFromStart, .text = "&Play Song From Start"},
    {.command = MainCommand::PlayFromCursor, .text = "Play Song From &Cursor"},
    {.command = MainCommand::PlayFromBookmark,
     .text = "Play Song From &Bookmark",
     .shortcut = "F4"},
    {.command = MainCommand::PlayAnimated, .text = "Play &Animated Instrument"},
};

// The song's values and its playing, in both modes: what the tempo and time-signature labels, the
// mixer's sound and tuning links and the "Play MIDI" button do.
inline constexpr MenuItem kSongItems[] = {
    {.command = MainCommand::ChooseTempo, .text = "&Tempo...", .shortcut = "Ctrl+T"},
    {.command = MainCommand::ChooseTimeSignature,
     .text = "Time &Signature...",
     .shortcut = "Ctrl+Shift+T"},
    {.command = MainCommand::Separator},
    {.command = MainCommand::ChooseSound, .text = "&Instrument Sound...", .shortcut = "Ctrl+I"},
    {.command = MainCommand::ChooseTuning, .text = "T&uning...", .shortcut = "Ctrl+Shift+I"},
    {.command = MainCommand::Separator},
    {.command = MainCommand::PlayMidi, .text = "Play &MIDI", .shortcut = "Ctrl+P"},
    {.command = MainCommand::Stop, .text = "St&op", .shortcut = "Esc", .anytime = true},
};

inline constexpr MenuItem kToolsItems[] = {
    {.command = MainCommand::Options, .text = "&Options..."},
    {.command = MainCommand::NewNotepad, .text = "New Note&pad", .advancedOnly = true},
    {.command = MainCommand::Separator},
    // Also in the editor's pop-up menu: voicings go in at the caret.
    {.command = MainCommand::ChordCalculator,
     .text = "C&hord Calculator",
     .objectName = "ChordCalculator",
     .popup = true},
    // The line tools: the tablature and the order of the lines.
    {.command = MainCommand::Separator},
    {.command = MainCommand::Tablature,
     .text = "Ta&blature...",
     .objectName = "Tablature",
     .locked = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::ReverseLines,
     .text = "Re&verse The Order Of Lines",
     .objectName = "ReverseLines",
     .advancedOnly = true},
    {.command = MainCommand::RandomizeLines,
     .text = "&Randomize The Order Of Lines",
     .objectName = "RandomizeLines",
     .advancedOnly = true},
};

inline constexpr MenuItem kHelpItems[] = {
    {.command = MainCommand::HelpContents, .text = "&Contents", .shortcut = "F1"},
    {.command = MainCommand::VideoChannel, .text = "&YouTube Site"},
    {.command = MainCommand::About, .text = "&About..."},
};

// The main menu bar, left to right.
inline constexpr Menu kMainMenus[] = {
    {.text = "&File", .items = kFileItems},
    {.text = "&Edit", .objectName = "MenuEdit", .items = kEditItems},
    {.text = "E&ditor", .objectName = "MenuEditor", .advancedOnly = true, .items = kEditorItems},
    {.text = "&Play", .objectName = "MenuPlay", .advancedOnly = true, .items = kPlayItems},
    {.text = "&Song", .objectName = "MenuSong", .items = kSongItems},
    {.text = "&Tools", .items = kToolsItems},
    {.text = "&Help", .items = kHelpItems},
};

// The last item of the editor's pop-up menu, shown in advanced mode while nothing plays.
inline constexpr std::string_view kPlayFromCursorPopupText = "Play Fro&m Cursor";

// What the editor's pop-up menu holds: the editing and pop-up commands shown in the current mode,
// then, after a separator, "Play From Cursor" when playFromCursor is set.
struct EditorMenu
{
    std::vector<MainCommand> editing;
    bool playFromCursor = false;

    bool operator==(const EditorMenu&) const = default;
};

} // namespace quillon::app
