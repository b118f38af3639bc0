#include <tablature/AsciiTab.h>

#include <notation/TextUtil.h>

#include <algorithm>
#include <array>

namespace quillon::tablature
{

namespace
{

// The part of a row one piece of a bar writes on each line. The six string lines of a piece are
// always equally long; the duration and name lines may differ from them.
struct Fragment
{
    std::array<std::string, notation::kSlotCount> strings;
    std::string duration; // the second duration line
    std::string names;    // the chord-name line
    int stringWidth = 0;
    int durationWidth = 0;
    int namesWidth = 0; // in characters

    void Append(const Fragment& other)
    {
        for (std::size_t s = 0; s < strings.size(); ++s)
        {
            strings[s] += other.strings[s];
        }
        duration += other.duration;
        names += other.names;
        stringWidth += other.stringWidth;
        durationWidth += other.durationWidth;
        namesWidth += other.namesWidth;
    }
};

// count times fill on every string line, blanks on the others: a lead-in or a bar sign.
Fragment Filler(char fill, int count)
{
    Fragment fragment;
    const auto size = static_cast<std::size_t>(count);
    fragment.strings.fill(std::string(size, fill));
    fragment.duration = std::string(size, ' ');
    fragment.names = fragment.duration;
    fragment.stringWidth = fragment.durationWidth = fragment.namesWidth = count;
    return fragment;
}

// "--" for a string not played, "-3" for frets 0 to 9, "12" for 10 and above.
std::string FretText(int fret)
{
    if (fret < 0)
    {
        return "--";
    }
    if (fret < 10)
    {
        return "-" + std::to_string(fret);
    }
    return std::to_string(fret);
}

Fragment NoteFragment(const TabColumn& column, int spacing)
{
    Fragment fragment;
    const std::string dashes(static_cast<std::size_t>(spacing), '-');
    for (std::size_t s = 0; s < fragment.strings.size(); ++s)
    {
        fragment.strings[s] = FretText(column.frets[s]) + dashes;
    }
    fragment.stringWidth = 2 + spacing;

    std::string duration(notation::Trim(column.duration));
    if (duration.size() == 1)
    {
        duration.insert(duration.begin(), ' ');
    }
    const int length = static_cast<int>(duration.size());
    const int blanks = length <= 2 ? spacing : std::max(spacing + 2 - length, 0);
    fragment.durationWidth = length + blanks;
    fragment.duration = std::move(duration) + std::string(static_cast<std::size_t>(blanks), ' ');

    // A name takes the column's width but one blank, so two names never run together.
    const int room = std::max(fragment.stringWidth - 1, 1);
    const std::string_view name =
        notation::CutToCharacters(column.name, static_cast<std::size_t>(room));
    const int nameWidth = static_cast<int>(notation::CharacterCount(name));
    const int padding = std::max(fragment.stringWidth - nameWidth, 0);
    fragment.names = std::string(name) + std::string(static_cast<std::size_t>(padding), ' ');
    fragment.namesWidth = nameWidth + padding;
    return fragment;
}

// A bar as pieces that a row may not be broken inside: the lead-in with the first note line,
// every further note line, and the bar sign joined to the last one.
std::vector<Fragment> BarPieces(const TabBar& bar)
{
    const int a = bar.SpacingCount();
    const int spacing = (38 - a) / (a + 1);
    std::vector<Fragment> pieces;
    Fragment lead = Filler('-', spacing);
    for (const TabColumn* column : bar.ShownLines())
    {
        Fragment note = NoteFragment(*column, spacing);
        if (pieces.empty())
        {
            lead.Append(note);
            pieces.push_back(std::move(lead));
        }
        else
        {
            pieces.push_back(std::move(note));
        }
    }
    pieces.back().Append(Filler('|', 1));
    return pieces;
}

class RowWriter
{
public:
    RowWriter(const TabSheet& sheet, const AsciiTabOptions& options, std::vector<std::string>& out)
        : m_sheet(sheet), m_options(options), m_out(out)
    {
    }

    // The widest line a row of fragment writes.
    int Width(const Fragment& row) const
    {
        int width = row.stringWidth;
        if (m_sheet.durations)
        {
            width = std::max({width, row.durationWidth, 2});
        }
        if (m_options.chordNames)
        {
            width = std::max(width, row.namesWidth);
        }
        return width;
    }

    void Write(const Fragment& row)
    {
        if (m_options.chordNames)
        {
            m_out.emplace_back(row.names.substr(0, row.names.find_last_not_of(' ') + 1));
        }
        for (int slot = 0; slot < notation::kSlotCount; ++slot)
        {
            m_out.push_back(m_sheet.SlotUsed(slot) ? row.strings[static_cast<std::size_t>(slot)]
                                                   : std::string());
        }
        if (m_sheet.durations)
        {
            // Every note line sets the first duration line back to one blank and the bar end
            // adds one: it always ends up as two blanks.
            m_out.emplace_back("  ");
            m_out.push_back(row.duration);
        }
        m_out.emplace_back();
        m_out.emplace_back();
    }

private:
    const TabSheet& m_sheet;
    const AsciiTabOptions& m_options;
    std::vector<std::string>& m_out;
};

Fragment Joined(const std::vector<Fragment>& pieces, Fragment row)
{
    for (const Fragment& piece : pieces)
    {
        row.Append(piece);
    }
    return row;
}

} // namespace

AsciiTab BuildAsciiTab(const TabSheet& sheet, const AsciiTabOptions& options)
{
    AsciiTab result;
    std::vector<std::string>& lines = result.lines;
    lines.push_back("Tuning: " + sheet.tuningCaption);
    lines.emplace_back();
    lines.emplace_back(kLegendLine1);
    lines.emplace_back(kLegendLine2);
    lines.emplace_back(kLegendLine3);
    lines.emplace_back();
    lines.emplace_back();
    const int indent = 40 - static_cast<int>(notation::CharacterCount(sheet.title)) / 2;
    lines.push_back(std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') + sheet.title);
    lines.emplace_back(40, ' ');
    lines.emplace_back();

    const std::vector<TabBar> bars = ShownBars(sheet.columns);
    RowWriter writer(sheet, options, lines);
    const Fragment open = Filler('|', 1);
    const int limit = options.widthLimit;
    for (std::size_t i = 0; i < bars.size();)
    {
        result.overflow = result.overflow || bars[i].Overflows();
        const std::vector<Fragment> first = BarPieces(bars[i]);
        Fragment row = Joined(first, open);
        ++i;
        if (i < bars.size())
        {
            Fragment pair = Joined(BarPieces(bars[i]), row);
            if (limit <= 0 || writer.Width(pair) <= limit)
            {
                result.overflow = result.overflow || bars[i].Overflows();
                writer.Write(pair);
                ++i;
                continue;
            }
        }
        if (limit <= 0 || writer.Width(row) <= limit)
        {
            writer.Write(row);
            continue;
        }
        // One bar wider than the limit: break it between note lines.
        Fragment piece = open;
        bool pieceHasNotes = false;
        for (const Fragment& next : first)
        {
            Fragment longer = piece;
            longer.Append(next);
            if (pieceHasNotes && writer.Width(longer) > limit)
            {
                writer.Write(piece);
                piece = next;
            }
            else
            {
                piece = std::move(longer);
            }
            pieceHasNotes = true;
        }
        writer.Write(piece);
    }
    return result;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
    {
        size += line.size() + 1;
    }
    std::string text;
    text.reserve(size);
    for (const std::string& line : lines)
    {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace quillon::tablature
