#include <widgets/ScreenFit.h>

#include <support/QtTestMain.h>

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace quillon::widgets
{
namespace
{

// The free part of a 1920 x 1080 screen at 200 %, below a desktop's top bar.
const QRect kSmallScreen(0, 27, 960, 513);

bool Inside(const QRect& inner, const QRect& outer)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

// A control of window can be brought into view: it is inside the window, or inside the contents
// of the window's scroll area.
bool Reachable(QWidget& window, QWidget& control)
{
    auto* area = window.findChild<QScrollArea*>();
    QWidget* within = area ? area->widget() : &window;
    if (!within->isAncestorOf(&control) || control.isHidden())
    {
        return false;
    }
    const QRect place(control.mapTo(within, QPoint(0, 0)), control.size());
    return Inside(place, QRect(QPoint(0, 0), within->size()));
}

class ScreenFitTest : public quillon::testing::WidgetTest
{
};

TEST_F(ScreenFitTest, AFixedDialogLargerThanTheScreenScrollsAndKeepsItsControlsInPlace)
{
    QDialog dialog;
    dialog.move(300, 300);
    auto* top = new QLabel("Top", &dialog);
    top->setGeometry(8, 8, 100, 20);
    auto* ok = new QPushButton("OK", &dialog);
    ok->setGeometry(600, 606, 90, 26);
    auto* hidden = new QLabel("Shown later", &dialog);
    hidden->setGeometry(8, 40, 100, 20);
    hidden->hide();
    dialog.setFixedSize(698, 641);

    FitIntoArea(dialog, kSmallScreen);

    EXPECT_TRUE(ContentsScroll(dialog));
    EXPECT_TRUE(Inside(dialog.frameGeometry(), kSmallScreen));
    // As wide as before and a scroll bar, so it scrolls one way only.
    EXPECT_GT(dialog.width(), 698);
    EXPECT_EQ(dialog.height(), 513);
    EXPECT_TRUE(Reachable(dialog, *top));
    EXPECT_TRUE(Reachable(dialog, *ok));
    EXPECT_EQ(ok->geometry(), QRect(600, 606, 90, 26));
    EXPECT_TRUE(hidden->isHidden());

    // Shown again after it laid itself out at its full size once more: fitted again, without a
    // second scroll area.
    dialog.setFixedSize(698, 641);
    FitIntoArea(dialog, kSmallScreen);
    EXPECT_EQ(dialog.findChildren<QScrollArea*>().size(), 1);
    EXPECT_EQ(dialog.height(), 513);
    EXPECT_TRUE(Reachable(dialog, *ok));
}

TEST_F(ScreenFitTest, ALaidOutDialogWiderThanTheScreenScrolls)
{
    QDialog dialog;
    auto* grid = new QGridLayout(&dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QLabel("Left", &dialog);
    left->setFixedSize(600, 300);
    auto* right = new QPushButton("Right", &dialog);
    right->setFixedSize(440, 550);
    grid->addWidget(left, 0, 0);
    grid->addWidget(right, 0, 1);
    dialog.adjustSize();
    ASSERT_GT(dialog.width(), kSmallScreen.width());

    FitIntoArea(dialog, kSmallScreen);

    EXPECT_TRUE(ContentsScroll(dialog));
    EXPECT_TRUE(Inside(dialog.frameGeometry(), kSmallScreen));
    EXPECT_TRUE(Reachable(dialog, *left));
    EXPECT_TRUE(Reachable(dialog, *right));
}

// Fits window, which gets there without scrolling, and gives its size then.
QSize FitWithoutScrolling(QWidget& window)
{
    FitIntoArea(window, kSmallScreen);
    EXPECT_FALSE(ContentsScroll(window));
    EXPECT_TRUE(Inside(window.frameGeometry(), kSmallScreen));
    return window.size();
}

TEST_F(ScreenFitTest, ADialogThatFitsOrShrinksKeepsItsControlsAndComesOnScreen)
{
    QDialog small;
    small.resize(400, 300);
    small.move(800, 400);
    EXPECT_EQ(FitWithoutScrolling(small), QSize(400, 300));

    // A layout that can be smaller than the screen only shrinks.
    QDialog roomy;
    auto* grid = new QGridLayout(&roomy);
    grid->addWidget(new QLabel("A label", &roomy), 0, 0);
    roomy.resize(1200, 700);
    EXPECT_EQ(FitWithoutScrolling(roomy), QSize(960, 513));

    // A main window takes a small screen whole.
    QMainWindow window;
    window.setMinimumSize(300, 200);
    window.resize(815, 599);
    EXPECT_EQ(FitWithoutScrolling(window), QSize(960, 513));
}

} // namespace
} // namespace quillon::widgets
