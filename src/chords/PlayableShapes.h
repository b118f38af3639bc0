#pragma once

#include <chords/VoicingSearch.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::chords
{

// "Playable shapes": every voicing a hand can hold on frets 0-15, easiest first, beside the
// calculator's own greedy list.
//
// A shape is kept when
// - its fretted notes lie within the finger reach (highest - lowest fretted fret < reach);
// - it needs at most four fingers, one of which may lie flat as a barre on any fret;
// - every muted string can be damped: strings below the lowest played one are simply not struck,
//   any other muted string needs a fretted neighbour whose finger can lean on it;
// - it sounds every tone of one of the chord type's formulas and no other note (with "Don't use a
//   root", every tone but the root, and never the root);
// - the request's other rules hold as in the greedy search: open strings only near the nut
//   without "Include open strings for all positions", no string left out above the bass without
//   "Include unplayed inside strings", and the melody note on its string.
inline constexpr int kPlayableHighestFret = 15;
inline constexpr int kMaxFingers = 4;

// How the fretting hand holds a shape.
struct HandShape
{
    int fingers = 0;         // fingers pressing strings, the barre counting once
    int barreFret = 0;       // 0 without a barre
    int barreStrings = 0;    // strings the barre covers
    bool upperBarre = false; // the barre is not on the lowest fretted fret
    int innerMutes = 0;      // muted strings above the lowest played string

    bool operator==(const HandShape&) const = default;
};

// How a hand can hold frets (strings 0..stringCount-1, -1 muted), with the fewest fingers;
// nothing when no hand can (more than four fingers, or a muted string that cannot be damped).
// The reach is not checked here.
std::optional<HandShape> HoldShape(std::span<const int> frets);

// What a shape costs to play, in half points; lower is easier. See PlayableShapes.cpp for the
// weights and why.
struct ShapeCostInput
{
    std::span<const int> frets;
    HandShape hand;
    bool rootInBass = true;
    RootChoice rootOption = RootChoice::RootOnLowestString;
    int position = 0; // the chosen position's fret, 0 for "ALL" (the nut)
};
int ShapeCost(const ShapeCostInput& input);

// The playable shapes of the request's chord, easiest first, as voicing and key lines in the
// formats of the greedy search (so the chart, sounding and copying work on them alike).
ChordSearchResult SearchPlayableShapes(const ChordSearchRequest& request,
                                       std::span<const std::string> formulaList,
                                       std::string_view tuning, std::string_view durationCode,
                                       const SearchHooks& hooks = {});

} // namespace quillon::chords
