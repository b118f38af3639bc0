/*
 * Keeps two grids of markers by slot and fret, one for the notes of the current line and one for a
 * scale, and finds the position under a point. SetUp has to come first: until then setting a
 * marker has no effect and HitTest finds nothing. Reading a position outside the grids gives a
 * hidden marker, not an error. HitTest asks the board what is shown and the geometry where it
 * lies, so both must be made for the same string count.
 */
#include <neck/Fretboard.h>

#include <algorithm>

namespace quillon::neck
{

namespace
{

// Scale returns a reference, so its answer for a position off the neck must outlive the call.
constexpr ScaleMark kNoScaleMark{};

std::size_t Index(int value)
{
    return static_cast<std::size_t>(value);
}

} // namespace

bool Fretboard::Valid(int slot, int fret)
{
    return slot >= 0 && slot < instrument::kSlotCount && fret >= 0 && fret <= kHighestFret;
}

void Fretboard::SetUp(int stringCount)
{
    m_created = true;
    m_strings = std::clamp(stringCount, 1, instrument::kSlotCount);
    for (auto& string : m_notes)
    {
        string.fill(NoteMark::Hidden);
    }
    for (auto& string : m_scale)
    {
        string.fill(ScaleMark{});
    }
    m_scaleShown = false;
}

bool Fretboard::SlotUsed(int slot) const
{
    // The used slots are the last ones: with four strings, 6 - 4 = 2, so slots 2 to 5 are used.
    return slot >= instrument::kSlotCount - m_strings && slot < instrument::kSlotCount;
}

void Fretboard::SetStringMarker(int slot, int fret)
{
    if (!m_created || slot < 0 || slot >= instrument::kSlotCount || fret < -1 ||
        fret > kHighestFret)
    {
        return;
    }
    auto& string = m_notes[Index(slot)];
    // Hiding the whole string first keeps at most one marker on it and also removes a white one
    // left by MarkClicked.
    string.fill(NoteMark::Hidden);
    if (fret >= 0)
    {
        string[Index(fret)] = NoteMark::TabColour;
    }
}

void Fretboard::ShowFretsOnNeck(const std::array<int, instrument::kSlotCount>& frets)
{
    for (int slot = instrument::kSlotCount - m_strings; slot < instrument::kSlotCount; ++slot)
    {
        SetStringMarker(slot, frets[Index(slot)]);
    }
}

void Fretboard::ClearStringMarkers()
{
    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        SetStringMarker(slot, -1);
    }
}

void Fretboard::MarkClicked(int slot, int fret)
{
    if (m_created && Valid(slot, fret))
    {
        m_notes[Index(slot)][Index(fret)] = NoteMark::White;
    }
}

NoteMark Fretboard::Mark(int slot, int fret) const
{
    return Valid(slot, fret) ? m_notes[Index(slot)][Index(fret)] : NoteMark::Hidden;
}

void Fretboard::ShowScaleMarker(int slot, int fret, int degree, int note)
{
    if (m_created && Valid(slot, fret))
    {
        m_scale[Index(slot)][Index(fret)] = ScaleMark{.shown = true, .degree = degree, .note = note};
    }
}

const ScaleMark& Fretboard::Scale(int slot, int fret) const
{
    return Valid(slot, fret) ? m_scale[Index(slot)][Index(fret)] : kNoScaleMark;
}

void Fretboard::ClearScaleDisplay()
{
    for (int slot = instrument::kSlotCount - m_strings; slot < instrument::kSlotCount; ++slot)
    {
        m_scale[Index(slot)].fill(ScaleMark{});
    }
    m_scaleShown = false;
}

std::optional<NeckHit> HitTest(const NeckGeometry& geometry, const Fretboard& board, int x, int y)
{
    if (!board.Created())
    {
        return std::nullopt;
    }
    const int first = instrument::kSlotCount - board.StringCount();
    // The scale markers get a full pass of their own because neighbouring boxes can overlap:
    // before their common shift, the note marker of fret 0 ends at a while that of fret 1 begins
    // at a - fw. In a single pass the note marker of an earlier position could take a point that
    // lies on a shown square.
    for (int slot = first; slot < instrument::kSlotCount; ++slot)
    {
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            if (board.Scale(slot, fret).shown && geometry.ScaleMarker(slot, fret).Contains(x, y))
            {
                return NeckHit{.slot = slot, .fret = fret, .scaleMarker = true};
            }
        }
    }
    for (int slot = first; slot < instrument::kSlotCount; ++slot)
    {
        for (int fret = 0; fret <= kHighestFret; ++fret)
        {
            if (geometry.NoteMarker(slot, fret).Contains(x, y))
            {
                return NeckHit{.slot = slot, .fret = fret, .scaleMarker = false};
            }
        }
    }
    return std::nullopt;
}

PositionHover HoverText(std::string_view tuning, int slot, int fret)
{
    PositionHover hover;
    hover.name = instrument::FlatSharpName(instrument::NoteNameAt(tuning, slot, fret));
    hover.hint = hover.name + " (String: " + std::to_string(slot + 1) +
                 " Fret: " + std::to_string(fret) + ")";
    return hover;
}

} // namespace quillon::neck
