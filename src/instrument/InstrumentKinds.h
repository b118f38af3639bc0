#pragma once

#include <instrument/Colour.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::instrument
{

// The instrument kinds a tab can belong to, in the order of their keywords.
enum class InstrumentKind
{
    Guitar,
    Bass,
    Banjo,
    Mandolin,
    Tenor,
    Uke,
    Piano,
    Drums,
};

// What a kind gives every new tab of its kind.
struct KindInfo
{
    InstrumentKind kind = InstrumentKind::Guitar;
    std::string_view keyword;      // "GUITAR", the word of the instrument list
    std::string_view kindName;     // "Guitar", stored in the tab; NAME of a cleared line
    std::string_view firstTabName; // the caption of the first tab of this kind
    std::string_view extension;    // the song-file extension, without the dot
    // Background of the tab's panels; empty means the system's button face colour.
    std::optional<Rgb> colour;
    int highestStringIndex = 5;     // string count - 1; 0 for the keyboard and the drums
    bool hasStrings = true;         // false for the piano (a keyboard) and the drums
    std::string_view defaultTuning; // twelve digits, slot 0 first
    // Start value of the tab's duration preset: 1 whole ... 7 sixty-fourth, +100 dotted,
    // +1000 triplet; 0 for a kind without one (the drums).
    int durationCode = 4;
    int fingerReachIndex = 3;   // item index of the chord calculator's finger-reach list
    int standardTuningRow = -1; // row of the named tunings preselected for the kind; -1 none

    bool operator==(const KindInfo&) const = default;
};

extern const std::array<KindInfo, 8> kKinds;

// The sound, channel and caption of the n-th tab of a kind (n counted per kind from 1).
struct KindInstance
{
    std::string tabName;
    int patch = 0;         // General MIDI program 0-127
    std::string patchName; // the sound's name
    int channel = 0;       // MIDI channel 0-15

    bool operator==(const KindInstance&) const = default;
};

// The kind row of a keyword of the instrument list (exact, upper-case), or null for any other word.
const KindInfo* FindKind(std::string_view keyword);
const KindInfo& GetKind(InstrumentKind kind);

// The n-th tab of a kind, n >= 1. The table lists up to six guitars and pianos and four of the
// other string kinds; a later instance keeps the last listed sound and channel and is named
// after the kind with its number ("Bass 5").
KindInstance GetKindInstance(InstrumentKind kind, int n);

// Splits an instrument list at its first blank: head = the characters before it, rest = the
// trimmed text from that blank on. Without a blank, head = the trimmed whole text, rest empty.
struct FirstWord
{
    std::string head;
    std::string rest;

    bool operator==(const FirstWord&) const = default;
};
FirstWord SplitFirstWord(std::string_view text);

} // namespace quillon::instrument
