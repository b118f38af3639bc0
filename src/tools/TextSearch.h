#pragma once

// Find and replace in the editor: the "Find Text" and "Replace Text" dialogs' rules, and the
// commands around them ("&Find...", "&Replace...", "Find Next" repeating the last of the two).

#include <notation/DialogView.h>

#include <notation/Prompter.h>
#include <notation/TextEditor.h>

#include <functional>
#include <string>
#include <string_view>

namespace quillon::tools
{

inline constexpr std::string_view kFindCaption = "Find Text";
inline constexpr std::string_view kReplaceCaption = "Replace Text";
// A selection this long or longer does not go into the "Find:" field, in characters.
inline constexpr std::size_t kLongestPrefill = 29;

struct SearchOptions
{
    bool wholeWord = false; // only occurrences with no letter, digit or '_' next to them
    bool matchCase = false; // else ASCII letters compare without regard to case

    bool operator==(const SearchOptions&) const = default;
};

// The offset of the first occurrence of text at or after offset from, within one line; -1 when
// there is none (or text is empty). Offsets are the editor's.
int FindInEditor(const notation::TextEditor& editor, std::string_view text, int from,
                 SearchOptions options);

// How a search dialog's last step ended.
enum class SearchResult
{
    Cancelled,
    Found,
    NotFound,
};

// What either dialog shows.
struct SearchScreen
{
    std::string caption;
    std::string findText;
    std::string replaceText; // the replace dialog only
    SearchOptions options;

    bool operator==(const SearchScreen&) const = default;
};

using SearchView = notation::DialogView<SearchScreen>;

// The state and steps both dialogs share.
class SearchPresenter
{
public:
    SearchPresenter(notation::TextEditor& editor, std::string_view caption);
    virtual ~SearchPresenter() = default;

    // The Qt dialog attaches itself; until then (and for Find Next) the steps run unseen.
    void Attach(SearchView& view);

    // The dialog is shown: the "Find:" field takes a selection of 1 to 29 characters on one line.
    virtual void Activate();
    void FindTextEdited(std::string_view text);
    void WholeWordToggled(bool on);
    void MatchCaseToggled(bool on);
    // One step of the dialog's search, then the dialog closes.
    void OkClicked();
    void CancelClicked();
    // One step of the dialog's search, without closing it.
    virtual SearchResult Step() = 0;

    const SearchScreen& Screen() const { return m_screen; }
    SearchResult Result() const { return m_result; }
    // The other dialog's "Find:" text, copied in when that dialog closes.
    void SetFindText(std::string_view text);

protected:
    void Show();
    void CloseWith(SearchResult result);
    // Pre-fills the "Find:" field from the editor's selection.
    void PrefillFromSelection();

    notation::TextEditor& m_editor;
    SearchScreen m_screen;
    SearchResult m_result = SearchResult::Cancelled;

private:
    SearchView* m_view = nullptr;
};

// "Find Text".
class FindPresenter final : public SearchPresenter
{
public:
    explicit FindPresenter(notation::TextEditor& editor);

    // From the end of the editor's selection to the end of the text: found, the occurrence is
    // selected; not found, the selection shrinks to nothing at the start it had when the dialog
    // was shown.
    SearchResult Step() override;
};

// "Replace Text".
class ReplacePresenter final : public SearchPresenter
{
public:
    // markModified: marks the tab modified and shows "*" (called before every replacement).
    ReplacePresenter(notation::TextEditor& editor, std::function<void()> markModified);

    void ReplaceTextEdited(std::string_view text);
    // "Replace &All": every occurrence from the start of the caret's line to the end of the text
    // (one step of the editor's Undo); the dialog closes with Found when anything was replaced.
    void ReplaceAllClicked();
    // From the start of the caret's line: the occurrence is replaced and the caret stands after
    // the replacement. Text a replacement put in is not searched again by the steps that follow
    // on the same line, so a replacement that contains the searched text does not feed itself.
    SearchResult Step() override;

private:
    std::function<void()> m_markModified;
    // Where the next step goes on when the caret is still on the line of the last replacement
    // and that line is as the replacement left it.
    int m_resumeLine = -1;
    int m_resumeColumn = 0;
    std::string m_resumeText;
};

// A dialog shown modally by the commands; returns when it has closed.
class ModalDialog
{
public:
    virtual ~ModalDialog() = default;
    virtual void ShowModal() = 0;
};

// The text shown when a search finds nothing: Search phrase "G7" not found.
std::string NotFoundText(std::string_view findText);

// The find and replace commands of the main window. They live as long as the program: the search
// texts, the options and the last search mode stay between uses.
class TextSearch
{
public:
    enum class Mode
    {
        None,
        Find,
        Replace,
    };

    TextSearch(notation::TextEditor& editor, notation::Prompter& prompter,
               std::function<void()> markModified);

    // The presenters the two Qt dialogs attach to.
    FindPresenter& Find() { return m_find; }
    ReplacePresenter& Replace() { return m_replace; }

    // "&Find..." (Ctrl+F): shows the find dialog; found: the occurrence stays selected and the
    // mode becomes Find; not found: the information box.
    void FindCommand(ModalDialog& findDialog);
    // "&Replace..." (Ctrl+R): shows the replace dialog; success: the caret goes to the start of
    // its line with the selection the last step left, the mode becomes Replace.
    void ReplaceCommand(ModalDialog& replaceDialog);
    // "Find Next" (F3): one step of the last mode without its dialog, or the dialog when its
    // "Find:" field is empty. Nothing before the first successful search.
    void FindNext(ModalDialog& findDialog, ModalDialog& replaceDialog);

    Mode LastMode() const { return m_mode; }

private:
    // Shows a dialog; found: the mode becomes mode; not found: the information box. Its "Find:"
    // text goes to the other dialog.
    SearchResult RunDialog(SearchPresenter& shown, SearchPresenter& other, ModalDialog& dialog,
                           Mode mode);
    // Find Next in a mode: one step, or the mode's command when there is no search text.
    void Repeat(SearchPresenter& presenter, void (TextSearch::*command)(ModalDialog&),
                ModalDialog& dialog);

    notation::TextEditor& m_editor;
    notation::Prompter& m_prompter;
    FindPresenter m_find;
    ReplacePresenter m_replace;
    Mode m_mode = Mode::None;
};

} // namespace quillon::tools
