#pragma once

// The editor commands that rewrite a range of lines: transpose, keep one note of chords, reverse,
// randomize, clear notes, clear the editor, duplicate and copy a line. Each runs on the tab the
// note-line context describes (its editor must be set) and is one step of the editor's Undo.

#include <tools/LineRange.h>
#include <tools/Transforms.h>

#include <notation/NoteLineContext.h>
#include <notation/ScriptedPrompter.h>
#include <platform/Clipboard.h>
#include <song/TabStorage.h>

#include <functional>
#include <string_view>

namespace quillon::tools
{

inline constexpr std::string_view kNoLinesToTranspose = "There are no lines in the editor";
inline constexpr std::string_view kSelectLinesToTranspose = "Select some lines to transpose";
inline constexpr std::string_view kSelectAllKeepHigh =
    "Text must be selected first. Select all now and keep only the high notes?";
inline constexpr std::string_view kSelectAllKeepLow =
    "Text must be selected first. Select all now and keep only the low notes?";
inline constexpr std::string_view kSelectAllReverse =
    "Text must be selected first. Select all now and then reverse the order of the lines?";
inline constexpr std::string_view kSelectAllRandomize =
    "Text must be selected first. Select all now and then randomize the order of the lines?";
// Followed by the tab's caption and "?".
inline constexpr std::string_view kClearAllNotesFor = "Do you want to clear all notes for ";

// What the transforms need of the main window besides the editor.
class LineToolsWindow : public ToolWindow
{
public:
    // True while either playback runs (keep-one-note then stops).
    virtual bool Playing() const = 0;
    // The transposition's report for the status bar; empty clears it.
    virtual void ShowStatus(std::string_view text) = 0;
    // Sounds a parsed line for milliseconds with the tab's channel and volume, without letting
    // window messages run (the fretboard's SoundNotes).
    virtual void SoundLine(const notation::TChordDat& chord, int milliseconds) = 0;
    // The caption of the current tab's page.
    virtual void SetPageCaption(std::string_view caption) = 0;
};

// A window that shows nothing and plays nothing: for the command line and benchmarks.
class NullLineToolsWindow final : public LineToolsWindow
{
public:
    void SetBatch(bool) override {}
    void SetBusyCursor(bool) override {}
    bool Playing() const override { return false; }
    void ShowStatus(std::string_view) override {}
    void SoundLine(const notation::TChordDat&, int) override {}
    void SetPageCaption(std::string_view) override {}
};

// The seams of the transforms; every reference must outlive them.
struct LineToolServices
{
    notation::Prompter& prompter;
    platform::UiPump& pump;
    LineToolsWindow& window;
    platform::Clipboard& clipboard;
    RandomSource& random;
    int maxFret = kMaxFret;
};

struct TransposeOutcome
{
    bool ran = false;     // false after an error box (no lines, nothing selected)
    bool stopped = false; // the stop question was answered Yes
    int removedNotes = 0; // notes that left the neck

    bool operator==(const TransposeOutcome&) const = default;
};

class LineTransforms
{
public:
    explicit LineTransforms(LineToolServices services);

    // "Transpose &Higher" n / "Transpose &Lower" n: halfSteps -12..12, up when positive. Needs a
    // selection. Reports the notes that left the neck in the status bar.
    TransposeOutcome Transpose(const notation::NoteLineContext& context, int halfSteps);
    // "Keep Only The &Highest Note In Chords" / "... &Lowest ...".
    void KeepOneNote(const notation::NoteLineContext& context, KeptNote kept);
    // "Re&verse The Order Of Lines".
    void Reverse(const notation::NoteLineContext& context);
    // "&Randomize The Order Of Lines".
    void Randomize(const notation::NoteLineContext& context);
    // "Clear Notes From L&ines": the range (or the caret's line) becomes cleared lines.
    void ClearNotes(const notation::NoteLineContext& context);
    // "&Clear Editor": after the question, the tab's stored lines and the editor are emptied.
    void ClearEditor(const notation::NoteLineContext& context, song::TTabStorage& tab);
    // "Dup&licate" (Ctrl+D), "Duplicate", "D&uplicate": the range stands twice in a row, the
    // second copy selected. Nothing on an empty editor.
    void Duplicate(const notation::NoteLineContext& context);
    // The label "Duplicate (Ctrl+D)": as Duplicate, and on an empty editor it says to enter music
    // first.
    void DuplicateFromLabel(const notation::NoteLineContext& context);
    // "Select All and Duplicate", "&Select All And Duplicate".
    void SelectAllAndDuplicate(const notation::NoteLineContext& context);
    // "Copy Line": the caret's line, with its line break, is selected and copied.
    void CopyLine(const notation::NoteLineContext& context);

private:
    // What a command that rebuilds its range from the range's own lines does.
    struct RangeRewrite
    {
        std::string_view question{}; // asked when nothing is selected
        bool lastFirst = false;      // the lines are collected from the last to the first
        bool stopWhilePlaying = false;
        // The new text of each line, and then of the whole list; unset: as they are.
        std::function<std::string(const std::string&)> eachLine{};
        std::function<std::vector<std::string>(std::vector<std::string>)> whole{};
    };
    // Collects the new lines (the stop question between them; a stop changes nothing), then
    // writes them over the range (a stop keeps the lines written so far).
    void RewriteRange(const notation::NoteLineContext& context, const RangeRewrite& rewrite);
    // The range of a command that first offers to select everything; false when it should not
    // run (an empty editor, or the question answered No).
    bool RangeOrSelectAll(notation::TextEditor& editor, std::string_view question,
                          LineRange& range);
    // Writes lines over the range top to bottom, asking the stop question after each; false
    // when it was stopped.
    bool WriteOver(notation::TextEditor& editor, LineRange range,
                   const std::vector<std::string>& lines);
    void Finish(const notation::NoteLineContext& context, LineRange range, bool markModified);

    LineToolServices m_services;
};

// The transforms with no window around them (the command line, benchmarks): nothing is shown,
// a question gets no answer (ScriptedPrompter throws), the stop request is never raised and the
// clipboard is a private one.
struct HeadlessLineTools
{
    notation::ScriptedPrompter prompter;
    platform::NullUiPump pump;
    NullLineToolsWindow window;
    platform::MemoryClipboard clipboard;
    ClockSeededRandom random;
    LineTransforms transforms{{.prompter = prompter,
                               .pump = pump,
                               .window = window,
                               .clipboard = clipboard,
                               .random = random}};
};

// The number of half steps of a transpose menu entry: the number its caption starts with once
// its access key's "&" is left out ("&9" gives 9, "1&0" 10, "12 (&T)" 12); 0 when it starts with
// no number.
int HalfStepsFromCaption(std::string_view caption);

} // namespace quillon::tools
