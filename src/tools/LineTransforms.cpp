/*
 * Rewrites the selected editor lines in place, or copies or deletes lines, for the note tools.
 * Most tools settle a line range, open a ToolRun, ask about a stop before each line, and then
 * select the range again and mark the tab modified. Reverse, Randomize and KeepOneNote differ only
 * in the options they hand to RewriteRange, which reads the whole range before it writes. In-place
 * tools keep the line count, so their range stays valid to the end; Duplicate and ClearEditor
 * change it and handle the indices themselves.
 */
#include <tools/LineTransforms.h>

#include <notation/TextUtil.h>
#include <sequencing/PlaybackControl.h>
#include <song/SongFile.h>

#include <algorithm>
#include <cstdlib>

namespace quillon::tools
{

namespace
{

using notation::PromptAnswer;
using notation::TextEditor;

// Changes only A to Z, whatever the locale; other bytes, including those of multi-byte characters,
// pass through as they are.
std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

} // namespace

LineTransforms::LineTransforms(LineToolServices services) : m_services(services) {}

// Callers pass false for markModified when they stopped before writing anything. The callback may
// be unset and is then skipped.
void LineTransforms::Finish(const notation::NoteLineContext& context, LineRange range,
                            bool markModified)
{
    SelectWholeLines(*context.editor, range);
    context.editor->SetFocus();
    if (markModified && context.markModified)
    {
        context.markModified();
    }
}

// Sets range only when it returns true. An existing selection is taken without asking the
// question; an editor without lines or an answer other than Yes returns false, and the caller must
// then change nothing.
bool LineTransforms::RangeOrSelectAll(TextEditor& editor, std::string_view question,
                                      LineRange& range)
{
    if (editor.LineCount() == 0)
    {
        return false;
    }
    if (!HasSelection(editor))
    {
        if (m_services.prompter.AskYesNo(question) != PromptAnswer::Yes)
        {
            return false;
        }
        SelectAll(editor);
    }
    range = SelectedLines(editor);
    return true;
}

// The number of lines written comes from lines, so it must not exceed range.Count(). A stop
// returns false and leaves the lines already replaced in their new form and the rest in their old
// one.
bool LineTransforms::WriteOver(TextEditor& editor, LineRange range,
                               const std::vector<std::string>& lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        if (StopAsked(m_services.pump, m_services.prompter))
        {
            return false;
        }
        editor.ReplaceLine(range.first + static_cast<int>(k), lines[k]);
    }
    return true;
}

TransposeOutcome LineTransforms::Transpose(const notation::NoteLineContext& context, int halfSteps)
{
    TextEditor& editor = *context.editor;
    if (editor.LineCount() == 0)
    {
        m_services.prompter.Error(kNoLinesToTranspose);
        return {};
    }
    if (!HasSelection(editor))
    {
        m_services.prompter.Error(kSelectLinesToTranspose);
        return {};
    }
    const LineRange range = SelectedLines(editor);
    // The distance is capped at an octave and the sign is kept apart: -15 gives 12 steps with
    // direction -1. If the user confirms a stop at the third check, done is 3, this line moves by
    // -3 and the lines below it are not touched.
    const int steps = std::min(std::abs(halfSteps), 12);
    const int direction = halfSteps < 0 ? -1 : 1;
    TransposeOutcome outcome{.ran = true};
    {
        ToolRun run(m_services.window, editor, m_services.pump);
        for (int line = range.first; line <= range.last && !outcome.stopped; ++line)
        {
            // One half step at a time, each followed by the stop check; a stop keeps the steps
            // this line has taken.
            int done = 0;
            while (done < steps && !outcome.stopped)
            {
                ++done;
                outcome.stopped = StopAsked(m_services.pump, m_services.prompter);
            }
            const std::string text = editor.Line(line);
            const TransposedLine moved =
                TransposeLine(context, text, direction * done, m_services.maxFret);
            // A line that comes back the same is not written, so it adds no edit to the bulk
            // update.
            if (moved.text != text)
            {
                editor.ReplaceLine(line, moved.text);
            }
            outcome.removedNotes += moved.removedNotes;
        }
    }
    // Runs after the inner block has closed the bulk update, and after a stop as well, since lines
    // may have changed by then.
    Finish(context, range, true);
    m_services.window.ShowStatus(RemovedNotesText(outcome.removedNotes));
    return outcome;
}

// Works in two passes: the first collects every line of the range, passed through eachLine if that
// is set, and the second writes them back, passed through whole if that is set. Reading must be
// finished before writing starts, because a reversed or shuffled line may land on one that has not
// been read yet.
void LineTransforms::RewriteRange(const notation::NoteLineContext& context,
                                  const RangeRewrite& rewrite)
{
    TextEditor& editor = *context.editor;
    LineRange range;
    if (!RangeOrSelectAll(editor, rewrite.question, range))
    {
        return;
    }
    {
        ToolRun run(m_services.window, editor, m_services.pump);
        std::vector<std::string> lines;
        for (int k = 0; k < range.Count(); ++k)
        {
            if (rewrite.stopWhilePlaying && m_services.window.Playing())
            {
                // Playback raises the stop request itself, so the check below asks the user. After
                // a No the request is raised again at the next line for as long as playback goes
                // on.
                m_services.pump.RequestStop();
            }
            if (StopAsked(m_services.pump, m_services.prompter))
            {
                // Only reading has happened so far, so the tab is not marked modified.
                Finish(context, range, false);
                return;
            }
            // For range 4..6 with lastFirst the lines are read as 6, 5, 4 and later written to 4,
            // 5, 6.
            const std::string line =
                editor.Line(rewrite.lastFirst ? range.last - k : range.first + k);
            lines.push_back(rewrite.eachLine ? rewrite.eachLine(line) : line);
        }
        WriteOver(editor, range, rewrite.whole ? rewrite.whole(std::move(lines)) : lines);
    }
    Finish(context, range, true);
}

void LineTransforms::KeepOneNote(const notation::NoteLineContext& context, KeptNote kept)
{
    // The tools:: prefix is needed in the lambda, since the member of the same name hides the free
    // function that works on one line.
    RewriteRange(context,
                 {.question = kept == KeptNote::Highest ? kSelectAllKeepHigh : kSelectAllKeepLow,
                  .stopWhilePlaying = true,
                  .eachLine = [&](const std::string& line)
                  { return tools::KeepOneNote(context, line, kept); }});
}

void LineTransforms::Reverse(const notation::NoteLineContext& context)
{
    RewriteRange(context, {.question = kSelectAllReverse, .lastFirst = true});
}

void LineTransforms::Randomize(const notation::NoteLineContext& context)
{
    // Shuffling needs all the lines at once, so it uses whole rather than eachLine.
    RewriteRange(context,
                 {.question = kSelectAllRandomize, .whole = [this](std::vector<std::string> lines) {
                      return ShuffleLines(std::move(lines), m_services.random);
                  }});
}

void LineTransforms::ClearNotes(const notation::NoteLineContext& context)
{
    TextEditor& editor = *context.editor;
    if (editor.LineCount() == 0)
    {
        return;
    }
    const LineRange range = SelectedLines(editor);
    {
        ToolRun run(m_services.window, editor, m_services.pump);
        // The cleared line depends on the context alone, so one copy serves the whole range.
        const std::string cleared = notation::ClearedLine(context);
        for (int line = range.first; line <= range.last; ++line)
        {
            if (StopAsked(m_services.pump, m_services.prompter))
            {
                break;
            }
            editor.ReplaceLine(line, cleared);
        }
    }
    Finish(context, range, true);
}

void LineTransforms::ClearEditor(const notation::NoteLineContext& context, song::TTabStorage& tab)
{
    TextEditor& editor = *context.editor;
    if (editor.LineCount() == 0)
    {
        return;
    }
    std::string question(kClearAllNotesFor);
    question += tab.caption;
    question += '?';
    if (m_services.prompter.AskYesNo(question) != PromptAnswer::Yes)
    {
        return;
    }
    tab.textList.clear();
    // Line by line rather than a new text, so Undo brings the lines back.
    editor.BeginUpdate();
    // Going from the last line up keeps the indices of the lines still to be deleted unchanged.
    for (int line = editor.LineCount() - 1; line >= 0; --line)
    {
        editor.DeleteLine(line);
    }
    editor.EndUpdate();
    m_services.window.SetPageCaption(LowerCase(tab.caption));
    if (context.markModified)
    {
        context.markModified();
    }
}

void LineTransforms::Duplicate(const notation::NoteLineContext& context)
{
    TextEditor& editor = *context.editor;
    if (editor.LineCount() == 0)
    {
        return;
    }
    const LineRange range = SelectedLines(editor);
    // The copy and one line break for each of its lines.
    std::size_t added = 0;
    for (int k = range.first; k <= range.last; ++k)
    {
        // Counted in characters, as the limit is: lines of 5 and 7 characters add 6 + 8 = 14.
        added += notation::CharacterCount(editor.Line(k)) + 1;
    }
    if (!FitsEditor(m_services.window, song::EditorTextLength(editor.Lines()) + added))
    {
        m_services.prompter.Information(TooLongForEditor(m_services.window.CharacterLimit()));
        return;
    }
    {
        ToolRun run(m_services.window, editor, m_services.pump);
        if (range.Count() == 1)
        {
            const std::string line = editor.Line(range.first);
            notation::TChordDat chord;
            // Only a single line is sounded, and only when it parses as notes; blank lines and
            // star lines are copied silently.
            if (!notation::Trim(line).empty() && !notation::IsStarLine(line) &&
                notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Milliseconds,
                                        false, chord)
                    .empty())
            {
                m_services.window.SoundLine(chord, 50);
            }
        }
        for (int k = 0; k < range.Count(); ++k)
        {
            // Copies go below the range, so the source lines keep their indices: for 2..4 the
            // copies land on 5, 6 and 7.
            editor.InsertLine(range.last + 1 + k, editor.Line(range.first + k));
        }
    }
    // The copy is selected rather than the source, so duplicating again copies the newest block.
    SelectWholeLines(editor, {range.last + 1, range.last + range.Count()});
    if (context.markModified)
    {
        context.markModified();
    }
}

void LineTransforms::DuplicateFromLabel(const notation::NoteLineContext& context)
{
    if (context.editor->LineCount() == 0)
    {
        m_services.prompter.Information(sequencing::kEnterMusicFirst);
        return;
    }
    Duplicate(context);
}

void LineTransforms::SelectAllAndDuplicate(const notation::NoteLineContext& context)
{
    if (context.editor->LineCount() == 0)
    {
        return;
    }
    // When the text ends in a line break, the selection ends at the start of the empty last line,
    // and SelectedLines leaves that line out.
    SelectAll(*context.editor);
    Duplicate(context);
}

void LineTransforms::CopyLine(const notation::NoteLineContext& context)
{
    TextEditor& editor = *context.editor;
    if (editor.LineCount() > 0)
    {
        const int line = editor.CaretLine();
        SelectWholeLines(editor, {line, line});
        std::string text = editor.Line(line);
        // The last line has no line break after it, so none is added to the clipboard text.
        if (line + 1 < editor.LineCount())
        {
            text += '\n';
        }
        m_services.clipboard.SetText(text);
    }
    editor.SetFocus();
}

// Reads the digits at the front of a caption and skips the & of its shortcut key: "&12 up" gives
// 12. Reading ends at the first other character, a minus sign included, so the result carries no
// direction.
int HalfStepsFromCaption(std::string_view caption)
{
    std::string digits;
    for (const char c : caption)
    {
        if (c == '&')
        {
            continue;
        }
        if (c < '0' || c > '9')
        {
            break;
        }
        digits += c;
    }
    return notation::ReadInteger(digits).value_or(0);
}

} // namespace quillon::tools
