#pragma once

#include <neck/Scales.h>
#include <notation/DialogView.h>
#include <notation/Prompter.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::neck
{

using notation::DialogResult;

inline constexpr std::string_view kSelectKeyCaption = "Single Click to Select The Key For Scale";

// One key of the dialog's octave: its number 1-12 (A = 1), its text, and where it lies: the
// naturals side by side in the lower row, each sharp above the gap between its two naturals.
struct KeyButton
{
    int number = 0;
    std::string text;
    bool sharp = false;
    // In half a natural key's width from the octave's left edge: C 0, C#/Db 1, D 2 ... B 12.
    int halfColumn = 0;

    bool operator==(const KeyButton&) const = default;
};

struct SelectKeyScreen
{
    std::string caption;
    std::vector<KeyButton> keys; // the naturals C to B, then the sharps
    int chosen = kDefaultKeyNumber;

    bool operator==(const SelectKeyScreen&) const = default;
};

using SelectKeyView = notation::DialogView<SelectKeyScreen>;

// TFrmSelectKey's rules: a click on a key chooses its number and closes with OK; "Close" cancels
// and keeps the remembered choice, which starts at C (4). The caption is the caller's (the scale
// display's key label opens it with kSelectKeyCaption).
class SelectKeyPresenter
{
public:
    explicit SelectKeyPresenter(SelectKeyView& view);

    void Open(std::string_view caption = kSelectKeyCaption);
    void KeyClicked(int number);
    void CloseClicked();

    // The remembered choice, 1-12.
    int Chosen() const { return m_screen.chosen; }
    const SelectKeyScreen& Screen() const { return m_screen; }

private:
    SelectKeyView& m_view;
    SelectKeyScreen m_screen;
};

} // namespace quillon::neck
