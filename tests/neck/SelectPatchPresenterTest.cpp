/*
 * Drives the sound selection presenter with a recording view, a fake MIDI port and a clock that
 * moves with the pump. The fixture opens the presenter on a guitar tab with program 24, and each
 * test then sends one or more user events. Results are read in four places: the messages sent, the
 * tab, the editor lines and the dialog results the view collected. A plain click previews, a
 * double-click changes the tab, and a shift-click writes a command into the editor instead.
 */
#include <neck/SelectPatchPresenter.h>

#include "DialogTestSupport.h"

#include <notation/MemoryEditor.h>
#include <song/TabStorage.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::neck
{
namespace
{

// Keeps just the latest instructions but appends each close result, so a test can see both how
// often and in what order the dialog was closed.
class RecordingPatchView : public SelectPatchView
{
public:
    void Update(const SelectPatchScreen& screen) override { instructions = screen.instructions; }
    void Close(DialogResult result) override { closed.push_back(result); }

    std::string instructions;
    std::vector<DialogResult> closed;
};

// The rig and the view are declared before the presenter because its initializer uses them. The
// tab, editor and context come later but are complete before the constructor body calls Open.
class SelectPatchPresenterTest : public ::testing::Test
{
protected:
    SelectPatchPresenterTest()
    {
        tab.caption = "Guitar";
        tab.patch = 24;
        tab.patchName = "Acoustic Guitar (nylon)";
        tab.volume = 90;
        context.editor = &editor;
        // Counts the calls, which lets tests tell one modification report from none or several.
        context.markModified = [this] { ++marked; };
        presenter.Open(tab, context);
    }

    SoundRig rig;
    RecordingPatchView view;
    SelectPatchPresenter presenter{view, rig.port, rig.pump, rig.clock};
    song::TTabStorage tab;
    notation::MemoryEditor editor{{"C , x, 3, 2, 0, 1, 0, Q"}};
    notation::NoteLineContext context;
    int marked = 0;
};

TEST_F(SelectPatchPresenterTest, InstructionsNameTheTab)
{
    EXPECT_EQ(view.instructions, "Double-click an instrument to use for the \"Guitar\" sound");
}

struct PreviewCase
{
    std::string_view name;
    int program;
    int note;
};

// The two basses preview on E3 (note 52), the other two sounds on middle C (note 60).
const PreviewCase kPreviewCases[] = {
    {"AcousticBassSoundsE3", 32, 52},
    {"ViolinSoundsMiddleC", 40, 60},
    {"ContrabassSoundsE3", 43, 52},
    {"GunshotSoundsMiddleC", 127, 60},
};

class SoundPreviewTest : public SelectPatchPresenterTest,
                         public ::testing::WithParamInterface<PreviewCase>
{
};

TEST_P(SoundPreviewTest, ClickSoundsThePreviewNoteWithTheTabsVolume)
{
    const PreviewCase& c = GetParam();
    tab.bank = 3; // the bank goes with the program change but is not sent
    presenter.LabelClicked(c.program);
    // Program change, note on with the tab's volume 90 as velocity, then note off, all on the
    // first channel.
    EXPECT_EQ(rig.Sent(),
              (std::vector<Message>{{0xC0, c.program, 0}, {0x90, c.note, 90}, {0x80, c.note, 0}}));
    // Six passes reach only 240 ms, so a seventh is needed and the clock stops at 7 * 40 = 280.
    EXPECT_EQ(rig.clock.NowMs(), 280); // 250 ms, measured in 40 ms pump passes
    EXPECT_EQ(tab.patch, 24);
    EXPECT_TRUE(view.closed.empty());
    EXPECT_FALSE(presenter.SoundChanged());
}

INSTANTIATE_TEST_SUITE_P(Previews, SoundPreviewTest, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectPatchPresenterTest, DoubleClickMakesItTheTabsSoundAndClosesWithOk)
{
    presenter.LabelDoubleClicked(33);
    EXPECT_EQ(tab.patch, 33);
    // The stored name carries the program number in brackets, which the name set by the fixture
    // does not.
    EXPECT_EQ(tab.patchName, "Electric Bass (finger) (33)");
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok}));
    EXPECT_TRUE(presenter.SoundChanged());
    EXPECT_EQ(marked, 0); // the caller marks, having compared the sounds
}

// Program 24 is what the tab had when it was opened, so choosing it again must not count as a
// change.
TEST_F(SelectPatchPresenterTest, DoubleClickOnTheSameSoundIsNoChange)
{
    presenter.LabelDoubleClicked(24);
    EXPECT_FALSE(presenter.SoundChanged());
}

struct ShiftCase
{
    std::string_view name;
    int program;
    std::string_view line;
};

// The command takes a name without the program number, but brackets that belong to the name stay,
// as in FX 4 (atmosphere).
const ShiftCase kShiftCases[] = {
    {"Banjo", 105, "*Instrument Banjo"},
    {"NameWithParentheses", 99, "*Instrument FX 4 (atmosphere)"},
    {"FirstSound", 0, "*Instrument Acoustic Grand"},
};

class ShiftClickTest : public SelectPatchPresenterTest,
                       public ::testing::WithParamInterface<ShiftCase>
{
};

TEST_P(ShiftClickTest, InsertsTheCommandBelowTheCaretLineAndCloses)
{
    const ShiftCase& c = GetParam();
    presenter.LabelShiftClicked(c.program);
    // The command goes below the only line, followed by an empty line on which the caret lands.
    EXPECT_EQ(editor.Lines(),
              (std::vector<std::string>{"C , x, 3, 2, 0, 1, 0, Q", std::string(c.line), ""}));
    EXPECT_EQ(editor.CaretLine(), 2);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok}));
    EXPECT_EQ(tab.patch, 24);
    // The same click previews the sound.
    const std::vector<Message> sent = rig.Sent();
    // back() on an empty vector is undefined, so the test has to stop here if nothing was sent.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (Message{0x80, 60, 0}));
}

INSTANTIATE_TEST_SUITE_P(ShiftClicks, ShiftClickTest, ::testing::ValuesIn(kShiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape reports Ok and the close button Cancel, yet both leave the tab alone. A caller that wants
// to know about a new sound must therefore ask SoundChanged, not the result.
TEST_F(SelectPatchPresenterTest, EscAndCloseKeepTheSound)
{
    presenter.EscapePressed();
    presenter.CloseClicked();
    EXPECT_EQ(view.closed, (std::vector<DialogResult>{DialogResult::Ok, DialogResult::Cancel}));
    EXPECT_EQ(tab.patch, 24);
    EXPECT_FALSE(presenter.SoundChanged());
    EXPECT_TRUE(rig.Sent().empty());
}

// Valid programs are 0 to 127, so these are the nearest values on either side. For them even a
// shift-click must neither preview, insert nor close.
TEST_F(SelectPatchPresenterTest, ProgramsOutsideTheTableDoNothing)
{
    for (int program : {-1, 128})
    {
        SCOPED_TRACE(program);
        presenter.LabelClicked(program);
        presenter.LabelDoubleClicked(program);
        presenter.LabelShiftClicked(program);
    }
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_TRUE(view.closed.empty());
    EXPECT_EQ(editor.LineCount(), 1);
}

} // namespace
} // namespace quillon::neck
