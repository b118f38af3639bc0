#pragma once

#include <notation/DialogView.h>

#include <array>
#include <string>
#include <string_view>

namespace quillon::song
{

inline constexpr int kMinSigUpper = 1;
// The numerator's up-down control stops here; a typed numerator may go up to kMaxStoredSigUpper.
inline constexpr int kMaxSigUpper = 64;
// The largest upper number a song can hold: its time-signature text has two digits for it.
inline constexpr int kMaxStoredSigUpper = 99;
// The items of the lower-number list, in order.
inline constexpr std::array<int, 7> kSigLowers{1, 2, 4, 8, 16, 32, 64};

// A preset of the time-signature dialog, with its three captions.
struct TimeSigPreset
{
    std::string_view caption;     // "4/4"
    std::string_view description; // "Four quarter notes per bar"
    std::string_view styles;      // "Rock, Classical, Country, Jazz"
    int upper = 4;
    int lower = 4;
    bool compound = false; // under "Compound Time"; only its description is clickable
};

inline constexpr std::array<TimeSigPreset, 5> kTimeSigPresets{{
    {"4/4", "Four quarter notes per bar", "Rock, Classical, Country, Jazz", 4, 4, false},
    {"3/4", "Three quarter notes per bar", "Waltzes and ballads", 3, 4, false},
    {"2/4", "Two quarter notes per bar", "Polkas and marches", 2, 4, false},
    {"6/8", "Six eighth notes per bar", "Jigs, fast waltzes, marches and Rock", 6, 8, true},
    {"12/8", "Twelve eighth notes per bar", "Classical, blues and Rock", 12, 8, true},
}};

// The time-signature text: upper then lower, each at least two digits ("0404", "1208").
std::string FormatTimeSig(int upper, int lower);
// Index of lower in kSigLowers, -1 when it is not one of them.
int SigLowerIndex(int lower);

// The outcome of OK: the new time-signature text, or the error that keeps the dialog open.
struct TimeSigResult
{
    std::string text;  // "0608"; empty when error is set
    std::string error; // empty on success
    bool operator==(const TimeSigResult&) const = default;
};

// Everything the time-signature dialog shows.
struct EnterTimeSigScreen
{
    std::string numerator;      // edtNumerator
    int lowerIndex = -1;        // the item of ComboBoxTimeSigLower; -1: nothing selected
    std::string restoreCaption; // BitBtnRestoreTimeSig: "4/4  "

    bool operator==(const EnterTimeSigScreen&) const = default;
};

class EnterTimeSigView : public notation::DialogView<EnterTimeSigScreen>
{
public:
    // The numerator edit takes the focus (after an error, so the user can fix it).
    virtual void FocusNumerator() = 0;
};

// The rules of the time-signature dialog. A numerator that is not a number is refused on OK with
// an error through the prompter, and the dialog stays open.
class EnterTimeSigPresenter
{
public:
    EnterTimeSigPresenter(EnterTimeSigView& view, notation::Prompter& prompter)
        : m_view(view), m_prompter(prompter)
    {
    }

    // The dialog opens on upper/lower; they are remembered for Restore. A lower number that is not
    // in the list leaves the list's selection as it was.
    void Open(int upper, int lower);

    void NumeratorChanged(std::string_view text);
    void LowerChosen(int index);
    // The numerator's up-down control and arrow keys, 1..64.
    void UpClicked();
    void DownClicked();

    // A click on a preset; a double click also accepts it.
    void PresetClicked(int upper, int lower);
    void PresetDoubleClicked(int upper, int lower);
    void RestoreClicked();
    void OkClicked();
    void CancelClicked();

    const EnterTimeSigScreen& Screen() const { return m_screen; }
    // What OK would give now.
    TimeSigResult Result() const;
    // The text of the last OK that closed the dialog ("0608").
    const std::string& ChosenText() const { return m_chosen; }

private:
    void Show();

    EnterTimeSigView& m_view;
    notation::Prompter& m_prompter;
    EnterTimeSigScreen m_screen;
    std::string m_savedNumerator;
    int m_savedLowerIndex = -1;
    std::string m_chosen;
};

} // namespace quillon::song
