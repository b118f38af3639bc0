/*
 * Checks the text and box layout functions with plain numbers, the time widget through its
 * getters, and the position widget with mouse events and screen grabs. ClickedDisplay serves the
 * last group: presses reach the widget, its handler records them in clicks, and Elapse runs the
 * repeat timeout by hand, so the delays are checked without being waited out.
 */
#include <midi/ui/cmpPosDisplay.h>
#include <midi/ui/cmpTimeDisplay.h>

#include <support/QtTestMain.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace quillon::midi::ui;

// Fontconfig keeps a cache for the life of the process that LeakSanitizer reports when text is
// drawn; it is not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace
{

using quillon::testing::TestApplication;

} // namespace

TEST(TimeDisplayText, ShowsHoursMinutesSecondsAndHundredths)
{
    struct Case
    {
        int ms;
        const char* text;
    };
    // Hundredths are cut, not rounded: 9 ms shows 00 and 59999 ms stays at 59.99. Negative times
    // show zero, and the hours grow past two digits at 100.
    const Case cases[] = {
        {3723450, "01:02:03.45"},    {0, "00:00:00.00"},       {9, "00:00:00.00"},
        {59999, "00:00:59.99"},      {3599999, "00:59:59.99"}, {-5, "00:00:00.00"},
        {360000000, "100:00:00.00"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(TimeDisplayText(c.ms), c.text);
    }
}

TEST(TTimeDisplay, SplitsItsTimeAndDrawsTheText)
{
    TestApplication();
    TTimeDisplay display;
    EXPECT_EQ(display.size(), QSize(100, 20));
    display.SetTime(3723450);
    EXPECT_EQ(display.Hours(), 1);
    EXPECT_EQ(display.Mins(), 2);
    EXPECT_EQ(display.Secs(), 3);
    EXPECT_EQ(display.Text(), QString("01:02:03.45"));
}

TEST(PosDisplayTexts, BarAndBeatCountFromOneTheTickFromZero)
{
    EXPECT_EQ(PosDisplayTexts(0, 0, 0), (std::array<std::string, 3>{"1", "1", "0"}));
    EXPECT_EQ(PosDisplayTexts(1, 3, 191), (std::array<std::string, 3>{"2", "4", "191"}));
}

TEST(PosDisplayBoxes, ThreeEqualBoxesSpacingApart)
{
    const auto boxes = PosDisplayBoxes(100, 20, 2);
    // (100 - 4) / 3 - 1 = 31 wide, starting 33 apart.
    EXPECT_EQ(boxes[0], QRect(0, 0, 31, 20));
    // Pixels 31 and 32 belong to no box, nor do 64 and 65; the division leaves 97 to 99 over at
    // the right.
    EXPECT_EQ(boxes[1], QRect(33, 0, 31, 20));
    EXPECT_EQ(boxes[2], QRect(66, 0, 31, 20));
}

namespace
{

struct Click
{
    Qt::MouseButton button;
    int box;
    bool operator==(const Click&) const = default;
};

// A display with a recorder of its box clicks, shown offscreen.
struct ClickedDisplay
{
    ClickedDisplay()
    {
        // The handler captures this, so a ClickedDisplay must stay where it was built.
        display.OnBoxClicked = [this](TPosDisplay&, Qt::MouseButton b, Qt::KeyboardModifiers,
                                      int box) {
            clicks.push_back({b, box});
        };
        display.show();
    }
    QPoint Centre(int box) const { return display.Boxes()[static_cast<std::size_t>(box)].center(); }
    // Looks the timer up by type among the widget's children, so it relies on the display having
    // one QTimer.
    QTimer* RepeatTimer() { return display.findChild<QTimer*>(); }
    // What the repeat timer would do when it runs out; returns the delay it schedules next.
    int Elapse()
    {
        // Called by name through the meta-object, which needs the method to be a slot or
        // invokable; renaming it breaks this at run time, not when compiling.
        QMetaObject::invokeMethod(&display, "RepeatTimerTimeout");
        return RepeatTimer()->isActive() ? RepeatTimer()->interval() : -1;
    }

    // First, so the application exists before the widget is made.
    QApplication& app = TestApplication();
    TPosDisplay display;
    std::vector<Click> clicks;
};

} // namespace

TEST(TPosDisplay, AHeldButtonRepeatsAfter300Then200Then100ThenEvery50Ms)
{
    ClickedDisplay d;
    QTest::mousePress(&d.display, Qt::LeftButton, {}, d.Centre(1));
    // The press itself reports a click at once; the 300 ms run until the first repeat.
    EXPECT_EQ(d.clicks, (std::vector<Click>{{Qt::LeftButton, 1}}));
    ASSERT_TRUE(d.RepeatTimer()->isActive());
    EXPECT_EQ(d.RepeatTimer()->interval(), 300);

    std::vector<int> delays;
    for (int i = 0; i < 5; ++i)
        delays.push_back(d.Elapse());
    EXPECT_EQ(delays, (std::vector<int>{200, 100, 50, 50, 50}));
    // One click from the press and five from the timeouts.
    EXPECT_EQ(d.clicks.size(), 6u);
    EXPECT_EQ(d.clicks.back(), (Click{Qt::LeftButton, 1}));

    QTest::mouseRelease(&d.display, Qt::LeftButton, {}, d.Centre(1));
    EXPECT_FALSE(d.RepeatTimer()->isActive());
    // A timeout that comes after the release neither reports a click nor starts the timer again.
    EXPECT_EQ(d.Elapse(), -1);
    EXPECT_EQ(d.clicks.size(), 6u) << "no report after the button is up";
}

TEST(TPosDisplay, LeavingTheBoxesEndsTheRepeatAndGapsDoNotClick)
{
    ClickedDisplay d;
    QTest::mousePress(&d.display, Qt::RightButton, {}, d.Centre(2));
    // Built by hand so that the right button counts as held during the move; the point lies 5
    // pixels beyond the right edge.
    QMouseEvent outside(QEvent::MouseMove, QPointF(d.display.width() + 5, 5), QPointF(),
                        Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&d.display, &outside);
    EXPECT_FALSE(d.RepeatTimer()->isActive());
    EXPECT_EQ(d.display.RepeatingBox(), -1);

    // QRect::right() is the last pixel inside the box, so one more is the first pixel of the gap.
    const QPoint gap(d.display.Boxes()[0].right() + 1, 10);
    EXPECT_EQ(d.display.BoxAt(gap), -1);
    QTest::mousePress(&d.display, Qt::LeftButton, {}, gap);
    EXPECT_EQ(d.clicks, (std::vector<Click>{{Qt::RightButton, 2}}));
}

TEST(TPosDisplay, ShowsThePositionInItsBoxes)
{
    ClickedDisplay d;
    d.display.SetPosition(0, 0, 0);
    d.display.SetBevelOuter(Bevel::None);
    d.display.SetBackgroundColor(Qt::white);
    // Not an empty picture: it shows 1, 1 and 0. Bevel and background are set before it, so both
    // grabs share them and differ by the numbers.
    const QImage blank = d.display.grab().toImage();
    d.display.SetPosition(8, 2, 95);
    EXPECT_EQ(d.display.Bar(), 8);
    EXPECT_EQ(d.display.Beat(), 2);
    EXPECT_EQ(d.display.Tick(), 95);
    const QImage shown = d.display.grab().toImage();
    // Every box changed its number ("9", "3", "95" instead of "1", "1", "0").
    for (int box = 0; box < 3; ++box)
    {
        const QRect r = d.display.Boxes()[static_cast<std::size_t>(box)];
        EXPECT_NE(blank.copy(r), shown.copy(r)) << "box " << box;
    }
}
