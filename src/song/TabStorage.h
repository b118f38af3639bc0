#pragma once

#include <instrument/InstrumentKinds.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quillon::song
{

using instrument::Rgb;

// What the chord calculator keeps per tab besides its key lines (TTabStorage::chordList): the
// root and chord-type labels and the finger-reach and position choices, as it left them.
struct ChordCalcTabState
{
    std::string rootLabel = "C";          // "C", "C#/Db" ...
    std::string chordTypeLabel = "Major"; // a chord type's long name
    int reachIndex = 3;                   // 0-7: reach 1-8 frets
    int positionIndex = 0;                // 0 "ALL", 1-12 positions "0"-"11"
    // The list as the search named its voicings ("D# m7, ..."), one line per key line; the key
    // lines alone name them by root as chosen and long name ("Eb minor 7, ...").
    std::vector<std::string> voicingLines;

    bool operator==(const ChordCalcTabState&) const = default;
};

// The stored state of one instrument tab. Text fields are short texts (at most 255 characters)
// unless said otherwise.
struct TTabStorage
{
    // Shown on the tab and in messages ("Guitar"); prefixes the parser's messages.
    std::string caption;
    // Background of the tab's panels and page tab; empty means the system's button face colour.
    std::optional<Rgb> colour;
    // "Guitar": the kind's name, NAME of a cleared line.
    std::string kindName;

    // The editor state restored when the tab is shown: caret line, selection (character offsets),
    // whether a selection is to be restored, first visible line.
    int savedCaretLine = 0;
    int savedSelStart = 0;
    int savedSelEnd = 0;
    bool hasSavedSelection = false;
    int savedTopLine = 0;

    // 1-7 for W, H, Q, E, S, T, F, plus 100 when dotted, plus 1000 when triplet.
    int durationSelection = 4;
    // Editor line numbers, -1 when unset; the first is the editor bookmark.
    std::array<int, 10> bookmarks{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    int defaultPatch = 0; // 0-127, the kind's General MIDI program
    std::string defaultPatchName;
    int defaultChannel = 0; // 0-15
    std::string defaultTuning = "242424242424";

    std::string scaleKey = "C";
    std::string scaleType = "Major";
    std::string extension; // song-file extension without the dot, "qvg"

    int patch = 0; // 0-127, the current General MIDI program
    std::string patchName;
    int channel = 0;   // 0-15; shown 1-based
    int volume = 100;  // 1-127, note velocity
    int balance = 64;  // 0-127, pan position
    int delay = 0;     // ticks by which the tab's notes are shifted
    int transpose = 0; // semitones added to the tab's notes
    int bank = 0;      // sent with program changes
    bool modified = false;
    int highestStringIndex = 5; // string count - 1
    // Six two-digit tuning indices, slot 0 first (24 = the slot's standard open note).
    std::string tuning = "242424242424";

    // The kind the tab was created from.
    instrument::InstrumentKind kind = instrument::InstrumentKind::Guitar;
    // The tab's editor text while another tab is shown, and the chord calculator's list.
    std::vector<std::string> textList;
    std::vector<std::string> chordList;
    ChordCalcTabState chordCalc;

    int StringCount() const { return highestStringIndex + 1; }

    bool operator==(const TTabStorage&) const = default;
};

} // namespace quillon::song
