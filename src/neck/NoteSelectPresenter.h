#pragma once

#include <neck/NoteValues.h>
#include <notation/DialogView.h>
#include <notation/Prompter.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::neck
{

using notation::DialogResult;

// The note-duration dialog makes its choice the current duration, or uses it once.
enum class NoteSelectMode
{
    MakeCurrent,
    OneTime,
};

inline constexpr std::string_view kMakeCurrentCaption = "Select Current Note Duration";
inline constexpr std::string_view kOneTimeCaption = "Single Click for Temporary Note Duration";

// The rows of the dialog's buttons: plain, dotted and triplet values.
inline constexpr int kPlainRow = 0;
inline constexpr int kDottedRow = 1;
inline constexpr int kTripletRow = 2;
inline constexpr int kNoteSelectRows = 3;

// A button pressed in the dialog: its row and its note value 1-7 (whole to sixty-fourth).
struct NoteChoice
{
    int row = kPlainRow;
    int value = kQuarterNote;

    bool operator==(const NoteChoice&) const = default;
};

struct NoteSelectButton
{
    std::string name; // SpeedButtonWhole ... SpeedButtonSixtyFourth, then ...D and ...T
    int row = kPlainRow;
    int value = 1;

    bool operator==(const NoteSelectButton&) const = default;
};

// Everything the dialog shows: three rows of seven buttons, whole to sixty-fourth, each with its
// glyph above, and Cancel as wide as a row below them; the form is a row plus 7 pixels wide.
struct NoteSelectScreen
{
    std::string caption;
    std::vector<NoteSelectButton> buttons; // 21, row by row
    int buttonWidth = 44;
    int buttonHeight = 48;
    int FormWidth() const { return 7 * buttonWidth + 7; }
    int CancelWidth() const { return 7 * buttonWidth; }

    bool operator==(const NoteSelectScreen&) const = default;
};

using NoteSelectView = notation::DialogView<NoteSelectScreen>;

// TfrmNoteSelect's rules: a button click chooses its row and value and closes with OK; Cancel
// closes without a choice. The caller applies the choice in the mode it opened the dialog in.
class NoteSelectPresenter
{
public:
    explicit NoteSelectPresenter(NoteSelectView& view);

    // Called when the dialog is about to be shown; the mode stays as set until the next Open.
    // caption: the window's caption when it is not the mode's own.
    void Open(NoteSelectMode mode, std::string_view caption = {});
    void ButtonClicked(int row, int value);
    void CancelClicked();

    NoteSelectMode Mode() const { return m_mode; }
    // The button pressed since Open, if any.
    const std::optional<NoteChoice>& Choice() const { return m_choice; }
    const NoteSelectScreen& Screen() const { return m_screen; }

private:
    NoteSelectView& m_view;
    NoteSelectMode m_mode = NoteSelectMode::MakeCurrent;
    std::optional<NoteChoice> m_choice;
    NoteSelectScreen m_screen;
};

} // namespace quillon::neck
