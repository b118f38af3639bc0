#pragma once

#include <notation/PrefixSums.h>
#include <notation/TextEditor.h>

namespace quillon::notation
{

// A TextEditor over a vector of lines, for tests and the command-line tool. It has no window:
// focus and scrolling requests are only counted, colours only stored.
//
// It keeps an undo history as the window's editor does: every line change made outside a bulk
// update is one undo step, and all changes between the outermost BeginUpdate and its EndUpdate
// are one step together. SetLines starts a new text and forgets the history.
class MemoryEditor : public TextEditor
{
public:
    MemoryEditor() = default;
    explicit MemoryEditor(std::vector<std::string> lines);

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
    void SetTextColour(Rgb colour) override;
    void SetBackgroundColour(Rgb colour) override;
    void SetFocus() override;
    void ScrollCaretIntoView() override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void SetLinesChangedListener(LinesChanged listener) override;

    // What a window would show, for tests.
    Rgb TextColour() const { return m_textColour; }
    Rgb BackgroundColour() const { return m_backgroundColour; }
    int FocusRequests() const { return m_focusRequests; }
    int ScrollRequests() const { return m_scrollRequests; }
    int UpdateDepth() const { return m_updateDepth; }
    // Steps Undo can take back.
    int UndoStepCount() const { return static_cast<int>(m_undo.size()); }
    // Takes back the last step: its lines return to what they were, the caret goes to the start
    // of the first line it changed. False when there is nothing to undo.
    bool Undo();
    // The text as one string, lines joined by '\n'.
    std::string Text() const;

private:
    // One line change, as needed to take it back.
    struct Change
    {
        enum class Kind
        {
            Replaced, // text is the line's old text
            Inserted,
            Deleted, // text is the deleted line
        };
        Kind kind = Kind::Replaced;
        int index = 0;
        std::string text;
    };

    int Clamp(int offset) const;
    void Record(Change change);
    void ClampSelection();
    void CountLines();
    // Line index is now text long.
    void LineSet(int index, std::string_view text);
    void LineInserted(int index, std::string_view text);
    // Tells the listener, once m_lines holds the change.
    void Changed(int first, int removed, int added) const;

    std::vector<std::string> m_lines;
    int m_anchor = 0; // the fixed end of the selection
    int m_caret = 0;
    int m_firstVisible = 0;
    bool m_readOnly = false;
    Rgb m_textColour = kBlack;
    Rgb m_backgroundColour = kWhite;
    int m_focusRequests = 0;
    int m_scrollRequests = 0;
    int m_updateDepth = 0;
    // Each line's length plus its line break, so offsets are found without walking the lines.
    PrefixSums m_lineLengths;
    std::vector<std::vector<Change>> m_undo;
    bool m_stepOpen = false; // the last step is still collecting the changes of a bulk update
    LinesChanged m_linesChanged;
};

} // namespace quillon::notation
