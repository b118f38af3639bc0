/*
 * Works the neck panel, its small dialogs, the options box and the note glyphs through real Qt
 * widgets. The panel tests ask the presenter for the geometry, click at the centre of the wanted
 * marker and then read the editor, so the path from mouse position to written line is covered as a
 * whole. The dialog tests prepare a dialog, show it, click one button and compare the result with
 * the presenter's choice. The glyph test counts painted pixels at two densities.
 */
#include <neck/ui/FretboardWidget.h>
#include <neck/ui/NeckOptionsBox.h>
#include <neck/ui/NeckPanel.h>
#include <neck/ui/NoteGlyphs.h>
#include <neck/ui/noteselect.h>
#include <neck/ui/selectKey.h>
#include <neck/ui/selectscaletype.h>
#include <neck/ui/selecttuning.h>

#include "NeckTestSupport.h"


#include <support/QtTestMain.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace quillon::neck::ui
{
namespace
{

using Lines = std::vector<std::string>;

// The song rig must be declared before the panel, which is built from its services, and editor is
// only a reference into that rig. The panel gets a fixed size and is shown before a test runs,
// because marker positions depend on the board's area.
class NeckWidgetTest : public quillon::testing::WidgetTest
{
protected:
    NeckWidgetTest()
    {
        panel.Presenter().ShowTab();
        panel.Presenter().PresetTabDuration(song.document.Current().durationSelection);
        panel.resize(1000, 300);
        panel.show();
    }

    static QPoint Centre(const NeckRect& rect)
    {
        return QPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    // Asked for anew in each test, since the size and the options change where the markers lie.
    NeckGeometry Geometry()
    {
        return panel.Presenter().Geometry(panel.Board()->Area());
    }

    SongRig<> song;
    notation::MemoryEditor& editor = song.editor;
    NeckPanel panel{song.Services()};
};

// A left click writes a line of its own, while a right click adds to the line under the caret.
// Lines list the lowest string first, so slot 5 at fret 3 fills the first position and slot 0 the
// last.
TEST_F(NeckWidgetTest, ClicksAtComputedPositionsWriteTheirLines)
{
    FretboardWidget* board = panel.Board();
    EXPECT_EQ(board->objectName(), "PaintBoxInstrument");
    const NeckGeometry g = Geometry();
    ASSERT_GT(g.b, 0);
    QTest::mouseClick(board, Qt::LeftButton, {}, Centre(g.NoteMarker(5, 3)));
    EXPECT_EQ(editor.Lines(), (Lines{"Guitar, 3, x, x, x, x, x, E", ""}));

    // Back on that line, a right click adds the open first string.
    editor.SetCaretPosition(0);
    // Moving the caret in the editor does not reach the presenter by itself here; without this
    // call it would not know which line the right click belongs to.
    panel.Presenter().CaretLineChanged();
    QTest::mouseClick(board, Qt::RightButton, {}, Centre(g.NoteMarker(0, 0)));
    EXPECT_EQ(editor.Line(0), "Guitar, 3, x, x, x, x, 0, E");

    // The hover names the note in the status text.
    QSignalSpy status(&panel, &NeckPanel::StatusText);
    QTest::mouseMove(board, Centre(g.NoteMarker(0, 2)));
    // last() needs at least one recorded signal, so the test stops here if the hover sent none.
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), "Gb/F#");
}

TEST_F(NeckWidgetTest, LeftHandedClicksFollowTheMirroredBoard)
{
    panel.Presenter().SetOptions({.scaleRestrictor = true, .leftHanded = true});
    // Has to be taken after SetOptions, or the click would go to the place of the right-handed
    // board.
    const NeckGeometry g = Geometry();
    const NeckRect r = g.NoteMarker(5, 3);
    // Fret 3 is near the nut, which moves to the right half when the board is mirrored. The line
    // written is the same as for the right-handed click.
    EXPECT_GT(r.x, panel.Board()->width() / 2);
    QTest::mouseClick(panel.Board(), Qt::LeftButton, {}, Centre(r));
    EXPECT_EQ(editor.Line(0), "Guitar, 3, x, x, x, x, x, E");
}

TEST_F(NeckWidgetTest, NoteValueBarAndRestButtonAreWired)
{
    editor.SetLines({"C , x, 3, 2, 0, 1, 0,Q"});
    auto* half = panel.NoteValueBar()->findChild<QToolButton*>("btnHalfNote");
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->toolTip(), "Half note duration (F6)");
    QTest::mouseClick(half, Qt::LeftButton);
    // Changing the duration also rewrites the line in its standard spacing: the Q without a space
    // before it becomes H with one.
    EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0, H");
    EXPECT_TRUE(half->isChecked());

    auto* dotted = panel.NoteValueBar()->findChild<QCheckBox*>("chkDotted");
    auto* triplet = panel.NoteValueBar()->findChild<QCheckBox*>("chkTriplet");
    // Dotted and triplet exclude each other, so the second click must clear the first box as well
    // as set its own. What remains in the line is the triplet mark in front of H.
    QTest::mouseClick(dotted, Qt::LeftButton);
    QTest::mouseClick(triplet, Qt::LeftButton);
    EXPECT_FALSE(dotted->isChecked());
    EXPECT_TRUE(triplet->isChecked());
    EXPECT_EQ(editor.Line(0), "C , x, 3, 2, 0, 1, 0, /H");

    // The rest takes over the duration now in force, /H, and goes on a new line below the chord.
    panel.EditActions()[7]->trigger(); // F12
    EXPECT_EQ(editor.Line(1), "Rest , x, x, x, x, x, x, /H");
    EXPECT_EQ(panel.EditActions()[7]->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(panel.EditActions()[0]->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(panel.EditActions()[8]->text(), "Note &Duration Selector (Ctrl+RMB)");
    EXPECT_EQ(panel.EditActions()[8]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));

    auto* key = panel.ScaleBar()->findChild<QLabel*>("LblScaleKey");
    EXPECT_EQ(key->text(), "   C   ");
    EXPECT_EQ(panel.ScaleBar()->findChild<QLabel*>("lblScaleType")->text(), "Major");
    QTest::mouseClick(panel.ScaleBar()->findChild<QLabel*>("LabelScale"), Qt::LeftButton);
    EXPECT_TRUE(panel.Presenter().Board().ScaleShown());
}

// Busy has to block the board, the note value bar and the actions alike, or a shortcut could still
// edit while the mouse is locked out.
TEST_F(NeckWidgetTest, BusyPanelIsDisabled)
{
    panel.Presenter().SetBusy(true);
    EXPECT_FALSE(panel.Board()->isEnabled());
    EXPECT_FALSE(panel.NoteValueBar()->isEnabled());
    EXPECT_FALSE(panel.EditActions()[0]->isEnabled());
    panel.Presenter().SetBusy(false);
    EXPECT_TRUE(panel.Board()->isEnabled());
}

TEST(NeckDialogWidgetTest, NoteSelectKeyAndScaleTypeDialogsReportTheirChoices)
{
    quillon::testing::TestApplication();
    TfrmNoteSelect notes;
    notes.Prepare(NoteSelectMode::OneTime);
    notes.show();
    EXPECT_EQ(notes.windowTitle(), "Single Click for Temporary Note Duration");
    // Seven buttons side by side plus 7 pixels; with three rows that makes the 21 buttons counted
    // next.
    EXPECT_EQ(notes.width(), 7 * notes.Presenter().Screen().buttonWidth + 7);
    EXPECT_EQ(notes.findChildren<QToolButton*>().size(), 21);
    EXPECT_EQ(notes.Button(kDottedRow, 2)->objectName(), "SpeedButtonHalfD");
    QTest::mouseClick(notes.Button(kDottedRow, 2), Qt::LeftButton);
    EXPECT_EQ(notes.result(), QDialog::Accepted);
    EXPECT_EQ(notes.Presenter().Choice(), (NoteChoice{kDottedRow, 2}));

    TFrmSelectKey keys;
    keys.Prepare();
    keys.show();
    EXPECT_EQ(keys.windowTitle(), "Single Click to Select The Key For Scale");
    // Sharps above, between their naturals.
    EXPECT_LT(keys.KeyButton(5)->y(), keys.KeyButton(4)->y());
    EXPECT_GT(keys.KeyButton(5)->x(), keys.KeyButton(4)->x());
    EXPECT_LT(keys.KeyButton(5)->x(), keys.KeyButton(6)->x());
    QTest::mouseClick(keys.KeyButton(7), Qt::LeftButton);
    EXPECT_EQ(keys.result(), QDialog::Accepted);
    EXPECT_EQ(keys.Presenter().Chosen(), 7);

    TfrmSelectScaleType types;
    types.Prepare();
    types.show();
    EXPECT_EQ(types.Row(0)->text(), "Major (Ionian)              =WWHWWWH");
    QTest::mouseClick(types.Row(23), Qt::LeftButton);
    EXPECT_EQ(types.result(), QDialog::Accepted);
    // The choice is the complete row text with padded name and pattern, in the same form as the
    // rows show.
    EXPECT_EQ(types.Presenter().Choice().scaleText, "Blues Scale                 =MWHHMW");
    // Preparing the dialog again must clear the earlier choice, so that the outcome below belongs
    // to this click alone.
    types.Prepare();
    types.show();
    QTest::mouseClick(types.findChild<QPushButton*>("btnClearScale"), Qt::LeftButton);
    // Clearing the scale closes with Rejected, as a cancel would. Callers must therefore look at
    // the outcome to see that the scale is to be removed.
    EXPECT_EQ(types.result(), QDialog::Rejected);
    EXPECT_EQ(types.Presenter().Choice().outcome, ScaleTypeOutcome::Cleared);
}

// The values differ from each other so that swapped boxes would show up. After one box is changed
// by hand, the others must still return what was set.
TEST(NeckOptionsBoxTest, ShowsAndReturnsTheNecksOptions)
{
    quillon::testing::TestApplication();
    NeckOptionsBox box;
    const NeckOptions options{.scaleRestrictor = false,
                              .leftHanded = true,
                              .scaleLabels = ScaleLabels::NoteNames};
    box.SetValues(options);
    EXPECT_EQ(box.Values(), options);
    box.findChild<QCheckBox*>("chkLeftHandedNeck")->setChecked(false);
    EXPECT_FALSE(box.Values().leftHanded);
    EXPECT_FALSE(box.Values().scaleRestrictor);
}

TEST(NoteGlyphTest, GlyphsStaySharpAtTwiceTheDensity)
{
    quillon::testing::TestApplication();
    const QIcon icon = NoteIcon(4, kPlainRow);
    const QPixmap one = icon.pixmap(QSize(24, 24), 1.0);
    // The size stays 24 by 24 in logical units; the ratio of 2 is what makes the pixmap 48 pixels
    // wide.
    const QPixmap two = icon.pixmap(QSize(24, 24), 2.0);
    EXPECT_EQ(one.size(), QSize(24, 24));
    EXPECT_EQ(two.size(), QSize(48, 48));
    // Counts the pixels that are more than half opaque, so faint antialiased edges do not add to
    // the ink.
    const auto ink = [](const QPixmap& pixmap)
    {
        const QImage image = pixmap.toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
        {
            for (int x = 0; x < image.width(); ++x)
            {
                count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        return count;
    };
    // Drawn at the density, not scaled: about four times the ink.
    EXPECT_GT(ink(one), 20);
    // Twice the density gives 2 * 2 = 4 times the area. A factor of 3 leaves room for edge pixels
    // that fall differently on the finer grid.
    EXPECT_GT(ink(two), 3 * ink(one));
    // Every glyph has ink, and the rests differ by letter.
    for (const char letter : std::string_view("WHQESTF"))
    {
        EXPECT_FALSE(RestPath(letter).isEmpty()) << letter;
    }
    EXPECT_NE(RestPath('E').boundingRect(), RestPath('F').boundingRect());
    EXPECT_FALSE(NotePath(1, kTripletRow).isEmpty());
}

} // namespace
} // namespace quillon::neck::ui
