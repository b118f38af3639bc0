/*
 * Holds the constant tables of instrument kinds and of the tab name, MIDI patch and channel for
 * the nth instance of each kind. Lookups by keyword or enum value hand out entries of the shared
 * table, while GetKindInstance() builds a new value and extends its tables past their last row.
 * SplitFirstWord() is a separate text helper.
 */
#include <instrument/InstrumentKinds.h>

#include <algorithm>
#include <span>

namespace quillon::instrument
{

// Row order matters: GetKind() uses the enum's value as the index, so a kind added or moved here
// must have the same place in InstrumentKind. Keywords must stay distinct, as FindKind() returns
// the first match.
const std::array<KindInfo, 8> kKinds = {{
    {InstrumentKind::Guitar, "GUITAR", "Guitar", "Guitar", "qvg", std::nullopt, 5, true,
     "242424242424", 4, 3, 0},
    {InstrumentKind::Bass, "BASS", "Bass", "Bass", "bss", RgbFromHex(0xF6F8BD), 3, true,
     "242412121212", 2, 3, 61},
    {InstrumentKind::Banjo, "BANJO", "Banjo", "5-String Banjo", "qvb", RgbFromHex(0xF8DDFF), 4,
     true, "242728292946", 5, 4, 51},
    {InstrumentKind::Mandolin, "MANDOLIN", "Mandolin", "Mandolin", "qvl", RgbFromHex(0xE4FFD6), 3,
     true, "242445434139", 5, 5, 50},
    {InstrumentKind::Tenor, "TENOR", "Tenor", "Tenor Banjo", "qvt", RgbFromHex(0xFFE5E6), 3, true,
     "512938363432", 5, 4, 63},
    {InstrumentKind::Uke, "UKE", "Uke", "Ukulele", "qvu", RgbFromHex(0xC8E8CE), 3, true,
     "242438383951", 5, 4, 62},
    {InstrumentKind::Piano, "PIANO", "Piano", "Piano", "qvp", std::nullopt, 0, false,
     "242424242424", 3, 4, -1},
    {InstrumentKind::Drums, "DRUMS", "Drums", "Drums", "qvd", RgbFromHex(0xFFEFD4), 0, false,
     "242424242424", 0, 4, -1},
}};

namespace
{

// Patch and channel count from 0: patch 0 is the Acoustic Grand Piano, and the drums' channel 9 is
// what General MIDI calls channel 10.
struct InstanceRow
{
    std::string_view tabName;
    int patch;
    std::string_view patchName;
    int channel;
};

// The channels step from 8 to 10, leaving 9 to the drums.
constexpr InstanceRow kGuitarInstances[] = {
    {"Guitar", 24, "Acoustic Guitar (nylon)", 5},    {"Guitar 2", 25, "Acoustic Guitar (steel)", 6},
    {"Guitar 3", 26, "Electric Guitar (jazz)", 7},   {"Guitar 4", 27, "Electric Guitar (clean)", 8},
    {"Guitar 5", 28, "Electric Guitar (muted)", 10}, {"Guitar 6", 29, "Overdriven Guitar", 11},
};
constexpr InstanceRow kBassInstances[] = {
    {"Bass", 33, "Electric Bass (finger)", 11},
    {"Bass 2", 32, "Acoustic Bass", 11},
    {"Bass 3", 33, "Electric Bass (finger)", 11},
    {"Bass 4", 33, "Electric Bass (finger)", 11},
};
constexpr InstanceRow kBanjoInstances[] = {
    {"5-String Banjo", 105, "Banjo", 12},
    {"Banjo 2", 105, "Banjo", 12},
    {"Banjo 3", 105, "Banjo", 12},
    {"Banjo 4", 105, "Banjo", 12},
};
constexpr InstanceRow kMandolinInstances[] = {
    {"Mandolin", 25, "Acoustic Guitar (steel)", 13},
    {"Mandolin 2", 25, "Acoustic Guitar (steel)", 13},
    {"Mandolin 3", 25, "Acoustic Guitar (steel)", 13},
    {"Mandolin 4", 25, "Acoustic Guitar (steel)", 13},
};
constexpr InstanceRow kTenorInstances[] = {
    {"Tenor Banjo", 105, "Banjo", 14},
    {"Tenor 2", 105, "Banjo", 14},
    {"Tenor 3", 105, "Banjo", 14},
    {"Tenor 4", 105, "Banjo", 14},
};
constexpr InstanceRow kUkeInstances[] = {
    {"Ukulele", 24, "Acoustic Guitar (nylon)", 15},
    {"Uke 2", 24, "Acoustic Guitar (nylon)", 15},
    {"Uke 3", 24, "Acoustic Guitar (nylon)", 15},
    {"Uke 4", 24, "Acoustic Guitar (nylon)", 15},
};
constexpr InstanceRow kPianoInstances[] = {
    {"Piano", 0, "Acoustic Grand Piano", 0},   {"Piano 2", 1, "Bright Acoustic Piano", 1},
    {"Piano 3", 2, "Electric Grand Piano", 2}, {"Piano 4", 3, "Honky-tonk Piano", 3},
    {"Piano 5", 4, "Rhodes Piano", 4},         {"Piano 6", 5, "Chorused Piano", 5},
};
constexpr InstanceRow kDrumsInstances[] = {
    {"Drums", 0, "Acoustic Grand Piano", 9},
};

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    // Empty or all-blank text stops here, since substr() throws when its start is npos.
    if (first == std::string_view::npos)
    {
        return {};
    }
    // For "  ab " the first non-blank is at 2 and the last at 3, giving a length of 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// The match is exact, including case; an unknown keyword gives null.
const KindInfo* FindKind(std::string_view keyword)
{
    const auto it = std::find_if(kKinds.begin(), kKinds.end(),
                                 [&](const KindInfo& k) { return k.keyword == keyword; });
    return it == kKinds.end() ? nullptr : &*it;
}

const KindInfo& GetKind(InstrumentKind kind)
{
    return kKinds[static_cast<std::size_t>(kind)];
}

KindInstance GetKindInstance(InstrumentKind kind, int n)
{
    std::span<const InstanceRow> rows;
    switch (kind)
    {
    case InstrumentKind::Guitar:
        rows = kGuitarInstances;
        break;
    case InstrumentKind::Bass:
        rows = kBassInstances;
        break;
    case InstrumentKind::Banjo:
        rows = kBanjoInstances;
        break;
    case InstrumentKind::Mandolin:
        rows = kMandolinInstances;
        break;
    case InstrumentKind::Tenor:
        rows = kTenorInstances;
        break;
    case InstrumentKind::Uke:
        rows = kUkeInstances;
        break;
    case InstrumentKind::Piano:
        rows = kPianoInstances;
        break;
    case InstrumentKind::Drums:
        rows = kDrumsInstances;
        break;
    }
    // n counts from 1, and anything lower is taken as 1. This has to precede the cast below, where
    // -1 would become a huge index and select the last row.
    n = std::max(n, 1);
    // Past the table's end the last row supplies patch and channel: guitar 8 gives min(7, 5) = 5,
    // so patch 29 on channel 11.
    const std::size_t index = std::min(static_cast<std::size_t>(n - 1), rows.size() - 1);
    const InstanceRow& row = rows[index];
    KindInstance instance{std::string(row.tabName), row.patch, std::string(row.patchName),
                          row.channel};
    // The last row's tab name belongs to that row's own number, so a higher n gets a name built
    // from the kind's name and n.
    if (static_cast<std::size_t>(n) > rows.size())
    {
        instance.tabName = std::string(GetKind(kind).kindName) + " " + std::to_string(n);
    }
    return instance;
}

// "Guitar 2" splits at index 6 into "Guitar" and "2". Blanks around the rest are trimmed and those
// inside it stay; text starting with a blank gives an empty first word.
FirstWord SplitFirstWord(std::string_view text)
{
    const auto blank = text.find(' ');
    if (blank == std::string_view::npos)
    {
        return {std::string(Trim(text)), {}};
    }
    return {std::string(text.substr(0, blank)), std::string(Trim(text.substr(blank)))};
}

} // namespace quillon::instrument
