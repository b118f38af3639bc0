/*
 * Holds the table of named tunings and turns its rows into what a tuning dialog shows and sets. A
 * row number goes in and comes back either as six list indices or as one formatted line of text.
 * The row labels are cut from that same line, so its layout, with the string count as the first
 * character, is also what the filter by string count reads. The functions work from constant data
 * and the parsing and note naming of Tuning.h, so calls may come in any order.
 */
#include <instrument/NamedTunings.h>

#include <cstdio>

namespace quillon::instrument
{

// Callers address rows by position, so inserting or reordering rows changes what a row number
// means. Names and tunings cannot serve as keys: "Open C" is both row 11 and row 55, and rows 17
// and 38 hold the same digits. Rows with fewer than six strings still carry six indices.
const std::array<NamedTuning, kNamedTuningCount> kNamedTunings = {{
    {6, "Standard", "242424242424"},     {6, "Open G", "222424242222"},
    {6, "Open D", "222223242422"},       {6, "Drop D", "242424242422"},
    {6, "Dbl Drop D", "222424242422"},   {6, "D Wahine", "222423242422"},
    {6, "D Minor", "222222242422"},      {6, "D Modal #1", "222219242422"},
    {6, "D Modal #2", "222224242422"},   {6, "G 6", "242424242222"},
    {6, "G Minor", "222324242222"},      {6, "Open C", "242524222220"},
    {6, "C 6", "242224222220"},          {6, "Fourths", "252524242424"},
    {6, "Lute #1", "242423242424"},      {6, "Lute #2", "242223242424"},
    {6, "1/2 Step Dn", "232122232323"},  {6, "1/2 Step Up", "252525252525"},
    {6, "1 Step Dn", "222222222222"},    {6, "1 Step Up", "262626262626"},
    {6, "Big City", "172223242422"},     {6, "Baritone #1", "191919191919"},
    {6, "Baritone #2", "171717171717"},  {6, "Old Spanish", "242224242222"},
    {6, "Open E Sus", "242426262624"},   {6, "Bron Y Aur", "242524222420"},
    {6, "Parvardigar", "222524222220"},  {6, "Tamsel Modal", "242421262624"},
    {6, "Low C", "222224242220"},        {6, "Shifted E", "242423232324"},
    {6, "New Standard", "272926242220"}, {6, "Left-handed", "001019293848"},
    {6, "Drop C", "222222222220"},       {6, "Dbl Drop C", "202222222220"},
    {6, "D 5", "222726242422"},          {6, "Zendrick", "212122232321"},
    {6, "Open E", "242425262624"},       {6, "Palvoran", "252525272725"},
    {6, "Capo Fret 1", "252525252525"},  {6, "Capo Fret 2", "262626262626"},
    {6, "Capo Fret 3", "272727272727"},  {6, "Capo Fret 4", "282828282828"},
    {6, "Capo Fret 5", "292929292929"},  {6, "Capo Fret 6", "303030303030"},
    {6, "Capo Fret 7", "313131313131"},  {6, "Capo Fret 8", "323232323232"},
    {6, "Capo Fret 9", "333333333333"},  {6, "Capo Fret 10", "343434343434"},
    {6, "Capo Fret 11", "353535353535"}, {6, "Capo Fret 12", "363636363636"},
    {4, "Mandolin", "364145434139"},     {5, "G", "242728292951"},
    {3, "Dulc Mixo", "242424484846"},    {5, "G Minor", "242727292951"},
    {5, "G Modal", "242729292951"},      {5, "Open C", "242929292751"},
    {5, "Drop C", "242728292751"},       {5, "C Minor", "242829292751"},
    {5, "C Modal", "242729292751"},      {5, "Reuben", "242726282950"},
    {5, "Open D", "242726282953"},       {4, "Bass", "242412121212"},
    {4, "Uke", "242438383951"},          {4, "Tenor Banjo", "242438363432"},
    {5, "G Capo 1", "242829303052"},     {5, "G Capo 2", "242930313153"},
    {5, "G Capo 3", "243031323254"},     {5, "G Capo 4", "243132333355"},
    {5, "G Capo 5", "243233343456"},     {5, "G Capo 6", "243334353557"},
    {5, "G Capo 7", "243435363658"},     {5, "G Capo 8", "243536373759"},
    {5, "G Capo 9", "243637383860"},
}};

namespace
{

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    // A text of blanks alone has to leave here, because substr with npos as its start throws.
    if (first == std::string_view::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The label of one string of a row: the open note's padded name, or "(E)" at the standard index.
std::string StringLabel(int slot, int index)
{
    // Index 22 on slot 5 gives 40 + 22 - 24 = 38, a D, which becomes " D ".
    const int note =
        kStandardOpenNotes[static_cast<std::size_t>(slot)] + index - kStandardTuningIndex;
    // The six standard open notes are all naturals, so the form in parentheses is three characters
    // wide like the padded one and the columns line up.
    if (index == kStandardTuningIndex)
    {
        return "(" + std::string(PitchName(note)) + ")";
    }
    return PaddedNoteName(PitchName(note));
}

} // namespace

std::optional<TuningIndices> TuningRowIndices(int row)
{
    if (row >= 0 && row < kNamedTuningCount)
    {
        return ParseTuningText(kNamedTunings[static_cast<std::size_t>(row)].tuning);
    }
    if (row >= kNamedTuningCount && row < kTuningSetterRows)
    {
        // The G capo pattern carried on to capo 10-12.
        const int c = row - 64;
        // Row 73 gives c = 9 and the indices 24, 37, 38, 39, 39, 61, one step above row 72. They
        // are built directly because ParseTuningText refuses an index above 60.
        return TuningIndices{24, 28 + c, 29 + c, 30 + c, 30 + c, 52 + c};
    }
    return std::nullopt;
}

std::string NamedTuningRowText(int row)
{
    if (row < 0 || row >= kNamedTuningCount)
    {
        return {};
    }
    const NamedTuning& tuning = kNamedTunings[static_cast<std::size_t>(row)];
    // The dereference relies on each tuning in the table being twelve digits with pairs of at most
    // 60; keep to that when adding a row.
    const TuningIndices indices = *ParseTuningText(tuning.tuning);
    std::array<std::string, kSlotCount> labels; // lowest string first
    // Five strings give 1, so slot 0 is left out of the text.
    const int firstUsedSlot = kSlotCount - tuning.stringCount;
    // The slot counts down while i counts up, which puts slot 5 first. With four strings labels
    // 0-3 are filled and the last two stay empty.
    for (int slot = kSlotCount - 1, i = 0; slot >= 0; --slot, ++i)
    {
        if (slot >= firstUsedSlot)
        {
            labels[static_cast<std::size_t>(i)] =
                StringLabel(slot, indices[static_cast<std::size_t>(slot)]);
        }
    }
    char buffer[128];
    // The name is copied into a string because %s needs a terminated text, which a string_view
    // does not promise. The longest row, with a 14-character name, takes 40 characters.
    std::snprintf(buffer, sizeof buffer, "%d %-14s %s %s %s %s %s %s", tuning.stringCount,
                  std::string(tuning.name).c_str(), labels[0].c_str(), labels[1].c_str(),
                  labels[2].c_str(), labels[3].c_str(), labels[4].c_str(), labels[5].c_str());
    return buffer;
}

std::vector<TuningRowLabel> TuningRowLabels(int stringCount)
{
    std::vector<TuningRowLabel> labels;
    const char digit = static_cast<char>('0' + stringCount);
    for (int row = 0; row < kNamedTuningCount; ++row)
    {
        const std::string text = NamedTuningRowText(row);
        // The range test matters because '0' + stringCount is a digit only for 0-9. A count
        // without rows, such as 7, simply gives an empty list.
        if (stringCount < 0 || stringCount > 9 || text.empty() || text[0] != digit)
        {
            continue;
        }
        // The filtered entry is "%.2d" of the row, a blank and the text after the count; the
        // label shows the entry after its number.
        labels.push_back({std::string(Trim(std::string_view(text).substr(1))), row});
    }
    // Positions in the list are not row numbers: four strings give rows 50, 61, 62 and 63, so a
    // caller must use the row stored in the label.
    return labels;
}

} // namespace quillon::instrument
