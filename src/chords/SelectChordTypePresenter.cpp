/*
 * Keeps the picker's state and hands the whole screen to the view on opening and after a hover. A
 * click or Close stores the result before closing the view, so Result() is settled once the dialog
 * is gone.
 */
#include <chords/SelectChordTypePresenter.h>

#include <chords/ChordFormulas.h>

namespace quillon::chords
{

SelectChordTypePresenter::SelectChordTypePresenter(SelectChordTypeView& view) : m_view(view) {}

void SelectChordTypePresenter::Open()
{
    // m_formulaLine is not reset here, so FormulaLine() still gives the last pick.
    m_result = -1;
    m_screen.suggestion.clear();
    m_view.Update(m_screen);
}

void SelectChordTypePresenter::EntryHovered(int number)
{
    if (const ChordTypeEntry* entry = FindChordTypeEntry(number))
    {
        m_screen.suggestion = ScaleSuggestionText(*entry);
        m_view.Update(m_screen);
    }
}

void SelectChordTypePresenter::BackgroundHovered()
{
    m_screen.suggestion.clear();
    m_view.Update(m_screen);
}

void SelectChordTypePresenter::EntryClicked(int number)
{
    const ChordTypeEntry* entry = FindChordTypeEntry(number);
    if (entry == nullptr)
    {
        return;
    }
    m_result = number;
    m_formulaLine = entry->formulaLine;
    m_view.Close(DialogResult::Ok);
}

void SelectChordTypePresenter::CloseClicked()
{
    m_result = -1;
    m_view.Close(DialogResult::Cancel);
}

} // namespace quillon::chords
