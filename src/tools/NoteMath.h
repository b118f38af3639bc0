#pragma once

// "Note Duration &Math for Selection": the ticks of the selected lines and what they come to in
// each note value, shown in the "Note Math" dialog with a table of note lengths and a button that
// starts the system's calculator.

#include <notation/DialogView.h>
#include <tools/LineRange.h>

#include <notation/NoteLineContext.h>
#include <platform/Shell.h>

#include <array>
#include <string>
#include <string_view>

namespace quillon::tools
{

inline constexpr std::string_view kNoLinesForNoteMath =
    "There must be some lines selected for the note duration calculation.";
// The dialog's fixed texts.
inline constexpr std::string_view kNoteMathTitle = "Note Math";
inline constexpr std::string_view kEquivalentsHeading = "Equivilants";
inline constexpr std::string_view kReferenceHeading = "Note Durations in Ticks";
inline constexpr std::string_view kRegularHeading = "Regular";
inline constexpr std::string_view kDottedHeading = "Dotted";
inline constexpr std::string_view kTripletHeading = "Triplet";
inline constexpr std::string_view kCalculatorFailed = "The calculator could not be started.";

inline constexpr int kNoteValueCount = 7;
// Whole to sixty-fourth.
inline constexpr std::array<std::string_view, kNoteValueCount> kNoteValueNames = {
    "Whole", "Half", "Quarter", "Eighth", "Sixteenth", "Thirtysecond", "Sixtyfourth"};

// How many of one note value fit into the total.
struct NoteValueCount
{
    std::string text;  // the count, with " (+)" when a remainder is left over: "3 (+)"
    bool bold = false; // a whole count other than 0

    bool operator==(const NoteValueCount&) const = default;
};

// One row of the reference table, in ticks.
struct NoteLengthRow
{
    int regular = 0;
    int dotted = 0;
    int triplet = 0;

    bool operator==(const NoteLengthRow&) const = default;
};

// Everything the "Note Math" dialog shows besides its fixed texts.
struct NoteMathScreen
{
    std::string caption;   // "Number of lines selected: 3"
    std::string tickCount; // "Tick Count: 672"
    std::array<NoteValueCount, kNoteValueCount> counts{};
    std::array<NoteLengthRow, kNoteValueCount> lengths{};

    bool operator==(const NoteMathScreen&) const = default;
};

// The sum of the durations in ticks of the range's lines (the text after each line's last comma);
// blank lines, star lines and lines whose duration is not valid count 0.
int RangeTicks(const notation::NoteLineContext& context, LineRange range);

// The screen for lineCount selected lines holding totalTicks ticks.
NoteMathScreen NoteMathFor(int lineCount, int totalTicks);

using NoteMathView = notation::DialogView<NoteMathScreen>;

class NoteMathPresenter
{
public:
    // The shell and prompter must outlive the presenter.
    NoteMathPresenter(NoteMathView& view, platform::Shell& shell, notation::Prompter& prompter);

    void Open(const NoteMathScreen& screen);
    // Starts the first calculator program of the system that starts; says so when none does.
    void CalculatorClicked();
    void OkClicked();

    const NoteMathScreen& Screen() const { return m_screen; }

private:
    NoteMathView& m_view;
    platform::Shell& m_shell;
    notation::Prompter& m_prompter;
    NoteMathScreen m_screen;
};

// The dialog as the command shows it: modally, until it closes.
class NoteMathDialog
{
public:
    virtual ~NoteMathDialog() = default;
    virtual void Execute(const NoteMathScreen& screen) = 0;
};

// The command: without a selection an information box; else the dialog for the selected lines,
// after which the range is selected again as whole lines and the editor has the focus.
void NoteDurationMath(const notation::NoteLineContext& context, notation::Prompter& prompter,
                      NoteMathDialog& dialog);

} // namespace quillon::tools
