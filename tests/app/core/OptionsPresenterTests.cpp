/*
 * Drives the options dialog's presenter against a view that records what it is told, then checks
 * separately how the chosen values reach the settings. A test opens the presenter on a set of
 * values, calls the handlers as a user's clicks would, and reads the result from the view or from
 * Values and Outcome. ApplyOptions is tested without a dialog: it needs just an outcome, the
 * values, the settings and the device setting.
 */
#include <app/core/OptionsPresenter.h>

#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

namespace quillon::app
{
namespace
{

class RecordingOptionsView : public notation::RecordingDialogView<OptionsView, OptionsScreen>
{
public:
    // The answer stays set after a call, so later clicks get the same colour until the test
    // changes it. An empty answer stands for a cancelled chooser.
    std::optional<int> ChooseColour(int current) override
    {
        asked.push_back(current);
        return colourAnswer;
    }
    void PreviewFont(int size, bool bold, int colour) override
    {
        previews.emplace_back(size, bold, colour);
    }
    void StopAllSound() override { ++panics; }

    std::optional<int> colourAnswer;
    std::vector<int> asked;
    std::vector<std::tuple<int, bool, int>> previews;
    int panics = 0;
};

class OptionsPresenterTest : public ::testing::Test
{
protected:
    // The view must be declared before the presenter, which is constructed from it: members are
    // built in declaration order.
    RecordingOptionsView view;
    OptionsPresenter presenter{view};
    const OptionsValues opened{.device = 1,
                               .fontSize = 14,
                               .fontBold = true,
                               .fontColor = 0x123456,
                               .scaleRestrictor = false,
                               .showHints = true};
};

TEST_F(OptionsPresenterTest, OpensOnTheValuesWithTheSystemDefaultFirst)
{
    // Row 0 is the system default, so a device's row is its number plus one: device 1, "Port B",
    // is row 2.
    presenter.Open(opened, {"Port A", "Port B"});
    EXPECT_EQ(view.shown,
              (OptionsScreen{.devices = {"System Default (Midi Mapper)", "Port A", "Port B"},
                             .deviceRow = 2,
                             .fontSize = 14,
                             .fontBold = true,
                             .fontColor = 0x123456,
                             .scaleRestrictor = false,
                             .showHints = true}));
    // Opening fills the screen without a preview; previews come from changes to the font.
    EXPECT_TRUE(view.previews.empty());
    // A device the list does not have selects the system default.
    presenter.Open({.device = 5}, {"Port A"});
    EXPECT_EQ(view.shown.deviceRow, 0);
    // The presenter gives up the unknown 5 at once: Values reports -1, the system default, though
    // no row was clicked.
    EXPECT_EQ(presenter.Values().device, -1);
    // The system default says what it is when it is the program's own synthesizer.
    presenter.Open({}, {"Port A"}, "built-in synthesizer, SoundFont TimGM6mb.sf2");
    EXPECT_EQ(view.shown.devices,
              (std::vector<std::string>{
                  "System Default (Midi Mapper) - built-in synthesizer, SoundFont TimGM6mb.sf2",
                  "Port A"}));
}

TEST_F(OptionsPresenterTest, FontChangesArePreviewedAndDefaultBringsBackTheFirstRunFont)
{
    presenter.Open(opened, {});
    view.colourAnswer = std::nullopt;
    presenter.ColourClicked();
    EXPECT_EQ(view.asked, std::vector{0x123456});
    EXPECT_TRUE(view.previews.empty()); // a cancelled chooser changes nothing
    view.colourAnswer = 0x0000FF;
    presenter.ColourClicked();
    presenter.FontSizeChanged(20);
    presenter.BoldToggled(false);
    presenter.DefaultFontClicked();
    // Each preview carries the whole font, with earlier changes kept: the size change to 20 still
    // has the new colour and bold. The default button changes all three in one preview.
    EXPECT_EQ(view.previews, (std::vector<std::tuple<int, bool, int>>{
                                 {14, true, 0x0000FF},
                                 {20, true, 0x0000FF},
                                 {20, false, 0x0000FF},
                                 {8, false, 0},
                             }));
    EXPECT_EQ(view.shown.fontSize, 8);
    EXPECT_EQ(view.shown.fontColor, 0);
}

TEST_F(OptionsPresenterTest, EachButtonClosesWithItsOutcome)
{
    struct Case
    {
        // A member pointer lets the three buttons share the same steps.
        void (OptionsPresenter::*click)();
        OptionsOutcome outcome;
        DialogResult result;
    };
    const Case cases[] = {
        {&OptionsPresenter::OkClicked, OptionsOutcome::Ok, DialogResult::Ok},
        {&OptionsPresenter::SessionOnlyClicked, OptionsOutcome::SessionOnly, DialogResult::Ok},
        {&OptionsPresenter::CancelClicked, OptionsOutcome::Cancel, DialogResult::Cancel},
    };
    for (const Case& c : cases)
    {
        // A fresh view and presenter for each case, so that the closed list holds this button's
        // result alone.
        RecordingOptionsView closing;
        OptionsPresenter dialog(closing);
        dialog.Open(opened, {"Port A", "Port B"});
        dialog.DeviceRowChanged(0);
        dialog.ShowHintsToggled(false);
        (dialog.*c.click)();
        // OK and session-only both close with DialogResult::Ok, so only the outcome tells them
        // apart.
        EXPECT_EQ(dialog.Outcome(), c.outcome);
        EXPECT_EQ(closing.closed, std::vector{c.result});
        // The edits stay in Values even after Cancel. Dropping them is left to ApplyOptions, which
        // goes by the outcome.
        EXPECT_EQ(dialog.Values().device, -1);
        EXPECT_FALSE(dialog.Values().showHints);
    }
    presenter.PanicClicked();
    EXPECT_EQ(view.panics, 1);
}

TEST(ApplyOptionsTest, OkTakesEverythingSessionOnlyTheDeviceCancelNothing)
{
    ProgramSettings before;
    before.fontStyle = 5; // italic and strike-out, which the dialog does not offer
    const OptionsValues chosen{.device = 1,
                               .fontSize = 20,
                               .fontBold = true,
                               .fontColor = 0xFF,
                               .scaleRestrictor = false,
                               .showHints = false};

    ProgramSettings ok = before;
    DeviceSetting okDevice(0);
    // Writing is allowed first, as ValueToWrite is about to be checked for the new device.
    okDevice.AllowWriting();
    // The return value is the chosen device, or nothing when the dialog was cancelled.
    EXPECT_EQ(ApplyOptions(OptionsOutcome::Ok, chosen, ok, okDevice), 1);
    EXPECT_EQ(okDevice.ValueToWrite(), 1);
    EXPECT_EQ(ok.fontSize, 20);
    EXPECT_EQ(ok.fontStyle, 8); // bold only: the dialog writes plain or bold
    EXPECT_EQ(ok.fontColor, 0xFF);
    EXPECT_FALSE(ok.scaleRestrictor);
    EXPECT_FALSE(ok.showHints);
    // Reading the options back gives what was chosen, so a dialog opened again would start from
    // the same values.
    EXPECT_EQ(OptionsFromSettings(ok, okDevice), chosen);

    ProgramSettings session = before;
    DeviceSetting sessionDevice(0);
    // Writing is allowed here too, so the empty ValueToWrite below is due to the session choice
    // and not to a start-up that never allowed writing.
    sessionDevice.AllowWriting();
    EXPECT_EQ(ApplyOptions(OptionsOutcome::SessionOnly, chosen, session, sessionDevice), 1);
    EXPECT_EQ(sessionDevice.Current(), 1);
    EXPECT_EQ(sessionDevice.ValueToWrite(), std::nullopt);
    // The whole struct is compared: the font, scale and hint choices must not leak into the
    // settings.
    EXPECT_EQ(session, before);

    ProgramSettings cancelled = before;
    DeviceSetting cancelledDevice(0);
    EXPECT_EQ(ApplyOptions(OptionsOutcome::Cancel, chosen, cancelled, cancelledDevice),
              std::nullopt);
    EXPECT_EQ(cancelledDevice.Current(), 0);
    EXPECT_EQ(cancelled, before);
}

} // namespace
} // namespace quillon::app
