/*
 * Turns the main window's events into calls on the song document, the playback controller, the
 * output port and the editor, and hands what they report back to the view. Menu commands and
 * shortcuts enter through Command, which drops those that playback forbids and then dispatches the
 * rest. The document and the playback controller get this object as their own view, so their
 * display calls come back through the methods near the end, some forwarded as they are and some
 * refreshing further panels. StartUp reads the settings, creates the tabs and opens the port;
 * FirstActivation then brings in a song, CloseQuery asks about unsaved changes and ShutDown writes
 * the settings. Editor callbacks share the batch flag, the last caret line and the line-start
 * index with the position panels.
 */
#include <app/core/MainPresenter.h>

#include <app/core/CaretAudition.h>
#include <app/core/HelpGuide.h>
#include <app/core/ShellTexts.h>
#include <notation/Durations.h>
#include <platform/MidiOutputDevice.h>
#include <platform/Shell.h>
#include <platform/UiPump.h>
#include <sequencing/LinePosition.h>
#include <sequencing/SaveMidiFile.h>
#include <song/EnterTempoPresenter.h>
#include <song/EnterTimeSigPresenter.h>
#include <tools/Bookmarks.h>
#include <tools/LineRange.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

namespace quillon::app
{
namespace
{

// How long the "Save (Ctrl+S)" label shows the busy cursor, in milliseconds.
constexpr int kSaveLabelBusyMs = 250;

// EditCommand asks this to decide whether to keep a copy of the text for comparison. Copy and the
// Select commands answer false, so they cost no copy of the lines.
bool ModifiesText(MainCommand command)
{
    return command == MainCommand::Undo || command == MainCommand::Redo ||
           command == MainCommand::Cut ||
           command == MainCommand::Paste || command == MainCommand::Delete;
}

// The command line each item of "Comm&ands" inserts.
notation::CommandKind InsertedKind(MainCommand command)
{
    // Each row pairs a menu command with the kind it inserts. A new Insert command needs a row
    // here as well as a case in Command.
    static constexpr std::pair<MainCommand, notation::CommandKind> kInserted[] = {
        {MainCommand::InsertChannel, notation::CommandKind::Channel},
        {MainCommand::InsertVolume, notation::CommandKind::Volume},
        {MainCommand::InsertTempo, notation::CommandKind::Tempo},
        {MainCommand::InsertDelay, notation::CommandKind::Delay},
        {MainCommand::InsertTranspose, notation::CommandKind::Transpose},
        {MainCommand::InsertBalance, notation::CommandKind::Balance},
        {MainCommand::InsertInstrument, notation::CommandKind::Instrument},
    };
    const auto* found =
        std::find_if(std::begin(kInserted), std::end(kInserted),
                     [command](const auto& entry) { return entry.first == command; });
    // Precondition: command has a row in the table, because the search result is used without a
    // test for the end. Command keeps to this by calling only from its seven Insert cases.
    return found->second;
}

// The items of the editor's pop-up menu, in menu order.
std::vector<const MenuItem*> EditingItems()
{
    // The pointers refer to the menu table's own entries, so the table has to outlive the list.
    std::vector<const MenuItem*> items;
    for (const Menu& menu : kMainMenus)
    {
        for (const MenuItem& item : menu.items)
        {
            // Looks at the top level of each menu only; an item inside a submenu is not collected,
            // unlike in AnyItemOf, which descends.
            if (item.editing || item.popup)
            {
                items.push_back(&item);
            }
        }
    }
    return items;
}

// True when an item of command in items (or their submenus) passes test.
template <typename Test>
bool AnyItemOf(MainCommand command, std::span<const MenuItem> items, const Test& test)
{
    for (const MenuItem& item : items)
    {
        // The test is applied to an item only when its command matches, but submenus are searched
        // under every item. An item without a submenu passes an empty span, whose loop does not
        // run, and that ends the recursion.
        if ((item.command == command && test(item)) || AnyItemOf(command, item.submenu, test))
        {
            return true;
        }
    }
    return false;
}

// Searches all the main menus. A command that stands in several places passes as soon as one of
// its items does.
template <typename Test> bool AnyItemOf(MainCommand command, const Test& test)
{
    return std::any_of(std::begin(kMainMenus), std::end(kMainMenus),
                       [&](const Menu& menu) { return AnyItemOf(command, menu.items, test); });
}

// True for the commands that wait while something plays (their items are disabled then).
bool LockedWhilePlaying(MainCommand command)
{
    // Either flag is enough to lock the command. A command with no menu item at all finds nothing
    // and so counts as not locked.
    return AnyItemOf(command, [](const MenuItem& item) { return item.editing || item.locked; });
}

// True for the commands that work while the animated player locks the menu bar (Stop).
bool WorksAnytime(MainCommand command)
{
    // The default is the strict one: a command that has no item with the flag, or no item at all,
    // is refused while the animated player runs.
    return AnyItemOf(command, [](const MenuItem& item) { return item.anytime; });
}

} // namespace

// The line tools and the search are built before the document exists. The search's callback
// therefore captures this and reads m_document only when it is called, by which time the body
// below has filled it in.
MainPresenter::MainPresenter(MainServices services, MainView& view)
    : m_services(std::move(services)), m_view(view),
      m_lineTools(tools::LineToolServices{.prompter = m_services.prompter,
                                          .pump = m_services.pump,
                                          .window = *this,
                                          .clipboard = m_services.clipboard,
                                          .random = m_random}),
      m_search(m_services.editor, m_services.prompter, [this] { m_document->MarkModified(); })
{
    // The order matters from here on: the song wraps the document, and the playback controller is
    // given the song, so each must exist before the next is made.
    m_document = std::make_unique<song::SongDocument>(
        song::SongDocumentServices{.editor = m_services.editor,
                                   .view = *this,
                                   .prompter = m_services.prompter,
                                   .files = m_services.files,
                                   .dialogs = m_services.dialogs},
        SongsFolder(m_services.folders), m_services.editorCharacterLimit);
    m_song = std::make_unique<sequencing::DocumentSong>(*m_document);
    m_playback = std::make_unique<sequencing::PlaybackController>(sequencing::PlaybackServices{
        .song = *m_song,
        .midiData = m_midiData,
        .trackOutputs = m_trackOutputs,
        .player = m_player,
        .outputPort = m_outputPort,
        .prompter = m_services.prompter,
        .pump = m_services.pump,
        .clock = m_services.clock,
        .view = *this,
        .idle = m_services.idle,
    });
    song::SongDocumentHooks& hooks = m_document->Hooks();
    hooks.showLineOnNeck = [this](int line) { m_view.ShowLineOnNeck(line); };
    hooks.resetChordCalculator = [this] { m_view.ResetChordCalculator(ChordCalculatorSession()); };
    // The index takes the whole text before the listener is set. From then on it is kept in step
    // by differences alone, which make sense only against a complete starting state.
    m_lineStarts.Assign(m_services.editor.Lines());
    m_services.editor.SetLinesChangedListener([this](int first, int removed, int added)
                                              { EditorLinesChanged(first, removed, added); });
}

MainPresenter::~MainPresenter()
{
    // The listener captures this, so it is taken off the editor before anything is torn down; a
    // later text change must not reach a presenter that is going away.
    m_services.editor.SetLinesChangedListener({});
    ShutDown();
}

// --- life cycle -------------------------------------------------------------------------------

void MainPresenter::StartUp()
{
    // The resolution and the tabs come first, then the settings, because the recent files, the
    // neck options, the device and the font below are all taken from what was read.
    m_midiData.SetPPQN(notation::PPQN);
    m_document->CreateTabs(song::kInstrumentList);
    m_view.SetApplicationTitle(m_document->ApplicationTitle());

    m_settings = ReadSettings(m_services.settings, m_services.folders);
    song::RecentFiles recent{};
    std::copy(m_settings.recentFiles.begin(), m_settings.recentFiles.end(), recent.begin());
    m_document->SetRecentFiles(recent);
    m_document->SetLastDir(m_settings.lastDir);
    m_view.ShowNeckOptions(NeckOptionsFromSettings(m_settings));

    m_services.editor.SetLines({});
    m_device = DeviceSetting(m_settings.device);
    m_document->UpdateCaption();

    // The output port opens on the stored device; a device that cannot open leaves it closed.
    const int deviceCount = m_services.devices ? m_services.devices->DeviceCount() : 0;
    // Device numbers start at 0, so with 2 devices a stored 2 is already past the end. The check
    // comes before the port opens, and Current is read again below to pick up its result.
    if (m_device.Current() >= deviceCount)
    {
        m_device.CheckAgainstSystem(deviceCount);
    }
    // The tracks' default output and the port used for single notes are set to the same device, as
    // in SwitchDevice; changing one alone would split the sound over two devices.
    m_trackOutputs.SetDefaultOutputPort(m_device.Current());
    m_outputPort.SetPortId(m_device.Current());
    try
    {
        // A failure here is not reported at once: start-up goes on with the port closed, and the
        // test of Active below decides whether the user is warned.
        m_outputPort.SetActive(true);
    }
    catch (const midi::EMidiOutputPort&)
    {
    }
    m_document->ShowTab(1);

    // The system default is a synthesizer here, so only a system with no ports whose default
    // cannot open either has nothing that sounds.
    if (m_device.CheckAgainstSystem(deviceCount) && !m_outputPort.Active())
    {
        m_services.prompter.WarningWithDetail("Warning: No sound hardware found on this computer.",
                                              NoSoundDetail());
    }
    // The check above may have settled on another device than the one the port was given. Only
    // then is the port moved, and this time a failure is shown to the user.
    if (m_outputPort.PortId() != m_device.Current())
    {
        SwitchDevice(m_device.Current());
    }
    m_device.AllowWriting();

    ApplyEditorFontFromSettings();
    m_view.SetStatusPanel(song::StatusPanel::InsertMode, InsertPanelText(m_overwrite));
    ShowPlaySettings();
    // Stores the value just read back into the settings unchanged; the call is made for its other
    // half, showing the mode in the window.
    SetAdvancedMode(m_settings.advancedMode);
    StartRecovery();
}

void MainPresenter::FirstActivation()
{
    // The window can be activated many times, but a song is brought in on the first one only. The
    // sources are tried in order: a recovered song, the command line's file, a new song.
    if (m_activated)
    {
        return;
    }
    // Set before the recovery offer, so that an activation arriving while a question is open
    // returns at once and does not start a second round.
    m_activated = true;
    // A song a crash left comes first; restored, it stands in place of the command line's.
    if (OfferRecoveredSong())
    {
        return;
    }
    std::string path = JoinCommandLine(m_services.parameters);
    // The caption and the recent files keep the song's whole path: a relative one would name
    // another file, or none, once the program starts from another folder.
    std::error_code error;
    // This overload reports failure through error and does not throw; the path then stays as it
    // was given. Normalising works on the text alone: started in /home/songs, ../old/a becomes
    // /home/songs/../old/a and then /home/old/a.
    if (const auto whole = std::filesystem::absolute(path, error); !path.empty() && !error)
    {
        path = whole.lexically_normal().string();
    }
    // The tests run from left to right, so a missing file is never handed to the document. A file
    // that exists but fails to open falls through to the new song below.
    if (!path.empty() && m_services.files.FileExists(path) && m_document->OpenSongFile(path))
    {
        return;
    }
    m_document->NewSong(false);
    m_document->ShowTab(1);
}

bool MainPresenter::CloseQuery()
{
    // While the animated player runs the close is refused, though playback is told to stop. The
    // user has to ask for the close again.
    if (m_playback->AnimatedPlaying())
    {
        m_playback->Interrupt();
        m_playback->StopPlayback();
        m_services.prompter.Warning("Please stop instrument playback before exiting program");
        return false;
    }
    // Sound stops before the question about unsaved changes, so nothing goes on playing while the
    // user decides. It stays stopped even if the answer cancels the close.
    StopAllSound();
    // The answer is both returned and kept, so it can still be read after the window has asked.
    m_closeAccepted = m_document->AskSaveChanges();
    return m_closeAccepted;
}

void MainPresenter::ShutDown()
{
    // The destructor calls this as well, so a window that has already shut down comes through here
    // twice; the flag makes the second call do nothing.
    if (m_shutDown)
    {
        return;
    }
    m_shutDown = true;
    // Playback ends before the settings are written and the recovery is closed, so neither happens
    // while a song is still running.
    m_playback->StopPlayback();
    m_player.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    WriteSettings();
    EndRecovery();
}

void MainPresenter::WriteSettings()
{
    const song::RecentFiles& recent = m_document->Recent();
    // Copies in the opposite direction to StartUp, which fills the document's list from the
    // settings. Both lists have to keep the same length for the two copies to match.
    std::copy(recent.begin(), recent.end(), m_settings.recentFiles.begin());
    m_settings.lastDir = m_document->LastDir();
    // A song without a name of its own leaves the stored name alone, so the last real file stays
    // remembered. The text may stand anywhere in the name, not just at its start.
    if (m_document->FileName().find("Untitled.") == std::string::npos)
    {
        m_settings.lastFileName = m_document->FileName();
    }
    // The app:: is needed: inside the class the plain name would find this member function and not
    // the free function. The device comes from ValueToWrite, since m_settings.device is only what
    // was read at start.
    app::WriteSettings(m_services.settings, m_settings, m_device.ValueToWrite());
}

// --- commands ---------------------------------------------------------------------------------

void MainPresenter::Command(MainCommand command, std::string_view caption)
{
    // The animated player disables the whole menu, and a playback the items it locks; their
    // shortcuts must not get past that.
    if ((m_playback->AnimatedPlaying() && !WorksAnytime(command)) ||
        (m_playback->Playing() && LockedWhilePlaying(command)))
    {
        // The command is dropped without a message, just as a click on a disabled item would do
        // nothing.
        return;
    }
    // There is no default case, so a compiler that warns about unhandled enum values points out a
    // new command that has none here.
    switch (command)
    {
    // Neither does anything by itself: a separator is only drawn, and a click on a recent file
    // arrives through RecentClicked with its index.
    case MainCommand::Separator:
    case MainCommand::RecentFiles:
        break;
    case MainCommand::New:
        m_document->NewSong(true);
        break;
    case MainCommand::Open:
        m_document->OpenSong();
        break;
    case MainCommand::Save:
        m_document->Save();
        break;
    case MainCommand::SaveAs:
        m_document->SaveSongAs();
        break;
    case MainCommand::SaveEditorLinesAsText:
        m_document->SaveEditorLinesAsText();
        break;
    case MainCommand::SaveMidiFile:
        SaveMidiFile();
        break;
    case MainCommand::Exit:
        m_view.CloseWindow();
        break;
    case MainCommand::Undo:
    case MainCommand::Redo:
    case MainCommand::Cut:
    case MainCommand::Copy:
    case MainCommand::Paste:
    case MainCommand::Delete:
    case MainCommand::SelectAll:
    case MainCommand::SelectNone:
    case MainCommand::SelectToTop:
    case MainCommand::SelectToBottom:
        EditCommand(command);
        break;
    case MainCommand::InsertChannel:
    case MainCommand::InsertVolume:
    case MainCommand::InsertTempo:
    case MainCommand::InsertDelay:
    case MainCommand::InsertTranspose:
    case MainCommand::InsertBalance:
    case MainCommand::InsertInstrument:
        InsertCommandLine(InsertedKind(command));
        break;
    // Both commands start the animated player from the beginning; false means not from the caret.
    case MainCommand::PlayFromStart:
    case MainCommand::PlayAnimated:
        m_playback->PlayAnimated(false);
        break;
    case MainCommand::PlayFromCursor:
        m_playback->PlayAnimated(true);
        break;
    case MainCommand::PlayFromBookmark:
        PlayFromBookmarkClicked();
        break;
    case MainCommand::Options:
        ShowOptions();
        break;
    case MainCommand::NewNotepad:
        StartTextEditor();
        break;
    case MainCommand::ChordCalculator:
        OpenChordCalculator();
        break;
    case MainCommand::HelpContents:
        ShowHelp();
        break;
    case MainCommand::VideoChannel:
        OpenDocument(kVideoChannel);
        break;
    case MainCommand::About:
        m_view.ShowAboutBox();
        break;
    case MainCommand::ChooseTempo:
        TempoLabelClicked();
        break;
    case MainCommand::ChooseTimeSignature:
        TimeSigLabelClicked();
        break;
    case MainCommand::ChooseSound:
        SelectPatchClicked();
        break;
    case MainCommand::ChooseTuning:
        SelectTuningClicked();
        break;
    // False plays the whole song; the caller of PlayMidiClicked can ask for the selection alone.
    case MainCommand::PlayMidi:
        PlayMidiClicked(false);
        break;
    case MainCommand::Stop:
        EscapePressed();
        break;
    // This group is handled together by LineToolCommand and is the only one that makes use of the
    // caption.
    case MainCommand::Duplicate:
    case MainCommand::SelectAllAndDuplicate:
    case MainCommand::CopyLine:
    case MainCommand::Find:
    case MainCommand::Replace:
    case MainCommand::FindNext:
    case MainCommand::GoToLine:
    case MainCommand::SetBookmark:
    case MainCommand::JumpToBookmark:
    case MainCommand::GroupLinesByBars:
    case MainCommand::SetMultipleDurations:
    case MainCommand::NoteDurationMath:
    case MainCommand::TemporaryDuration:
    case MainCommand::EditorDuplicate:
    case MainCommand::Tablature:
    case MainCommand::TransposeHigher:
    case MainCommand::TransposeLower:
    case MainCommand::ReverseLines:
    case MainCommand::RandomizeLines:
    case MainCommand::KeepHighestNote:
    case MainCommand::KeepLowestNote:
    case MainCommand::ClearNotes:
    case MainCommand::ClearEditor:
        LineToolCommand(command, caption);
        break;
    }
}

void MainPresenter::RecentClicked(int index)
{
    // The index counts from 0 and refers to the slots ShowRecentFiles filled. Anything outside
    // them is ignored.
    if (index < 0 || index >= song::kRecentFileCount)
    {
        return;
    }
    // The caption, as the menu shows it; the document undoes the menu's escapes.
    const std::string& caption = m_recent[static_cast<std::size_t>(index)].caption;
    if (!caption.empty())
    {
        m_document->OpenRecent(caption);
    }
}

void MainPresenter::FilesDropped(const std::vector<std::string>& paths)
{
    if (paths.empty())
    {
        return;
    }
    // Only the first of several dropped files is opened; the others are ignored.
    const std::string& path = paths.front();
    // The rule itself is a plain function that sees no services, so the current tab's extension,
    // the file's existence and the playing state are looked up here and passed in.
    if (!AcceptsDroppedFile(path, m_document->Current().extension,
                            m_services.files.FileExists(path), m_playback->Playing()))
    {
        return;
    }
    // Asked only after the file has been accepted, so a file that cannot be used does not bother
    // the user with a question. A false answer cancels the drop and keeps the present song.
    if (!m_document->AskSaveChanges())
    {
        return;
    }
    m_document->OpenSongFile(path);
}

void MainPresenter::AdvancedModeToggled(bool advanced)
{
    SetAdvancedMode(advanced);
}

void MainPresenter::SetAdvancedMode(bool advanced)
{
    // Kept in the settings for two readers: EditorMenuRequested filters its items by it, and
    // WriteSettings stores it at shutdown.
    m_settings.advancedMode = advanced;
    m_view.ShowAdvancedMode(advanced);
}

void MainPresenter::PlayMidiClicked(bool selectionOnly)
{
    m_playback->PlayMidi(selectionOnly);
}

void MainPresenter::PlayAnimatedClicked(bool fromCaret)
{
    m_playback->PlayAnimated(fromCaret);
}

void MainPresenter::EscapePressed()
{
    m_playback->Interrupt();
    // The window's long loops (the line tools, durations over a selection, notes sounding) stop
    // on it too.
    m_services.pump.RequestStop();
}

void MainPresenter::TempoLabelClicked()
{
    // The animated player puts the song's tempo back when it ends, over any chosen meanwhile.
    if (m_playback->AnimatedPlaying())
    {
        return;
    }
    const std::optional<int> chosen = m_view.RunTempoDialog(m_document->Tempo());
    // No value means there is nothing to apply, and then neither the song nor the panels are
    // touched.
    if (const auto tempo = song::TempoToApply(chosen, m_document->Tempo()))
    {
        m_document->SetTempo(*tempo);
        // The time at which the caret's line starts depends on the tempo, so it is worked out
        // again.
        UpdatePositionPanels();
    }
}

void MainPresenter::TimeSigLabelClicked()
{
    // The flag is set by the first ShowTimeSignature. Before that no song has given a signature
    // the dialog could start from.
    if (!m_signatureShown)
    {
        return;
    }
    const auto [upper, lower] = m_document->TimeSignatureNumbers();
    const std::optional<std::string> chosen = m_view.RunTimeSigDialog(upper, lower);
    if (!chosen)
    {
        return;
    }
    // The choice is compared as text, so the present signature goes through the same formatting
    // first. Confirming it unchanged then sets nothing.
    if (*chosen != song::FormatTimeSig(upper, lower))
    {
        // At most 10 characters are kept. A shorter text passes whole, and starting at 0 is valid
        // even for an empty one.
        m_document->SetTimeSignature(chosen->substr(0, 10));
    }
    UpdatePositionPanels();
}

void MainPresenter::MetronomeToggled(bool on)
{
    m_playSettings.metronome = on;
    ShowPlaySettings();
}

void MainPresenter::CountInToggled(bool on)
{
    m_playSettings.countIn = on;
    ShowPlaySettings();
}

void MainPresenter::CountInBarsChanged(int bars)
{
    m_playSettings.countInBars = bars;
    ShowPlaySettings();
}

void MainPresenter::ShowPlaySettings()
{
    // Derived on each call and not set elsewhere here: the number of bars can be edited only if
    // count-in is both ticked and allowed. With a selection countInEnabled is false, so the field
    // is disabled whatever the tick says.
    m_playSettings.countInBarsEnabled = m_playSettings.countIn && m_playSettings.countInEnabled;
    // Playback and window are both fed from m_playSettings, so each change goes through this
    // method to keep them alike. The bars are passed as text, 2 as "2", and also while count-in is
    // off.
    m_playback->Settings() =
        sequencing::PlaySettings{.metronome = m_playSettings.metronome,
                                 .countIn = m_playSettings.countIn,
                                 .countInBars = std::to_string(m_playSettings.countInBars)};
    m_view.ShowPlaySettings(m_playSettings);
}

void MainPresenter::NewLineClicked()
{
    // The editing links wait while something plays, as the editing commands do.
    if (m_playback->Playing())
    {
        return;
    }
    notation::TextEditor& editor = m_services.editor;
    const int caret = editor.CaretLine();
    const int count = editor.LineCount();
    if (count == 0 || caret >= count - 1)
    {
        editor.InsertLine(count, "");
        editor.SetCaretPosition(editor.TextLength());
    }
    else
    {
        editor.InsertLine(caret + 1, "");
        editor.SelectLine(caret + 1);
    }
    m_document->MarkModified();
    editor.SetFocus();
}

void MainPresenter::DeleteLineClicked()
{
    notation::TextEditor& editor = m_services.editor;
    if (m_playback->Playing() || editor.LineCount() == 0)
    {
        return;
    }
    const int line = editor.CaretLine();
    editor.DeleteLine(line);
    // The caret goes to the start of the line that took the deleted one's place, so that Delete
    // Line again takes the next line (the caret's old offset may lie lines further down); that
    // line shows on the neck even when the caret's line number stays the same.
    if (editor.LineCount() > 0)
    {
        editor.SetCaretPosition(editor.LineStart(std::min(line, editor.LineCount() - 1)));
    }
    m_view.ShowLineOnNeck(editor.CaretLine());
    m_document->MarkModified();
    editor.SetFocus();
}

void MainPresenter::SaveLabelClicked()
{
    // The animated player has the song at the tempo of the *Tempo line it passed, which a save
    // would keep as the song's.
    if (m_playback->Playing())
    {
        return;
    }
    // An empty editor gets a message instead of a save, and the busy cursor is not shown at all.
    if (m_services.editor.TextLength() == 0)
    {
        m_services.prompter.Information(sequencing::kEnterMusicFirst);
        return;
    }
    m_view.SetBusyCursor(true);
    // A timer clears the cursor, not the end of Save, so the click is still visible when saving
    // takes hardly any time.
    m_view.RunLater(kSaveLabelBusyMs, [this] { m_view.SetBusyCursor(false); });
    m_document->Save();
}

void MainPresenter::PlayFromBookmarkClicked()
{
    // Tested here as well, because this handler does not depend on having been reached through
    // Command's gate.
    if (m_playback->Playing())
    {
        return;
    }
    // The start of playback is passed as a callback, so the bookmark tool decides whether it
    // happens. It is the same start as PlayFromCursor.
    tools::PlayFromBookmark(m_document->NoteContext(), m_document->Current(), m_services.prompter,
                            [this] { m_playback->PlayAnimated(true); });
}

void MainPresenter::PositionTimerTick()
{
    m_playback->UpdatePositionDisplay();
}

void MainPresenter::SelectPatchClicked()
{
    if (m_playback->Playing())
    {
        return;
    }
    // A reference, because the dialog works on the current tab itself and not on a copy.
    song::TTabStorage& tab = m_document->Current();
    if (m_view.RunPatchDialog(tab, m_document->NoteContext()))
    {
        m_document->MarkModified();
    }
    // Runs whether or not the dialog reported a change, so the window shows what the tab holds
    // now.
    m_document->ShowTabSettings(m_document->CurrentTab());
}

void MainPresenter::SelectTuningClicked()
{
    if (m_playback->Playing())
    {
        return;
    }
    song::TTabStorage& tab = m_document->Current();
    // A copy is needed: tab refers to the storage the dialog edits, so afterwards the old tuning
    // could not be read from it.
    const std::string before = tab.tuning;
    if (!m_view.RunTuningDialog(tab))
    {
        // The dialog has put the tab's tuning back; caption and neck stay as they were.
        return;
    }
    m_document->ShowTabSettings(m_document->CurrentTab());
    m_view.NeckTuningChanged();
    // The tuning is saved with the song, so a new one is a change to save.
    if (tab.tuning != before)
    {
        m_document->MarkModified();
    }
}

void MainPresenter::ShowOptions()
{
    std::vector<std::string> names;
    // Without a device service the dialog still opens, with no device names and an empty default
    // name.
    const int count = m_services.devices ? m_services.devices->DeviceCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        names.push_back(m_services.devices->DeviceName(i));
    }
    const OptionsResult result =
        m_view.RunOptionsDialog(OptionsFromSettings(m_settings, m_device), names,
                                m_services.devices ? m_services.devices->DefaultDeviceName() : "");
    // The outcome decides what is taken over into the settings and the device choice. A value
    // comes back only when the port has to move to another device.
    if (const auto device = ApplyOptions(result.outcome, result.values, m_settings, m_device))
    {
        SwitchDevice(*device);
    }
    // The neck is redrawn for Ok alone, and the caret's line is shown again so that it appears
    // under the new options.
    if (result.outcome == OptionsOutcome::Ok)
    {
        m_view.ShowNeckOptions(NeckOptionsFromSettings(m_settings));
        m_view.ShowLineOnNeck(m_services.editor.CaretLine());
    }
    // Cancel puts back the font the dialog previewed.
    ApplyEditorFontFromSettings();
}

void MainPresenter::OptionsFontChanged(int size, bool bold, int colour)
{
    // The preview shows what OK keeps: plain or bold, no other style.
    EditorFont font = EditorFontFromSettings(m_settings);
    // Only a local copy of the settings' font is changed. The settings stay untouched, which is
    // what lets ShowOptions restore the old font after Cancel.
    font.size = size;
    font.style = FontStyle{.bold = bold};
    font.colour = colour;
    m_view.ShowEditorFont(font);
}

void MainPresenter::StopAllSound()
{
    // The close and the panic button come from inside the playback loop; stopping the player
    // alone would let a looped song start again at once (behind a closed window too).
    if (m_playback->MidiPlaying())
    {
        m_playback->Interrupt();
    }
    m_playback->StopPlayback();
}

void MainPresenter::ApplyEditorFontFromSettings()
{
    m_view.ShowEditorFont(EditorFontFromSettings(m_settings));
}

void MainPresenter::SwitchDevice(int device)
{
    try
    {
        m_trackOutputs.SetDefaultOutputPort(device);
        m_outputPort.SetPortId(device);
        // A port left closed by an earlier failure is opened here, so choosing a working device in
        // the options brings the sound back without a restart.
        if (!m_outputPort.Active())
        {
            m_outputPort.SetActive(true);
        }
    }
    catch (const midi::EMidiOutputPort& error)
    {
        // The user is told, unlike in StartUp, where the same exception is passed over and judged
        // later.
        m_services.prompter.Error(error.what());
    }
}

void MainPresenter::SaveMidiFile()
{
    sequencing::TrackBuildContext context = m_playback->BuildContext();
    // The save works with a local copy of the folder, and whatever that holds afterwards goes back
    // to the document for the next dialog.
    std::string lastDir = m_document->LastDir();
    sequencing::SaveMidiFile(context, sequencing::SaveMidiFileRequest{
                                          .songFileName = m_document->FileName(),
                                          .lastDir = lastDir,
                                          .dialogs = m_services.dialogs,
                                          .files = m_services.files,
                                      });
    m_document->SetLastDir(lastDir);
}

void MainPresenter::EditCommand(MainCommand command)
{
    const bool modifies = ModifiesText(command);
    const std::vector<std::string> before =
        modifies ? m_services.editor.Lines() : std::vector<std::string>{};
    m_view.RunEditorCommand(command);
    m_services.editor.SetFocus();
    // The texts are compared because a command may do nothing: an undo with nothing left to undo
    // must not mark the song as changed. For commands that do not modify, the second read of the
    // lines is skipped.
    if (modifies && m_services.editor.Lines() != before)
    {
        // The caret's line may have changed without the caret moving off it.
        m_view.ShowLineOnNeck(m_services.editor.CaretLine());
        m_document->MarkModified();
    }
}

void MainPresenter::InsertCommandLine(notation::CommandKind kind)
{
    notation::InsertMenuCommand(m_document->NoteContext(), kind);
    m_document->MarkModified();
    m_services.editor.SetFocus();
}

std::string MainPresenter::NoSoundDetail() const
{
    // Which synthesizer could not start, and with what, tells the user where to look first.
    const std::string device = m_services.devices ? m_services.devices->DefaultDeviceName() : "";
    // Stays empty when the system names no default device, and the advice then stands alone.
    // Otherwise the device's sentence comes first, with an empty line between the two.
    std::string detail;
    if (!device.empty())
    {
        detail = "Not available: " + SystemDefaultEntry(device) + ".\r\r";
    }
    return detail + std::string(kNoSoundAdvice);
}

void MainPresenter::ShowHelp()
{
    const std::string page = FindHelpContents(m_services.folders, m_services.files);
    // An empty result means no help page was found. The message then lists each place that was
    // searched on a line of its own.
    if (page.empty())
    {
        std::string looked = "Quillon looked for it in:";
        for (const std::string& candidate : HelpContentsCandidates(m_services.folders))
        {
            looked += "\r" + candidate;
        }
        m_services.prompter.ErrorWithDetail(kHelpNotFound, looked);
        return;
    }
    m_view.ShowHelpWindow(HelpWindowCaption(m_document->ApplicationTitle()), page);
}

void MainPresenter::OpenDocument(std::string_view pathOrAddress)
{
    // The shell reports a failure as text, and an empty text means the document was opened.
    if (const std::string error = m_services.shell.OpenDocument(pathOrAddress); !error.empty())
    {
        m_services.prompter.Error(error);
    }
}

void MainPresenter::StartTextEditor()
{
    // No value means one of the programs started. A value means none did, and it may still be
    // empty, in which case only the general message is shown without an empty paragraph after it.
    if (const auto error = platform::StartFirstOf(m_services.shell, platform::TextEditorPrograms()))
    {
        std::string text(kTextEditorFailed);
        if (!error->empty())
        {
            text += "\r\r" + *error;
        }
        m_services.prompter.Error(text);
    }
}

// --- the editor -------------------------------------------------------------------------------

void MainPresenter::EditorEditedByUser()
{
    m_document->MarkModified();
}

void MainPresenter::EditorTextChanged()
{
    // A line tool's run catches up once it is done (SetBatch).
    if (m_batch)
    {
        return;
    }
    m_document->UpdateEditorBackground();
    m_document->RefreshEditorPanels();
}

void MainPresenter::EditorSelectionChanged()
{
    if (m_batch)
    {
        return;
    }
    // A selection is played without a count-in.
    const bool selected = m_services.editor.SelectionStart() != m_services.editor.SelectionEnd();
    // The tick itself is taken away, not just disabled. When the selection ends the box can be
    // used again, but count-in stays off until the user ticks it.
    if (selected)
    {
        m_playSettings.countIn = false;
    }
    m_playSettings.countInEnabled = !selected;
    ShowPlaySettings();
    m_document->RefreshEditorPanels();
    const int line = m_services.editor.CaretLine();
    if (line != m_lastCaretLine)
    {
        // Remembered so that moving within a line skips the work below; bar, time and neck depend
        // on the line and not on the column.
        m_lastCaretLine = line;
        UpdatePositionPanels();
        // While something plays, the player shows its own lines on the neck.
        if (!m_playback->Playing())
        {
            m_view.ShowLineOnNeck(line);
        }
    }
}

void MainPresenter::OverwriteToggled(bool overwrite)
{
    // Kept because ClearStatusPanels wipes the panel and has to write the mode again.
    m_overwrite = overwrite;
    m_view.SetStatusPanel(song::StatusPanel::InsertMode, InsertPanelText(overwrite));
}

void MainPresenter::EditorKeyReleased(bool arrowUpOrDown)
{
    // Up and down take the caret to another line, so its notes are asked for. After other keys the
    // hint and the neck are still refreshed.
    AuditionCaretLine(arrowUpOrDown);
}

void MainPresenter::EditorMouseReleased()
{
    // A click can put the caret on any line, so the sound is always asked for.
    AuditionCaretLine(true);
}

void MainPresenter::EditorMenuRequested()
{
    EditorMenu menu;
    for (const MenuItem* item : EditingItems())
    {
        // Advanced items are left out altogether in the simple mode, not shown disabled.
        if (!item->advancedOnly || m_settings.advancedMode)
        {
            menu.editing.push_back(item->command);
        }
    }
    menu.playFromCursor = !m_playback->Playing() && m_settings.advancedMode;
    m_view.ShowEditorMenu(menu);
}

void MainPresenter::AuditionCaretLine(bool soundIt)
{
    if (m_playback->Playing())
    {
        return;
    }
    const song::TTabStorage& tab = m_document->Current();
    const auto channel = static_cast<midi::TChannel>(tab.channel);
    // A sound server that went away since the last notes is asked back first.
    if (m_outputPort.DeviceLost())
    {
        m_outputPort.ReopenDevice();
    }
    // The instrument is sent before the notes, so that they sound with the current tab's patch on
    // its own channel.
    m_outputPort.SetBankPatch(static_cast<midi::TBankNo>(tab.bank),
                              static_cast<midi::TPatchNo>(tab.patch), channel);
    notation::TextEditor& editor = m_services.editor;
    const CaretAudition audition =
        app::AuditionCaretLine(m_document->NoteContext(), editor.Line(editor.CaretLine()), soundIt,
                               tab.tuning, tab.transpose, m_document->SongKey());
    // MIDI treats a note-on with velocity 0 as a note-off, so a volume of 0 is raised to 1 to keep
    // the note a real one. The upper limit is the largest value a MIDI data byte holds: 200
    // becomes 127.
    const auto velocity = static_cast<std::uint8_t>(std::clamp(tab.volume, 1, 127));
    for (const int note : audition.notes)
    {
        m_outputPort.NoteOn(channel, static_cast<std::uint8_t>(note), velocity);
    }
    if (!audition.notes.empty())
    {
        // The notes end on a timer, so the editor stays responsive while they ring.
        m_view.RunLater(kCaretAuditionMs,
                        [this, channel, notes = audition.notes]
                        {
                            for (const int note : notes)
                            {
                                m_outputPort.NoteOff(channel, static_cast<std::uint8_t>(note), 0);
                            }
                        });
    }
    // Shown for a line without notes too, so the hint does not keep describing the line the caret
    // came from.
    m_view.SetStatusPanel(song::StatusPanel::Hint, audition.hint);
    m_view.ShowLineOnNeck(editor.CaretLine());
}

void MainPresenter::UpdatePositionPanels()
{
    // Until a song has been set up there is no time signature to count bars in.
    std::string signature;
    if (m_signatureShown)
    {
        const auto [upper, lower] = m_document->TimeSignatureNumbers();
        signature = song::FormatTimeSig(upper, lower);
    }
    // Set before the position is asked for, since the current tab's string count affects how its
    // lines are read. An empty signature is passed on when none has been shown yet.
    m_lineStarts.SetStringCount(m_document->Current().StringCount());
    const sequencing::LinePosition position =
        m_lineStarts.Position(m_services.editor.CaretLine(), signature, m_document->Tempo());
    m_view.ShowPositionPanels(sequencing::LinePositionTexts(position));
}

void MainPresenter::EditorLinesChanged(int first, int removed, int added)
{
    std::vector<std::string> lines;
    // A negative count would turn into a huge size in the cast, so it is taken as 0.
    lines.reserve(static_cast<std::size_t>(std::max(added, 0)));
    for (int i = first; i < first + added; ++i)
    {
        lines.push_back(m_services.editor.Line(i));
    }
    // Done during a line tool's run as well, because the index would otherwise lose step with the
    // text; only the display waits. A change on the caret's own line does not move where that line
    // starts, hence the strict comparison.
    m_lineStarts.Replace(first, removed, lines);
    // A change above the caret line moves where it starts (a line tool's run shows it once done).
    if (!m_batch && first < m_services.editor.CaretLine())
    {
        SchedulePositionPanels();
    }
}

void MainPresenter::EditorChangeTooLong()
{
    m_changeRefused = true;
    // Said once, when the command that made the change (a tool may make many) has finished.
    if (std::exchange(m_tooLongDue, true))
    {
        return;
    }
    m_view.RunLater(0,
                    [this]
                    {
                        // Cleared before the message opens, so a refusal that comes while it is
                        // showing gets a message of its own.
                        m_tooLongDue = false;
                        m_services.prompter.Information(tools::TooLongForEditor(CharacterLimit()));
                    });
}

void MainPresenter::SchedulePositionPanels()
{
    // Many requests in a row end in a single update, which reads the state as it is when the timer
    // fires and not as it was at the first request.
    if (m_positionPanelsDue)
    {
        return;
    }
    m_positionPanelsDue = true;
    m_view.RunLater(0,
                    [this]
                    {
                        // Cleared before the update, so a request made during it is scheduled and
                        // not lost.
                        m_positionPanelsDue = false;
                        UpdatePositionPanels();
                    });
}

// --- hints ------------------------------------------------------------------------------------

void MainPresenter::HintAreaEntered()
{
    m_view.SetStatusPanel(song::StatusPanel::Hint, "");
}

void MainPresenter::ControlEntered(std::string_view hint)
{
    // With hints off, or for a control without one, the panel keeps the text it has.
    if (m_settings.showHints && !hint.empty())
    {
        m_view.SetStatusPanel(song::StatusPanel::Hint, hint);
    }
}

// --- song::SongView ---------------------------------------------------------------------------

void MainPresenter::SetWindowCaption(std::string_view caption)
{
    m_view.SetWindowCaption(caption);
}

void MainPresenter::SetStatusPanel(song::StatusPanel panel, std::string_view text)
{
    m_view.SetStatusPanel(panel, text);
    // The document reports a change through this panel, so the window's own modified state is
    // refreshed at the same moment.
    if (panel == song::StatusPanel::Modified)
    {
        ShowWindowModified();
    }
}

void MainPresenter::ShowWindowModified()
{
    // The tabs' flags, not the mark: the mixer shows the mark for values no file keeps.
    m_view.ShowWindowModified(m_document->AnyTabModified());
}

void MainPresenter::ClearStatusPanels()
{
    for (int i = 0; i < song::kStatusPanelCount; ++i)
    {
        const auto panel = static_cast<song::StatusPanel>(i);
        // This panel is left as it is; every other one is emptied. The texts go straight to the
        // view, so emptying the Modified panel does not refresh the window's modified state.
        if (panel != song::StatusPanel::Reserved7)
        {
            m_view.SetStatusPanel(panel, "");
        }
    }
    // The insert panel tells the editor's real mode, so it keeps telling it.
    m_view.SetStatusPanel(song::StatusPanel::InsertMode, InsertPanelText(m_overwrite));
}

void MainPresenter::ShowTempo(std::string_view label)
{
    m_view.ShowTempo(label);
    // A new song tempo moves the lines' times; a build shows the tempo many times, so once.
    SchedulePositionPanels();
}

void MainPresenter::ShowTimeSignature(std::string_view upper, std::string_view lower)
{
    // Must come before the update below, which reads the flag; otherwise the first signature would
    // be shown without bars being counted in it.
    m_signatureShown = true;
    m_view.ShowTimeSignature(upper, lower);
    UpdatePositionPanels();
}

void MainPresenter::ShowSongKey(int songKey)
{
    m_view.ShowSongKey(songKey);
}

void MainPresenter::ShowPatch(std::string_view label)
{
    m_view.ShowPatch(label);
}

void MainPresenter::ShowTuning(std::string_view caption)
{
    m_view.ShowTuning(caption);
}

void MainPresenter::ShowMixer(const song::MixerPanel& panel)
{
    m_view.ShowMixer(panel);
}

void MainPresenter::ShowTabPage(const song::TabPage& page)
{
    m_view.ShowTabPage(page);
}

void MainPresenter::PresetTabDuration(int durationSelection)
{
    m_view.PresetTabDuration(durationSelection);
}

void MainPresenter::ResetScaleDisplay(std::string_view key, std::string_view type)
{
    m_view.ResetScaleDisplay(key, type);
}

void MainPresenter::ShowPosition(int bar, int beat, int tick, int milliseconds)
{
    m_view.ShowPosition(bar, beat, tick, milliseconds);
}

void MainPresenter::ShowRecentFiles(const song::RecentFiles& files)
{
    for (std::size_t i = 0; i < m_recent.size(); ++i)
    {
        // An empty entry keeps its slot and is only hidden, so an index from the menu still finds
        // the right file in RecentClicked.
        m_recent[i] =
            RecentMenuItem{.caption = RecentMenuCaption(files[i]), .visible = !files[i].empty()};
    }
    m_view.ShowRecentFiles(m_recent);
}

// --- sequencing::SequencingView ---------------------------------------------------------------

void MainPresenter::SetBusyCursor(bool busy)
{
    m_view.SetBusyCursor(busy);
}

void MainPresenter::ShowModifiedMark(std::string_view mark)
{
    // Written directly to the view, with the window's state refreshed from the tabs afterwards, so
    // a mark shown here does not by itself make the window count as modified.
    m_view.SetStatusPanel(song::StatusPanel::Modified, mark);
    ShowWindowModified();
}

void MainPresenter::SetPlayMidiButton(std::string_view caption, instrument::Rgb colour)
{
    m_view.SetPlayMidiButton(caption, colour);
}

void MainPresenter::SetAnimateButton(std::string_view caption)
{
    m_view.SetAnimateButton(caption);
}

void MainPresenter::SetAnimateButtonFont(instrument::Rgb colour)
{
    m_view.SetAnimateButtonFont(colour);
}

void MainPresenter::LockForPlayback(sequencing::PlaybackKind kind)
{
    // The other play button is locked; the animated player also locks the main menu.
    const bool animated = kind == sequencing::PlaybackKind::Animated;
    // The button of the running kind stays enabled. For the animated player that gives playEnabled
    // true, with playMidiEnabled and menuEnabled false; for MIDI playback all three are the other
    // way round, and Command still drops the locked items.
    m_view.ShowPlaybackLock(PlaybackLock{.editorReadOnly = true,
                                         .editingEnabled = false,
                                         .mixerEnabled = false,
                                         .neckEnabled = false,
                                         .playMidiEnabled = !animated,
                                         .playEnabled = animated,
                                         .menuEnabled = !animated});
}

void MainPresenter::UnlockAfterPlayback(sequencing::PlaybackKind)
{
    // The kind does not matter, since everything is released together. The structure's default
    // values therefore have to describe the unlocked window.
    m_view.ShowPlaybackLock(PlaybackLock{});
}

void MainPresenter::ShowBarBeatPanel(bool shown)
{
    m_view.ShowBarBeatPanel(shown);
}

void MainPresenter::ShowLastBar(int bar)
{
    m_view.ShowLastBar(bar);
}

void MainPresenter::ShowPlayerDisplay(const sequencing::PlayerDisplay& display)
{
    m_view.ShowPlayerDisplay(display);
}

void MainPresenter::ClearNeckMarkers()
{
    m_view.ClearNeckMarkers();
}

void MainPresenter::ShowChordOnNeck(const notation::TChordDat& chord)
{
    m_view.ShowChordOnNeck(chord);
}

bool MainPresenter::LoopChecked() const
{
    // Read from the window on each call and not cached here, so a change of the box during
    // playback is seen the next time it is asked for.
    return m_view.LoopChecked();
}

void MainPresenter::SetLoopChecked(bool checked)
{
    m_view.SetLoopChecked(checked);
}

} // namespace quillon::app
