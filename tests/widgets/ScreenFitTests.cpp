#include <widgets/ScreenFit.h>

#include <support/QtTestMain.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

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

// Turning the wheel to scroll a small window must not change the controls it passes over: a
// control takes the wheel only once it has the focus, or where nothing scrolls.
TEST_F(ScreenFitTest, TheWheelScrollsPastControlsWithoutTheFocus)
{
    ScreenFit fit;
    qApp->installEventFilter(&fit);
    QScrollArea area;
    auto* contents = new QWidget;
    contents->setFixedSize(300, 900);
    auto* spin = new QSpinBox(contents);
    spin->setGeometry(10, 10, 80, 24);
    auto* slider = new QSlider(Qt::Horizontal, contents);
    slider->setGeometry(10, 50, 120, 24);
    auto* combo = new QComboBox(contents);
    combo->addItems({"one", "two", "three"});
    combo->setGeometry(10, 90, 100, 24);
    auto* other = new QSpinBox(contents);
    other->setGeometry(10, 130, 80, 24);
    area.setWidget(contents);
    area.resize(320, 200);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    other->setFocus();
    // The wheel itself gives no focus: it would before anything else sees it.
    EXPECT_NE(spin->focusPolicy(), Qt::WheelFocus);
    EXPECT_NE(combo->focusPolicy(), Qt::WheelFocus);
    auto turn = [](QWidget& control)
    {
        const QPointF at(control.width() / 2.0, control.height() / 2.0);
        QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&control, &wheel);
    };
    spin->setValue(5);
    slider->setRange(0, 100);
    slider->setValue(50);
    turn(*spin);
    turn(*slider);
    turn(*combo);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(combo->currentIndex(), 0);

    other->setValue(5);
    turn(*other);
    EXPECT_EQ(other->value(), 4);

    // Nothing to scroll: the wheel is the control's.
    contents->setFixedSize(300, 150);
    area.resize(400, 300);
    QApplication::processEvents();
    turn(*spin);
    EXPECT_EQ(spin->value(), 4);
    qApp->removeEventFilter(&fit);
}

} // namespace
} // namespace quillon::widgets
