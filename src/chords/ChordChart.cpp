#include <chords/ChordChart.h>

#include <chords/VoicingSearch.h>
#include <instrument/Tuning.h>
#include <notation/NoteLine.h>
#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::chords
{

namespace
{

using notation::Trim;

// The comma-separated fields of a line, each trimmed.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = line.find(',', start);
        fields.push_back(
            Trim(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos)
        {
            return fields;
        }
        start = comma + 1;
    }
}

// The frets of the chart by string, lowest first.
std::vector<int> StringFretsOf(const TCurrChordBox& box)
{
    std::vector<int> frets;
    for (int s = 0; s < std::clamp(box.StringCount, 0, 6); ++s)
    {
        frets.push_back(box.SlotFrets[static_cast<std::size_t>(5 - s)]);
    }
    return frets;
}

} // namespace

DotType DotTypeFromIndex(int index)
{
    return index == 1 ? DotType::Note : index == 2 ? DotType::Degree : DotType::Dot;
}

TCurrChordBox ReadKeyLine(std::string_view keyLine, std::string_view tuning, int stringCount,
                          int reach, int dotType)
{
    TCurrChordBox box;
    box.StringCount = stringCount;
    box.Reach = reach;
    box.DotType = dotType;
    box.Valid = 1;
    if (Trim(keyLine).empty())
    {
        return box;
    }
    const auto fields = Fields(keyLine);
    box.ChordName = std::string(fields[0]);
    const int count = std::clamp(stringCount, 0, 6);
    const auto field = [&fields](int index) -> std::string_view
    {
        return index < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(index)]
                                                       : std::string_view();
    };
    for (int s = 0; s < count; ++s)
    {
        const auto slot = static_cast<std::size_t>(5 - s);
        const std::string_view text = field(1 + s);
        const std::optional<int> fret = notation::ReadInteger(text);
        if (text != "X" && fret && *fret >= 0)
        {
            box.SlotFrets[slot] = *fret;
            box.SlotNotes[slot] = *fret + instrument::TuningIndex(tuning, static_cast<int>(slot)) +
                                  instrument::kPickListBases[slot];
        }
        box.StringTones[static_cast<std::size_t>(s)] = std::string(field(1 + count + s));
        box.StringDegrees[static_cast<std::size_t>(s)] = std::string(field(1 + 2 * count + s));
    }
    return box;
}

std::string VoicingLineFromKeyLine(std::string_view keyLine, int stringCount,
                                   std::string_view durationCode)
{
    // Up to the comma after the last fret: the name and the frets.
    std::size_t end = std::string_view::npos;
    std::size_t from = 0;
    for (int commas = 0; commas < stringCount + 1; ++commas)
    {
        end = keyLine.find(',', from);
        if (end == std::string_view::npos)
        {
            break;
        }
        from = end + 1;
    }
    std::string text(end == std::string_view::npos ? keyLine : keyLine.substr(0, end + 1));
    text += 'W';
    notation::NoteLineContext context;
    context.stringCount = stringCount;
    notation::TChordDat chord;
    if (!notation::ParseNoteLine(context, -1, text, notation::DurationUnit::Ticks, false, chord)
             .empty())
    {
        return text;
    }
    std::vector<int> frets;
    for (int s = 0; s < stringCount; ++s)
    {
        frets.push_back(chord.Frets[static_cast<std::size_t>(5 - s)]);
    }
    return NamedFretLine(chord.Name, frets, Trim(durationCode));
}

std::string PlayChordLine(const TCurrChordBox& box)
{
    std::string line = "PlayChord, ";
    for (int fret : StringFretsOf(box))
    {
        line += fret < 0 ? std::string("X") : std::to_string(fret);
        line += ',';
    }
    line += 'Q';
    return line;
}

ChordChartPicture DrawChordChart(const TCurrChordBox& box, int width, int height)
{
    ChordChartPicture picture;
    picture.width = width;
    picture.height = height;
    if (box.ChordName.empty())
    {
        return picture;
    }
    // The bottom 1/25 of the box stays free; the grid takes the middle of what is left.
    const int w = width;
    const int h = height - height / 25;
    const int left = 3 * (w / 10);
    const int right = w - w / 10;
    const int top = 2 * (h / 10);
    const int bottom = h - h / 10;
    const int strings = std::clamp(box.StringCount, 1, 6);
    const int rows = box.Reach >= 2 ? box.Reach : 2;
    const int rowHeight = (bottom - top) / rows;
    const int column = strings > 1 ? (right - left) / (strings - 1) : 0;
    const int gridBottom = top + rows * rowHeight;
    for (int s = 0; s < strings; ++s)
    {
        const int x = left + s * column;
        picture.lines.push_back({x, top, x, gridBottom});
    }
    picture.lines.push_back({right, top, right, gridBottom});
    for (int r = 0; r <= rows; ++r)
    {
        const int y = top + r * rowHeight;
        picture.lines.push_back({left, y, right, y});
    }

    const bool large = w > 99;
    const int dot = large ? 12 : 6;
    picture.fontHeight = large ? 12 : 8;

    // High voicings move up so that their lowest fretted note lies in the first row.
    std::vector<int> frets = StringFretsOf(box);
    const int highest = *std::max_element(frets.begin(), frets.end());
    if (highest > rows)
    {
        int lowest = highest;
        for (int fret : frets)
        {
            if (fret > 0)
            {
                lowest = std::min(lowest, fret);
            }
        }
        for (int& fret : frets)
        {
            if (fret > 0)
            {
                fret -= lowest - 1;
            }
        }
        picture.texts.push_back({.x = 0,
                                 .y = top + rowHeight / 2 - picture.fontHeight / 2,
                                 .text = "    " + std::to_string(lowest)});
    }

    const DotType type = DotTypeFromIndex(box.DotType);
    for (int s = 0; s < strings; ++s)
    {
        const auto index = static_cast<std::size_t>(s);
        const int fret = frets[index];
        const int x = left + s * column - dot / 2;
        const int y = fret >= 1 ? top + rowHeight / 2 - dot / 2 + (fret - 1) * rowHeight
                                : top - rowHeight / 4 - dot / 2;
        const bool root = Trim(box.StringDegrees[index]) == "1";
        const instrument::Rgb colour = root ? kChartRootColour : instrument::kBlack;
        if (type == DotType::Dot)
        {
            if (fret < 1)
            {
                picture.texts.push_back({.x = x + 2, .y = y, .text = fret < 0 ? "X" : "O"});
            }
            else
            {
                picture.dots.push_back({x, y, dot, colour});
            }
        }
        else if (fret >= 0)
        {
            const std::string& label =
                type == DotType::Note ? box.StringTones[index] : box.StringDegrees[index];
            picture.texts.push_back({.x = x,
                                     .y = y,
                                     .text = " " + label + " ",
                                     .colour = colour,
                                     .box = kChartTextBox});
        }
    }
    return picture;
}

ChordChartPicture ChordChartForClipboard(const TCurrChordBox& box, int width, int height)
{
    ChordChartPicture picture = DrawChordChart(box, width, height);
    picture.texts.push_back({.x = 0, .y = 0, .text = box.ChordName, .box = kChartCaptionBox});
    return picture;
}

} // namespace quillon::chords
