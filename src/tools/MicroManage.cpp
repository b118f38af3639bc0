/*
 * Lets one note line be edited string by string and written back to the editor.
 * SetMultipleDurationsForLine takes the line at the selection's start, checks that it parses and
 * hands it to a dialog; MicroManagePresenter::Open fills the columns from such a line. Each edit
 * passes through Column, which guards the index, and ColumnChanged, which stores it in m_chord and
 * respells the line from there. m_screen and m_chord describe the same line and have to change
 * together, and Open must come before the edits.
 */
#include <tools/MicroManage.h>

#include <notation/LineRewrite.h>
#include <notation/TextEditor.h>
#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::tools
{

namespace
{

using notation::kSlotCount;

// Bounds both the list in FretItems and the clamp in NoteChanged, so a fret the presenter accepts
// has an item to show it.
constexpr int kMaxFretItem = 24;

// Slots run opposite to columns and are counted from kSlotCount, not from the tab's string count:
// with six slots column 0 is slot 5, and the columns of a four-string tab use slots 5 to 2.
int SlotOfColumn(int column)
{
    return kSlotCount - 1 - column;
}

} // namespace

std::vector<std::string> FretItems()
{
    std::vector<std::string> items;
    // Starting at -1 puts fret n at index n + 1, so 24 is at index 25.
    for (int fret = -1; fret <= kMaxFretItem; ++fret)
    {
        items.push_back(std::to_string(fret));
    }
    return items;
}

std::vector<std::string> DurationItems()
{
    std::vector<std::string> items;
    for (const char* prefix : {"", ".", "/"})
    {
        for (const char letter : {'W', 'H', 'Q', 'E', 'S', 'T', 'F'})
        {
            items.push_back(std::string(prefix) + letter);
        }
    }
    return items;
}

std::vector<std::string> VolumeItems()
{
    std::vector<std::string> items;
    for (int volume = 1; volume <= 127; ++volume)
    {
        items.push_back(std::to_string(volume));
    }
    return items;
}

std::vector<std::string> FingeringItems()
{
    return {"1", "2", "3", "4", "T"};
}

MicroManagePresenter::MicroManagePresenter(MicroManageView& view) : m_view(view) {}

void MicroManagePresenter::Open(const notation::NoteLineContext& context, std::string_view line)
{
    // The clamp keeps the column loop inside m_screen.columns and the slots at 0 or above,
    // whatever the context holds.
    m_stringCount = std::clamp(context.stringCount, 1, kSlotCount);
    m_tabVolume = context.volume;
    m_screen = MicroManageScreen{};
    m_screen.lineText = std::string(line);
    m_screen.visibleColumns = m_stringCount;
    m_chord = notation::TChordDat{};
    // ParseNoteLine returns an error text, so empty means success. Star lines and blank lines are
    // ruled out as well; with m_parsed false, Column refuses every later edit.
    m_parsed = notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Milliseconds,
                                       false, m_chord)
                   .empty() &&
               !notation::IsStarLine(line) && !notation::Trim(line).empty();
    for (int column = 0; column < m_stringCount; ++column)
    {
        MicroManageColumn& shown = m_screen.columns[static_cast<std::size_t>(column)];
        shown.visible = true;
        shown.title = "String " + std::to_string(m_stringCount - column);
        if (!m_parsed)
        {
            continue;
        }
        const auto slot = static_cast<std::size_t>(SlotOfColumn(column));
        shown.fret = m_chord.Frets[slot];
        const std::string& own = m_chord.StringDurations[slot];
        // Without extras the line has one duration for its strings and takes the tab's volume.
        // With them, a string whose own duration is blank still shows the line's.
        if (m_chord.HasExtras)
        {
            shown.duration = notation::Trim(own).empty() ? m_chord.Duration : own;
            shown.volume = m_chord.Volumes[slot];
        }
        else
        {
            shown.duration = m_chord.Duration;
            shown.volume = context.volume;
        }
        shown.fingering = m_chord.Fingerings[slot];
        shown.durationEnabled = shown.fret != -1;
        shown.volumeEnabled = shown.fret != -1;
    }
    m_view.Update(m_screen);
}

// Null for a line that did not parse or a column the tab lacks; the change handlers then do
// nothing, not even a view update.
MicroManageColumn* MicroManagePresenter::Column(int column)
{
    if (!m_parsed || column < 0 || column >= m_stringCount)
    {
        return nullptr;
    }
    return &m_screen.columns[static_cast<std::size_t>(column)];
}

void MicroManagePresenter::NoteChanged(int column, int fret)
{
    if (MicroManageColumn* shown = Column(column))
    {
        // A fret outside the list is pulled in: 30 becomes 24 and -5 becomes -1.
        shown->fret = std::clamp(fret, -1, kMaxFretItem);
        ColumnChanged(column);
    }
}

void MicroManagePresenter::DurationChanged(int column, std::string_view duration)
{
    if (MicroManageColumn* shown = Column(column))
    {
        shown->duration = std::string(duration);
        ColumnChanged(column);
    }
}

void MicroManagePresenter::VolumeChanged(int column, int volume)
{
    if (MicroManageColumn* shown = Column(column))
    {
        shown->volume = std::clamp(volume, 1, 127);
        ColumnChanged(column);
    }
}

// Expects a column that Column has accepted, since it indexes without a check. The whole column is
// stored, not just the changed field, so a duration Open took from the line becomes the string's
// own with the first edit.
void MicroManagePresenter::ColumnChanged(int column)
{
    MicroManageColumn& shown = m_screen.columns[static_cast<std::size_t>(column)];
    // A fret of -1 only disables the boxes; their contents stay and can be used again once a fret
    // is chosen.
    shown.durationEnabled = shown.fret != -1;
    shown.volumeEnabled = shown.fret != -1;
    const auto slot = static_cast<std::size_t>(SlotOfColumn(column));
    notation::SetChordFret(m_chord, SlotOfColumn(column), shown.fret);
    m_chord.StringDurations[slot] = shown.duration;
    m_chord.Volumes[slot] = shown.volume;
    m_chord.Fingerings[slot] = shown.fingering;
    m_screen.lineText = notation::BuildExtendedNoteLine(m_chord, m_stringCount, m_tabVolume);
    m_view.Update(m_screen);
}

void MicroManagePresenter::OkClicked()
{
    m_view.Close(notation::DialogResult::Ok);
}

void MicroManagePresenter::CancelClicked()
{
    m_view.Close(notation::DialogResult::Cancel);
}

void SetMultipleDurationsForLine(const notation::NoteLineContext& context,
                                 notation::Prompter& prompter, MicroManageDialog& dialog)
{
    notation::TextEditor& editor = *context.editor;
    if (editor.LineCount() == 0)
    {
        return;
    }
    const int index = editor.LineFromOffset(editor.SelectionStart());
    const std::string line = editor.Line(index);
    // A command or comment line has no string fields to set.
    if (notation::Trim(line).empty() || notation::IsStarLine(line))
    {
        return;
    }
    notation::TChordDat chord;
    if (!notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Milliseconds, false,
                                 chord)
             .empty())
    {
        prompter.Information(kFixOrDeleteLine);
        return;
    }
    if (const std::optional<std::string> edited = dialog.Execute(context, line))
    {
        // OK without a change neither rewrites the line nor marks the tab modified.
        if (*edited != line)
        {
            editor.ReplaceLine(index, *edited);
            if (context.markModified)
            {
                context.markModified();
            }
        }
    }
    // Reached after Cancel as well as OK; only the early returns above leave the selection alone.
    notation::SelectEditorLine(context, index);
    if (context.showLineOnNeck)
    {
        context.showLineOnNeck(index);
    }
}

} // namespace quillon::tools
