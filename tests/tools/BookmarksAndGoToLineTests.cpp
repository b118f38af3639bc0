/*
 * Checks the commands that move to a line of the text: the number dialog and its presenter, going
 * to a line, and setting, jumping to and playing from a bookmark. Users give line numbers from
 * one, while the editor and the stored bookmarks count from zero. A target beyond the end of the
 * text moves nothing. The wait in setting a bookmark runs on a fake clock, which the test moves
 * forward from the pump's hook.
 */
#include <tools/Bookmarks.h>
#include <tools/GoToLine.h>

#include "ToolsTestSupport.h"

#include <platform/Clock.h>
#include <sequencing/PlaybackControl.h>

#include <gtest/gtest.h>

namespace quillon::tools
{
namespace
{

using notation::DialogResult;
using notation::PromptKind;
using notation::ScriptedPrompter;
using testing::ToolRig;

using RecordingEnterNumberView = testing::RecordingView<EnterNumberScreen>;

TEST(EnterNumberPresenter, AsksForALineOfTheText)
{
    RecordingEnterNumberView view;
    EnterNumberPresenter presenter(view);
    presenter.Open(12);
    EXPECT_EQ(
        view.shown,
        (EnterNumberScreen{.caption = "Go to line...", .value = 1, .minimum = 1, .maximum = 12}));
    // 40 is above the maximum of 12, so OK returns 12.
    presenter.ValueChanged(40);
    presenter.OkClicked();
    EXPECT_EQ(presenter.Result(), 12);
    EXPECT_EQ(view.closed, DialogResult::Ok);
    presenter.Open(3);
    presenter.ValueChanged(2);
    presenter.CancelClicked();
    // Cancel gives no number, although 2 was entered and the earlier opening had left 12 as its
    // result.
    EXPECT_EQ(presenter.Result(), std::nullopt);
    EXPECT_EQ(view.closed, DialogResult::Cancel);
}

// Returns the scripted answer as it is, without limiting it to the line count, so a test can pass
// GoToLine a number that is too high. An unset answer stands for a cancelled dialog.
class ScriptedNumberDialog final : public EnterNumberDialog
{
public:
    std::optional<int> Execute(int lineCount) override
    {
        asked.push_back(lineCount);
        return answer;
    }
    std::optional<int> answer;
    std::vector<int> asked;
};

TEST(GoToLine, PutsTheLineAtTheTopAndSelectsIt)
{
    ToolRig rig({"a", "bb", "ccc", "d"});
    ScriptedNumberDialog dialog;
    dialog.answer = 3;
    GoToLine(rig.context, dialog);
    EXPECT_EQ(dialog.asked, (std::vector<int>{4}));
    // Answer 3 is index 2. The selection covers the three characters of "ccc" and leaves out the
    // line break.
    EXPECT_EQ(rig.editor.FirstVisibleLine(), 2);
    EXPECT_EQ(rig.editor.SelectionStart(), rig.editor.LineStart(2));
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.LineStart(2) + 3);
    // There are four lines, so 9 has no target and the view stays where the first call put it.
    dialog.answer = 9;
    GoToLine(rig.context, dialog);
    EXPECT_EQ(rig.editor.FirstVisibleLine(), 2);
}

class BookmarkTest : public ::testing::Test
{
protected:
    BookmarkTest() : rig({"l1", "l2", "l3", "l4"}) { tab.caption = "Guitar"; }
    BookmarkServices Services()
    {
        return {.prompter = rig.prompter, .pump = rig.pump, .clock = clock, .window = rig.window};
    }

    ToolRig rig;
    platform::FakeClock clock;
    song::TTabStorage tab;
};

TEST_F(BookmarkTest, SetWaitsAQuarterSecondThenBookmarksTheCaretLine)
{
    rig.editor.SetCaretPosition(rig.editor.LineStart(2) + 1);
    // Each pump call moves the clock 50 ms, so a quarter second takes at least five calls: 5 x 50
    // = 250. Without the hook nothing in this test would move the clock. The busy flag has to be
    // up during the wait and down again after it.
    rig.pump.SetHook(
        [&](auto&)
        {
            EXPECT_TRUE(rig.window.busy);
            clock.Advance(50);
        });
    SetBookmark(rig.context, tab, Services());
    EXPECT_EQ(BookmarkLine(tab), 2);
    EXPECT_FALSE(rig.window.busy);
    EXPECT_GE(rig.pump.Calls(), 5);
}

TEST_F(BookmarkTest, JumpWithoutABookmarkAsksForOne)
{
    JumpToBookmark(rig.context, tab, rig.prompter);
    EXPECT_EQ(rig.prompter.Messages(),
              (std::vector<ScriptedPrompter::Shown>{
                  {PromptKind::Information, "Set a bookmark with Ctrl-Shift-F4"}}));
    tab.bookmarks[0] = 1;
    JumpToBookmark(rig.context, tab, rig.prompter);
    EXPECT_EQ(rig.editor.FirstVisibleLine(), 1);
    EXPECT_EQ(rig.editor.SelectionStart(), rig.editor.LineStart(1));
    EXPECT_EQ(rig.editor.SelectionEnd(), rig.editor.LineStart(1) + 2);
    tab.bookmarks[0] = 7; // beyond the text: nothing
    JumpToBookmark(rig.context, tab, rig.prompter);
    EXPECT_EQ(rig.editor.FirstVisibleLine(), 1);
    EXPECT_EQ(rig.prompter.Messages().size(), 1U);
}

TEST_F(BookmarkTest, PlayFromTheBookmarkPlaysFromTheCaretPutOnIt)
{
    std::vector<int> playedFrom;
    // Records the caret line at the moment playback is asked for, which shows that the caret was
    // moved before the call and not after it.
    const auto play = [&] { playedFrom.push_back(rig.editor.CaretLine()); };
    PlayFromBookmark(rig.context, tab, rig.prompter, play);
    EXPECT_TRUE(playedFrom.empty());
    EXPECT_EQ(rig.prompter.LastText(), "Set a bookmark with Ctrl-Shift-F4");

    tab.bookmarks[0] = 2;
    // A selection is made first to show that it is gone afterwards: the caret is placed on the
    // bookmark with nothing selected.
    rig.editor.Select(4, 1);
    PlayFromBookmark(rig.context, tab, rig.prompter, play);
    EXPECT_EQ(rig.editor.SelectionStart(), rig.editor.SelectionEnd());
    // A bookmark beyond the text plays from where the caret is.
    tab.bookmarks[0] = 40;
    rig.editor.SetCaretPosition(rig.editor.LineStart(1));
    PlayFromBookmark(rig.context, tab, rig.prompter, play);
    EXPECT_EQ(playedFrom, (std::vector<int>{2, 1}));
}

TEST_F(BookmarkTest, TheLabelsNeedMusicFirst)
{
    ToolRig empty;
    SetBookmarkFromLabel(
        empty.context, tab,
        {.prompter = empty.prompter, .pump = empty.pump, .clock = clock, .window = empty.window});
    // The empty editor is noticed before the missing bookmark, so the message asks for music and
    // not for a bookmark. Playback must not be reached.
    PlayFromBookmark(empty.context, tab, empty.prompter, [] { FAIL(); });
    EXPECT_EQ(empty.prompter.Messages(),
              (std::vector<ScriptedPrompter::Shown>{
                  {PromptKind::Information, std::string(sequencing::kEnterMusicFirst)},
                  {PromptKind::Information, std::string(sequencing::kEnterMusicFirst)}}));
    EXPECT_EQ(BookmarkLine(tab), -1);
}

} // namespace
} // namespace quillon::tools
