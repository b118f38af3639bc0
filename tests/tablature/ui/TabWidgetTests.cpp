/*
 * Drives the tablature window through real Qt widgets, with scripted prompts and file dialogs in
 * place of a user. Most tests hand a song and its options to Prepare, then click buttons or send
 * keys and compare the widgets with the presenter's screen state behind them. The user's choices
 * are written back into the options that were passed in. The warning test goes through Execute and
 * needs a prompter that closes the window, while the PDF test renders the prepared sheet without
 * showing the window.
 */
#include <tablature/ui/tab.h>

#include "TabTestSupport.h"

#include <notation/ScriptedPrompter.h>
#include <platform/qt/QtShell.h>
#include <support/QtTestMain.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quillon::tablature::test
{
namespace
{

// Each pass appends the same three note lines and an empty line to the song so far, so LongSong(3)
// has twelve lines and LongSong(0) is empty.
Lines LongSong(int bars)
{
    Lines song;
    for (int bar = 0; bar < bars; ++bar)
    {
        song = Concat(
            {song,
             {Note("C", "x, 3, 2, 0, 1, 0"), Note("G", "3, 2, 0, 0, 0, 3"), High(12, "H"), ""}});
    }
    return song;
}

class TabWindowTest : public quillon::testing::WidgetTest
{
protected:
    TabWindowTest() : window(prompter, dialogs, files, clipboard)
    {
        song.lines = LongSong(3);
        song.songFileName = "/songs/Three Bars.qvg";
    }

    // Members are built in this order, so the four services exist before the window that takes
    // them and are destroyed after it.
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    song::StdFileAccess files;
    platform::QtClipboard clipboard;
    ui::TfrmTab window;
    TabSong song;
    TabOptions options;
};

TEST_F(TabWindowTest, AsciiModeShowsTheTextAndCopiesIt)
{
    window.Prepare(song, options);
    window.show();
    EXPECT_EQ(window.windowTitle(), "ASCII Tablature");
    EXPECT_TRUE(window.TabTypeButton(TabType::Ascii)->isChecked());
    EXPECT_TRUE(window.Memo()->isVisible());
    EXPECT_FALSE(window.ScrollArea()->isVisible());
    EXPECT_FALSE(window.PrintButton()->isVisible());
    const std::string text = JoinLines(window.Presenter().Screen().memoLines);
    // The joined text ends with a line break that the memo does not show, hence the added one. The
    // clipboard gets the text with that last break.
    EXPECT_EQ(window.Memo()->toPlainText().toStdString() + "\n", text);
    EXPECT_EQ(window.Memo()->lineWrapMode(), QPlainTextEdit::NoWrap);

    window.CopyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
    EXPECT_EQ(prompter.LastText(), "Tab copied to Windows clipboard");

    window.ChordNamesBox()->click();
    EXPECT_TRUE(options.chordNames);
    EXPECT_EQ(window.Memo()->toPlainText().split('\n')[10].trimmed().toStdString(),
              "C       G       E              C       G       E");
}

TEST_F(TabWindowTest, GraphicModePaintsTheDrawingAndScrollsByKey)
{
    song.lines = LongSong(30);
    window.Prepare(song, options);
    window.show();
    window.TabTypeButton(TabType::Graphic)->click();
    EXPECT_FALSE(options.asciiMode);
    EXPECT_EQ(window.windowTitle(), "Tablature");
    EXPECT_TRUE(window.ScrollArea()->isVisible());
    EXPECT_TRUE(window.PrintButton()->isVisible());
    EXPECT_FALSE(window.Memo()->isVisible());
    EXPECT_FALSE(window.SaveButton()->isVisible());
    // The height follows from the number of bars, so thirty bars make the paint box taller than
    // the scroll area.
    EXPECT_EQ(window.PaintBox()->height(), PaintBoxHeight(30));
    QApplication::processEvents();
    // The drawing follows the paint box's width.
    EXPECT_EQ(window.Presenter().Screen().drawing.width, window.PaintBox()->width());

    const QImage image = window.PaintBox()->grab().toImage();
    int dark = 0;
    for (int y = 90; y < 180; ++y)
    {
        for (int x = 0; x < image.width(); ++x)
        {
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 1000); // six string lines and the frets of two bars

    QScrollBar* bar = window.ScrollArea()->verticalScrollBar();
    // With less room than this the scroll bar could stop short, and the steps below (50 down, then
    // 10 up to 40) would not be exact.
    ASSERT_GT(bar->maximum(), 100);
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 50);
    QTest::keyClick(&window, Qt::Key_Up);
    EXPECT_EQ(bar->value(), 40);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Notes whether the window is on screen when a warning comes, then closes it.
class WatchingPrompter : public notation::ScriptedPrompter
{
public:
    void Warning(std::string_view text) override
    {
        ScriptedPrompter::Warning(text);
        windowShown.push_back(window != nullptr && window->isVisible());
        // The zero timer runs once control is back in the event loop, so the warning returns first
        // and the close then ends Execute.
        QTimer::singleShot(0, window, [this] { window->Close(); });
    }

    ui::TfrmTab* window = nullptr;
    std::vector<bool> windowShown;
};

TEST(TabWindow, TheWarningAboutALongBarComesOverTheOpenWindow)
{
    // This test has no fixture to set up Qt, and a widget cannot be built before the application
    // object exists.
    quillon::testing::TestApplication();
    WatchingPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    song::StdFileAccess files;
    platform::QtClipboard clipboard;
    ui::TfrmTab window(prompter, dialogs, files, clipboard);
    // The window takes the prompter in its constructor, so the pointer back to it can be set only
    // afterwards.
    prompter.window = &window;
    TabSong song;
    song.lines = Concat({Bar(33, "F"), {""}});
    for (const bool ascii : {true, false})
    {
        TabOptions options{.asciiMode = ascii};
        prompter.windowShown.clear();
        window.Execute(song, options);
        EXPECT_EQ(prompter.windowShown, std::vector<bool>{true}) << ascii;
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(TabWindowTest, PdfHasTheTitleAndThePrintedPages)
{
    song.lines = LongSong(40);
    window.Prepare(song, options);
    const PdfResult pdf = ui::RenderTabPdf(window.Presenter().Sheet());
    ASSERT_EQ(pdf.error, "");
    ASSERT_GT(pdf.bytes.size(), 1000u);
    EXPECT_EQ(pdf.bytes.substr(0, 5), "%PDF-");
    std::size_t pages = 0;
    // The line break in the search text keeps the page tree's "/Type /Pages" out of the count.
    for (std::size_t at = pdf.bytes.find("/Type /Page\n"); at != std::string::npos;
         at = pdf.bytes.find("/Type /Page\n", at + 1))
    {
        ++pages;
    }
    // 40 bars, fourteen to an A4 or Letter page.
    EXPECT_EQ(pages, 3u);
    // The title is in the document information, in UTF-16.
    std::string title = "/Title (\xFE\xFF";
    // Each ASCII character becomes a zero byte followed by its own byte, high byte first as the FE
    // FF mark says.
    for (const char c : std::string("Three Bars"))
    {
        title += '\0';
        title += c;
    }
    // The closing bracket makes the match end right after "Three Bars", so a title that still had
    // the file extension would fail.
    EXPECT_NE(pdf.bytes.find(title + ")"), std::string::npos);
}

} // namespace
} // namespace quillon::tablature::test
