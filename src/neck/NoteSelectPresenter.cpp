/*
 * Holds the state of the note-duration dialog: the constructor lays out the buttons once, Open
 * starts a showing with a mode, a caption and no choice, and a click or Cancel settles the choice
 * before closing the view.
 */
#include <neck/NoteSelectPresenter.h>

#include <array>

namespace quillon::neck
{

namespace
{

constexpr std::array<std::string_view, kNoteValueCount> kButtonNames = {
    "SpeedButtonWhole",     "SpeedButtonHalf",         "SpeedButtonQuarter",
    "SpeedButtonEighth",    "SpeedButtonSixteenth",    "SpeedButtonThirtySecond",
    "SpeedButtonSixtyFourth"};
constexpr std::array<std::string_view, kNoteSelectRows> kRowSuffixes = {"", "D", "T"};

} // namespace

NoteSelectPresenter::NoteSelectPresenter(NoteSelectView& view) : m_view(view)
{
    for (int row = 0; row < kNoteSelectRows; ++row)
    {
        for (int value = 1; value <= kNoteValueCount; ++value)
        {
            // Built row by row, so a button sits at index row * 7 + value - 1: the dotted quarter
            // (row 1, value 3) is at 9, named SpeedButtonQuarterD.
            m_screen.buttons.push_back(
                {std::string(kButtonNames[static_cast<std::size_t>(value - 1)]) +
                     std::string(kRowSuffixes[static_cast<std::size_t>(row)]),
                 row, value});
        }
    }
    m_screen.caption = std::string(kMakeCurrentCaption);
}

void NoteSelectPresenter::Open(NoteSelectMode mode, std::string_view caption)
{
    m_mode = mode;
    // Drops the choice of an earlier showing, which could otherwise be taken for this one's.
    m_choice.reset();
    if (caption.empty())
    {
        caption = mode == NoteSelectMode::MakeCurrent ? kMakeCurrentCaption : kOneTimeCaption;
    }
    m_screen.caption = std::string(caption);
    m_view.Update(m_screen);
}

void NoteSelectPresenter::ButtonClicked(int row, int value)
{
    // A pair outside the grid leaves the choice as it was and the dialog open.
    if (row < 0 || row >= kNoteSelectRows || value < 1 || value > kNoteValueCount)
    {
        return;
    }
    m_choice = NoteChoice{.row = row, .value = value};
    m_view.Close(DialogResult::Ok);
}

void NoteSelectPresenter::CancelClicked()
{
    m_choice.reset();
    m_view.Close(DialogResult::Cancel);
}

} // namespace quillon::neck
