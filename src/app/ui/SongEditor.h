#pragma once

#include <notation/PrefixSums.h>
#include <notation/TextEditor.h>

#include <QPlainTextEdit>
#include <QTextCursor>

#include <functional>

namespace quillon::app::ui
{

// The editor page's widget: a plain-text edit that never wraps, holds at most kMaxLength
// characters, toggles insert and overwrite with the Insert key and reports key and mouse-button
// releases (the caret audition listens to them).
class SongEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 128000;

    explicit SongEditor(QWidget* parent = nullptr);

    // Each line's UTF-8 length plus one for its line break, block by block (an empty editor has
    // one empty block), kept up to date on every change of the text.
    const notation::PrefixSums& LineLengths() const { return m_lineLengths; }
    // Changes of the text counted so far.
    int CountedChanges() const { return m_countedChanges; }
    // Counts a change the document has not signalled (it holds its signal back inside an edit
    // block until the block ends, and the signal then counts the same lines again): lines
    // first..first+removed-1 became lines first..first+added-1.
    void CountChangedLines(int first, int removed, int added);
    // While held, changes are not cut at kMaxLength: the seam checks a change of its own whole,
    // once it is done, so that it never cuts a line in two.
    void HoldLengthLimit(bool held) { m_limitHeld = held; }
    bool PastLengthLimit() const;
    // Cuts what goes past kMaxLength off the end of the text.
    void CutToLengthLimit();
    // Undo and Redo of one step. The widget's own say nothing when the caret ends where it
    // started, though the lines they took back moved it on the way (and the window then shows
    // where it passed): these report where it ends.
    void UndoStep();
    void RedoStep();

signals:
    // Lines first..first+removed-1 of the text before a change gave way to lines
    // first..first+added-1 (the whole text counts as one change when it is replaced).
    void linesChanged(int first, int removed, int added);
    void keyReleased(int key);
    void mouseReleased();
    void overwriteToggled(bool overwrite);
    // The user changed the text from the keyboard (typing, Backspace, Delete, Enter, the editing
    // shortcuts) or by dropping text on it: the tab is then modified.
    void editedByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    // Dropped files go to the window, which opens song files; only text goes into the editor.
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    void ContentsChange(int position, int removed, int added);
    void CountLines(int position, int added);
    // Cuts what goes past kMaxLength off the end of the added text; returns the characters cut.
    int LimitLength(int position, int added);
    notation::PrefixSums m_lineLengths;
    int m_countedChanges = 0;
    bool m_limiting = false;
    bool m_limitHeld = false;
    int m_changes = 0; // counts every change of the text, undo included
};

// The TextEditor seam over a SongEditor. Offsets are UTF-8 byte offsets of the lines joined with
// one line break each; the adapter maps them to the widget's positions. The line changes of one
// bulk update (outermost BeginUpdate to EndUpdate) are one step of the editor's Undo.
class PlainTextEditorAdapter final : public notation::TextEditor
{
public:
    explicit PlainTextEditorAdapter(SongEditor& editor);
    ~PlainTextEditorAdapter() override;
    PlainTextEditorAdapter(const PlainTextEditorAdapter&) = delete;
    PlainTextEditorAdapter& operator=(const PlainTextEditorAdapter&) = delete;

    int LineCount() const override;
    std::string Line(int index) const override;
    std::vector<std::string> Lines() const override;
    void SetLines(std::vector<std::string> lines) override;
    int TextLength() const override;
    int LineStart(int index) const override;
    int LineFromOffset(int offset) const override;
    int CaretLine() const override;
    int CaretPosition() const override;
    void SetCaretPosition(int offset) override;
    int SelectionStart() const override;
    int SelectionEnd() const override;
    void Select(int start, int end) override;
    void SelectLine(int index) override;
    void ReplaceLine(int index, std::string_view text) override;
    void InsertLine(int index, std::string_view text) override;
    void DeleteLine(int index) override;
    int FirstVisibleLine() const override;
    void SetFirstVisibleLine(int index) override;
    bool ReadOnly() const override;
    void SetReadOnly(bool readOnly) override;
    void SetTextColour(instrument::Rgb colour) override;
    void SetBackgroundColour(instrument::Rgb colour) override;
    void SetFocus() override;
    void ScrollCaretIntoView() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    // The widget's SongEditor::linesChanged, block by block (an empty text is one empty block).
    void SetLinesChangedListener(LinesChanged listener) override;
    // Told after a change through the seam (one line edit, or a whole bulk update) was taken
    // back because the text would have grown past SongEditor::kMaxLength; nothing of it stays,
    // and Redo cannot bring it back. A new text from SetLines is cut at the limit instead.
    void SetTooLongListener(std::function<void()> listener) { m_tooLong = std::move(listener); }

private:
    // The selection as offsets, anchor first: line changes keep it at its offsets, clamped.
    struct KeptSelection
    {
        int anchor = 0;
        int caret = 0;
    };
    KeptSelection KeepSelection() const;
    void RestoreSelection(const KeptSelection& kept);
    int ToWidget(int offset) const;
    int FromWidget(int position) const;
    // Runs one change of lines first..first+removed-1 into added lines, and has them counted
    // at once when the document holds its signal back (inside a bulk update's edit block).
    // Outside a bulk update it is also checked against the length limit on its own.
    template <typename Edit> void ChangeLines(int first, int removed, int added, Edit edit);
    // At the end of the outermost update, or of a line edit outside one: a change that took the
    // text past the limit goes.
    void KeepWithinLengthLimit();

    SongEditor& m_editor;
    int m_updateDepth = 0;
    bool m_textReplaced = false; // SetLines ran in this update
    KeptSelection m_selectionBeforeUpdate; // put back when a change goes for its length
    std::function<void()> m_tooLong;
    // Holds the document's edit block open while a bulk update runs.
    QTextCursor m_editBlock;
    LinesChanged m_linesChanged;
    QMetaObject::Connection m_linesChangedConnection;
};

} // namespace quillon::app::ui
