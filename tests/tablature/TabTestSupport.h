#pragma once

// Lines and sheets for the tablature tests.

#include <tablature/TabColumns.h>

#include <string>
#include <vector>

namespace quillon::tablature::test
{

using Lines = std::vector<std::string>;

// A note line of six string fields, the 6th string first ("x" or a fret).
inline std::string Note(const std::string& name, const std::string& fields,
                        const std::string& duration = "Q")
{
    return name + " , " + fields + ", " + duration;
}

// A line with fret on the 1st string only.
inline std::string High(int fret, const std::string& duration = "Q")
{
    return Note("E", "x, x, x, x, x, " + std::to_string(fret), duration);
}

// count lines with fret 3 on the 1st string, then a blank line.
inline Lines Bar(int count, const std::string& duration = "Q")
{
    Lines lines(static_cast<std::size_t>(count), High(3, duration));
    lines.emplace_back();
    return lines;
}

inline Lines Concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
    {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline TabSheet Sheet(const Lines& lines, bool durations = true, int stringCount = 6)
{
    notation::NoteLineContext context;
    context.stringCount = stringCount;
    TabSheet sheet;
    sheet.title = "Song";
    sheet.tuningCaption = "E A D G B E";
    sheet.stringCount = stringCount;
    sheet.columns = BuildTabColumns(lines, context);
    sheet.durations = durations;
    return sheet;
}

} // namespace quillon::tablature::test
