/*
 * Turns clicks on the neck, the note values and the scale labels into edits of the current tab,
 * and turns the tab's text back into markers and sound. The text leads: a click on a position
 * rewrites an editor line through SetLineFret, and ShowLineOnNeck then takes the markers from the
 * parsed line. Labels and note values are gathered in m_screen and reach the view through Show,
 * while changes to the board need RepaintNeck. Rewriting durations lets window messages run, so
 * handlers can be entered in the middle of it; the checks of Busy and m_processing keep them from
 * editing then.
 */
#include <neck/NeckPresenter.h>

#include <neck/Scales.h>

#include <midi/cmpMidiOutput.h>
#include <notation/LineRewrite.h>
#include <notation/Prompter.h>
#include <notation/TextEditor.h>
#include <notation/TextUtil.h>
#include <platform/UiPump.h>
#include <song/SongDocument.h>

namespace quillon::neck
{

namespace
{

using notation::DurationUnit;
using notation::TChordDat;

// A line the neck shows and sounds: it parses, is not a star line and has a name.
bool IsNamedNoteLine(const notation::NoteLineContext& context, int index, std::string_view line,
                     TChordDat& chord)
{
    // The chord starts from its defaults whatever the caller passed in. After a failed parse it
    // may be half filled, so callers use it only when the result is true.
    chord = TChordDat{};
    const std::string error =
        notation::ParseNoteLine(context, index, line, DurationUnit::Milliseconds, false, chord);
    return notation::IsRewritableNoteLine(line, error, chord);
}

// A weaker test than IsNamedNoteLine: it asks only whether the parser reports no error, and looks
// neither for a star line nor for a name.
bool Parses(const notation::NoteLineContext& context, int index, std::string_view line)
{
    TChordDat chord;
    return notation::ParseNoteLine(context, index, line, DurationUnit::Milliseconds, false, chord)
        .empty();
}

// Writes text as editor line index: in place of the line, or as the first line of an empty
// editor (which has no line to replace, not even an empty one).
void PutLine(notation::TextEditor& editor, int index, std::string_view text)
{
    if (index < editor.LineCount())
    {
        editor.ReplaceLine(index, text);
    }
    else
    {
        editor.InsertLine(editor.LineCount(), text);
    }
}

// Sets a flag for as long as it lives.
class FlagScope
{
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    // Sets the flag to false, not back to its earlier value, so two scopes on one flag must not
    // nest: the inner one would clear it too early. Running in the destructor, it also clears the
    // flag when an exception leaves the block.
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

} // namespace

NeckPresenter::NeckPresenter(NeckView& view, NeckServices services)
    : m_view(view), m_services(services), m_scaleText(DefaultScaleText())
{
    // The positions exist from start-up on, for a six-string board until a tab is shown.
    m_board.SetUp(instrument::kSlotCount);
    m_screen.restLetter = DurationLetter(m_services.document.DurationCode());
}

song::TTabStorage& NeckPresenter::Tab()
{
    return m_services.document.Current();
}

// The document's context plus a hook through which the notation code can show a line on the neck.
// The hook holds this presenter's address, so a context must not outlive it.
notation::NoteLineContext NeckPresenter::Context()
{
    notation::NoteLineContext context = m_services.document.NoteContext();
    context.showLineOnNeck = [this](int line) { ShowLineOnNeck(line); };
    return context;
}

NoteSounder NeckPresenter::Sounder() const
{
    return {m_services.port, m_services.pump, m_services.clock};
}

void NeckPresenter::Show()
{
    m_view.Update(m_screen);
}

NeckLook NeckPresenter::Look() const
{
    return {.tabColour = m_services.document.Current().colour,
            .scaleLabels = m_options.scaleLabels};
}

// --- what the main window forwards ---------------------------------------------------------------

void NeckPresenter::ShowTab()
{
    const song::TTabStorage& tab = Tab();
    // SetUp hides every marker, so it runs only when the string count differs. A six-string tab
    // shown first does not get here, because the count is already six; it relies on the SetUp in
    // the constructor.
    if (m_board.StringCount() != tab.StringCount())
    {
        m_board.SetUp(tab.StringCount());
    }
    m_screen.keyLabel = KeyLabelText(tab.scaleKey);
    m_screen.typeLabel = ScaleName(tab.scaleType);
    m_scaleText = ScaleTextFromTab(tab.scaleType);
    Show();
    m_view.RepaintNeck();
}

void NeckPresenter::PresetTabDuration(int selection)
{
    if (selection == 0)
    {
        return; // a kind without a preset keeps the controls as they are
    }
    // Changes the current duration for what is entered next; unlike ApplyDuration it rewrites no
    // lines and does not mark the document as modified.
    m_screen.noteValues = PresetState(selection);
    const std::string code = m_screen.noteValues.Code();
    m_services.document.SetDurationCode(code);
    m_screen.restLetter = DurationLetter(code);
    Show();
}

void NeckPresenter::StoreTabDuration()
{
    Tab().durationSelection = m_screen.noteValues.Selection();
}

void NeckPresenter::ResetScaleDisplay(std::string_view key, std::string_view type)
{
    m_screen.keyLabel = KeyLabelText(key);
    m_screen.typeLabel = ScaleName(type);
    m_scaleText = ScaleTextFromTab(type);
    // A new song brings its own tuning; the old scale's positions would be wrong under it.
    m_board.ClearScaleDisplay();
    Show();
    m_view.RepaintNeck();
}

void NeckPresenter::TuningChanged()
{
    ClearScaleDisplay();
}

bool NeckPresenter::ShowLineOnNeck(int lineIndex)
{
    const notation::TextEditor& editor = m_services.document.Editor();
    TChordDat chord;
    // The range check comes first so that the editor is never asked for a line it does not have.
    // An index outside the text counts as a bad line and clears the markers.
    const bool good = lineIndex >= 0 && lineIndex < editor.LineCount() &&
                      IsNamedNoteLine(Context(), lineIndex, editor.Line(lineIndex), chord);
    // Typing calls this on every keystroke; most leave the markers as they were, and a repaint
    // of the board costs far more than the comparison.
    const Fretboard before = m_board;
    if (good)
    {
        m_board.ShowFretsOnNeck(chord.Frets);
    }
    else
    {
        m_board.ClearStringMarkers();
    }
    if (!(m_board == before))
    {
        m_view.RepaintNeck();
    }
    return good;
}

void NeckPresenter::CaretLineChanged()
{
    ShowLineOnNeck(m_services.document.Editor().CaretLine());
}

// Shows a chord that need not stand in the editor. The next ShowLineOnNeck replaces it, for
// instance when the caret changes its line.
void NeckPresenter::ShowChord(const notation::TChordDat& chord)
{
    m_board.ShowFretsOnNeck(chord.Frets);
    m_view.RepaintNeck();
}

void NeckPresenter::ClearStringMarkers()
{
    m_board.ClearStringMarkers();
    m_view.RepaintNeck();
}

void NeckPresenter::SetBusy(bool playing)
{
    m_playing = playing;
    m_screen.enabled = !playing;
    Show();
}

void NeckPresenter::SetOptions(const NeckOptions& options)
{
    // A repaint is enough: Geometry and Look read the options afresh on each call, so nothing
    // computed earlier has to be updated.
    m_options = options;
    m_view.RepaintNeck();
}

// --- the fretboard -------------------------------------------------------------------------------

NeckGeometry NeckPresenter::Geometry(const PaintArea& area) const
{
    // The string count comes from the board and not from the tab, so positions and markers agree
    // even before ShowTab has taken over a new tab.
    return ComputeNeckGeometry(area.width, area.height, m_board.StringCount(), area.windowWidth,
                               m_options.leftHanded);
}

std::vector<NeckShape> NeckPresenter::Drawing(const PaintArea& area) const
{
    return DrawNeck(Geometry(area), m_board, Look());
}

std::optional<NeckHit> NeckPresenter::PositionAt(const PaintArea& area, int x, int y) const
{
    return HitTest(Geometry(area), m_board, x, y);
}

std::string NeckPresenter::HintAt(const PaintArea& area, int x, int y) const
{
    const std::optional<NeckHit> hit = PositionAt(area, x, y);
    if (!hit)
    {
        return {};
    }
    return HoverText(m_services.document.Current().tuning, hit->slot, hit->fret).hint;
}

void NeckPresenter::MouseDown(const PaintArea& area, int x, int y, NeckButton button, bool ctrl)
{
    if (const std::optional<NeckHit> hit = PositionAt(area, x, y))
    {
        NeckClick(*hit, button, ctrl);
    }
}

void NeckPresenter::MouseMove(const PaintArea& area, int x, int y)
{
    if (const std::optional<NeckHit> hit = PositionAt(area, x, y))
    {
        Hover(hit->slot, hit->fret);
    }
}

void NeckPresenter::Hover(int slot, int fret)
{
    // Said again on every move: the panel may have been emptied or overwritten meanwhile.
    m_hover = HoverText(Tab().tuning, slot, fret);
    m_view.ShowStatusText(m_hover.name);
}

// Enters a clicked position into the text. The left button puts each note on a line of its own,
// sounds it and moves the caret to a new empty line below. The other buttons change one string of
// the caret's line, so several clicks build a chord, which is sounded whole.
void NeckPresenter::NeckClick(const NeckHit& position, NeckButton button, bool ctrl)
{
    if (Busy())
    {
        return;
    }
    // While a scale is shown, the restrictor lets through only clicks on its markers. This stands
    // before the Ctrl test, so it holds for Ctrl clicks as well.
    if (m_options.scaleRestrictor && m_board.ScaleShown() && !position.scaleMarker)
    {
        return;
    }
    notation::TextEditor& editor = m_services.document.Editor();
    int line = editor.LineCount() == 0 ? 0 : editor.CaretLine();

    if (button == NeckButton::Left && ctrl)
    {
        // Ctrl with the left button enters no note; it opens the duration choice in the mode that
        // was used last.
        OpenNoteSelect(m_noteSelectMode);
        editor.SetFocus();
        return;
    }

    song::TTabStorage& tab = Tab();
    m_services.port.SetBankPatch(static_cast<midi::TBankNo>(tab.bank),
                                 static_cast<midi::TPatchNo>(tab.patch),
                                 static_cast<midi::TChannel>(tab.channel));
    const int slot = position.slot;
    const int fret = position.fret;
    // A click on a position already marked clears that string instead of setting it; the left
    // button writes a fresh line, which always takes the note.
    const bool wasMarked = button != NeckButton::Left && m_board.NoteMarked(slot, fret);

    const notation::NoteLineContext context = Context();
    const std::string text = editor.Line(line);
    // A line that is not a note line is never rewritten: a template goes in before it and
    // takes the click.
    const bool templated = notation::IsStarLine(text) || !Parses(context, line, text);
    if (templated)
    {
        notation::AddTemplateLine(context, tab.kindName);
    }
    // The line is read again because a template may have gone in at this index; text still holds
    // what stood there before.
    if (notation::Trim(editor.Line(line)).empty())
    {
        if (line < editor.LineCount())
        {
            notation::ClearNoteLine(context, line);
        }
        else
        {
            PutLine(editor, line, notation::ClearedLine(context));
            notation::SelectEditorLine(context, line);
        }
    }
    else if (!templated && button == NeckButton::Left)
    {
        // A left click on a line that already holds notes leaves it alone and gets a new line
        // below. A template just added is used as it is, so it gets no extra line.
        editor.InsertLine(line + 1, "");
        ++line;
        notation::ClearNoteLine(context, line);
    }

    // Gives an immediate answer before the slower work on the text. The white lasts until
    // SetLineFret has rewritten the line and its ShowLineOnNeck sets the markers anew.
    m_board.MarkClicked(slot, fret);
    m_view.RepaintNeck();
    m_services.pump.ClearStop();

    if (Parses(context, line, editor.Line(line)))
    {
        SetLineFret(line, slot, fret);
        if (wasMarked)
        {
            // The second write wins: after a right click on fret 3 of a string already marked
            // there, the line gets 3 and then -1, and the string ends up empty.
            SetLineFret(line, slot, -1);
        }
    }

    if (button == NeckButton::Left)
    {
        m_view.RepaintNeck();
        editor.InsertLine(line + 1, "");
        editor.SetCaretPosition(editor.LineStart(line + 1));
        SlotNotes notes;
        // Only the clicked slot gets a note, its open note plus the fret; the others stay at -1.
        notes.fill(-1);
        notes[static_cast<std::size_t>(slot)] =
            fret + instrument::kStandardOpenNotes[static_cast<std::size_t>(slot)];
        SoundNotes(Sounder(), tab, m_services.document.SongKey(), notes, -1, -1, true,
                   kClickNoteMs);
        // The caret now stands on the new empty line, so the marker stays up only until SoundNotes
        // has returned.
        m_board.ClearStringMarkers();
        m_view.RepaintNeck();
    }
    else
    {
        // The right button (and the middle one) builds a chord on the line and sounds it whole.
        TChordDat chord;
        // Parsed anew, since SetLineFret may have changed the line. If clearing a string leaves no
        // named chord, nothing is sounded.
        if (IsNamedNoteLine(context, line, editor.Line(line), chord))
        {
            notation::SelectEditorLine(context, line);
            SoundNotes(Sounder(), tab, m_services.document.SongKey(), chord.Notes, -1, -1, true,
                       kClickChordMs);
            notation::SelectEditorLine(context, line);
        }
    }

    editor.SetFocus();
    m_services.document.MarkModified();
}

// Writes one fret into a line and shows the result on the neck; -1 empties the string. Values out
// of range and lines that LineWithFret cannot rebuild leave text and markers unchanged.
void NeckPresenter::SetLineFret(int lineIndex, int slot, int fret)
{
    if (slot < 0 || slot >= instrument::kSlotCount || fret < -1 || fret > kHighestFret)
    {
        return;
    }
    notation::TextEditor& editor = m_services.document.Editor();
    if (lineIndex < 0 || lineIndex >= editor.LineCount())
    {
        return;
    }
    if (const std::optional<std::string> rebuilt =
            notation::LineWithFret(Context(), editor.Line(lineIndex), slot, fret))
    {
        editor.ReplaceLine(lineIndex, *rebuilt);
        ShowLineOnNeck(lineIndex);
    }
}

// --- note values ---------------------------------------------------------------------------------

void NeckPresenter::NoteValueClicked(int value)
{
    if (Busy() || value < 1 || value > kNoteValueCount)
    {
        return;
    }
    m_screen.noteValues.pressed = value;
    ApplyDuration();
}

void NeckPresenter::DottedClicked(bool checked)
{
    if (Busy())
    {
        // The box has already changed on the screen by itself, so the kept state is sent once more
        // to set it back.
        Show(); // the box shows the state it keeps
        return;
    }
    m_screen.noteValues.CheckDotted(checked);
    ApplyDuration();
}

void NeckPresenter::TripletClicked(bool checked)
{
    if (Busy())
    {
        Show();
        return;
    }
    m_screen.noteValues.CheckTriplet(checked);
    ApplyDuration();
}

// Rewrites line durations with a code. An empty code means the pressed note value, which also
// becomes the document's current duration; a given code is used for this one rewrite and leaves
// the buttons and the current duration as they are.
void NeckPresenter::ApplyDuration(std::string_view code)
{
    // Keeps a second rewrite from starting inside the first, and it is also what allows FlagScope
    // to clear the flag without restoring it.
    if (m_processing)
    {
        return;
    }
    m_services.document.MarkModified();
    m_view.SetBusyCursor(true);
    std::string applied(code);
    if (applied.empty())
    {
        applied = m_screen.noteValues.Code();
        // The document keeps just the first five characters, while the rewrite below gets the
        // whole code.
        m_services.document.SetDurationCode(applied.substr(0, 5));
        m_screen.restLetter = DurationLetter(applied);
    }
    Show();
    {
        // Clicks wait while the lines are rewritten: the rewriting lets window messages run.
        const FlagScope processing(m_processing);
        RewriteLineDurations(Context(), applied, m_services.pump, m_services.prompter);
    }
    m_services.document.Editor().SetFocus();
    m_view.SetBusyCursor(false);
}

void NeckPresenter::InsertRest()
{
    if (Busy())
    {
        return;
    }
    notation::TextEditor& editor = m_services.document.Editor();
    const notation::NoteLineContext context = Context();
    if (editor.SelectionStart() != editor.SelectionEnd())
    {
        // Collapses a selection to the start of its first line, so the rest is placed by that line
        // and not by wherever the caret was.
        editor.SetCaretPosition(editor.LineStart(editor.LineFromOffset(editor.SelectionStart())));
    }
    int line = editor.LineCount() == 0 ? 0 : editor.CaretLine();
    if (!notation::Trim(editor.Line(line)).empty())
    {
        editor.InsertLine(line + 1, "");
        ++line;
    }
    PutLine(editor, line, notation::TemplateLine("Rest", context));
    editor.InsertLine(line + 1, "");
    editor.SetCaretPosition(editor.LineStart(line + 1));
    editor.SetFocus();
    m_services.document.MarkModified();
}

void NeckPresenter::OpenNoteSelect(NoteSelectMode mode)
{
    // Remembered even if the choice is cancelled, because a Ctrl click on the neck opens the same
    // mode again.
    m_noteSelectMode = mode;
    const std::optional<NoteChoice> choice = m_view.ChooseNoteDuration(mode);
    if (!choice)
    {
        return;
    }
    if (mode == NoteSelectMode::MakeCurrent)
    {
        PressNoteValue(*choice);
        ApplyDuration();
    }
    else
    {
        // The code goes straight to the rewrite, so the pressed buttons still show the current
        // duration afterwards.
        ApplyDuration(OneTimeCode(choice->row, choice->value));
    }
}

void NeckPresenter::PressNoteValue(const NoteChoice& choice)
{
    // The row alone decides both flags; a choice from any other row turns dotted and triplet off,
    // whatever was set before.
    m_screen.noteValues.dotted = choice.row == kDottedRow;
    m_screen.noteValues.triplet = choice.row == kTripletRow;
    m_screen.noteValues.pressed = choice.value;
}

void NeckPresenter::NoteDurationSelectorClicked()
{
    if (!Busy())
    {
        OpenNoteSelect(NoteSelectMode::MakeCurrent);
    }
}

void NeckPresenter::TemporaryDurationClicked()
{
    if (Busy())
    {
        return;
    }
    // A one-time duration only rewrites lines that exist, so with no text there is nothing to
    // choose it for.
    if (m_services.document.Editor().TextLength() == 0)
    {
        m_services.prompter.Information(kEnterMusicFirst);
        return;
    }
    OpenNoteSelect(NoteSelectMode::OneTime);
}

// Lets the user choose the current duration and returns its code, or nothing if the choice is
// cancelled. Unlike OpenNoteSelect it leaves the lines of the text alone, so the caller decides
// what to do with the code.
std::optional<std::string> NeckPresenter::SelectCurrentDuration()
{
    m_noteSelectMode = NoteSelectMode::MakeCurrent;
    const std::optional<NoteChoice> choice = m_view.ChooseNoteDuration(m_noteSelectMode);
    if (!choice)
    {
        return std::nullopt;
    }
    PressNoteValue(*choice);
    const std::string code = m_screen.noteValues.Code().substr(0, 5);
    m_services.document.SetDurationCode(code);
    m_screen.restLetter = DurationLetter(code);
    Show();
    return code;
}

// --- scales --------------------------------------------------------------------------------------

void NeckPresenter::ScaleLabelClicked()
{
    if (!Busy())
    {
        ShowScale();
    }
}

void NeckPresenter::ScaleLabelRightPressed()
{
    if (!Busy())
    {
        ClearScaleDisplay();
    }
}

void NeckPresenter::KeyLabelClicked()
{
    if (Busy())
    {
        return;
    }
    if (const std::optional<int> key = m_view.ChooseKey())
    {
        m_screen.keyLabel = KeyLabelText(KeyName(*key));
        Show();
        ShowScale();
    }
}

void NeckPresenter::TypeLabelClicked()
{
    if (Busy())
    {
        return;
    }
    const ScaleTypeChoice choice = m_view.ChooseScaleType();
    if (choice.outcome == ScaleTypeOutcome::Chosen)
    {
        m_scaleText = choice.scaleText;
        m_screen.typeLabel = ScaleName(m_scaleText);
        Show();
        ShowScale();
    }
    else if (choice.outcome == ScaleTypeOutcome::Cleared)
    {
        // Hides the markers but keeps the type label and m_scaleText, so a click on the scale
        // label shows the same scale again.
        ClearScaleDisplay();
    }
}

void NeckPresenter::ShowScale()
{
    song::TTabStorage& tab = Tab();
    const std::string key = KeyTextFromLabel(m_screen.keyLabel);
    // Key and type are stored before the test below, so the tab keeps the choice even if no scale
    // can be drawn. In that case the markers already on the board stay.
    tab.scaleKey = key;
    tab.scaleType = m_scaleText;
    if (tab.tuning.empty() || !m_board.Created() || key == kNoScaleKey)
    {
        return;
    }
    // The namespace is needed: inside the class the plain name finds the member function, which
    // hides the free one.
    neck::ShowScale(m_board, tab.tuning, key, m_scaleText);
    m_view.RepaintNeck();
}

// Only the display is cleared; the key and type stored in the tab remain.
void NeckPresenter::ClearScaleDisplay()
{
    m_board.ClearScaleDisplay();
    m_view.RepaintNeck();
}

} // namespace quillon::neck
