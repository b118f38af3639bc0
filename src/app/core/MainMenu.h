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
    std::span<const MenuItem> submenu = {};
};

struct Menu
{
    std::string_view text = {};
    std::string_view objectName = {}; // empty: none
    bool advancedOnly = false;
    std::span<const MenuItem> items = {};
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
    // Undo and Redo stay in simple mode too: a new user needs them most. Redo's access key is
    // its "o": R, e and d belong to "&Replace...", "S&et Bookmark" and "Note &Duration Selector".
    {.command = MainCommand::Undo, .text = "Undo", .shortcut = "Ctrl+Z", .editing = true},
    {.command = MainCommand::Redo,
     .text = "Red&o",
     .shortcut = "Ctrl+Y; Ctrl+Shift+Z",
     .editing = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::Cut, .text = "Cut", .shortcut = "Ctrl+X", .editing = true},
    {.command = MainCommand::Copy, .text = "Copy", .shortcut = "Ctrl+C", .editing = true},
    {.command = MainCommand::Paste, .text = "Paste", .shortcut = "Ctrl+V", .editing = true},
    {.command = MainCommand::Delete, .text = "Delete", .advancedOnly = true, .editing = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::SelectAll,
     .text = "Select All",
     .shortcut = "Ctrl+A",
     .advancedOnly = true,
     .editing = true},
    {.command = MainCommand::SelectNone,
     .text = "Select None",
     .advancedOnly = true,
     .editing = true},
    {.command = MainCommand::SelectToTop,
     .text = "Select To Top",
     .advancedOnly = true,
     .editing = true},
    {.command = MainCommand::SelectToBottom,
     .text = "Select To Bottom",
     .advancedOnly = true,
     .editing = true},
};

inline constexpr MenuItem kEditorItems[] = {
    {.text = "Comm&ands", .submenu = kEditorCommandItems},
};

inline constexpr MenuItem kPlayItems[] = {
    {.command = MainCommand::PlayFromStart, .text = "&Play Song From Start"},
    {.command = MainCommand::PlayFromCursor, .text = "Play Song From &Cursor"},
    {.command = MainCommand::PlayFromBookmark,
     .text = "Play Song From &Bookmark",
     .shortcut = "F4"},
    {.command = MainCommand::PlayAnimated, .text = "Play &Animated Instrument"},
};

inline constexpr MenuItem kToolsItems[] = {
    {.command = MainCommand::Options, .text = "&Options..."},
    {.command = MainCommand::NewNotepad, .text = "New Note&pad", .advancedOnly = true},
    {.command = MainCommand::Separator},
    {.command = MainCommand::ChordCalculator,
     .text = "&Chord Calculator",
     .objectName = "ChordCalculator"},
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
    {.text = "&Tools", .items = kToolsItems},
    {.text = "&Help", .items = kHelpItems},
};

// The last item of the editor's pop-up menu, shown in advanced mode while nothing plays.
inline constexpr std::string_view kPlayFromCursorPopupText = "Play From Cursor";

// What the editor's pop-up menu holds: the editing commands shown in the current mode, then,
// after a separator, "Play From Cursor" when playFromCursor is set.
struct EditorMenu
{
    std::vector<MainCommand> editing;
    bool playFromCursor = false;

    bool operator==(const EditorMenu&) const = default;
};

} // namespace quillon::app
