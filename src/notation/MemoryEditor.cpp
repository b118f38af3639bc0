/*
 * Keeps a text as a vector of lines and answers offset, caret and selection questions about it.
 * Each edit changes m_lines and m_lineLengths together, records its reverse, clamps the selection
 * and then tells the listener, which therefore sees finished text. Undo plays a recorded step
 * backwards through the same two containers. Offsets count one character for the break after each
 * line but the last, so a change to one container without the other would shift every later
 * position.
 */
#include <notation/MemoryEditor.h>

#include <algorithm>

namespace quillon::notation
{

MemoryEditor::MemoryEditor(std::vector<std::string> lines) : m_lines(std::move(lines))
{
    CountLines();
}

void MemoryEditor::CountLines()
{
    // The old count is taken before Assign replaces the lengths, because the listener is told that
    // this many lines went and LineCount() came.
    const int before = m_lineLengths.Size();
    std::vector<int> lengths;
    lengths.reserve(m_lines.size());
    for (const std::string& line : m_lines)
    {
        lengths.push_back(static_cast<int>(line.size()) + 1);
    }
    m_lineLengths.Assign(std::move(lengths));
    Changed(0, before, LineCount());
}

void MemoryEditor::Changed(int first, int removed, int added) const
{
    if (m_linesChanged)
    {
        m_linesChanged(first, removed, added);
    }
}

void MemoryEditor::SetLinesChangedListener(LinesChanged listener)
{
    m_linesChanged = std::move(listener);
}

void MemoryEditor::LineSet(int index, std::string_view text)
{
    m_lineLengths.Set(index, static_cast<int>(text.size()) + 1);
}

void MemoryEditor::LineInserted(int index, std::string_view text)
{
    const int length = static_cast<int>(text.size()) + 1;
    m_lineLengths.Replace(index, 0, std::span(&length, 1));
}

int MemoryEditor::LineCount() const
{
    return static_cast<int>(m_lines.size());
}

std::string MemoryEditor::Line(int index) const
{
    if (index < 0 || index >= LineCount())
    {
        return {};
    }
    return m_lines[static_cast<std::size_t>(index)];
}

std::vector<std::string> MemoryEditor::Lines() const
{
    return m_lines;
}

void MemoryEditor::SetLines(std::vector<std::string> lines)
{
    m_lines = std::move(lines);
    CountLines();
    m_anchor = 0;
    m_caret = 0;
    m_firstVisible = 0;
    // The recorded changes hold line indexes into the old text and would damage the new one if
    // they were undone.
    m_undo.clear();
    m_stepOpen = false;
}

int MemoryEditor::TextLength() const
{
    if (m_lines.empty())
    {
        return 0;
    }
    // The last line has no break after it, so one is taken off: "ab" and "c" sum to 3 + 2 = 5 and
    // the text is 4 long.
    return m_lineLengths.Total() - 1;
}

int MemoryEditor::LineStart(int index) const
{
    return m_lineLengths.SumBefore(index);
}

int MemoryEditor::LineFromOffset(int offset) const
{
    // The result is a valid index whenever there are lines; with none it is 0, so callers that
    // need a line must check LineCount().
    return std::clamp(m_lineLengths.IndexHolding(offset), 0, std::max(0, LineCount() - 1));
}

int MemoryEditor::Clamp(int offset) const
{
    return std::clamp(offset, 0, TextLength());
}

int MemoryEditor::CaretLine() const
{
    return LineFromOffset(m_caret);
}

int MemoryEditor::CaretPosition() const
{
    return m_caret;
}

void MemoryEditor::SetCaretPosition(int offset)
{
    m_caret = Clamp(offset);
    m_anchor = m_caret;
}

int MemoryEditor::SelectionStart() const
{
    return std::min(m_anchor, m_caret);
}

int MemoryEditor::SelectionEnd() const
{
    return std::max(m_anchor, m_caret);
}

// The caret goes to end, even when end lies before start; SelectionStart and SelectionEnd put the
// two in order.
void MemoryEditor::Select(int start, int end)
{
    m_anchor = Clamp(start);
    m_caret = Clamp(end);
}

void MemoryEditor::SelectLine(int index)
{
    if (index < 0 || index >= LineCount())
    {
        return;
    }
    const int start = LineStart(index);
    Select(start, start + static_cast<int>(m_lines[static_cast<std::size_t>(index)].size()));
}

void MemoryEditor::ReplaceLine(int index, std::string_view text)
{
    if (index < 0 || index >= LineCount())
    {
        return;
    }
    std::string& line = m_lines[static_cast<std::size_t>(index)];
    // Setting the same text is no change: it makes no undo step and does not call the listener.
    if (line == text)
    {
        return;
    }
    // The old text is copied into the record before the assignment below overwrites it.
    Record({Change::Kind::Replaced, index, line});
    LineSet(index, text);
    line = std::string(text);
    ClampSelection();
    Changed(index, 1, 1);
}

void MemoryEditor::InsertLine(int index, std::string_view text)
{
    // An index past the end appends, unlike ReplaceLine and DeleteLine, which ignore an index
    // outside the text.
    index = std::clamp(index, 0, LineCount());
    m_lines.insert(m_lines.begin() + index, std::string(text));
    LineInserted(index, text);
    Record({Change::Kind::Inserted, index, {}});
    ClampSelection();
    Changed(index, 0, 1);
}

void MemoryEditor::DeleteLine(int index)
{
    if (index < 0 || index >= LineCount())
    {
        return;
    }
    auto line = m_lines.begin() + index;
    m_lineLengths.Replace(index, 1, {});
    // The text is moved into the record, so this has to come before the erase that destroys the
    // line.
    Record({Change::Kind::Deleted, index, std::move(*line)});
    m_lines.erase(line);
    ClampSelection();
    Changed(index, 1, 0);
}

void MemoryEditor::ClampSelection()
{
    m_anchor = Clamp(m_anchor);
    m_caret = Clamp(m_caret);
}

void MemoryEditor::Record(Change change)
{
    // Outside a bulk update each change opens its own step. Inside one, the first change opens a
    // step and the later ones join it, so a bulk update without changes leaves nothing to undo.
    if (m_updateDepth == 0 || !m_stepOpen)
    {
        m_undo.emplace_back();
        m_stepOpen = m_updateDepth > 0;
    }
    m_undo.back().push_back(std::move(change));
}

bool MemoryEditor::Undo()
{
    if (m_undo.empty())
    {
        return false;
    }
    std::vector<Change> step = std::move(m_undo.back());
    m_undo.pop_back();
    // If this runs during a bulk update, the step just taken away can no longer collect changes;
    // the next one opens a new step.
    m_stepOpen = false;
    int firstLine = LineCount();
    // Last change first, because each index is valid only for the text as it stood when that
    // change was made.
    for (auto change = step.rbegin(); change != step.rend(); ++change)
    {
        const auto at = m_lines.begin() + change->index;
        switch (change->kind)
        {
        case Change::Kind::Replaced:
            LineSet(change->index, change->text);
            *at = std::move(change->text);
            Changed(change->index, 1, 1);
            break;
        case Change::Kind::Inserted:
            m_lineLengths.Replace(change->index, 1, {});
            m_lines.erase(at);
            Changed(change->index, 1, 0);
            break;
        case Change::Kind::Deleted:
            LineInserted(change->index, change->text);
            m_lines.insert(at, std::move(change->text));
            Changed(change->index, 0, 1);
            break;
        }
        firstLine = std::min(firstLine, change->index);
    }
    // Undoing a line added at the end leaves firstLine one past the last line; the clamp in
    // SetCaretPosition keeps the caret within the text.
    SetCaretPosition(LineStart(firstLine));
    return true;
}

int MemoryEditor::FirstVisibleLine() const
{
    return m_firstVisible;
}

void MemoryEditor::SetFirstVisibleLine(int index)
{
    m_firstVisible = std::clamp(index, 0, std::max(0, LineCount() - 1));
}

bool MemoryEditor::ReadOnly() const
{
    return m_readOnly;
}

void MemoryEditor::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
}

void MemoryEditor::SetTextColour(Rgb colour)
{
    m_textColour = colour;
}

void MemoryEditor::SetBackgroundColour(Rgb colour)
{
    m_backgroundColour = colour;
}

void MemoryEditor::SetFocus()
{
    ++m_focusRequests;
}

void MemoryEditor::ScrollCaretIntoView()
{
    ++m_scrollRequests;
}

void MemoryEditor::BeginUpdate()
{
    ++m_updateDepth;
}

void MemoryEditor::EndUpdate()
{
    // Only the outermost end closes the step. An end without a begin is ignored and the depth
    // stays at 0.
    if (m_updateDepth > 0 && --m_updateDepth == 0)
    {
        m_stepOpen = false;
    }
}

std::string MemoryEditor::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
        if (i > 0)
        {
            text += '\n';
        }
        text += m_lines[i];
    }
    return text;
}

} // namespace quillon::notation
