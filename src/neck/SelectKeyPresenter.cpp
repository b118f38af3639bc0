/*
 * Builds the one-octave key picker once, in the constructor, and keeps the chosen key number in
 * the screen data between openings. Open replaces only the caption, so the view is sent the
 * earlier choice again.
 */
#include <neck/SelectKeyPresenter.h>

namespace quillon::neck
{

namespace
{

// number counts from A as KeyName expects, while halfColumn counts from C. Column 5 stays free
// because no sharp lies between E (4) and F (6).
struct KeyPlace
{
    int number;
    bool sharp;
    int halfColumn;
};

// An octave from C: C D E F G A B below, C#/Db D#/Eb F#/Gb G#/Ab A#/Bb above.
constexpr KeyPlace kOctave[] = {
    {4, false, 0},  {6, false, 2},  {8, false, 4}, {9, false, 6}, {11, false, 8}, {1, false, 10},
    {3, false, 12}, {5, true, 1},   {7, true, 3},  {10, true, 7}, {12, true, 9},  {2, true, 11},
};

} // namespace

SelectKeyPresenter::SelectKeyPresenter(SelectKeyView& view) : m_view(view)
{
    for (const KeyPlace& place : kOctave)
    {
        m_screen.keys.push_back({.number = place.number,
                                 .text = std::string(KeyName(place.number)),
                                 .sharp = place.sharp,
                                 .halfColumn = place.halfColumn});
    }
    m_screen.caption = std::string(kSelectKeyCaption);
}

void SelectKeyPresenter::Open(std::string_view caption)
{
    m_screen.caption = std::string(caption);
    m_view.Update(m_screen);
}

void SelectKeyPresenter::KeyClicked(int number)
{
    if (number < 1 || number > kKeyCount)
    {
        return;
    }
    // Stored before Close, so the choice is in place when the dialog ends.
    m_screen.chosen = number;
    m_view.Close(DialogResult::Ok);
}

void SelectKeyPresenter::CloseClicked()
{
    m_view.Close(DialogResult::Cancel);
}

} // namespace quillon::neck
