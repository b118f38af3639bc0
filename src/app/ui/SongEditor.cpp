#include <app/ui/SongEditor.h>

#include <app/ui/QtColours.h>
#include <platform/qt/QtText.h>

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace quillon::app::ui
{
namespace
{

int Utf8Length(const QString& text)
{
    return static_cast<int>(text.toUtf8().size());
}

} // namespace

SongEditor::SongEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    connect(document(), &QTextDocument::contentsChange, this, &SongEditor::LimitLength);
    connect(document(), &QTextDocument::contentsChanged, this, [this] { ++m_changes; });
}

void SongEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)
    {
        setOverwriteMode(!overwriteMode());
        emit overwriteToggled(overwriteMode());
        return;
    }
    const int changes = m_changes;
    QPlainTextEdit::keyPressEvent(event);
    if (m_changes != changes)
    {
        emit editedByUser();
    }
}

void SongEditor::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
    {
        emit keyReleased(event->key());
    }
}

void SongEditor::mouseReleaseEvent(QMouseEvent* event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    emit mouseReleased();
}

void SongEditor::insertFromMimeData(const QMimeData* source)
{
    // Only plain text goes in: the song is plain text.
    if (source->hasText() && !isReadOnly())
    {
        textCursor().insertText(source->text());
        emit editedByUser();
    }
}

bool SongEditor::canInsertFromMimeData(const QMimeData* source) const
{
    return !source->hasUrls() && source->hasText();
}

void SongEditor::LimitLength(int position, int removed, int added)
{
    if (m_limiting || added <= 0)
    {
        return;
    }
    // characterCount() counts the document's closing paragraph mark too.
    const int excess = document()->characterCount() - 1 - kMaxLength;
    if (excess <= 0)
    {
        return;
    }
    m_limiting = true;
    QTextCursor cursor(document());
    const int end = position + added;
    cursor.setPosition(std::max(position, end - excess));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_limiting = false;
}

PlainTextEditorAdapter::PlainTextEditorAdapter(SongEditor& editor) : m_editor(editor)
{
    QObject::connect(editor.document(), &QTextDocument::contentsChange, &editor,
                     [this](int position, int removed, int added)
                     { DocumentChanged(position, removed, added); });
}

const std::vector<int>& PlainTextEditorAdapter::LineBytes() const
{
    if (!m_lineBytesValid)
    {
        m_lineBytes.clear();
        for (QTextBlock block = m_editor.document()->begin(); block.isValid(); block = block.next())
        {
            m_lineBytes.push_back(Utf8Length(block.text()));
        }
        m_lineBytesValid = true;
    }
    return m_lineBytes;
}

void PlainTextEditorAdapter::DocumentChanged(int position, int /*removed*/, int added)
{
    if (!m_lineBytesValid)
    {
        return; // rebuilt when next asked
    }
    // The change replaced the old lines first..oldLast by the new lines first..last.
    const QTextDocument* doc = m_editor.document();
    const int delta = doc->blockCount() - static_cast<int>(m_lineBytes.size());
    const int first = doc->findBlock(position).blockNumber();
    const int end = std::min(position + added, doc->characterCount() - 1);
    const int last = doc->findBlock(end).blockNumber();
    const int oldLast = last - delta;
    if (first < 0 || last < first || oldLast < first ||
        oldLast >= static_cast<int>(m_lineBytes.size()))
    {
        m_lineBytesValid = false;
        return;
    }
    m_lineBytes.erase(m_lineBytes.begin() + first, m_lineBytes.begin() + oldLast + 1);
    std::vector<int> changed;
    for (QTextBlock block = doc->findBlockByNumber(first);
         block.isValid() && block.blockNumber() <= last; block = block.next())
    {
        changed.push_back(Utf8Length(block.text()));
    }
    m_lineBytes.insert(m_lineBytes.begin() + first, changed.begin(), changed.end());
}

PlainTextEditorAdapter::KeptSelection PlainTextEditorAdapter::KeepSelection() const
{
    const QTextCursor cursor = m_editor.textCursor();
    return {FromWidget(cursor.anchor()), FromWidget(cursor.position())};
}

void PlainTextEditorAdapter::RestoreSelection(const KeptSelection& kept)
{
    const int length = TextLength();
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(ToWidget(std::clamp(kept.anchor, 0, length)));
    cursor.setPosition(ToWidget(std::clamp(kept.caret, 0, length)), QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
}

int PlainTextEditorAdapter::LineCount() const
{
    const QTextDocument* doc = m_editor.document();
    if (doc->isEmpty())
    {
        return 0;
    }
    return doc->blockCount();
}

std::string PlainTextEditorAdapter::Line(int index) const
{
    if (index < 0 || index >= LineCount())
    {
        return {};
    }
    return m_editor.document()->findBlockByNumber(index).text().toStdString();
}

std::vector<std::string> PlainTextEditorAdapter::Lines() const
{
    std::vector<std::string> lines;
    const int count = LineCount();
    lines.reserve(static_cast<std::size_t>(count));
    for (QTextBlock block = m_editor.document()->begin();
         block.isValid() && static_cast<int>(lines.size()) < count; block = block.next())
    {
        lines.push_back(block.text().toStdString());
    }
    return lines;
}

void PlainTextEditorAdapter::SetLines(std::vector<std::string> lines)
{
    QStringList text;
    for (const std::string& line : lines)
    {
        text.push_back(QString::fromStdString(line));
    }
    m_editor.setPlainText(text.join('\n'));
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(0);
    m_editor.setTextCursor(cursor);
}

int PlainTextEditorAdapter::TextLength() const
{
    const int count = LineCount();
    if (count == 0)
    {
        return 0;
    }
    int length = count - 1;
    for (const int bytes : LineBytes())
    {
        length += bytes;
    }
    return length;
}

int PlainTextEditorAdapter::LineStart(int index) const
{
    const int count = LineCount();
    if (count == 0)
    {
        return 0;
    }
    index = std::clamp(index, 0, count);
    if (index == count)
    {
        return TextLength() + 1;
    }
    const std::vector<int>& bytes = LineBytes();
    int offset = 0;
    for (int i = 0; i < index; ++i)
    {
        offset += bytes[static_cast<std::size_t>(i)] + 1;
    }
    return offset;
}

int PlainTextEditorAdapter::LineFromOffset(int offset) const
{
    const int count = LineCount();
    if (count == 0)
    {
        return 0;
    }
    const std::vector<int>& bytes = LineBytes();
    int start = 0;
    for (int line = 0; line < count - 1; ++line)
    {
        start += bytes[static_cast<std::size_t>(line)] + 1;
        if (offset < start)
        {
            return line;
        }
    }
    return count - 1;
}

int PlainTextEditorAdapter::ToWidget(int offset) const
{
    if (LineCount() == 0)
    {
        return 0;
    }
    offset = std::clamp(offset, 0, TextLength());
    const int line = LineFromOffset(offset);
    const QTextBlock block = m_editor.document()->findBlockByNumber(line);
    const QByteArray bytes = block.text().toUtf8();
    const int column = std::clamp(offset - LineStart(line), 0, static_cast<int>(bytes.size()));
    return block.position() + static_cast<int>(QString::fromUtf8(bytes.left(column)).size());
}

int PlainTextEditorAdapter::FromWidget(int position) const
{
    if (LineCount() == 0)
    {
        return 0;
    }
    const QTextBlock block = m_editor.document()->findBlock(position);
    const int column = position - block.position();
    return LineStart(block.blockNumber()) + Utf8Length(block.text().left(column));
}

int PlainTextEditorAdapter::CaretLine() const
{
    return LineCount() == 0 ? 0 : m_editor.textCursor().blockNumber();
}

int PlainTextEditorAdapter::CaretPosition() const
{
    return FromWidget(m_editor.textCursor().position());
}

void PlainTextEditorAdapter::SetCaretPosition(int offset)
{
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(ToWidget(offset));
    m_editor.setTextCursor(cursor);
}

int PlainTextEditorAdapter::SelectionStart() const
{
    return FromWidget(m_editor.textCursor().selectionStart());
}

int PlainTextEditorAdapter::SelectionEnd() const
{
    return FromWidget(m_editor.textCursor().selectionEnd());
}

void PlainTextEditorAdapter::Select(int start, int end)
{
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(ToWidget(start));
    cursor.setPosition(ToWidget(end), QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
}

void PlainTextEditorAdapter::SelectLine(int index)
{
    if (index < 0 || index >= LineCount())
    {
        return;
    }
    const QTextBlock block = m_editor.document()->findBlockByNumber(index);
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
}

void PlainTextEditorAdapter::ReplaceLine(int index, std::string_view text)
{
    if (index < 0 || index >= LineCount())
    {
        return;
    }
    const KeptSelection kept = KeepSelection();
    const QTextBlock block = m_editor.document()->findBlockByNumber(index);
    QTextCursor cursor(m_editor.document());
    cursor.setPosition(block.position());
    cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(platform::ToQString(text));
    RestoreSelection(kept);
}

void PlainTextEditorAdapter::InsertLine(int index, std::string_view text)
{
    const int count = LineCount();
    index = std::clamp(index, 0, count);
    const QString line = platform::ToQString(text);
    const KeptSelection kept = KeepSelection();
    QTextCursor cursor(m_editor.document());
    if (count == 0)
    {
        cursor.insertText(line);
    }
    else if (index == count)
    {
        cursor.movePosition(QTextCursor::End);
        cursor.insertText("\n" + line);
    }
    else
    {
        cursor.setPosition(m_editor.document()->findBlockByNumber(index).position());
        cursor.insertText(line + "\n");
    }
    RestoreSelection(kept);
}

void PlainTextEditorAdapter::DeleteLine(int index)
{
    const int count = LineCount();
    if (index < 0 || index >= count)
    {
        return;
    }
    const KeptSelection kept = KeepSelection();
    const QTextBlock block = m_editor.document()->findBlockByNumber(index);
    QTextCursor cursor(m_editor.document());
    if (count == 1)
    {
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        RestoreSelection(kept);
        return;
    }
    if (index == count - 1)
    {
        // The last line takes the line break before it.
        cursor.setPosition(block.position() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    }
    else
    {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length(), QTextCursor::KeepAnchor);
    }
    cursor.removeSelectedText();
    RestoreSelection(kept);
}

int PlainTextEditorAdapter::FirstVisibleLine() const
{
    return m_editor.verticalScrollBar()->value();
}

void PlainTextEditorAdapter::SetFirstVisibleLine(int index)
{
    m_editor.verticalScrollBar()->setValue(index);
}

bool PlainTextEditorAdapter::ReadOnly() const
{
    return m_editor.isReadOnly();
}

void PlainTextEditorAdapter::SetReadOnly(bool readOnly)
{
    m_editor.setReadOnly(readOnly);
}

void PlainTextEditorAdapter::SetTextColour(instrument::Rgb colour)
{
    QPalette palette = m_editor.palette();
    palette.setColor(QPalette::Text, ToQColor(colour));
    m_editor.setPalette(palette);
}

void PlainTextEditorAdapter::SetBackgroundColour(instrument::Rgb colour)
{
    QPalette palette = m_editor.palette();
    palette.setColor(QPalette::Base, ToQColor(colour));
    m_editor.setPalette(palette);
}

void PlainTextEditorAdapter::SetFocus()
{
    m_editor.setFocus();
}

void PlainTextEditorAdapter::ScrollCaretIntoView()
{
    m_editor.ensureCursorVisible();
}

void PlainTextEditorAdapter::BeginUpdate()
{
    if (m_updateDepth++ == 0)
    {
        m_editor.setUpdatesEnabled(false);
        m_editBlock = QTextCursor(m_editor.document());
        m_editBlock.beginEditBlock();
    }
}

void PlainTextEditorAdapter::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
    {
        m_editBlock.endEditBlock();
        m_editBlock = QTextCursor();
        m_editor.setUpdatesEnabled(true);
        m_editor.viewport()->update();
    }
}

} // namespace quillon::app::ui
