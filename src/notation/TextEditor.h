#pragma once

#include <instrument/Colour.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::notation
{

using instrument::kBlack;
using instrument::kSilver;
using instrument::kWhite;
using instrument::Rgb;

// The editor page of the current tab as the core sees it.
//
// Lines are numbered from 0; an empty editor has 0 lines. Character offsets run over the whole
// text with each line break counted as one character, so line i starts at the sum of the lengths
// of lines 0..i-1 plus i. Offsets count the bytes of the (UTF-8) line texts; the UI adapter maps
// them to its own units. Every index or offset outside the text is clamped or ignored, never an
// error: Line() of a missing line is empty, ReplaceLine/DeleteLine of a missing line do nothing.
class TextEditor
{
public:
    virtual ~TextEditor() = default;

    virtual int LineCount() const = 0;
    // Text of line 0..LineCount()-1 without its line break; empty for other indices.
    virtual std::string Line(int index) const = 0;
    virtual std::vector<std::string> Lines() const = 0;
    // Replaces every line; the caret goes to offset 0 with nothing selected.
    virtual void SetLines(std::vector<std::string> lines) = 0;

    // Length of the whole text, line breaks included (the "Bytes: " panel).
    virtual int TextLength() const = 0;
    // Offset of the first character of line index (0..LineCount(); LineCount() gives TextLength()+1
    // when there are lines, 0 when there are none).
    virtual int LineStart(int index) const = 0;
    // The line that holds offset (clamped to 0..LineCount()-1; 0 in an empty editor).
    virtual int LineFromOffset(int offset) const = 0;

    // The caret is the moving end of the selection. With nothing selected
    // SelectionStart() == SelectionEnd() == CaretPosition().
    virtual int CaretLine() const = 0;
    virtual int CaretPosition() const = 0;
    virtual void SetCaretPosition(int offset) = 0;
    virtual int SelectionStart() const = 0; // <= SelectionEnd()
    virtual int SelectionEnd() const = 0;
    // Selects the characters start..end-1 and puts the caret at end.
    virtual void Select(int start, int end) = 0;
    // Selects line index without its line break; the caret goes to the end of the line.
    virtual void SelectLine(int index) = 0;

    // Replaces the text of line index; the caret and selection stay at their offsets, clamped.
    virtual void ReplaceLine(int index, std::string_view text) = 0;
    // Inserts a line before index (0..LineCount(); LineCount() appends).
    virtual void InsertLine(int index, std::string_view text) = 0;
    virtual void DeleteLine(int index) = 0;

    virtual int FirstVisibleLine() const = 0;
    virtual void SetFirstVisibleLine(int index) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetTextColour(Rgb colour) = 0;
    virtual void SetBackgroundColour(Rgb colour) = 0;
    virtual void SetFocus() = 0;
    virtual void ScrollCaretIntoView() = 0;

    // Brackets a run of many line changes so the view repaints once. Calls nest.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    // Lines first..first+removed-1 of the text before a change gave way to lines
    // first..first+added-1 of the text after it, which the listener may read. Whatever keeps
    // something per line (their start ticks) follows the text through it. An editor may count an
    // empty text as one empty line.
    using LinesChanged = std::function<void(int first, int removed, int added)>;
    // Told of every change of the lines from now on; there is one listener, and an empty one
    // tells nobody.
    virtual void SetLinesChangedListener(LinesChanged listener) = 0;
};

} // namespace quillon::notation
