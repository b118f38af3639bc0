#pragma once

#include <neck/NeckGeometry.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::neck
{

// How a note marker looks: hidden, solid in the tab's colour (the fret a line uses), or solid
// white (the immediate answer to a click).
enum class NoteMark : unsigned char
{
    Hidden,
    TabColour,
    White,
};

// One scale marker: shown or not, with the scale degree it stands for (1 = the root) and the
// MIDI note of its position.
struct ScaleMark
{
    bool shown = false;
    int degree = 0;
    int note = 0;

    bool operator==(const ScaleMark&) const = default;
};

// The markers of every fretboard position, slot 0-5 by fret 0-24: what the neck shows of the
// current line and of the scale display. Before SetUp the positions do not exist and every
// marker call is ignored.
class Fretboard
{
public:
    // Makes the positions for a tab with stringCount strings (1-6, slots 6-n..5); every marker
    // starts hidden.
    void SetUp(int stringCount);
    bool Created() const { return m_created; }
    int StringCount() const { return m_strings; }
    bool SlotUsed(int slot) const;

    // fret -1 clears the string; 0-24 shows that fret's marker alone on the string. Ignored
    // before SetUp, for a slot outside 0-5 and for a fret below -1 or above 24.
    void SetStringMarker(int slot, int fret);
    // SetStringMarker for every used slot with the fret of that slot.
    void ShowFretsOnNeck(const std::array<int, instrument::kSlotCount>& frets);
    // Clears every string.
    void ClearStringMarkers();
    // Paints the marker of one position white at once, leaving the string's others as they are.
    void MarkClicked(int slot, int fret);

    NoteMark Mark(int slot, int fret) const;
    // True when the position's note marker is solid (either colour).
    bool NoteMarked(int slot, int fret) const { return Mark(slot, fret) != NoteMark::Hidden; }

    // Shows one scale marker on top of its position.
    void ShowScaleMarker(int slot, int fret, int degree, int note);
    const ScaleMark& Scale(int slot, int fret) const;
    // Hides every scale marker of the used slots and clears the scale-shown flag.
    void ClearScaleDisplay();
    bool ScaleShown() const { return m_scaleShown; }
    void SetScaleShown() { m_scaleShown = true; }

    bool operator==(const Fretboard&) const = default;

private:
    static bool Valid(int slot, int fret);

    bool m_created = false;
    int m_strings = instrument::kSlotCount;
    std::array<std::array<NoteMark, kFretPositions>, instrument::kSlotCount> m_notes{};
    std::array<std::array<ScaleMark, kFretPositions>, instrument::kSlotCount> m_scale{};
    bool m_scaleShown = false;
};

// The position under a point of the paint area: a shown scale marker takes the point before the
// note marker under it. Only the used slots' positions are hit.
struct NeckHit
{
    int slot = 0;
    int fret = 0;
    bool scaleMarker = false; // the point lies on a shown scale marker

    bool operator==(const NeckHit&) const = default;
};
std::optional<NeckHit> HitTest(const NeckGeometry& geometry, const Fretboard& board, int x, int y);

// What hovering a position shows: the note's name with sharps as pairs ("Gb/F#") in the status
// bar, and the position's hint "Gb/F# (String: 1 Fret: 2)". slot 0-5 is string slot + 1.
struct PositionHover
{
    std::string name;
    std::string hint;

    bool operator==(const PositionHover&) const = default;
};
PositionHover HoverText(std::string_view tuning, int slot, int fret);

} // namespace quillon::neck
