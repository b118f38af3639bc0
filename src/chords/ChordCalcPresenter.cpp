/*
 * Runs the chord calculator's dialog without knowing its widgets: handlers change m_screen and
 * hand it whole to the view's Update. A session of pointers, each of which may be null, supplies
 * the start values in LoadFromSession and gets them back in StoreAndClose. CalculateClicked turns
 * the screen into a request, searches, and replaces two lists that match row by row: m_keyLines,
 * from which charts are drawn, and the voicing lines the user sees. The search and the sounding of
 * a voicing are given the event pump, so handlers can run in the middle of them; m_searching and
 * m_sounding turn away those that would interfere.
 */
#include <chords/ChordCalcPresenter.h>

#include <chords/PlayableShapes.h>
#include <chords/VoicingActions.h>

#include <instrument/Tuning.h>
#include <neck/Scales.h>
#include <neck/SoundNotes.h>
#include <notation/TextUtil.h>
#include <platform/UiPump.h>
#include <song/TabStorage.h>

#include <algorithm>

namespace quillon::chords
{

namespace
{

using notation::Trim;

// Indexes 0 to 7 stand for a reach of 1 to 8; one is added wherever the index is used as a reach.
constexpr int kReachChoices = 8;

std::string MelodyCaption(std::string_view root, std::string_view type)
{
    return "Find \"" + std::string(root) + " " + std::string(type) + "\" with:";
}

// The root label up to its "/": "C#/Db" searches as "C#".
std::string RootOfLabel(std::string_view label)
{
    // Without a "/" find returns npos, and substr then takes the whole label.
    return std::string(Trim(label.substr(0, label.find('/'))));
}

// The voicing line with another duration: the text after its last comma is the duration.
std::string WithDuration(std::string_view line, std::string_view durationCode)
{
    // "abc, Q" with the code " H" becomes "abc, H": the code is trimmed and one blank put back. A
    // line without a comma has no duration to replace and is returned as it is.
    const std::size_t comma = line.rfind(',');
    if (comma == std::string_view::npos)
    {
        return std::string(line);
    }
    return std::string(line.substr(0, comma + 1)) + " " + std::string(Trim(durationCode));
}

// Gives the index back when it names an item and -1 otherwise, so an empty list always gives -1.
template <typename T> int IndexIn(const std::vector<T>& items, int index)
{
    return index >= 0 && index < static_cast<int>(items.size()) ? index : -1;
}

} // namespace

// The view is stored but not called, as it may still be under construction itself. The session
// stays empty until Reset or Open, and the formula notes wait for Shown.
ChordCalcPresenter::ChordCalcPresenter(ChordCalcView& view, const ChordCalcSeams& seams,
                                       std::vector<std::string> formulaList,
                                       std::vector<std::string> formulaNotes)
    : m_view(view), m_seams(seams), m_formulas(std::move(formulaList)),
      m_formulaNotes(std::move(formulaNotes))
{
    const DegreeBoxChecks checks = DefaultDegreeChecks();
    for (int box = 0; box < kDegreeBoxCount; ++box)
    {
        m_screen.degreeChecks[static_cast<std::size_t>(box)] =
            checks.test(static_cast<std::size_t>(box));
    }
    SetMelodyCaptions();
}

// Six strings go with kStandardTuning, which stands in for the tuning wherever the session has no
// tab.
int ChordCalcPresenter::StringCount() const
{
    return m_session.tab != nullptr ? m_session.tab->StringCount() : 6;
}

// The blank in front of the default is harmless, because the labels and WithDuration trim the
// code.
std::string ChordCalcPresenter::DurationCode() const
{
    return m_session.durationCode != nullptr ? *m_session.durationCode : std::string(" Q");
}

// The reference leads into m_screen, so a change made through it reaches the view with the next
// Update.
MelodyChoice& ChordCalcPresenter::Melody(ChordCalcMode mode)
{
    return mode == ChordCalcMode::Standard ? m_screen.standardMelody : m_screen.userMelody;
}

// To be called after a change of root, chord type or user root. The user caption has the fixed
// text "1-3-5", so the degree boxes need no call.
void ChordCalcPresenter::SetMelodyCaptions()
{
    m_screen.standardMelody.caption = MelodyCaption(m_screen.rootLabel, m_screen.chordTypeLabel);
    const auto roots = UserModeRoots();
    m_screen.userMelody.caption =
        MelodyCaption(roots[static_cast<std::size_t>(m_screen.userRootIndex)], "1-3-5");
}

// The session's pointers are kept, so what they point to has to stay valid until another Reset or
// Open replaces them.
void ChordCalcPresenter::Reset(const ChordCalcSession& session)
{
    m_session = session;
    LoadFromSession();
    m_view.Update(m_screen);
}

void ChordCalcPresenter::Open(const ChordCalcSession& session)
{
    m_session = session;
    LoadFromSession();
    // Loading turns the chart on when there is a first line. Opening hides it again, until a
    // voicing is clicked or a search finds something.
    m_screen.chartShown = false;
    m_view.Update(m_screen);
}

// The order counts. ShowLine reads the dot type, the reach and the key lines, so these are set
// before it; the captions and melody notes are made from the labels restored at the top. Null
// parts of the session leave the dot type and labels as they were, and give the standard tuning
// and an empty list.
void ChordCalcPresenter::LoadFromSession()
{
    if (m_session.dotType != nullptr)
    {
        m_screen.dotType = static_cast<int>(DotTypeFromIndex(*m_session.dotType));
    }
    if (m_session.state != nullptr)
    {
        const ChordCalcTabState& state = *m_session.state;
        m_screen.rootLabel = state.rootLabel;
        m_screen.chordTypeLabel = state.chordTypeLabel;
        // Stored indexes may lie outside today's choices: a reach index of 12 becomes 7, and -1
        // becomes 0. Request uses the position index without a further check.
        m_screen.reachIndex = std::clamp(state.reachIndex, 0, kReachChoices - 1);
        m_screen.positionIndex =
            std::clamp(state.positionIndex, 0, static_cast<int>(PositionChoices().size()) - 1);
    }
    const std::string tuning =
        m_session.tab != nullptr ? m_session.tab->tuning : std::string(instrument::kStandardTuning);
    m_screen.tuningCaption = instrument::TuningCaption(tuning, StringCount());
    m_keyLines = m_session.tab != nullptr ? m_session.tab->chordList : std::vector<std::string>{};
    // The stored lines are used if there is one for each key line; otherwise the visible list is
    // derived from the key lines.
    RebuildVisibleList(m_session.state != nullptr ? m_session.state->voicingLines
                                                  : std::vector<std::string>{});
    m_screen.selected.assign(m_keyLines.size(), false);
    m_screen.currentLine = -1;
    m_screen.chart = TCurrChordBox{};
    if (!m_keyLines.empty())
    {
        m_screen.selected[0] = true;
        m_screen.currentLine = 0;
        ShowLine(0);
    }
    m_screen.countLabel.clear();
    SetMelodyCaptions();
    RefreshMelody(ChordCalcMode::Standard);
    RefreshMelody(ChordCalcMode::UserDefined);
    m_screen.durationLabel =
        "Set note duration for chords (" + std::string(Trim(DurationCode())) + ")";
}

void ChordCalcPresenter::Shown()
{
    // The notes on the formula list are shown once, joined by "\r" into one box. They are cleared
    // before the box opens, so a second call while it stands does not repeat them.
    if (!m_formulaNotes.empty())
    {
        std::string text;
        for (const std::string& note : m_formulaNotes)
        {
            text += (text.empty() ? "" : "\r") + note;
        }
        m_formulaNotes.clear();
        m_seams.prompter.Warning(text);
    }
    // With nothing stored for this tab, the first search starts by itself.
    if (m_screen.voicingLines.empty())
    {
        CalculateClicked();
    }
}

// The duration code is read through the session's pointer, so a value changed while another window
// was active shows up here.
void ChordCalcPresenter::Activated()
{
    SetMelodyCaptions();
    m_screen.durationLabel =
        "Set note duration for chords (" + std::string(Trim(DurationCode())) + ")";
    m_view.Update(m_screen);
}

// The named lines are used when their number equals that of the key lines, and then get the
// current duration. With 3 names for 5 key lines they cannot be matched, and all 5 lines are made
// from the key lines.
void ChordCalcPresenter::RebuildVisibleList(const std::vector<std::string>& named)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < m_keyLines.size(); ++i)
    {
        lines.push_back(named.size() == m_keyLines.size()
                            ? WithDuration(named[i], DurationCode())
                            : VoicingLineFromKeyLine(m_keyLines[i], StringCount(), DurationCode()));
    }
    // SetDurationClicked passes m_screen.voicingLines itself as named, so the result is built
    // apart and moved in after the last read.
    m_screen.voicingLines = std::move(lines);
}

// Builds the formula from the checked boxes without showing its warning. Handlers that answer a
// user's choice show it; Request and RefreshMelody leave it out, so that one action does not bring
// up the same box twice.
UserFormula ChordCalcPresenter::CurrentUserFormula() const
{
    DegreeBoxChecks checks;
    for (int box = 0; box < kDegreeBoxCount; ++box)
    {
        checks.set(static_cast<std::size_t>(box),
                   m_screen.degreeChecks[static_cast<std::size_t>(box)]);
    }
    const std::string kind = m_session.tab != nullptr ? m_session.tab->kindName : "Guitar";
    return BuildUserFormula(checks,
                            UserModeRoots()[static_cast<std::size_t>(m_screen.userRootIndex)],
                            StringCount(), kind);
}

// Fills the note and string choices from the chord's tones and goes back to the first of each, so
// an earlier choice is lost when the chord changes. Unchecked, the lists are emptied and the
// indexes become -1.
void ChordCalcPresenter::RefreshMelody(ChordCalcMode mode)
{
    MelodyChoice& melody = Melody(mode);
    if (!melody.checked)
    {
        melody.enabled = false;
        melody.notes.clear();
        melody.strings.clear();
        melody.noteIndex = -1;
        melody.stringIndex = -1;
        return;
    }
    melody.enabled = true;
    if (mode == ChordCalcMode::Standard)
    {
        // The root and the type are filled in here for the tones; the rest of the request keeps
        // its defaults.
        ChordSearchRequest request;
        request.Root = RootOfLabel(m_screen.rootLabel);
        request.ChordType = m_screen.chordTypeLabel;
        melody.notes = DistinctToneNames(ToneOrderings(request, m_formulas));
    }
    else
    {
        const UserFormula user = CurrentUserFormula();
        melody.notes = DistinctToneNames(std::span(&user.formula, 1));
    }
    melody.strings = MelodyStringChoices(StringCount());
    // An empty list gives -1, which makes Request leave the melody note out.
    melody.noteIndex = melody.notes.empty() ? -1 : 0;
    melody.stringIndex = melody.strings.empty() ? -1 : 0;
}

void ChordCalcPresenter::ModeChanged(ChordCalcMode mode)
{
    m_screen.mode = mode;
    m_view.Update(m_screen);
}

void ChordCalcPresenter::PlayableShapesChanged(bool on)
{
    m_screen.playableShapes = on;
    m_view.Update(m_screen);
}

void ChordCalcPresenter::RootLabelClicked()
{
    if (m_searching)
    {
        return;
    }
    const std::optional<int> key = m_seams.keys.ChooseKey();
    // A cancelled choice, or a key without a name, changes nothing and starts no search.
    if (!key || neck::KeyName(*key).empty())
    {
        return;
    }
    // The label comes first, since the captions, the melody notes and the search all read it.
    // CalculateClicked updates the view, so no Update is needed here.
    m_screen.rootLabel = std::string(neck::KeyName(*key));
    SetMelodyCaptions();
    RefreshMelody(ChordCalcMode::Standard);
    CalculateClicked();
}

void ChordCalcPresenter::ChordTypeLabelClicked()
{
    if (m_searching)
    {
        return;
    }
    const std::optional<int> entry = m_seams.chordTypes.ChooseChordType();
    if (!entry || ChordTypeName(*entry).empty())
    {
        return;
    }
    m_screen.chordTypeLabel = ChordTypeName(*entry);
    SetMelodyCaptions();
    RefreshMelody(ChordCalcMode::Standard);
    CalculateClicked();
}

void ChordCalcPresenter::UserRootChanged(int index)
{
    // Keeps userRootIndex within UserModeRoots, which is indexed with it unchecked elsewhere. An
    // index of -1, a list with nothing chosen, is ignored.
    if (index < 0 || index >= static_cast<int>(UserModeRoots().size()))
    {
        return;
    }
    // Stored before the formula is built, because CurrentUserFormula reads the root from the
    // screen.
    m_screen.userRootIndex = index;
    const UserFormula user = CurrentUserFormula();
    if (!user.warning.empty())
    {
        m_seams.prompter.Warning(user.warning);
    }
    SetMelodyCaptions();
    RefreshMelody(ChordCalcMode::UserDefined);
    m_view.Update(m_screen);
}

void ChordCalcPresenter::DegreeBoxChanged(int box, bool checked)
{
    // Box 0 is the root and is refused along with indexes out of range. The user's click may
    // already have changed the control, so Update sets it back.
    if (box < 1 || box >= kDegreeBoxCount)
    {
        m_view.Update(m_screen); // "Root" stays checked
        return;
    }
    m_screen.degreeChecks[static_cast<std::size_t>(box)] = checked;
    const UserFormula user = CurrentUserFormula();
    if (!user.warning.empty())
    {
        m_seams.prompter.Warning(user.warning);
    }
    RefreshMelody(ChordCalcMode::UserDefined);
    m_view.Update(m_screen);
}

void ChordCalcPresenter::RootOptionChanged(RootChoice option)
{
    m_screen.rootOption = option;
    m_view.Update(m_screen);
}

void ChordCalcPresenter::InsideUnplayedChanged(bool on)
{
    m_screen.insideUnplayed = on;
    m_view.Update(m_screen);
}

void ChordCalcPresenter::OpenStringsChanged(bool on)
{
    m_screen.openStrings = on;
    m_view.Update(m_screen);
}

void ChordCalcPresenter::ReachChanged(int index)
{
    if (index >= 0 && index < kReachChoices)
    {
        m_screen.reachIndex = index;
    }
    // Sent for a refused index as well, so that the control returns to the value still held. The
    // position and melody handlers do the same.
    m_view.Update(m_screen);
}

void ChordCalcPresenter::PositionChanged(int index)
{
    if (index >= 0 && index < static_cast<int>(PositionChoices().size()))
    {
        m_screen.positionIndex = index;
    }
    m_view.Update(m_screen);
}

void ChordCalcPresenter::MelodyChecked(ChordCalcMode mode, bool checked)
{
    MelodyChoice& melody = Melody(mode);
    // A repeated call must stop here, or a second check would save position 0 over the remembered
    // one. Checking at position 3 saves 3 and goes to 0; unchecking goes back to 3.
    if (melody.checked == checked)
    {
        return;
    }
    melody.checked = checked;
    if (checked)
    {
        // A melody note is looked for at every position.
        m_positionBeforeMelody = m_screen.positionIndex;
        m_screen.positionIndex = 0;
    }
    else
    {
        m_screen.positionIndex = m_positionBeforeMelody;
    }
    RefreshMelody(mode);
    m_view.Update(m_screen);
}

void ChordCalcPresenter::MelodyNoteChanged(ChordCalcMode mode, int index)
{
    MelodyChoice& melody = Melody(mode);
    if (IndexIn(melody.notes, index) >= 0)
    {
        melody.noteIndex = index;
    }
    m_view.Update(m_screen);
}

void ChordCalcPresenter::MelodyStringChanged(ChordCalcMode mode, int index)
{
    MelodyChoice& melody = Melody(mode);
    if (IndexIn(melody.strings, index) >= 0)
    {
        melody.stringIndex = index;
    }
    m_view.Update(m_screen);
}

// Takes a snapshot of the screen for the search. The mode decides where root, chord type and
// melody come from; the remaining options are common to both modes.
ChordSearchRequest ChordCalcPresenter::Request() const
{
    ChordSearchRequest request;
    const MelodyChoice* melody = nullptr;
    if (m_screen.mode == ChordCalcMode::UserDefined)
    {
        const UserFormula user = CurrentUserFormula();
        request.Root =
            std::string(UserModeRoots()[static_cast<std::size_t>(m_screen.userRootIndex)]);
        request.UserDefined = true;
        request.UserDegreeText = user.formula.DegreeText;
        // In user mode the degree text also stands in as the chord type.
        request.ChordType = user.formula.DegreeText;
        melody = &m_screen.userMelody;
    }
    else
    {
        request.Root = RootOfLabel(m_screen.rootLabel);
        request.ChordType = m_screen.chordTypeLabel;
        melody = &m_screen.standardMelody;
    }
    // Without a check mark, or with an empty list behind one of the indexes, the melody fields
    // keep their defaults.
    if (melody->checked && melody->noteIndex >= 0 && melody->stringIndex >= 0)
    {
        request.MelodyNote = melody->notes[static_cast<std::size_t>(melody->noteIndex)];
        // The choices are texts, so the string's number is read back from the chosen one; -1
        // results if it holds no number.
        request.MelodyString = notation::ReadIntegerOr(
            melody->strings[static_cast<std::size_t>(melody->stringIndex)], -1);
    }
    request.RootOption = m_screen.rootOption;
    request.AllowInsideUnplayed = m_screen.insideUnplayed;
    request.IncludeOpenStrings = m_screen.openStrings;
    // Index 0 means a reach of 1, index 3 a reach of 4.
    request.FingerReach = m_screen.reachIndex + 1;
    request.Position =
        std::string(PositionChoices()[static_cast<std::size_t>(m_screen.positionIndex)]);
    request.StringCount = StringCount();
    request.ShowProgress = true;
    return request;
}

// Runs the whole search before it returns, while the pump may let events in. The outcome is one of
// three: stopped, nothing found, or a list whose first line is selected and drawn but not sounded.
void ChordCalcPresenter::CalculateClicked()
{
    if (m_searching)
    {
        return;
    }
    const ChordSearchRequest request = Request();
    if (request.UserDefined)
    {
        const UserFormula user = CurrentUserFormula();
        if (!user.warning.empty())
        {
            m_seams.prompter.Warning(user.warning);
        }
    }
    m_searching = true;
    // A stop request left from earlier would end the new search at once.
    m_seams.pump.ClearStop();
    // The old results go before the first Update, so that no old row can be clicked while the
    // search runs.
    m_keyLines.clear();
    m_screen.voicingLines.clear();
    m_screen.selected.clear();
    m_screen.currentLine = -1;
    if (request.ShowProgress)
    {
        m_screen.progressShown = true;
        m_screen.progressText = "Calculation in process...";
        m_screen.progressCount.clear();
        m_screen.controlsEnabled = false;
    }
    m_view.Update(m_screen);

    // Each count goes to the progress box and the label at once; the pump is what lets a click on
    // the stop button arrive meanwhile.
    const SearchHooks hooks{.pump = &m_seams.pump,
                            .clock = &m_seams.clock,
                            .onCount = [this](int total)
                            {
                                m_screen.progressCount = ProgressCountText(total);
                                m_screen.countLabel = ChordCountLabel(total);
                                m_view.Update(m_screen);
                            }};
    const std::string tuning =
        m_session.tab != nullptr ? m_session.tab->tuning : std::string(instrument::kStandardTuning);
    const ChordSearchResult result =
        m_screen.playableShapes
            ? SearchPlayableShapes(request, m_formulas, tuning, DurationCode(), hooks)
            : SearchChords(request, m_formulas, tuning, DurationCode(), hooks);

    // The controls, the flag and both lists are put in order before the first message box, which
    // may let further events in.
    m_screen.progressShown = false;
    m_screen.controlsEnabled = true;
    // A stop asked for at the last moment must not linger: the sounding of voicings uses the same
    // pump.
    m_seams.pump.ClearStop();
    m_searching = false;
    m_keyLines = result.keyLines;
    m_screen.voicingLines = result.voicingLines;
    m_screen.selected.assign(m_keyLines.size(), false);
    for (const std::string& message : result.messages)
    {
        m_seams.prompter.Warning(message);
    }
    // After a stop, the lines in the result stay listed with none selected, the count is the
    // result's shownTotal, and no search warning follows.
    if (result.stopped)
    {
        m_screen.countLabel = ChordCountLabel(result.shownTotal);
        m_view.Update(m_screen);
        return;
    }
    const std::string warning = SearchWarning(request, result);
    if (!warning.empty())
    {
        m_seams.prompter.Warning(warning);
    }
    if (m_keyLines.empty())
    {
        m_screen.chart = TCurrChordBox{};
        m_screen.chartShown = false;
    }
    else
    {
        m_screen.selected[0] = true;
        m_screen.currentLine = 0;
        ShowLine(0);
    }
    m_screen.countLabel = ChordCountLabel(static_cast<int>(m_keyLines.size()));
    m_view.Update(m_screen);
}

// Just leaves a request with the pump; the search ends when it notices it. With no search running
// none is left, as it could cut short the next use of the pump.
void ChordCalcPresenter::StopClicked()
{
    if (m_searching)
    {
        m_seams.pump.RequestStop();
    }
}

// The row must be a valid index of m_keyLines, which is not checked here. The chart is always
// turned on, so a caller that wants it hidden has to set chartShown afterwards.
void ChordCalcPresenter::ShowLine(int row)
{
    const std::string tuning =
        m_session.tab != nullptr ? m_session.tab->tuning : std::string(instrument::kStandardTuning);
    m_screen.chart = ReadKeyLine(m_keyLines[static_cast<std::size_t>(row)], tuning, StringCount(),
                                 m_screen.reachIndex + 1, m_screen.dotType);
    m_screen.chartShown = true;
}

// The view reports its own state here, so no Update goes back. The flags are fitted to the list:
// of 5 flags for 3 lines the first 3 stay, and absent ones count as unselected.
void ChordCalcPresenter::SelectionChanged(std::vector<bool> selected, int currentLine)
{
    selected.resize(m_screen.voicingLines.size(), false);
    m_screen.selected = std::move(selected);
    m_screen.currentLine = IndexIn(m_screen.voicingLines, currentLine);
}

void ChordCalcPresenter::VoicingClicked(int row)
{
    if (m_searching)
    {
        return;
    }
    int line = IndexIn(m_screen.voicingLines, row);
    if (line < 0)
    {
        // Nothing focused: the first selected line.
        const auto first = std::find(m_screen.selected.begin(), m_screen.selected.end(), true);
        line = first == m_screen.selected.end()
                   ? -1
                   : static_cast<int>(first - m_screen.selected.begin());
    }
    // A click that took the selection off a line neither draws nor sounds it.
    if (line < 0 || !m_screen.selected[static_cast<std::size_t>(line)])
    {
        return;
    }
    m_screen.currentLine = line;
    ShowLine(line);
    // The view gets the new chart before the sound starts, so the picture already matches what is
    // heard.
    m_view.Update(m_screen);
    Sound();
}

void ChordCalcPresenter::ChartClicked()
{
    // An empty chord name means that no voicing has been drawn yet.
    if (m_screen.chart.ChordName.empty() || m_searching)
    {
        return;
    }
    Sound();
}

void ChordCalcPresenter::Sound()
{
    if (m_sounding || m_session.tab == nullptr)
    {
        return; // a click while a voicing sounds does not start another
    }
    m_sounding = true;
    const std::string error =
        SoundVoicing(m_screen.chart, *m_session.tab, m_session.songKey,
                     neck::NoteSounder{m_seams.port, m_seams.pump, m_seams.clock});
    // Cleared before the error box, so that the guard no longer turns clicks away once the
    // sounding is over.
    m_sounding = false;
    if (!error.empty())
    {
        m_seams.prompter.Error(error);
    }
}

void ChordCalcPresenter::DotTypeChanged(int dotType)
{
    m_screen.dotType = static_cast<int>(DotTypeFromIndex(dotType));
    if (IndexIn(m_keyLines, m_screen.currentLine) >= 0)
    {
        // ShowLine turns the chart on; putting the flag back keeps a hidden chart hidden when just
        // the dot type changes.
        const bool shown = m_screen.chartShown;
        ShowLine(m_screen.currentLine);
        m_screen.chartShown = shown;
    }
    else
    {
        // With no current line there is nothing to read again, so the chart at hand just takes the
        // new dot type.
        m_screen.chart.DotType = m_screen.dotType;
    }
    m_view.Update(m_screen);
}

void ChordCalcPresenter::CopyClicked()
{
    m_view.CopyChartPicture(m_screen.chart);
    m_seams.prompter.Information("The chord graphic has been copied to the Clipboard.");
}

// The new code is written through the session's pointer first, because the label and the rebuilt
// lines read it from there. After a cancelled choice the lines stay as they are and the label is
// merely refreshed.
void ChordCalcPresenter::SetDurationClicked()
{
    const std::optional<std::string> code = m_seams.durations.ChooseCurrentDuration();
    if (code && m_session.durationCode != nullptr)
    {
        *m_session.durationCode = *code;
    }
    m_screen.durationLabel =
        "Set note duration for chords (" + std::string(Trim(DurationCode())) + ")";
    if (code)
    {
        RebuildVisibleList(m_screen.voicingLines);
    }
    m_view.Update(m_screen);
}

// The dialog stays open whether or not the copy succeeds, so more voicings can be taken.
void ChordCalcPresenter::UseSelectedClicked()
{
    if (m_session.editor == nullptr)
    {
        return;
    }
    CopySelectedVoicings(m_screen.voicingLines, m_screen.selected, false, *m_session.editor,
                         m_seams.prompter, m_session.markModified);
}

void ChordCalcPresenter::CloseAndUseClicked()
{
    // The dialog closes if the copy reports success; otherwise it stays open with the selection
    // untouched.
    if (m_session.editor != nullptr &&
        CopySelectedVoicings(m_screen.voicingLines, m_screen.selected, false, *m_session.editor,
                             m_seams.prompter, m_session.markModified))
    {
        StoreAndClose();
    }
}

void ChordCalcPresenter::ListDoubleClicked()
{
    if (m_session.editor != nullptr &&
        CopySelectedVoicings(m_screen.voicingLines, m_screen.selected, true, *m_session.editor,
                             m_seams.prompter, m_session.markModified))
    {
        StoreAndClose();
    }
}

void ChordCalcPresenter::SelectAllClicked()
{
    m_screen.selected.assign(m_screen.voicingLines.size(), true);
    m_view.Update(m_screen);
}

void ChordCalcPresenter::SelectNoneClicked()
{
    m_screen.selected.assign(m_screen.voicingLines.size(), false);
    m_view.Update(m_screen);
}

void ChordCalcPresenter::CloseClicked()
{
    if (m_searching)
    {
        return; // only the stop button acts while a search runs
    }
    StoreAndClose();
}

// Each way of closing ends here, so there is no cancel that drops changes. Whatever the session
// has a place for is written before the view closes, and LoadFromSession picks it up the next
// time.
void ChordCalcPresenter::StoreAndClose()
{
    if (m_session.dotType != nullptr)
    {
        *m_session.dotType = m_screen.dotType;
    }
    if (m_session.state != nullptr)
    {
        m_session.state->rootLabel = m_screen.rootLabel;
        m_session.state->chordTypeLabel = m_screen.chordTypeLabel;
        m_session.state->reachIndex = m_screen.reachIndex;
        m_session.state->positionIndex = m_screen.positionIndex;
        m_session.state->voicingLines = m_screen.voicingLines;
    }
    if (m_session.tab != nullptr)
    {
        // Stored alongside the voicing lines above: the two lists must keep the same length for
        // the names to be used again on loading.
        m_session.tab->chordList = m_keyLines;
    }
    m_view.Close(DialogResult::Ok);
}

} // namespace quillon::chords
