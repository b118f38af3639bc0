#include <widgets/ClickableLabel.h>

#include <support/QtTestMain.h>

#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace quillon::widgets
{
namespace
{

// The signals a label gave, in order: "c" click, "d" double click, "s" Shift-click, "r" right
// press.
class ClickableLabelTest : public quillon::testing::WidgetTest
{
protected:
    ClickableLabelTest()
    {
        m_label.resize(80, 20);
        QObject::connect(&m_label, &ClickableLabel::Clicked, [this] { m_seen += 'c'; });
        QObject::connect(&m_label, &ClickableLabel::ShiftClicked, [this] { m_seen += 's'; });
        QObject::connect(&m_label, &ClickableLabel::RightPressed, [this] { m_seen += 'r'; });
    }
    // What the windowing system sends for a double click: a click, then the double-click press
    // and its release. (QTest::mouseDClick sends the double-click press alone.)
    void DoubleClick(Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(&m_label, Qt::LeftButton, modifiers);
        QTest::mouseDClick(&m_label, Qt::LeftButton, modifiers);
        QTest::mouseRelease(&m_label, Qt::LeftButton, modifiers);
    }
    void ListenForDoubleClicks()
    {
        QObject::connect(&m_label, &ClickableLabel::DoubleClicked, [this] { m_seen += 'd'; });
    }

    ClickableLabel m_label{"Tempo: 120"};
    std::string m_seen;
};

TEST_F(ClickableLabelTest, ALeftClickIsReportedOnTheReleaseOverTheLabel)
{
    EXPECT_EQ(m_label.cursor().shape(), Qt::PointingHandCursor);
    QTest::mousePress(&m_label, Qt::LeftButton);
    EXPECT_EQ(m_seen, "");
    QTest::mouseRelease(&m_label, Qt::LeftButton);
    EXPECT_EQ(m_seen, "c");
    // Released outside: no click; the right button is a press of its own.
    QTest::mousePress(&m_label, Qt::LeftButton);
    QTest::mouseRelease(&m_label, Qt::LeftButton, {}, QPoint(200, 5));
    QTest::mouseClick(&m_label, Qt::RightButton);
    EXPECT_EQ(m_seen, "cr");
}

TEST_F(ClickableLabelTest, ADoubleClickIsOneClickThenTheDoubleClickWhenSomeoneListens)
{
    DoubleClick();
    EXPECT_EQ(m_seen, "cc");
    m_seen.clear();
    ListenForDoubleClicks();
    DoubleClick();
    EXPECT_EQ(m_seen, "cd");
}

TEST_F(ClickableLabelTest, ShiftClicksAreTheirOwnOnlyWhenSwitchedOn)
{
    ListenForDoubleClicks();
    QTest::mouseClick(&m_label, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(m_seen, "c");
    m_label.SetShiftClicks(true);
    m_seen.clear();
    QTest::mouseClick(&m_label, Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseClick(&m_label, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(m_seen, "ss");
    // A Shift double click chooses nothing beyond its first Shift-click.
    m_seen.clear();
    DoubleClick(Qt::ShiftModifier);
    EXPECT_EQ(m_seen, "s");
}

} // namespace
} // namespace quillon::widgets
