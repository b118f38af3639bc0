/*
 * Holds a song's tabs, tempo, key, time signature, file name and encoding, and carries them
 * between editor, view, dialogs and files. The editor has the current tab's text; before ShowTab
 * loads another, StoreEditorText and StoreEditorPositions must have put the old one away. Opening
 * reads the file first, then clears the song with NewSong and loads lines and headers. Saving
 * builds the lines from the editor and the current tab, and clears the modified mark after the
 * write succeeded. Changes pass through MarkModified, which also tells the recovery copy.
 */
#include <song/SongDocument.h>

#include <instrument/InstrumentKinds.h>
#include <instrument/Tuning.h>
#include <notation/Durations.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace quillon::song
{

namespace
{

using instrument::kSilver;
using instrument::kWhite;

std::string PatchLabel(const TTabStorage& tab)
{
    return "Instrument: " + tab.patchName;
}

std::string TempoLabel(int tempo)
{
    return "Tempo: " + std::to_string(tempo);
}

// The two numbers of a time-signature text, 4 for a part that is not a number.
std::pair<int, int> SignatureNumbers(std::string_view signature)
{
    // Reads two digits starting at the given place. "0604" gives 6 and 4, while "12" gives 12 and,
    // having no second part, 4.
    const auto number = [&](std::size_t at)
    {
        if (signature.size() < at + 2)
        {
            return 4;
        }
        const char a = signature[at];
        const char b = signature[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9')
        {
            return 4;
        }
        return (a - '0') * 10 + (b - '0');
    };
    return {number(0), number(2)};
}

} // namespace

SongDocument::SongDocument(SongDocumentServices services, std::string programFolder,
                           std::size_t characterLimit)
    : m_services(services), m_programFolder(std::move(programFolder)),
      m_characterLimit(characterLimit)
{
}

// --- tabs ---------------------------------------------------------------------------------------

int SongDocument::CreateTab(std::string_view keyword)
{
    // An unknown keyword or a full tab array gives 0, which is no valid tab number, since tabs
    // count from 1.
    const instrument::KindInfo* kind = instrument::FindKind(keyword);
    if (kind == nullptr || m_tabCount >= kTabLimit)
    {
        return 0;
    }
    // Counts the tabs of this kind made so far, so that a second one asks for instance 2 and gets
    // that instance's name, patch and channel.
    const int sameKind = static_cast<int>(std::count_if(m_tabs.begin(), m_tabs.begin() + m_tabCount,
                                                        [&](const TTabStorage& tab)
                                                        { return tab.kind == kind->kind; }));
    const instrument::KindInstance instance = instrument::GetKindInstance(kind->kind, sameKind + 1);

    TTabStorage tab;
    tab.caption = instance.tabName;
    tab.colour = kind->colour;
    tab.kindName = std::string(kind->kindName);
    tab.durationSelection = kind->durationCode;
    // The defaults are stored beside the live values set below, because NewSong goes back to them
    // after the user or a song file has changed the live ones.
    tab.defaultPatch = instance.patch;
    tab.defaultPatchName = instance.patchName;
    tab.defaultChannel = instance.channel;
    tab.defaultTuning = std::string(kind->defaultTuning);
    tab.extension = std::string(kind->extension);
    tab.patch = instance.patch;
    tab.patchName = instance.patchName;
    tab.channel = instance.channel;
    tab.highestStringIndex = kind->highestStringIndex;
    tab.tuning = tab.defaultTuning;
    tab.kind = kind->kind;
    tab.chordCalc.reachIndex = kind->fingerReachIndex;

    // The old count is the free slot's index and the raised count is the tab's number: with two
    // tabs there, the new one goes to index 2 and becomes tab 3, the current one.
    m_tabs[static_cast<std::size_t>(m_tabCount)] = std::move(tab);
    ++m_tabCount;
    m_currentTab = m_tabCount;
    return m_tabCount;
}

void SongDocument::CreateTabs(std::string_view instrumentList)
{
    std::string list(instrumentList);
    // Makes one tab for each word of the list. The body runs once even for an empty list, and a
    // word that CreateTab refuses is passed over, as its 0 is not looked at.
    do
    {
        instrument::FirstWord word = instrument::SplitFirstWord(list);
        CreateTab(word.head);
        list = std::move(word.rest);
    } while (!list.empty());

    // The first tab gives the application title and the extension of the untitled file. A duration
    // selection of 0 means the kind has none, so the duration code stays as it was.
    if (m_tabCount > 0)
    {
        const TTabStorage& first = Tab(1);
        m_applicationTitle = "Quillon " + first.caption;
        m_fileName =
            (std::filesystem::path(m_programFolder) / ("Untitled." + first.extension)).string();
        if (first.durationSelection != 0)
        {
            m_durationCode = notation::DurationCodeForSelection(first.durationSelection);
        }
    }
}

TTabStorage& SongDocument::Tab(int tab)
{
    // The limit is the size of the array, not the number of tabs made, so a number above
    // m_tabCount but within kTabLimit gives a slot that CreateTab has not filled.
    if (tab < 1 || tab > kTabLimit)
    {
        throw std::out_of_range("tab number outside the tab array");
    }
    return m_tabs[static_cast<std::size_t>(tab - 1)];
}

const TTabStorage& SongDocument::Tab(int tab) const
{
    // Casting const away is harmless here: the other overload only checks the number and picks the
    // slot, and the result is const again for the caller.
    return const_cast<SongDocument*>(this)->Tab(tab);
}

void SongDocument::ShowTab(int tab)
{
    m_currentTab = tab;
    TTabStorage& t = Tab(tab);
    auto& editor = m_services.editor;

    m_services.view.ShowTabPage(
        {tab, t.caption, t.colour, "Animate " + t.caption, t.StringCount(), t.kindName});
    // The text goes in before the positions below are restored, since they are checked against the
    // editor's line count and refer to this tab's text.
    LoadEditorText(tab);
    ShowTabSettings(tab);
    m_services.view.PresetTabDuration(t.durationSelection);
    if (t.durationSelection != 0)
    {
        m_durationCode = notation::DurationCodeForSelection(t.durationSelection);
    }

    editor.SetBackgroundColour(t.textList.empty() ? kSilver : kWhite);
    // A stored line may lie beyond a text that has become shorter, and is then ignored. The caret
    // returns to the start of its line, as its column is not stored.
    if (t.savedCaretLine >= 0 && t.savedCaretLine < editor.LineCount())
    {
        editor.SetCaretPosition(editor.LineStart(t.savedCaretLine));
    }
    if (t.savedTopLine >= 0 && t.savedTopLine < editor.LineCount())
    {
        editor.SetFirstVisibleLine(t.savedTopLine);
    }
    // Comes after the caret is placed, so that a stored selection has the last word.
    if (t.hasSavedSelection)
    {
        editor.Select(t.savedSelStart, t.savedSelEnd);
    }
    UpdateCaption();
}

void SongDocument::ShowTabSettings(int tab)
{
    const TTabStorage& t = Tab(tab);
    // Channels are stored from 0 and shown from 1: a stored 9 appears as 10.
    m_services.view.ShowMixer({t.caption, PatchLabel(t), t.channel + 1, t.balance, t.tuning,
                               t.volume, t.delay, t.transpose});
    m_services.view.ShowPatch(PatchLabel(t));
    m_services.view.ShowTuning(instrument::TuningCaption(t.tuning, t.StringCount()));
}

void SongDocument::StoreEditorText(int tab)
{
    Tab(tab).textList = m_services.editor.Lines();
}

void SongDocument::LoadEditorText(int tab)
{
    // Loading starts the editor's undo history afresh; a build loads the text the editor already
    // holds, and that must leave the user's history alone.
    if (m_services.editor.Lines() != Tab(tab).textList)
    {
        m_services.editor.SetLines(Tab(tab).textList);
    }
}

void SongDocument::StoreEditorPositions(int tab)
{
    TTabStorage& t = Tab(tab);
    const auto& editor = m_services.editor;
    t.savedCaretLine = editor.CaretLine();
    t.savedTopLine = editor.FirstVisibleLine();
    t.savedSelStart = editor.SelectionStart();
    t.savedSelEnd = editor.SelectionEnd();
    // Equal ends mean a bare caret. ShowTab then restores the caret line alone and makes no
    // selection.
    t.hasSavedSelection = t.savedSelStart != t.savedSelEnd;
}

void SongDocument::MarkModified()
{
    // The mark goes on the current tab even when a song-wide value such as the tempo changed;
    // AnyTabModified finds it there.
    Current().modified = true;
    m_services.view.SetStatusPanel(StatusPanel::Modified, "*");
    if (m_recovery != nullptr)
    {
        m_recovery->SongChanged();
    }
}

bool SongDocument::AnyTabModified() const
{
    // Looks at the tabs that were made, not at the unused rest of the array.
    return std::any_of(m_tabs.begin(), m_tabs.begin() + m_tabCount,
                       [](const TTabStorage& tab) { return tab.modified; });
}

void SongDocument::EditorChanged()
{
    // Marks first, because RefreshEditorPanels reads the flag to fill the Modified panel.
    MarkModified();
    UpdateEditorBackground();
    RefreshEditorPanels();
}

void SongDocument::RefreshEditorPanels()
{
    const auto& editor = m_services.editor;
    // The lines there are; an empty text is one empty line, where the caret stands.
    const int caretLine = editor.CaretLine() + 1;
    m_services.view.SetStatusPanel(StatusPanel::Line,
                                   "Line:  " + std::to_string(caretLine) + " of " +
                                       std::to_string(std::max(editor.LineCount(), caretLine)));
    m_services.view.SetStatusPanel(StatusPanel::Modified, Current().modified ? "*" : "");
    m_services.view.SetStatusPanel(StatusPanel::Bytes,
                                   "Bytes: " + std::to_string(editor.TextLength()));
}

void SongDocument::UpdateEditorBackground()
{
    m_services.editor.SetBackgroundColour(m_services.editor.TextLength() == 0 ? kSilver : kWhite);
}

// --- song-wide values ---------------------------------------------------------------------------

void SongDocument::SetTempo(int tempo)
{
    // A tempo outside 1 to 500 is dropped, not clamped: 501 leaves the old one. Setting the
    // present tempo again does nothing either, so it does not mark the song as modified.
    if (tempo < 1 || tempo > 500 || tempo == m_tempo)
    {
        return;
    }
    m_tempo = tempo;
    m_services.view.ShowTempo(TempoLabel(m_tempo));
    MarkModified();
}

void SongDocument::SetTimeSignature(std::string_view timeSignature)
{
    // The text is stored unchecked; a part that is not two digits is shown as 4 when the labels
    // are made.
    if (timeSignature == m_timeSignature)
    {
        return;
    }
    m_timeSignature = std::string(timeSignature);
    ShowTimeSignatureLabels();
    MarkModified();
}

void SongDocument::SetSongKey(int songKey)
{
    // Accepts -24 to 24; a value outside, or the present one, leaves the song unmarked.
    if (songKey < -24 || songKey > 24 || songKey == m_songKey)
    {
        return;
    }
    m_songKey = songKey;
    MarkModified();
}

std::pair<int, int> SongDocument::TimeSignatureNumbers() const
{
    return SignatureNumbers(m_timeSignature);
}

void SongDocument::ShowTimeSignatureLabels()
{
    const auto [upper, lower] = TimeSignatureNumbers();
    m_services.view.ShowTimeSignature(std::to_string(upper), std::to_string(lower));
}

std::string SongDocument::WindowCaption() const
{
    return m_applicationTitle + "  -  " + FileNameWithoutFolder(m_fileName);
}

void SongDocument::UpdateCaption()
{
    m_services.view.SetWindowCaption(WindowCaption());
}

notation::NoteLineContext SongDocument::NoteContext()
{
    const TTabStorage& tab = Current();
    // The tab's values are copies and go stale when the tab changes, while tempo and editor are
    // pointers and markModified holds this. The context must therefore not outlive the document,
    // and is best made anew for each use.
    notation::NoteLineContext context;
    context.caption = tab.caption;
    context.kindName = tab.kindName;
    context.stringCount = tab.StringCount();
    context.volume = tab.volume;
    context.channel = tab.channel;
    context.transpose = tab.transpose;
    context.delay = tab.delay;
    context.durationCode = m_durationCode;
    context.tempo = &m_tempo;
    context.editor = &m_services.editor;
    context.showLineOnNeck = m_hooks.showLineOnNeck;
    context.markModified = [this] { MarkModified(); };
    return context;
}

// --- songs and files ----------------------------------------------------------------------------

bool SongDocument::NewSong(bool ask)
{
    // With ask false nothing is asked and the song is cleared at once, so callers such as
    // OpenRecent put the question themselves beforehand. False comes back only when AskSaveChanges
    // did not agree, and nothing has been changed by then.
    if (ask && AnyTabModified() && !AskSaveChanges())
    {
        return false;
    }
    auto& view = m_services.view;
    view.ClearStatusPanels();

    m_currentTab = 1;
    m_tempo = 120;
    m_songKey = 0;
    m_timeSignature = "0404";
    ShowTimeSignatureLabels();
    if (m_hooks.writeSignatureToTempoMap)
    {
        m_hooks.writeSignatureToTempoMap(m_timeSignature);
    }

    view.ResetScaleDisplay("C", "Major");
    view.ShowTempo(TempoLabel(m_tempo));
    view.ShowSongKey(m_songKey);
    if (m_hooks.resetChordCalculator)
    {
        m_hooks.resetChordCalculator();
    }

    for (int tab = 1; tab <= m_tabCount; ++tab)
    {
        TTabStorage& t = Tab(tab);
        t.scaleKey = "C";
        t.scaleType = "Major";
        t.volume = 100;
        t.balance = 64;
        t.patch = t.defaultPatch;
        t.patchName = t.defaultPatchName;
        t.channel = t.defaultChannel;
        t.tuning = t.defaultTuning;
        t.modified = false;
        t.bank = 0;
        t.delay = 0;
        t.transpose = 0;
        // A kind without a duration of its own (0) leaves the tab's selection as it is.
        const int kindDuration = instrument::GetKind(t.kind).durationCode;
        if (kindDuration != 0)
        {
            t.durationSelection = kindDuration;
        }
        t.textList.clear();
        m_services.editor.SetLines({});
        ShowTabSettings(tab);
    }

    if (m_tabCount > 0)
    {
        // ShowTab also shows the caption, but still with the old file name. The name is set after
        // it, which is why the caption is updated once more further down.
        ShowTab(1);
        m_fileName =
            (std::filesystem::path(m_programFolder) / ("Untitled." + Tab(1).extension)).string();
    }
    m_services.editor.SetLines({});
    ShowCaretLineOnNeck();
    m_hasFile = false;
    m_encoding = TextEncoding::Utf8;
    UpdateCaption();
    // Cleared a second time, after the editor was emptied and the hooks ran, so that a mark set on
    // the way does not leave the new song modified. The recovery copy is discarded after that for
    // the same reason.
    for (int tab = 1; tab <= m_tabCount; ++tab)
    {
        Tab(tab).modified = false;
    }
    view.SetStatusPanel(StatusPanel::Modified, "");
    view.ShowPosition(0, 0, 0, 0);
    // The song before is saved or given up: its recovery copy goes.
    if (m_recovery != nullptr)
    {
        m_recovery->Discard();
    }
    return true;
}

bool SongDocument::AskSaveChanges()
{
    // True means the caller may go on: nothing was modified, the user answered No, or Yes led to a
    // save that succeeded. Cancel, a failed write and a cancelled save dialog all give false and
    // stop the caller.
    if (!AnyTabModified())
    {
        return true;
    }
    switch (m_services.prompter.AskYesNoCancel("Save changes to " + m_fileName + "?"))
    {
    case notation::PromptAnswer::Yes:
        return Save();
    case notation::PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

bool SongDocument::Save()
{
    // A song that has never been in a file has only its "Untitled" name, so it goes through the
    // dialog.
    return m_hasFile ? SaveSong() : SaveSongAs();
}

std::optional<TextEncoding> SongDocument::WriteLines(std::string_view path,
                                                     const std::vector<std::string>& lines)
{
    // Some text may not fit the song's encoding, so the encoding really used is handed back. The
    // caller decides whether to keep it: WriteSongTo does, the text export does not.
    EncodedText encoded = EncodeText(lines, m_encoding);
    const std::string error = m_services.files.WriteAll(path, encoded.bytes);
    if (!error.empty())
    {
        m_services.prompter.Error(CannotCreateFileMessage(path, error));
        return std::nullopt;
    }
    return encoded.usedEncoding;
}

std::vector<std::string> SongDocument::SongFileLines() const
{
    // The text comes from the editor and not from the tab's textList, which may be behind until
    // StoreEditorText runs. Patch and tuning are the current tab's.
    const TTabStorage& tab = Current();
    const auto [upper, lower] = SignatureNumbers(m_timeSignature);
    const SongHeaders headers{upper, lower, m_tempo, tab.patchName, tab.patch, tab.tuning};
    return WriteSongHeaders(m_services.editor.Lines(), headers);
}

bool SongDocument::WriteSongTo(std::string_view path)
{
    const auto used = WriteLines(path, SongFileLines());
    if (!used)
    {
        return false;
    }
    // A Windows-1252 song that gained characters the set cannot hold is UTF-8 from now on.
    m_encoding = *used;
    return true;
}

void SongDocument::AfterSongWritten()
{
    // Runs after m_fileName has its final value, as the caption is made from it, and only after a
    // successful write, since it gives up the recovery copy.
    Current().modified = false;
    UpdateCaption();
    m_services.view.SetStatusPanel(StatusPanel::Modified, "");
    if (m_recovery != nullptr)
    {
        m_recovery->Discard();
    }
}

bool SongDocument::SaveSong()
{
    // A song opened as "riff.txt" on a tab with the extension "gtr" is saved as "riff.gtr". When
    // the name does not change, the song's own file is replaced without a question.
    const std::string target = ChangeFileExt(m_fileName, "." + Current().extension);
    if (target != m_fileName && m_services.files.FileExists(target))
    {
        // A song opened under another extension: the name with the tab's belongs to another
        // file, which the save dialog asks about before replacing.
        return SaveSongAs(target);
    }
    m_fileName = target;
    if (!WriteSongTo(m_fileName))
    {
        return false;
    }
    AfterSongWritten();
    return true;
}

// Tries the last used folder, then the program folder; with neither there, the empty result leaves
// the choice to the dialog.
std::string SongDocument::StartFolder() const
{
    // A last folder that is gone gives way to the folder new songs go to.
    for (const std::string* folder : {&m_lastDir, &m_programFolder})
    {
        if (!folder->empty() && m_services.files.FolderExists(*folder))
        {
            return *folder;
        }
    }
    return {};
}

std::vector<FileFilter> SongDocument::SongFileFilters() const
{
    const std::string& extension = Current().extension;
    return {{m_applicationTitle + " files (*." + extension + " )", "*." + extension},
            {"All Files (*.*)", "*.*"}};
}

bool SongDocument::SaveSongAs(std::string_view proposedName)
{
    // Without a proposed name the present file name is offered. The two flags at the end ask
    // before overwriting and hide the read-only box.
    const FileDialogRequest request{proposedName.empty() ? m_fileName : std::string(proposedName),
                                    StartFolder(),
                                    Current().extension,
                                    SongFileFilters(),
                                    true,
                                    true};
    const std::string path = m_services.dialogs.AskSavePath(request);
    // The name, folder and recent list change only after the write, so Cancel or a failed write
    // leaves the song tied to its old file.
    if (path.empty() || !WriteSongTo(path))
    {
        return false;
    }
    m_fileName = path;
    m_hasFile = true;
    m_lastDir = FolderOf(path);
    AfterSongWritten();
    // Whichever command asked for the name, the song can be opened again from the recent list.
    AddRecentFile(path);
    return true;
}

std::optional<SongFileContents> SongDocument::ReadForOpening(std::string_view path,
                                                             std::string_view missingText)
{
    // Reads without touching the song, so that a file that cannot be read costs the user nothing:
    // the error is shown and the present song stays open.
    SongFileContents contents = ReadSongFile(m_services.files, path, CurrentHeaderDefaults(),
                                             m_characterLimit, missingText);
    if (!contents.error.empty())
    {
        m_services.prompter.Error(contents.error);
        return std::nullopt;
    }
    return contents;
}

HeaderDefaults SongDocument::CurrentHeaderDefaults() const
{
    const TTabStorage& tab = Current();
    return {tab.defaultPatch, tab.defaultTuning};
}

void SongDocument::LoadOpenedSong(std::string_view path, SongFileContents contents)
{
    // Expects NewSong to have run, so that values the file does not give are the defaults. The
    // name is set before the caption is made from it, and the modified flag is cleared after the
    // text and headers went in, before the panels read it.
    m_services.editor.SetLines(std::move(contents.lines));
    m_fileName = std::string(path);
    m_hasFile = true;
    m_encoding = contents.encoding;
    UpdateCaption();
    ApplyHeaders(contents.headers);
    for (const auto& warning : contents.warnings)
    {
        m_services.prompter.Warning(warning);
    }
    Current().modified = false;
    UpdateEditorBackground();
    RefreshEditorPanels();
    ShowCaretLineOnNeck();
}

void SongDocument::ShowCaretLineOnNeck()
{
    if (m_hooks.showLineOnNeck)
    {
        m_hooks.showLineOnNeck(m_services.editor.CaretLine());
    }
}

void SongDocument::ApplyHeaders(const ReadHeaders& headers)
{
    TTabStorage& tab = Current();
    // A header the file lacks keeps the value in place: after NewSong, a file without a tempo
    // plays at 120. The time signature is not optional and is always taken over.
    if (headers.tuning)
    {
        tab.tuning = *headers.tuning;
    }
    if (headers.patch)
    {
        tab.patch = *headers.patch;
    }
    if (headers.patchName)
    {
        tab.patchName = *headers.patchName;
    }
    if (headers.tempo)
    {
        m_tempo = *headers.tempo;
    }
    m_timeSignature = headers.TimeSignature();
    ShowTabSettings(m_currentTab);
    m_services.view.ShowTempo(TempoLabel(m_tempo));
    ShowTimeSignatureLabels();
}

bool SongDocument::OpenSong()
{
    // Asked before the dialog opens, so Cancel here ends the command without a path being chosen.
    // An editor without lines skips the question.
    if (m_services.editor.LineCount() > 0 && Current().modified && !AskSaveChanges())
    {
        return false;
    }
    const FileDialogRequest request{"", StartFolder(), Current().extension, SongFileFilters()};
    const std::string path = m_services.dialogs.AskOpenPath(request);
    return !path.empty() && OpenSongFile(path);
}

bool SongDocument::OpenRecent(std::string_view menuCaption)
{
    // The menu shows a path's "&" doubled and may add a lone one as its accelerator mark: undo
    // both, so that a name holding "&" opens.
    std::string path;
    path.reserve(menuCaption.size());
    // A pair gives one "&" and a lone one is dropped: "R&&B" becomes "R&B", and "&&&a" becomes
    // "&a", the first two being the pair.
    for (std::size_t i = 0; i < menuCaption.size(); ++i)
    {
        if (menuCaption[i] != '&')
        {
            path += menuCaption[i];
        }
        else if (i + 1 < menuCaption.size() && menuCaption[i + 1] == '&')
        {
            path += '&';
            ++i;
        }
    }
    // Checked before the save question, so the user is not asked to save for a file that cannot be
    // opened.
    if (!m_services.files.FileExists(path))
    {
        m_services.prompter.Error("File not found: " + path);
        AddRecentFile(path);
        return false;
    }
    if (Current().modified && !AskSaveChanges())
    {
        return false;
    }
    // Read after the question, because answering Yes may just have written this very file. The
    // song is cleared only once the contents are in hand.
    auto contents = ReadForOpening(path, "File not found: " + path);
    if (!contents)
    {
        return false;
    }
    NewSong(false);
    LoadOpenedSong(path, std::move(*contents));
    AddRecentFile(path);
    return true;
}

bool SongDocument::OpenSongFile(std::string_view path)
{
    // Does not ask about unsaved changes; a caller such as OpenSong must have done so, as
    // NewSong(false) below drops them.
    auto contents = ReadForOpening(path, std::string(path) + " doesn't exist!");
    if (!contents)
    {
        return false;
    }
    NewSong(false);
    AddRecentFile(path);
    m_lastDir = FolderOf(path);
    LoadOpenedSong(path, std::move(*contents));
    return true;
}

bool SongDocument::SaveEditorLinesAsText()
{
    auto& editor = m_services.editor;
    // The view's position is noted before the dialog and put back afterwards, on Cancel and
    // failure too.
    const int firstVisible = editor.FirstVisibleLine();
    const int caret = editor.CaretPosition();
    const int selStart = editor.SelectionStart();
    const int selEnd = editor.SelectionEnd();
    const auto restore = [&]
    {
        editor.SetFirstVisibleLine(firstVisible);
        if (selStart != selEnd)
        {
            editor.Select(selStart, selEnd);
        }
        else
        {
            editor.SetCaretPosition(caret);
        }
    };

    // Cuts four characters, a dot and a three-letter extension: "riff.gtr" on a tab captioned
    // "Bass" proposes "riff_Bass.txt". A shorter name is used whole.
    const std::string base =
        m_fileName.size() >= 4 ? m_fileName.substr(0, m_fileName.size() - 4) : m_fileName;
    const FileDialogRequest request{base + "_" + Current().caption + ".txt",
                                    StartFolder(),
                                    "txt",
                                    {{"Text files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}},
                                    true,
                                    true};
    const std::string path = m_services.dialogs.AskSavePath(request);
    // Exports the bare lines without song headers. The song keeps its name, encoding and modified
    // mark, so this does not count as saving it.
    const bool written = !path.empty() && WriteLines(path, editor.Lines()).has_value();
    restore();
    return written;
}

void SongDocument::TickRecovery()
{
    if (m_recovery != nullptr)
    {
        // Passes a function and not a finished snapshot, so the lines are built only if Tick calls
        // for them.
        m_recovery->Tick([this] { return CurrentRecoverySnapshot(); });
    }
}

RecoverySnapshot SongDocument::CurrentRecoverySnapshot() const
{
    // An empty path says the song was never in a file; RestoreRecoveryCopy then keeps the
    // "Untitled" name and m_hasFile stays false. The lines carry the headers, which are read out
    // again on restoring.
    return {m_hasFile ? m_fileName : std::string(), SongFileLines(), m_encoding};
}

void SongDocument::RestoreRecoveryCopy(const RecoverySnapshot& copy)
{
    NewSong(false);
    HeaderReading reading = ReadSongHeaders(copy.lines, CurrentHeaderDefaults());
    m_services.editor.SetLines(std::move(reading.lines));
    if (!copy.songPath.empty())
    {
        m_fileName = copy.songPath;
        m_hasFile = true;
    }
    m_encoding = copy.encoding;
    UpdateCaption();
    ApplyHeaders(reading.headers);
    UpdateEditorBackground();
    // Restored text may differ from the file, so the song counts as modified. This has to follow
    // NewSong, which clears the flags and discards the recovery copy, and precede the panels,
    // which show the mark.
    MarkModified();
    RefreshEditorPanels();
    ShowCaretLineOnNeck();
}

void SongDocument::AddRecentFile(std::string_view path)
{
    if (path.empty())
    {
        return;
    }
    // In a list of four, adding X to A, B, C, D gives X, A, B, C and drops D. Adding C, which is
    // there, swaps it with the first: C, B, A, D. Paths are compared as exact text, so two
    // spellings of one file take two places.
    const auto it = std::find(m_recent.begin(), m_recent.end(), path);
    if (it == m_recent.end())
    {
        std::move_backward(m_recent.begin(), m_recent.end() - 1, m_recent.end());
        m_recent[0] = std::string(path);
    }
    else
    {
        std::iter_swap(m_recent.begin(), it);
    }
    m_services.view.ShowRecentFiles(m_recent);
}

void SongDocument::SetRecentFiles(const RecentFiles& files)
{
    m_recent = files;
    m_services.view.ShowRecentFiles(m_recent);
}

} // namespace quillon::song
