/*
 * Exercises the tuning presenter from opening a tab to closing the dialog, including the playback
 * of the strings. A row click changes only the lists on screen, a list change writes to the tab at
 * once, Ok stores the lists and Cancel brings back the tuning found by Open. Playback runs inside
 * PlayTuningClicked and pumps events while a note sounds, so further clicks can arrive before it
 * returns; the hook on the rig's pump imitates them. The view recorder holds the last screen shown
 * and the close results.
 */
#include <neck/SelectTuningPresenter.h>

#include "DialogTestSupport.h"

#include <instrument/InstrumentKinds.h>
#include <song/TabStorage.h>

#include <support/RecordingDialogView.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::neck
{
namespace
{

using RecordingTuningView = notation::RecordingDialogView<SelectTuningView, SelectTuningScreen>;

// highestStringIndex counts from zero, so 5 means six strings.
song::TTabStorage GuitarTab()
{
    song::TTabStorage tab;
    tab.kind = instrument::InstrumentKind::Guitar;
    tab.kindName = "Guitar";
    tab.highestStringIndex = 5;
    tab.patch = 24;
    tab.tuning = "242424242424";
    return tab;
}

// The first two pairs belong to slots a four-string bass does not use. The value 12 in the other
// four puts them an octave below the guitar's standard strings.
song::TTabStorage BassTab()
{
    song::TTabStorage tab;
    tab.kind = instrument::InstrumentKind::Bass;
    tab.kindName = "Bass";
    tab.highestStringIndex = 3;
    tab.patch = 33;
    tab.tuning = "242412121212";
    return tab;
}

class SelectTuningPresenterTest : public ::testing::Test
{
protected:
    SoundRig rig;
    RecordingTuningView view;
    SelectTuningPresenter presenter{view, rig.port, rig.pump, rig.clock};
    song::TTabStorage tab = GuitarTab();
};

// Rows count from 0 and labels from 1, so label 50 carries row 49.
TEST_F(SelectTuningPresenterTest, GuitarGetsItsFiftyRowsOnLabelsOneToFifty)
{
    presenter.Open(tab);
    const SelectTuningScreen& s = view.shown;
    EXPECT_EQ(s.caption, "Guitar Tuning");
    EXPECT_EQ(s.layout,
              (TuningDialogLayout{.width = 670, .height = 520, .buttonsTop = 450, .okLeft = 570}));
    EXPECT_EQ(s.listShown, (std::array<bool, 6>{true, true, true, true, true, true}));
    EXPECT_EQ(s.listIndices, (instrument::TuningIndices{24, 24, 24, 24, 24, 24}));
    ASSERT_EQ(s.rows.size(), 50u);
    for (int i = 0; i < 50; ++i)
    {
        EXPECT_EQ(s.rows[static_cast<std::size_t>(i)].row, i) << "label " << i + 1;
    }
    // The row text without its leading count, lowest string first, "(X)" at the standard pitch.
    EXPECT_EQ(s.rows[0].text, "Standard       (E) (A) (D) (G) (B) (E)");
    // The strings are reversed in pitch, so no note is at its string's standard pitch and none is
    // bracketed, although the outer letters are E again.
    EXPECT_EQ(s.rows[31].text, "Left-handed     E   B   G   D   A   E");
    EXPECT_EQ(s.rows[3].text, "Drop D          D  (A) (D) (G) (B) (E)");
}

TEST_F(SelectTuningPresenterTest, BassShowsFourListsAndItsFourStringRows)
{
    tab = BassTab();
    presenter.Open(tab);
    const SelectTuningScreen& s = view.shown;
    EXPECT_EQ(s.caption, "Bass Tuning");
    // Slots are dropped from the high end: slots 0 and 1 are hidden and the bass uses 2 to 5.
    EXPECT_EQ(s.listShown, (std::array<bool, 6>{false, false, true, true, true, true}));
    EXPECT_EQ(s.layout.width, 470);
    EXPECT_EQ(s.layout.height, 200);
    std::vector<int> rows;
    for (const instrument::TuningRowLabel& r : s.rows)
    {
        rows.push_back(r.row);
    }
    EXPECT_EQ(rows, (std::vector<int>{50, 61, 62, 63}));
    // The lists open on the tab's tuning, not on the kind's standard row.
    EXPECT_EQ(s.listIndices, (instrument::TuningIndices{24, 24, 12, 12, 12, 12}));
}

TEST_F(SelectTuningPresenterTest, RowClickSetsTheListsOnlyAndCancelKeepsTheTab)
{
    presenter.Open(tab);
    presenter.RowClicked(2); // Open D
    // From slot 5 up to slot 0 this sounds D A D F# A D; slot 2, for instance, goes down one
    // semitone from G to F#.
    EXPECT_EQ(view.shown.listIndices, (instrument::TuningIndices{22, 22, 23, 24, 24, 22}));
    EXPECT_EQ(tab.tuning, "242424242424");
    presenter.CancelClicked();
    EXPECT_EQ(tab.tuning, "242424242424");
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Cancel}));
}

TEST_F(SelectTuningPresenterTest, OkAfterARowClickKeepsTheRowsTuning)
{
    presenter.Open(tab);
    presenter.RowClicked(31);
    presenter.OkClicked();
    // Slot 0 holds 00, 24 semitones below its standard 64, which is low E at 40. Slot 5 holds 48
    // and rises from 40 to 64. The caption reads from slot 5, so it starts with that high E.
    EXPECT_EQ(tab.tuning, "001019293848");
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok}));
    EXPECT_EQ(instrument::TuningCaption(tab.tuning), "E B G D A E");
}

// Cancel has to return to the tuning at opening, drop D here, and not to standard tuning or to the
// last list change. The row click in between is undone as well.
TEST_F(SelectTuningPresenterTest, ListChangeRetunesAtOnceAndCancelRestoresEverything)
{
    tab.tuning = "242424242422"; // drop D
    presenter.Open(tab);
    presenter.ListChanged(5, 20);
    presenter.ListChanged(0, 26);
    EXPECT_EQ(tab.tuning, "262424242420");
    presenter.RowClicked(1);
    presenter.CancelClicked();
    EXPECT_EQ(tab.tuning, "242424242422");

    // The next opening shows the tab's tuning again.
    presenter.Open(tab);
    EXPECT_EQ(view.shown.listIndices, (instrument::TuningIndices{24, 24, 24, 24, 24, 22}));
}

// Drop D gives 38 for the lowest string, two semitones under 40. Each note off comes before the
// next note on, so the strings never overlap.
TEST_F(SelectTuningPresenterTest, PlayTuningSendsOneProgramThenSixPairsLowestFirst)
{
    tab.tuning = "242424242422";
    presenter.Open(tab);
    presenter.PlayTuningClicked();

    std::vector<Message> expected = {{0xC0, 24, 0}};
    for (int note : {38, 45, 50, 55, 59, 64})
    {
        expected.push_back({0x90, note, 127});
        expected.push_back({0x80, note, 0});
    }
    EXPECT_EQ(rig.Sent(), expected);
    // Every note held 240 ms by the clock: six waits of six pump passes each.
    EXPECT_EQ(rig.pump.Calls(), 36);
    EXPECT_EQ(rig.clock.NowMs(), 6 * 240);
    EXPECT_FALSE(presenter.Playing());
}

// With 12 in their lists the strings sound an octave down: 40 - 12 = 28 for the lowest. The two
// hidden slots stay silent.
TEST_F(SelectTuningPresenterTest, PlayTuningOnABassSoundsItsFourStrings)
{
    tab = BassTab();
    presenter.Open(tab);
    presenter.PlayTuningClicked();
    std::vector<int> notesOn;
    for (const Message& m : rig.Sent())
    {
        if (m.status == 0x90)
        {
            notesOn.push_back(m.data1);
        }
    }
    EXPECT_EQ(notesOn, (std::vector<int>{28, 33, 38, 43}));
}

// A note takes six pump passes, so pass 8 falls in the second string, which covers passes 7 to 12.
// Its note off must still go out, or the note would hang, and the third string must not start.
TEST_F(SelectTuningPresenterTest, StopRequestEndsTheRunAfterSilencingTheNote)
{
    presenter.Open(tab);
    rig.onPump = [](platform::HookUiPump& p)
    {
        if (p.Calls() == 8)
        {
            p.RequestStop(); // during the second string
        }
    };
    presenter.PlayTuningClicked();
    EXPECT_EQ(rig.Sent(),
              (std::vector<Message>{
                  {0xC0, 24, 0}, {0x90, 40, 127}, {0x80, 40, 0}, {0x90, 45, 127}, {0x80, 45, 0}}));
    EXPECT_EQ(rig.port.OpenNotes(0, 45), 0);
}

// Both clicks arrive from within the running PlayTuningClicked. If the nested one were not
// ignored, a second program change would appear among the messages; the cancel must still let note
// 40 be switched off.
TEST_F(SelectTuningPresenterTest, ClosingWhileTheStringsSoundEndsTheRun)
{
    presenter.Open(tab);
    rig.onPump = [this](platform::HookUiPump& p)
    {
        if (p.Calls() == 2)
        {
            presenter.PlayTuningClicked(); // ignored while a run is going
        }
        if (p.Calls() == 3)
        {
            presenter.CancelClicked();
        }
    };
    presenter.PlayTuningClicked();
    EXPECT_EQ(rig.Sent(), (std::vector<Message>{{0xC0, 24, 0}, {0x90, 40, 127}, {0x80, 40, 0}}));
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Cancel}));
}

// Until Open supplies a tab the presenter has nothing to act on, so it must neither update the
// view nor send a message.
TEST_F(SelectTuningPresenterTest, EventsBeforeOpeningAreIgnored)
{
    presenter.RowClicked(1);
    presenter.ListChanged(0, 30);
    presenter.PlayTuningClicked();
    EXPECT_EQ(view.updates, 0);
    EXPECT_TRUE(rig.Sent().empty());
}

} // namespace
} // namespace quillon::neck
