#include <notation/MemoryEditor.h>

#include <algorithm>

namespace quillon::notation
{

MemoryEditor::MemoryEditor(std::vector<std::string> lines) : m_lines(std::move(lines)) {}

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
    m_anchor = 0;
    m_caret = 0;
    m_firstVisible = 0;
}

int MemoryEditor::TextLength() const
{
    if (m_lines.empty())
    {
        return 0;
    }
    return LineStart(LineCount()) - 1;
}

int MemoryEditor::LineStart(int index) const
{
    index = std::clamp(index, 0, LineCount());
    int offset = 0;
    for (int i = 0; i < index; ++i)
    {
        offset += static_cast<int>(m_lines[static_cast<std::size_t>(i)].size()) + 1;
    }
    return offset;
}

int MemoryEditor::LineFromOffset(int offset) const
{
    int start = 0;
    for (int i = 0; i < LineCount(); ++i)
    {
        const int next = start + static_cast<int>(m_lines[static_cast<std::size_t>(i)].size()) + 1;
        if (offset < next)
        {
            return i;
        }
        start = next;
    }
    return std::max(0, LineCount() - 1);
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
    m_lines[static_cast<std::size_t>(index)] = std::string(text);
    m_anchor = Clamp(m_anchor);
    m_caret = Clamp(m_caret);
}

void MemoryEditor::InsertLine(int index, std::string_view text)
{
    index = std::clamp(index, 0, LineCount());
    m_lines.insert(m_lines.begin() + index, std::string(text));
    m_anchor = Clamp(m_anchor);
    m_caret = Clamp(m_caret);
}

void MemoryEditor::DeleteLine(int index)
{
    if (index < 0 || index >= LineCount())
    {
        return;
    }
    m_lines.erase(m_lines.begin() + index);
    m_anchor = Clamp(m_anchor);
    m_caret = Clamp(m_caret);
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
    if (m_updateDepth > 0)
    {
        --m_updateDepth;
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
