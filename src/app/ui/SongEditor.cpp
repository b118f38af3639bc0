/*
 * Holds the song text in a plain-text widget and offers it to the program as numbered lines and
 * UTF-8 byte offsets. A signalled text change reaches ContentsChange, which cuts excess length,
 * then updates the table of line lengths and emits linesChanged; the adapter forwards that and
 * computes offsets from the same table. Inside an edit block the signal comes late, so the adapter
 * counts its line edits itself. Such edits are not cut: one that ends past the limit is undone
 * whole. BeginUpdate and EndUpdate must pair up, since the limit check, the undo step and
 * repainting wait for the outermost end.
 */
#include <app/ui/SongEditor.h>

#include <platform/qt/QtText.h>
#include <widgets/QtColours.h>

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace quillon::app::ui
{
namespace
{

// Counts bytes, not characters: "é" is one QChar but counts as 2.
int Utf8Length(const QString& text)
{
    // Song lines are nearly always ASCII; only the others are converted to be counted.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? static_cast<int>(text.size()) : static_cast<int>(text.toUtf8().size());
}

} // namespace

SongEditor::SongEditor(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::NoWrap);
    // An empty document still has one block: 0 bytes of text plus 1 for the line break.
    m_lineLengths.Assign({1});
    connect(document(), &QTextDocument::contentsChange, this, &SongEditor::ContentsChange);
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
    // Comparing the counter before and after the key shows whether the text really changed, so
    // arrow keys, or Undo with nothing to undo, do not mark the song as edited.
    const int changes = m_changes;
    // Both of the usual Redo keys, whichever one the desktop's own key bindings know.
    const QKeyCombination key = event->keyCombination();
    if (key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        key == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
    {
        if (!isReadOnly())
        {
            RedoStep();
        }
        event->accept();
    }
    else if (event->matches(QKeySequence::Undo))
    {
        if (!isReadOnly())
        {
            UndoStep();
        }
        event->accept();
    }
    else
    {
        QPlainTextEdit::keyPressEvent(event);
    }
    if (m_changes != changes)
    {
        emit editedByUser();
    }
}

void SongEditor::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    // A held key sends repeated releases; only the real one, when the key comes up, is reported.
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

void SongEditor::UndoStep()
{
    undo();
    emit cursorPositionChanged();
}

void SongEditor::RedoStep()
{
    redo();
    emit cursorPositionChanged();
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
    // Dragged files often carry their paths as text as well, so the URLs have to rule them out
    // first.
    return !source->hasUrls() && source->hasText();
}

void SongEditor::ContentsChange(int position, int /*removed*/, int added)
{
    // The document does not signal a change made from inside this signal: what the limit cuts is
    // counted here, with the change it cuts.
    const int cut = LimitLength(position, added);
    CountLines(position, added - cut);
}

// Takes the lengths from the blocks as they are now, so it must run after the edit, while first
// and removed refer to the lines before it. The table is replaced before linesChanged goes out, so
// a listener that asks for offsets gets the new ones. If the text ends before the given number of
// added lines, the signal carries the number found.
void SongEditor::CountChangedLines(int first, int removed, int added)
{
    std::vector<int> lengths;
    QTextBlock block = document()->findBlockByNumber(first);
    for (int i = 0; i < added && block.isValid(); ++i, block = block.next())
    {
        lengths.push_back(Utf8Length(block.text()) + 1);
    }
    m_lineLengths.Replace(first, removed, lengths);
    ++m_countedChanges;
    emit linesChanged(first, removed, static_cast<int>(lengths.size()));
}

void SongEditor::CountLines(int position, int added)
{
    const QTextDocument* doc = document();
    const int oldCount = m_lineLengths.Size();
    const int newCount = doc->blockCount();
    QTextBlock firstBlock = doc->findBlock(std::max(position, 0));
    QTextBlock lastBlock = doc->findBlock(std::max(position + added, 0));
    if (!firstBlock.isValid())
    {
        firstBlock = doc->lastBlock();
    }
    if (!lastBlock.isValid())
    {
        lastBlock = doc->lastBlock();
    }
    int first = firstBlock.blockNumber();
    // The blocks after the changed ones are the same blocks as before, so as many old blocks gave
    // way as the block count does not explain.
    int removed = lastBlock.blockNumber() - first + 1 - (newCount - oldCount);
    // Such a range does not fit the old table, so the whole text is counted afresh.
    if (removed < 0 || first + removed > oldCount)
    {
        first = 0;
        removed = oldCount;
        firstBlock = doc->firstBlock();
        lastBlock = doc->lastBlock();
    }
    CountChangedLines(first, removed, lastBlock.blockNumber() - first + 1);
}

// The limit is in the document's UTF-16 units, not in the UTF-8 bytes of the line table. A
// characterCount() of 128001 is still within it.
bool SongEditor::PastLengthLimit() const
{
    // characterCount() counts the document's closing paragraph mark too.
    return document()->characterCount() - 1 > kMaxLength;
}

void SongEditor::CutToLengthLimit()
{
    const int excess = document()->characterCount() - 1 - kMaxLength;
    if (excess <= 0)
    {
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.setPosition(cursor.position() - excess, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// Only added text is cut, so what stood after the insertion point stays. If 5 characters put in at
// 100 make 128003, the excess is 3, and 102 to 105 is removed. When the excess is larger than the
// addition, the whole addition goes and no more. m_limiting keeps the removal from entering here
// again.
int SongEditor::LimitLength(int position, int added)
{
    if (m_limiting || m_limitHeld || added <= 0)
    {
        return 0;
    }
    // characterCount() counts the document's closing paragraph mark too.
    const int excess = document()->characterCount() - 1 - kMaxLength;
    if (excess <= 0)
    {
        return 0;
    }
    m_limiting = true;
    QTextCursor cursor(document());
    const int end = position + added;
    const int start = std::max(position, end - excess);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    m_limiting = false;
    return end - start;
}

PlainTextEditorAdapter::PlainTextEditorAdapter(SongEditor& editor) : m_editor(editor)
{
    m_linesChangedConnection = QObject::connect(&m_editor, &SongEditor::linesChanged, &m_editor,
                                                [this](int first, int removed, int added)
                                                {
                                                    if (m_linesChanged)
                                                    {
                                                        m_linesChanged(first, removed, added);
                                                    }
                                                });
}

// The connection's context is the editor, which may outlive the adapter. Left connected, the
// lambda would call through a dangling pointer.
PlainTextEditorAdapter::~PlainTextEditorAdapter()
{
    QObject::disconnect(m_linesChangedConnection);
}

void PlainTextEditorAdapter::SetLinesChangedListener(LinesChanged listener)
{
    m_linesChanged = std::move(listener);
}

// The limit is held before the edit runs, or ContentsChange would cut the new text in the middle
// of a line. Outside an edit block the edit's own signal has counted the lines by the time edit()
// returns; an unchanged counter means that no signal came, and the given line numbers are used
// instead. They must therefore match exactly what edit() does.
template <typename Edit>
void PlainTextEditorAdapter::ChangeLines(int first, int removed, int added, Edit edit)
{
    // Outside a bulk update a line edit's length is checked on its own; inside one, when the
    // update ends.
    const bool alone = m_updateDepth == 0;
    if (alone)
    {
        m_selectionBeforeUpdate = KeepSelection();
        m_editor.HoldLengthLimit(true);
    }
    const int counted = m_editor.CountedChanges();
    edit();
    if (m_editor.CountedChanges() == counted)
    {
        m_editor.CountChangedLines(first, removed, added);
    }
    if (alone)
    {
        m_editor.HoldLengthLimit(false);
        KeepWithinLengthLimit();
    }
}

PlainTextEditorAdapter::KeptSelection PlainTextEditorAdapter::KeepSelection() const
{
    const QTextCursor cursor = m_editor.textCursor();
    return {FromWidget(cursor.anchor()), FromWidget(cursor.position())};
}

// The anchor is set first and the caret moved with KeepAnchor, so a selection made backwards stays
// backwards. Clamping covers a text that has become shorter.
void PlainTextEditorAdapter::RestoreSelection(const KeptSelection& kept)
{
    const int length = TextLength();
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(ToWidget(std::clamp(kept.anchor, 0, length)));
    cursor.setPosition(ToWidget(std::clamp(kept.caret, 0, length)), QTextCursor::KeepAnchor);
    m_editor.setTextCursor(cursor);
}

// Qt keeps one empty block in an empty document, which counts as no lines here. A text of one
// empty line therefore reads as 0 lines too.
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
    // Only a bulk update needs the flag. Outside one the limit is not held, and ContentsChange has
    // already cut the new text.
    m_textReplaced = m_updateDepth > 0;
    m_editor.setPlainText(text.join('\n'));
    // Replacing the text signals the old text's removal at once but, inside a bulk update, the new
    // text's arrival only when the update ends: it is counted whole here.
    m_editor.CountChangedLines(0, m_editor.LineLengths().Size(), m_editor.document()->blockCount());
    QTextCursor cursor = m_editor.textCursor();
    cursor.setPosition(0);
    m_editor.setTextCursor(cursor);
}

// The last line has no break after it: "ab" and "c" add up to 3 + 2, and the joined text has 4
// bytes.
int PlainTextEditorAdapter::TextLength() const
{
    return LineCount() > 0 ? m_editor.LineLengths().Total() - 1 : 0;
}

// An index equal to the line count gives the sum of all lines, one more than TextLength().
int PlainTextEditorAdapter::LineStart(int index) const
{
    const int count = LineCount();
    return count > 0 ? m_editor.LineLengths().SumBefore(std::clamp(index, 0, count)) : 0;
}

int PlainTextEditorAdapter::LineFromOffset(int offset) const
{
    const int count = LineCount();
    return count > 0 ? std::clamp(m_editor.LineLengths().IndexHolding(offset), 0, count - 1) : 0;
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
    // A block's length includes its line break; minus 1 keeps the break out of the selection.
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
    // insertText() removes the selected old text and puts in the new as one undo step, which the
    // length check relies on to take it back.
    ChangeLines(index, 1, 1, [&] { cursor.insertText(platform::ToQString(text)); });
    RestoreSelection(kept);
}

void PlainTextEditorAdapter::InsertLine(int index, std::string_view text)
{
    const int count = LineCount();
    index = std::clamp(index, 0, count);
    const QString line = platform::ToQString(text);
    const KeptSelection kept = KeepSelection();
    QTextCursor cursor(m_editor.document());
    // An empty editor already has its one block, so the text fills it and no block is added.
    if (count == 0)
    {
        ChangeLines(0, 1, 1, [&] { cursor.insertText(line); });
    }
    else if (index == count)
    {
        cursor.movePosition(QTextCursor::End);
        // The new break goes after the last line, so that block counts as changed too: one block
        // becomes two.
        ChangeLines(count - 1, 1, 2, [&] { cursor.insertText("\n" + line); });
    }
    else
    {
        cursor.setPosition(m_editor.document()->findBlockByNumber(index).position());
        ChangeLines(index, 1, 2, [&] { cursor.insertText(line + "\n"); });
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
        // The document keeps an empty block, so one block becomes one, and LineCount() then gives
        // 0.
        cursor.select(QTextCursor::Document);
        ChangeLines(0, 1, 1, [&] { cursor.removeSelectedText(); });
        RestoreSelection(kept);
        return;
    }
    if (index == count - 1)
    {
        // The last line takes the line break before it.
        cursor.setPosition(block.position() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
        ChangeLines(index - 1, 2, 1, [&] { cursor.removeSelectedText(); });
    }
    else
    {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length(), QTextCursor::KeepAnchor);
        ChangeLines(index, 2, 1, [&] { cursor.removeSelectedText(); });
    }
    RestoreSelection(kept);
}

int PlainTextEditorAdapter::FirstVisibleLine() const
{
    // With wrapping off each block takes one row, so the scroll bar's value is a line index.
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

// This stops the user's typing only. The line edits here go through cursors on the document and
// still work.
void PlainTextEditorAdapter::SetReadOnly(bool readOnly)
{
    m_editor.setReadOnly(readOnly);
}

void PlainTextEditorAdapter::SetTextColour(instrument::Rgb colour)
{
    if (m_editor.palette().color(QPalette::Text) == widgets::ToQColor(colour))
    {
        return; // a new palette repaints the whole editor
    }
    QPalette palette = m_editor.palette();
    palette.setColor(QPalette::Text, widgets::ToQColor(colour));
    m_editor.setPalette(palette);
}

void PlainTextEditorAdapter::SetBackgroundColour(instrument::Rgb colour)
{
    if (m_editor.palette().color(QPalette::Base) == widgets::ToQColor(colour))
    {
        return; // the editor's background is set after every keystroke
    }
    QPalette palette = m_editor.palette();
    palette.setColor(QPalette::Base, widgets::ToQColor(colour));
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

// Nested calls only raise the depth. The selection is kept before the first edit, in case the
// whole update has to be taken back.
void PlainTextEditorAdapter::BeginUpdate()
{
    if (m_updateDepth++ == 0)
    {
        m_editor.setUpdatesEnabled(false);
        m_selectionBeforeUpdate = KeepSelection();
        m_editor.HoldLengthLimit(true);
        m_editBlock = QTextCursor(m_editor.document());
        m_editBlock.beginEditBlock();
    }
}

void PlainTextEditorAdapter::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
    {
        // Closing the block releases the held-back signal, so the limit must still be held here.
        // The length check comes after it, when the update is one complete undo step, and
        // repainting comes last, so that only the final text is shown.
        m_editBlock.endEditBlock();
        m_editBlock = QTextCursor();
        m_editor.HoldLengthLimit(false);
        KeepWithinLengthLimit();
        m_editor.setUpdatesEnabled(true);
        m_editor.viewport()->update();
    }
}

void PlainTextEditorAdapter::KeepWithinLengthLimit()
{
    // The flag is cleared even when the text fits, or a later line edit would be cut instead of
    // undone.
    const bool replaced = std::exchange(m_textReplaced, false);
    if (!m_editor.PastLengthLimit())
    {
        return;
    }
    if (replaced)
    {
        // A whole new text has no earlier text to go back to (Undo starts afresh with it).
        m_editor.CutToLengthLimit();
        return;
    }
    // Cutting would break the song's last changed line in two and drop what follows: the whole
    // change goes instead, and Redo must not bring it back.
    m_editor.document()->undo();
    m_editor.document()->clearUndoRedoStacks(QTextDocument::RedoStack);
    RestoreSelection(m_selectionBeforeUpdate);
    // The listener comes last and finds the earlier text and selection in place.
    if (m_tooLong)
    {
        m_tooLong();
    }
}

} // namespace quillon::app::ui
