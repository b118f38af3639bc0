#pragma once

// "&Set Multiple Durations For Line": the dialog "Set Multiple Durations for Line"
// (TFrmMicroManage) shows one note line field by field, one column per string, and rebuilds the
// line in the extended spelling after every change (notation::BuildExtendedNoteLine).

#include <notation/DialogView.h>

#include <notation/NoteLine.h>
#include <notation/Prompter.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::tools
{

inline constexpr std::string_view kMicroManageCaption = "Set Multiple Durations for Line";
inline constexpr std::string_view kFixOrDeleteLine = "Please fix the error or delete the line.";
// The row labels at the left of the columns; the fingering row is not shown.
inline constexpr std::array<std::string_view, 4> kMicroManageRowLabels = {
    "Note:", "Duration:", "Volume:", "Fingering:"};

// The items of each column's lists. Note: "-1" (the field is silent), then "0" ... "24".
std::vector<std::string> FretItems();
// The 21 duration codes "W", "H", ... "F", ".W" ... ".F", "/W" ... "/F"; any text may be typed.
std::vector<std::string> DurationItems();
// "1" ... "127".
std::vector<std::string> VolumeItems();
// "1", "2", "3", "4", "T".
std::vector<std::string> FingeringItems();

// One column: one string field of the line. Column 0 is the line's first string field (the
// lowest-pitched string, slot 5).
struct MicroManageColumn
{
    bool visible = false;
    std::string title;            // "String 6" for the first column of a six-string tab
    int fret = -1;                // -1 .. 24; the Note list's item is fret + 1
    std::string duration;         // the Duration box's text
    int volume = 100;             // 1 .. 127
    std::string fingering;        // kept as the line had it; the row is not shown
    bool durationEnabled = false; // Duration and Volume: only while the Note is not "-1"
    bool volumeEnabled = false;

    bool operator==(const MicroManageColumn&) const = default;
};

struct MicroManageScreen
{
    std::string caption{kMicroManageCaption};
    std::string lineText; // labelQVGLine
    std::array<MicroManageColumn, notation::kSlotCount> columns{};
    int visibleColumns = 0;

    bool operator==(const MicroManageScreen&) const = default;
};

using MicroManageView = notation::DialogView<MicroManageScreen>;

class MicroManagePresenter
{
public:
    explicit MicroManagePresenter(MicroManageView& view);

    // Fills the columns from line for the tab of context (its string count and volume). A line
    // that does not parse is shown with its columns left empty.
    void Open(const notation::NoteLineContext& context, std::string_view line);

    // The user's changes of column 0..stringCount-1.
    void NoteChanged(int column, int fret);
    void DurationChanged(int column, std::string_view duration);
    void VolumeChanged(int column, int volume);
    void OkClicked();
    void CancelClicked();

    const MicroManageScreen& Screen() const { return m_screen; }
    const std::string& LineText() const { return m_screen.lineText; }

private:
    // Stores the column into the working record, rebuilds the line and shows it.
    void ColumnChanged(int column);
    MicroManageColumn* Column(int column);

    MicroManageView& m_view;
    MicroManageScreen m_screen;
    notation::TChordDat m_chord;
    int m_stringCount = notation::kSlotCount;
    int m_tabVolume = 100;
    bool m_parsed = false;
};

// The dialog as the command shows it: modally; the new line text after OK, no value after Cancel.
class MicroManageDialog
{
public:
    virtual ~MicroManageDialog() = default;
    virtual std::optional<std::string> Execute(const notation::NoteLineContext& context,
                                               std::string_view line) = 0;
};

// The command on the first selected line (or the caret's): a blank line or a star line does
// nothing; a line that does not parse gets kFixOrDeleteLine. Otherwise the dialog runs and OK
// writes its line; the line is then selected again and shown on the neck.
void SetMultipleDurationsForLine(const notation::NoteLineContext& context,
                                 notation::Prompter& prompter, MicroManageDialog& dialog);

} // namespace quillon::tools
