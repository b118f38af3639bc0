#pragma once

#include <notation/TextEditor.h>

#include <QPlainTextEdit>
#include <QTextCursor>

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

signals:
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
    void LimitLength(int position, int removed, int added);
    bool m_limiting = false;
    int m_changes = 0; // counts every change of the text, undo included
};

// The TextEditor seam over a SongEditor. Offsets are UTF-8 byte offsets of the lines joined with
// one line break each; the adapter maps them to the widget's positions. The line changes of one
// bulk update (outermost BeginUpdate to EndUpdate) are one step of the editor's Undo.
class PlainTextEditorAdapter final : public notation::TextEditor
{
public:
    explicit PlainTextEditorAdapter(SongEditor& editor);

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
    // The UTF-8 length of each line, kept in step with the document's changes so offsets are
    // found without converting every line again (the line tools change thousands of lines).
    const std::vector<int>& LineBytes() const;
    void DocumentChanged(int position, int removed, int added);

    SongEditor& m_editor;
    mutable std::vector<int> m_lineBytes;
    mutable bool m_lineBytesValid = false;
    int m_updateDepth = 0;
    // Holds the document's edit block open while a bulk update runs.
    QTextCursor m_editBlock;
};

} // namespace quillon::app::ui
