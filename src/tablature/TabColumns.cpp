/*
 * Reads editor lines into tablature columns and groups them into bars. BuildTabColumns parses the
 * lines in one pass and fills in a bar's size once its end is found. ShownBars then collects the
 * note lines of each non-empty bar as pointers into those columns, so adding or removing columns
 * afterwards would break the bars.
 */
#include <tablature/TabColumns.h>

#include <notation/TextUtil.h>
#include <song/FileAccess.h>

#include <algorithm>

namespace quillon::tablature
{

TabColumns BuildTabColumns(std::span<const std::string> lines,
                           const notation::NoteLineContext& context)
{
    TabColumns result;
    result.columns.reserve(lines.size());
    int bar = 1;
    int position = 0;
    std::size_t barStart = 0;
    // The size is known only at the bar's end, so it is written back to the columns from barStart
    // on. Four note lines and their blank line all get 5; a blank line on its own gets 1 and is
    // not counted as a bar.
    const auto endBar = [&](int size)
    {
        for (std::size_t i = barStart; i < result.columns.size(); ++i)
        {
            result.columns[i].barSize = size;
        }
        if (size > 1)
        {
            ++result.barCount;
        }
        barStart = result.columns.size();
    };

    notation::TChordDat chord;
    for (const std::string& line : lines)
    {
        if (notation::IsStarLine(line))
        {
            continue;
        }
        ++position;
        TabColumn column;
        column.bar = bar;
        column.position = position;
        if (notation::Trim(line).empty())
        {
            column.barEnd = true;
            result.columns.push_back(std::move(column));
            endBar(position);
            // The number advances after an empty bar too, so a column's bar can be higher than
            // barCount.
            ++bar;
            position = 0;
            continue;
        }
        // Cleared for each line, so that a parse that stops early does not leave the previous
        // line's values.
        chord = notation::TChordDat{};
        notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Ticks, false, chord);
        column.name = std::string(notation::CutToCharacters(chord.Name, kMaxColumnNameLength));
        column.frets = chord.Frets;
        column.notes = chord.Notes;
        column.duration =
            std::string(notation::CutToCharacters(chord.Duration, kMaxColumnDurationLength));
        column.ticks = chord.Ticks;
        result.columns.push_back(std::move(column));
    }
    // The + 1 stands in for the absent blank line: three last note lines get size 4, as they would
    // with one.
    if (barStart < result.columns.size())
    {
        endBar(position + 1);
    }
    return result;
}

int TabBar::SpacingCount() const
{
    return std::min(barSize, kMaxBarColumns);
}

std::span<const TabColumn* const> TabBar::ShownLines() const
{
    return std::span<const TabColumn* const>(lines).first(
        std::min<std::size_t>(lines.size(), kMaxBarColumns));
}

std::vector<TabBar> ShownBars(const TabColumns& columns)
{
    std::vector<TabBar> bars;
    TabBar current;
    for (const TabColumn& column : columns.columns)
    {
        if (!column.barEnd)
        {
            current.lines.push_back(&column);
            current.barSize = column.barSize;
            continue;
        }
        if (column.barSize > 1)
        {
            bars.push_back(std::move(current));
        }
        current = TabBar{};
    }
    if (!current.lines.empty())
    {
        bars.push_back(std::move(current));
    }
    return bars;
}

std::string TabTitle(std::string_view songFileName)
{
    return song::ChangeFileExt(song::FileNameWithoutFolder(songFileName), "");
}

} // namespace quillon::tablature
