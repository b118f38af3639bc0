#pragma once

#include <neck/Scales.h>
#include <notation/DialogView.h>
#include <notation/Prompter.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::neck
{

using notation::DialogResult;

inline constexpr std::string_view kSelectScaleTypeCaption = "Single Click to Select Scale Type";
inline constexpr std::array<std::string_view, 3> kScaleLegend = {"W = Whole Step", "H = Half Step",
                                                                 "M = Third"};

struct ScaleTypeGroup
{
    std::string heading;
    std::vector<int> rows; // row numbers 0-27 of kScaleTypes
    bool operator==(const ScaleTypeGroup&) const = default;
};

struct SelectScaleTypeScreen
{
    std::string caption;
    std::vector<ScaleTypeGroup> groups;   // the five headings in order
    std::vector<std::string> rowCaptions; // 28 captions, name padded to 28, "=", pattern
    std::vector<std::string> legend;

    bool operator==(const SelectScaleTypeScreen&) const = default;
};

using SelectScaleTypeView = notation::DialogView<SelectScaleTypeScreen>;

// How the scale-type dialog ended: a row chosen (OK), "Clear Scale" (the display is to be
// cleared; Cancel), or "Close".
enum class ScaleTypeOutcome
{
    Cancelled,
    Chosen,
    Cleared,
};

struct ScaleTypeChoice
{
    ScaleTypeOutcome outcome = ScaleTypeOutcome::Cancelled;
    std::string scaleText; // the chosen row's caption

    bool operator==(const ScaleTypeChoice&) const = default;
};

// TfrmSelectScaleType's rules.
class SelectScaleTypePresenter
{
public:
    explicit SelectScaleTypePresenter(SelectScaleTypeView& view);

    void Open();
    void RowClicked(int row);
    void ClearScaleClicked();
    void CloseClicked();

    const ScaleTypeChoice& Choice() const { return m_choice; }
    const SelectScaleTypeScreen& Screen() const { return m_screen; }

private:
    SelectScaleTypeView& m_view;
    SelectScaleTypeScreen m_screen;
    ScaleTypeChoice m_choice;
};

} // namespace quillon::neck
