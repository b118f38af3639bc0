// The main window's line tools: the transforms, bars and durations, find and replace, go to
// line, the bookmark and the tablature window, and the window they run in.

#include <app/core/MainPresenter.h>

#include <neck/SoundNotes.h>
#include <tablature/TablatureCommand.h>
#include <tools/BarGrouping.h>
#include <tools/Bookmarks.h>
#include <tools/GoToLine.h>
#include <tools/MicroManage.h>
#include <tools/NoteMath.h>
#include <tools/TemporaryDuration.h>

#include <functional>

namespace quillon::app
{
namespace
{

// The tools' dialogs as the main window shows them.
class ViewDialogs final : public tools::EnterNumberDialog,
                          public tools::NoteMathDialog,
                          public tools::MicroManageDialog,
                          public tools::DurationPicker
{
public:
    // Keeps only a reference, so the object must not outlive the view; both places that use it
    // build one on the stack for a single command.
    explicit ViewDialogs(MainView& view) : m_view(view) {}

    // The three Execute overloads belong to different dialog interfaces and are told apart by
    // their parameters alone: a line count, a note math screen, or a context with a line.
    std::optional<int> Execute(int lineCount) override
    {
        return m_view.RunGoToLineDialog(lineCount);
    }
    void Execute(const tools::NoteMathScreen& screen) override { m_view.RunNoteMathDialog(screen); }
    std::optional<std::string> Execute(const notation::NoteLineContext& context,
                                       std::string_view line) override
    {
        return m_view.RunMicroManageDialog(context, line);
    }
    std::optional<std::string> PickOneTimeDuration(std::string_view caption) override
    {
        return m_view.PickOneTimeDuration(caption);
    }

private:
    MainView& m_view;
};

// One of the search dialogs as the main window shows it.
class ViewSearchDialog final : public tools::ModalDialog
{
public:
    // Takes the call that shows the dialog instead of the view, so one class serves both Find and
    // Replace. Nothing appears until ShowModal runs the stored function.
    explicit ViewSearchDialog(std::function<void()> show) : m_show(std::move(show)) {}
    void ShowModal() override { m_show(); }

private:
    std::function<void()> m_show;
};

} // namespace

// Starts from the document's own context and swaps its markModified callback for one that first
// checks whether the editor took the change back. Build a new context for each tool run, because
// building it also resets that check.
notation::NoteLineContext MainPresenter::ToolContext()
{
    notation::NoteLineContext context = m_document->NoteContext();
    // Without this reset, a change refused during an earlier tool would keep this tool's
    // successful change from marking the song as modified.
    m_changeRefused = false;
    // The flag is read when the tool calls back, not when the context is built, so a refusal that
    // happens during the tool's own edit still counts. The callback holds this, so the context
    // must not outlive the presenter.
    context.markModified = [this]
    {
        if (!m_changeRefused)
        {
            m_document->MarkModified();
        }
    };
    return context;
}

// Builds the context, dialogs and bookmark services once, then hands the command to its tool. They
// are locals, so a tool may use them only until its call returns. The caption matters only to the
// two transpose commands.
void MainPresenter::LineToolCommand(MainCommand command, std::string_view caption)
{
    const notation::NoteLineContext context = ToolContext();
    ViewDialogs dialogs(m_view);
    // Both wrappers are cheap to build for every command, since they show nothing by themselves;
    // only the search commands below receive them.
    ViewSearchDialog find([this] { m_view.RunFindDialog(); });
    ViewSearchDialog replace([this] { m_view.RunReplaceDialog(); });
    const tools::BookmarkServices bookmarks{.prompter = m_services.prompter,
                                            .pump = m_services.pump,
                                            .clock = m_services.clock,
                                            .window = *this};
    switch (command)
    {
    case MainCommand::Duplicate:
    case MainCommand::EditorDuplicate:
        m_lineTools.Duplicate(context);
        break;
    case MainCommand::SelectAllAndDuplicate:
        m_lineTools.SelectAllAndDuplicate(context);
        break;
    case MainCommand::CopyLine:
        m_lineTools.CopyLine(context);
        break;
    case MainCommand::Find:
        m_search.FindCommand(find);
        break;
    case MainCommand::Replace:
        m_search.ReplaceCommand(replace);
        break;
    case MainCommand::FindNext:
        m_search.FindNext(find, replace);
        break;
    case MainCommand::GoToLine:
        tools::GoToLine(context, dialogs);
        break;
    case MainCommand::SetBookmark:
        tools::SetBookmark(context, m_document->Current(), bookmarks);
        break;
    case MainCommand::JumpToBookmark:
        tools::JumpToBookmark(context, m_document->Current(), m_services.prompter);
        break;
    case MainCommand::GroupLinesByBars:
        // Passes false because this is the menu path, not the label. The grouping fetches its own
        // context from the document and does not use the one built above.
        GroupLinesByBars(false);
        break;
    case MainCommand::SetMultipleDurations:
        tools::SetMultipleDurationsForLine(context, m_services.prompter, dialogs);
        break;
    case MainCommand::NoteDurationMath:
        tools::NoteDurationMath(context, m_services.prompter, dialogs);
        break;
    case MainCommand::TemporaryDuration:
        tools::TemporaryDurationForSelection(context, {.prompter = m_services.prompter,
                                                       .pump = m_services.pump,
                                                       .window = *this,
                                                       .picker = dialogs});
        break;
    case MainCommand::Tablature:
        Tablature();
        break;
    case MainCommand::TransposeHigher:
        m_lineTools.Transpose(context, tools::HalfStepsFromCaption(caption));
        break;
    case MainCommand::TransposeLower:
        // The caption carries the size of the step and the command its direction: "&12" is read as
        // 12 and passed on as -12 here, while the same caption under TransposeHigher gives 12.
        m_lineTools.Transpose(context, -tools::HalfStepsFromCaption(caption));
        break;
    case MainCommand::ReverseLines:
        m_lineTools.Reverse(context);
        break;
    case MainCommand::RandomizeLines:
        m_lineTools.Randomize(context);
        break;
    case MainCommand::KeepHighestNote:
        m_lineTools.KeepOneNote(context, tools::KeptNote::Highest);
        break;
    case MainCommand::KeepLowestNote:
        m_lineTools.KeepOneNote(context, tools::KeptNote::Lowest);
        break;
    case MainCommand::ClearNotes:
        m_lineTools.ClearNotes(context);
        break;
    case MainCommand::ClearEditor:
        m_lineTools.ClearEditor(context, m_document->Current());
        break;
    // Commands that are not line tools fall through to here and have no effect.
    default:
        break;
    }
}

// Copies the tablature settings into a local options object, lets the window change that object,
// and copies all five values back afterwards. The callback captures the context and options by
// reference, so it must run before Tablature1Click returns.
void MainPresenter::Tablature()
{
    const notation::NoteLineContext context = m_document->NoteContext();
    tablature::TabOptions options{.asciiMode = m_settings.tabMode,
                                  .durations = m_settings.tabDurations,
                                  .chordNames = m_settings.tabChordNames,
                                  .widthLimited = m_settings.tabWidthLimited,
                                  .widthLimit = m_settings.tabWidthLimit};
    tablature::Tablature1Click({.context = context,
                                .signature = m_document->TimeSignature(),
                                .pump = m_services.pump,
                                .prompter = m_services.prompter,
                                .window = *this},
                               [&](const std::vector<std::string>& lines)
                               {
                                   m_view.RunTablatureWindow(
                                       {.lines = lines,
                                        .context = context,
                                        .tuning = m_document->Current().tuning,
                                        .songFileName = m_document->FileName(),
                                        .workDir = m_settings.workDir},
                                       options);
                               });
    // This also runs when the window was never opened; the options then still hold the values read
    // above, and the settings stay as they were. An option added to the object above needs its
    // line here too, or the user's choice is lost.
    m_settings.tabMode = options.asciiMode;
    m_settings.tabDurations = options.durations;
    m_settings.tabChordNames = options.chordNames;
    m_settings.tabWidthLimited = options.widthLimited;
    m_settings.tabWidthLimit = options.widthLimit;
}

void MainPresenter::DuplicateLabelClicked()
{
    if (!m_playback->Playing())
    {
        m_lineTools.DuplicateFromLabel(m_document->NoteContext());
    }
}

void MainPresenter::GroupLinesLabelClicked()
{
    // The grouping rewrites editor lines, so the label does nothing during playback.
    if (!m_playback->Playing())
    {
        GroupLinesByBars(true);
    }
}

// Unlike the two labels above, this one does not test for playback before calling the tool; the
// tool receives this window and can ask Playing() itself.
void MainPresenter::SetBookmarkLabelClicked()
{
    tools::SetBookmarkFromLabel(m_document->NoteContext(), m_document->Current(),
                                {.prompter = m_services.prompter,
                                 .pump = m_services.pump,
                                 .clock = m_services.clock,
                                 .window = *this});
}

bool MainPresenter::EditorRightButtonPressed(bool ctrl, bool shift, bool alt)
{
    // With no key held the press is not a gesture, and returning false leaves it to the editor's
    // normal handling. The same answer during playback keeps the lines from changing while they
    // are being played.
    if (m_playback->Playing() || !(ctrl || shift || alt))
    {
        return false;
    }
    // The keys are tested in the order Ctrl, Shift, Alt and only the first match acts: Ctrl+Shift
    // chooses the current duration and leaves the selected lines alone, and Shift+Alt sets a
    // one-time duration without grouping.
    if (ctrl)
    {
        m_view.ChooseCurrentDuration();
    }
    else if (shift)
    {
        ViewDialogs dialogs(m_view);
        tools::TemporaryDurationGesture(ToolContext(), {.prompter = m_services.prompter,
                                                        .pump = m_services.pump,
                                                        .window = *this,
                                                        .picker = dialogs});
    }
    else
    {
        GroupLinesByBars(false);
    }
    // Reports the press as used even if the user cancelled the dialog or the tool changed nothing,
    // so no second action follows it.
    return true;
}

// Both entry points share this method, so the message about the length limit is worded in one
// place. Only the label variant is given the prompter, so it can speak to the user itself.
void MainPresenter::GroupLinesByBars(bool fromLabel)
{
    const notation::NoteLineContext context = m_document->NoteContext();
    const tools::BarGroupingSong song{context, m_document->TimeSignature()};
    const tools::GroupingOutcome outcome =
        fromLabel
            ? tools::GroupLinesByBarsLabelClick(song, m_services.pump, *this, m_services.prompter)
            : tools::GroupLinesByBars(song, m_services.pump, *this);
    // Other outcomes get no message here. The limit quoted is the one from the services, the same
    // that CharacterLimit() reports to the tools.
    if (outcome == tools::GroupingOutcome::TooLong)
    {
        m_services.prompter.Information(tools::TooLongForEditor(CharacterLimit()));
    }
}

// --- tools::LineToolsWindow -------------------------------------------------------------------

void MainPresenter::SetBatch(bool on)
{
    // The flag has to change before the refresh below, because the display updates are held back
    // for as long as it is set.
    m_batch = on;
    if (!on)
    {
        // While the tool rewrote the lines the panels, the position read-out and the neck
        // waited; they show what it did once.
        m_lastCaretLine = -1;
        // -1 matches no line index, so the remembered caret line cannot pass for the current one.
        // The text is handled before the selection, so the caret is looked at against the finished
        // lines.
        EditorTextChanged();
        EditorSelectionChanged();
    }
}

bool MainPresenter::Playing() const
{
    return m_playback->Playing();
}

void MainPresenter::ShowStatus(std::string_view text)
{
    m_view.SetStatusPanel(song::StatusPanel::Hint, text);
}

// Plays the chord's notes through the window's free-standing output port rather than the player,
// using the current tab's channel and volume and the song's key.
void MainPresenter::SoundLine(const notation::TChordDat& chord, int milliseconds)
{
    const song::TTabStorage& tab = m_document->Current();
    neck::SoundNotes({m_outputPort, m_services.pump, m_services.clock}, tab, m_document->SongKey(),
                     chord.Notes, tab.channel, tab.volume, false, milliseconds);
}

void MainPresenter::SetPageCaption(std::string_view caption)
{
    m_view.SetPageCaption(caption);
}

} // namespace quillon::app
