/*
 * Turns the events of the tempo dialog into new edit text and shows it. Handlers that change the
 * text end in Show(), which stores it in m_screen and sends the whole screen to the view; the
 * arithmetic reads the number back from that text. OK stores the clamped tempo and closes the
 * view, while Cancel leaves the chosen tempo as it was.
 */
#include <song/EnterTempoPresenter.h>

#include <notation/TextUtil.h>

#include <algorithm>

namespace quillon::song
{

void EnterTempoPresenter::Open(int songTempo)
{
    m_screen.restoreCaption = std::to_string(songTempo);
    Show(m_screen.restoreCaption);
}

bool EnterTempoPresenter::AcceptsKey(char key)
{
    return (key >= '0' && key <= '9') || key == '\b';
}

void EnterTempoPresenter::TextChanged(std::string_view text)
{
    std::string shown(text);
    const std::optional<int> number = notation::ReadIntegerField(shown);
    if (number && *number != 0)
    {
        shown = std::to_string(*number);
    }
    Show(std::move(shown));
}

void EnterTempoPresenter::KeyReleased(std::string_view text)
{
    // Leading zeros must go before the length is tested: "0500" becomes "500" and passes, while
    // "0000" keeps its four characters because zero is not rewritten, and so becomes "500".
    TextChanged(text);
    const std::string_view trimmed = notation::TrimSpaces(m_screen.text);
    if (trimmed.size() > 3)
    {
        Show(std::to_string(kMaxTempo));
    }
    else if (trimmed.empty())
    {
        Show(std::to_string(kMinTempo));
    }
}

void EnterTempoPresenter::UpClicked()
{
    const int value = Value();
    // Text that is not a number reads as -1 and is left alone; 0 steps up to 1.
    if (value >= 0 && value < kMaxTempo)
    {
        Show(std::to_string(value + 1));
    }
}

void EnterTempoPresenter::DownClicked()
{
    const int value = Value();
    if (value >= 2)
    {
        Show(std::to_string(std::min(value, kMaxTempo + 1) - 1));
    }
}

void EnterTempoPresenter::HalfClicked()
{
    Show(std::to_string(Value() / 2));
}

void EnterTempoPresenter::DoubleClicked()
{
    const long long doubled = 2LL * Value();
    int result = static_cast<int>(std::min<long long>(doubled, kMaxTempo));
    if (doubled > 498)
    {
        result = kMaxTempo;
    }
    else if (doubled <= 0)
    {
        result = kMinTempo;
    }
    Show(std::to_string(result));
}

void EnterTempoPresenter::PresetClicked(int tempo)
{
    Show(std::to_string(tempo));
}

void EnterTempoPresenter::PresetDoubleClicked(int tempo)
{
    PresetClicked(tempo);
    OkClicked();
}

void EnterTempoPresenter::RestoreClicked()
{
    Show(m_screen.restoreCaption);
}

void EnterTempoPresenter::OkClicked()
{
    // The tempo is stored before Close(), so ChosenTempo() is already right for whatever runs as
    // the dialog closes.
    m_chosen = TempoOnOk();
    m_view.Close(DialogResult::Ok);
}

void EnterTempoPresenter::CancelClicked()
{
    m_view.Close(DialogResult::Cancel);
}

int EnterTempoPresenter::TempoOnOk() const
{
    const int value = std::min(Value(), kMaxTempo);
    return value <= 0 ? kMinTempo : value;
}

int EnterTempoPresenter::Value() const
{
    return notation::ReadIntegerField(m_screen.text).value_or(-1);
}

void EnterTempoPresenter::Show(std::string text)
{
    m_screen.text = std::move(text);
    m_view.Update(m_screen);
}

std::optional<int> TempoToApply(std::optional<int> dialogResult, int songTempo)
{
    if (!dialogResult || *dialogResult == songTempo)
    {
        return std::nullopt;
    }
    return dialogResult;
}

} // namespace quillon::song
