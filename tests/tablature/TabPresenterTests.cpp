/*
 * Drives the tablature window's presenter through its public handlers and checks what reaches the
 * view, the files, the clipboard, the printer and the message prompts, all of them replaced by
 * fakes. Open has to come first: it takes the song and the options, builds the sheet and sends a
 * complete screen to the view. Later clicks send a new screen and write the changed settings back
 * into the caller's options. Tests therefore read the outcome in three places: the last screen,
 * the options and the recorded messages.
 */
#include <tablature/TabPresenter.h>

#include "TabTestSupport.h"

#include <notation/ScriptedPrompter.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quillon::tablature::test
{
namespace
{

using notation::PromptKind;
using Shown = notation::ScriptedPrompter::Shown;

// Keeps the last screen sent and counts the calls, so a test can tell what the presenter showed
// without a real window.
class RecordingTabView : public TabView
{
public:
    void Update(const TabScreen& screen) override
    {
        last = screen;
        ++updates;
    }
    void Close() override { ++closes; }

    TabScreen last;
    int updates = 0;
    int closes = 0;
};

// Files in memory; a write fails with writeError when it is set.
class MemoryFiles : public song::FileAccess
{
public:
    bool FileExists(std::string_view path) const override
    {
        return files.count(std::string(path)) != 0;
    }
    bool FolderExists(std::string_view path) const override
    {
        return folders.count(std::string(path)) != 0;
    }
    std::optional<std::string> ReadAll(std::string_view path) const override
    {
        const auto found = files.find(std::string(path));
        return found == files.end() ? std::nullopt : std::optional(found->second);
    }
    // Follows the convention that an empty string means success. A failing write returns before it
    // touches the map, so a test can see that nothing was stored.
    std::string WriteAll(std::string_view path, std::string_view bytes) override
    {
        if (!writeError.empty())
        {
            return writeError;
        }
        files[std::string(path)] = std::string(bytes);
        return {};
    }

    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::string writeError;
};

// Records each request and answers with a result the test can set beforehand. RenderPdf keeps the
// whole sheet rather than its title, so that it can be compared with the presenter's own.
class FakePrinter : public TabPrinter
{
public:
    PrintResult Print(const TabSheet& sheet) override
    {
        printed.push_back(sheet.title);
        return printResult;
    }
    void Preview(const TabSheet& sheet) override { previewed.push_back(sheet.title); }
    PdfResult RenderPdf(const TabSheet& sheet) override
    {
        rendered.push_back(sheet);
        return pdfResult;
    }

    PrintResult printResult;
    PdfResult pdfResult{"%PDF-1.4 fake", {}};
    std::vector<std::string> printed;
    std::vector<std::string> previewed;
    std::vector<TabSheet> rendered;
};

struct PresenterFixture
{
    // Without a printer the presenter gets a null pointer, which is how it learns that printing
    // and PDF export are not available.
    explicit PresenterFixture(Lines lines, bool withPrinter = true)
        : presenter(view, prompter, dialogs, files, clipboard, withPrinter ? &printer : nullptr,
                    fonts)
    {
        song.lines = std::move(lines);
        song.tuning = "242424242422";
        song.songFileName = "/songs/Drop D Blues.qvg";
        song.workDir = "/work";
        // The folder must exist in the fake as well: the save dialog starts in the working folder
        // only if it is found.
        files.folders.insert("/work");
    }

    // The presenter goes on writing to options after this call returns, so they are a member and
    // not a local.
    void Open() { presenter.Open(song, options); }

    RecordingTabView view;
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    MemoryFiles files;
    platform::MemoryClipboard clipboard;
    FakePrinter printer;
    ApproximateFontMetrics fonts;
    // Declared after the fakes, because members are built in this order and the constructor hands
    // them over.
    TabPresenter presenter;
    TabSong song;
    TabOptions options;
};

const Lines kTwoBars = Concat({Bar(2), Bar(3, "H")});

TEST(TabPresenter, OpensInTheModeOfTheSetting)
{
    PresenterFixture fixture(kTwoBars);
    fixture.Open();

    const TabScreen& screen = fixture.view.last;
    EXPECT_EQ(screen.caption, "ASCII Tablature");
    EXPECT_EQ(screen.tabType, TabType::Ascii);
    EXPECT_TRUE(screen.asciiShown);
    EXPECT_FALSE(screen.graphicShown);
    EXPECT_TRUE(screen.printingAvailable);
    EXPECT_EQ(fixture.presenter.Sheet().title, "Drop D Blues");
    EXPECT_EQ(fixture.presenter.Sheet().tuningCaption, "D A D G B E");
    // The presenter must add nothing of its own: its memo text is what BuildAsciiTab makes of the
    // sheet with default settings.
    EXPECT_EQ(screen.memoLines, BuildAsciiTab(fixture.presenter.Sheet()).lines);
    EXPECT_EQ(screen.memoLines[0], "Tuning: D A D G B E");
    EXPECT_TRUE(screen.drawing.items.empty());
    EXPECT_TRUE(fixture.prompter.Messages().empty());

    // Index 0 is the graphic mode, index 1 the ASCII mode.
    fixture.presenter.RadioGroupTabTypeClick(0);
    EXPECT_FALSE(fixture.options.asciiMode); // written back at once
    // Refers to the same object as screen above, which now holds the new state as well; checks of
    // the ASCII screen have to stand before the click.
    const TabScreen& graphic = fixture.view.last;
    EXPECT_EQ(graphic.caption, "Tablature");
    EXPECT_TRUE(graphic.graphicShown);
    EXPECT_FALSE(graphic.asciiShown);
    EXPECT_TRUE(graphic.memoLines.empty());
    EXPECT_EQ(graphic.paintBoxHeight, PaintBoxHeight(2));
    // The range is the height plus a fifth of it: two bars take one row, 207 high, so 41 + 207 =
    // 248.
    EXPECT_EQ(graphic.scrollRange, graphic.paintBoxHeight / 5 + graphic.paintBoxHeight);
    // Until the view reports its width, the drawing is made for 760 pixels.
    EXPECT_EQ(graphic.drawing, DrawTab(fixture.presenter.Sheet(), ScreenMetrics(760), fixture.fonts,
                                       760, graphic.paintBoxHeight));

    fixture.presenter.PaintBoxResized(1000);
    EXPECT_EQ(fixture.view.last.drawing.width, 1000);

    PresenterFixture graphicFirst(kTwoBars, false);
    graphicFirst.options.asciiMode = false;
    graphicFirst.Open();
    EXPECT_EQ(graphicFirst.view.last.tabType, TabType::Graphic);
    EXPECT_FALSE(graphicFirst.view.last.printingAvailable);
}

TEST(TabPresenter, OptionsRebuildTheTextAndAreWrittenBack)
{
    PresenterFixture fixture(Concat({Bar(16), Bar(16)}));
    fixture.Open();
    // Both bars stand in one row: 2 * 50 + 1 = 101 characters. With the limit on, one bar is left
    // in it, 50 + 1 = 51.
    EXPECT_EQ(fixture.view.last.memoLines[10].size(), 101u);

    fixture.presenter.WidthLimitClicked(true);
    EXPECT_TRUE(fixture.options.widthLimited);
    EXPECT_EQ(fixture.view.last.memoLines[10].size(), 51u);
    fixture.presenter.WidthLimitChanged(5);
    // A limit below the minimum is raised to it, and the raised value is what gets written back,
    // not the 5.
    EXPECT_EQ(fixture.options.widthLimit, kMinTextWidth);

    fixture.presenter.DurationsClicked(false);
    EXPECT_FALSE(fixture.options.durations);
    EXPECT_FALSE(fixture.presenter.Sheet().durations);
    EXPECT_EQ(fixture.view.last.memoLines[16], ""); // no duration lines after the strings

    fixture.presenter.ChordNamesClicked(true);
    EXPECT_TRUE(fixture.options.chordNames);
    EXPECT_EQ(fixture.view.last.memoLines[10].substr(0, 3), "  E");
}

TEST(TabPresenter, OverflowWarnsOnceInGraphicModeAndOnEveryTextBuild)
{
    PresenterFixture fixture(Bar(33));
    const Shown warning{PromptKind::Warning,
                        "Exit this window and then use \"Editor/Group Lines By Bar\" menu command "
                        "to format lines by bar measures."};
    fixture.options.asciiMode = false;
    fixture.Open();
    fixture.presenter.PaintBoxResized(900);
    fixture.presenter.RadioGroupTabTypeClick(0);
    // Opening gives the warning. Neither the resize nor a click on the mode already chosen repeats
    // it, though both draw the cut bar again.
    EXPECT_EQ(fixture.prompter.Messages(), std::vector<Shown>{warning});
    // In ASCII mode each click warns, even the second one, which changes no mode.
    fixture.presenter.RadioGroupTabTypeClick(1);
    fixture.presenter.RadioGroupTabTypeClick(1);
    EXPECT_EQ(fixture.prompter.Messages(), (std::vector<Shown>{warning, warning, warning}));

    fixture.prompter.Clear();
    fixture.presenter.RadioGroupTabTypeClick(0);
    EXPECT_TRUE(fixture.prompter.Messages().empty());
    // The last click wrote the graphic mode into the options, so this opening is a graphic one
    // again.
    fixture.Open(); // a new opening clears the flags
    EXPECT_EQ(fixture.prompter.Messages(), std::vector<Shown>{warning});

    // The options redraw the text without saying it again: the cut bar is as it was.
    fixture.presenter.RadioGroupTabTypeClick(1);
    fixture.prompter.Clear();
    fixture.presenter.DurationsClicked(false);
    fixture.presenter.ChordNamesClicked(true);
    fixture.presenter.WidthLimitClicked(true);
    fixture.presenter.WidthLimitChanged(60);
    fixture.presenter.WidthLimitChanged(61);
    EXPECT_TRUE(fixture.prompter.Messages().empty());
    // Durations are part of the sheet and are already off there; names and width limit have to be
    // passed separately. The limit of 61 comes through unchanged because it is not below the
    // minimum.
    EXPECT_EQ(fixture.view.last.memoLines, BuildAsciiTab(fixture.presenter.Sheet(),
                                                         {.chordNames = true, .widthLimit = 61})
                                               .lines);
}

TEST(TabPresenter, KeysScrollWithinTheRangeAndEscapeCloses)
{
    PresenterFixture fixture(Concat({Bar(1), Bar(1), Bar(1)}));
    fixture.options.asciiMode = false;
    fixture.Open();
    const int range = fixture.view.last.scrollRange; // 224 + 95 = 319; + 63
    // Three bars take two rows, 319 high, and 319 / 5 = 63 is added. The key presses below count
    // on this number.
    ASSERT_EQ(range, 382);
    // Returns the presenter's position after the key, not the one last sent to the view.
    const auto press = [&](TabKey key)
    {
        fixture.presenter.KeyPressed(key);
        return fixture.presenter.Screen().scrollPosition;
    };
    EXPECT_EQ(press(TabKey::Up), 0);
    EXPECT_EQ(press(TabKey::Down), 10);
    EXPECT_EQ(press(TabKey::Up), 10); // Up needs a position of at least 11
    EXPECT_EQ(press(TabKey::PageDown), 60);
    EXPECT_EQ(press(TabKey::Up), 50);
    // Tells the presenter that the view was scrolled by other means; the next key starts from
    // there.
    fixture.presenter.Scrolled(340);
    EXPECT_EQ(press(TabKey::PageDown), 340); // 390 would pass the range
    EXPECT_EQ(press(TabKey::Down), 350);
    EXPECT_EQ(fixture.view.last.scrollPosition, 350);
    fixture.presenter.Scrolled(30);
    // 30 - 50 is cut off at 0, whereas a page down that would pass the range does not move at all.
    EXPECT_EQ(press(TabKey::PageUp), 0);
    EXPECT_EQ(fixture.view.closes, 0);
    press(TabKey::Escape);
    EXPECT_EQ(fixture.view.closes, 1);
    fixture.presenter.ExitClicked();
    // Each request closes the view again; the presenter does not remember an earlier one.
    EXPECT_EQ(fixture.view.closes, 2);
}

TEST(TabPresenter, SaveWritesTheTextAsATxtFile)
{
    PresenterFixture fixture(kTwoBars);
    fixture.Open();
    // The answer has another extension on purpose: the file is written as .txt whatever was typed.
    fixture.dialogs.Answer("/out/blues.tab");
    fixture.presenter.SaveClicked();

    ASSERT_EQ(fixture.dialogs.SaveRequests().size(), 1u);
    song::FileDialogRequest expected;
    expected.fileName = "Drop D Blues.txt";
    expected.startFolder = "/work";
    expected.defaultExtension = "txt";
    expected.filters = {{"Text Tab files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}};
    expected.askBeforeOverwrite = true;
    expected.hideReadOnly = true;
    expected.title = "Save As ASCII Tablature";
    // Compares the whole request, so a changed filter or flag fails here too.
    EXPECT_EQ(fixture.dialogs.SaveRequests()[0], expected);

    std::string bytes;
    for (const std::string& line : fixture.view.last.memoLines)
    {
        // Every line ends with a carriage return and line feed, the last one included.
        bytes += line + "\r\n";
    }
    EXPECT_EQ(fixture.files.files, (std::map<std::string, std::string>{{"/out/blues.txt", bytes}}));
    EXPECT_TRUE(fixture.prompter.Messages().empty());

    // No working folder: the dialog starts where it likes. A failed write says so.
    fixture.files.folders.clear();
    fixture.files.writeError = "No space left on device";
    fixture.dialogs.Answer("/out/again.txt");
    fixture.presenter.SaveClicked();
    // The folder is looked up at each save, so one that has vanished since the opening is no
    // longer offered.
    EXPECT_EQ(fixture.dialogs.SaveRequests()[1].startFolder, "");
    EXPECT_EQ(
        fixture.prompter.Messages(),
        (std::vector<Shown>{{PromptKind::Error,
                             "Cannot create file \"/out/again.txt\". No space left on device"}}));
    // Cancel writes nothing.
    fixture.presenter.SaveClicked();
    // The one file left is from the first save; the failed write added none.
    EXPECT_EQ(fixture.files.files.size(), 1u);
}

TEST(TabPresenter, CopyPutsTheWholeTextOnTheClipboard)
{
    PresenterFixture fixture(kTwoBars);
    fixture.Open();
    fixture.presenter.CopyClicked();
    // The clipboard gets the lines joined by JoinLines, which the golden test uses for its text
    // too.
    EXPECT_EQ(fixture.clipboard.Text(), JoinLines(fixture.view.last.memoLines));
    EXPECT_EQ(fixture.prompter.Messages(),
              (std::vector<Shown>{{PromptKind::Information, "Tab copied to Windows clipboard"}}));
}

TEST(TabPresenter, PrintingAndPdfGoThroughThePrinter)
{
    PresenterFixture fixture(kTwoBars);
    fixture.options.asciiMode = false;
    fixture.Open();

    fixture.presenter.PrintClicked();
    fixture.presenter.PrintPreviewClicked();
    // Checked before the next clicks, which add further titles to the list.
    EXPECT_EQ(fixture.printer.printed, Lines{"Drop D Blues"});
    EXPECT_EQ(fixture.printer.previewed, Lines{"Drop D Blues"});
    fixture.printer.printResult = {PrintResult::Kind::Failed, "Printer is out of paper."};
    fixture.presenter.PrintClicked();
    fixture.printer.printResult = {PrintResult::Kind::Cancelled, {}};
    fixture.presenter.PrintClicked();
    // Only the failure is reported, with the printer's own text at the end. Success and cancelling
    // stay silent, so three print clicks leave one message.
    EXPECT_EQ(
        fixture.prompter.Messages(),
        (std::vector<Shown>{
            {PromptKind::Error, "The tablature could not be printed. Printer is out of paper."}}));
    fixture.prompter.Clear();

    fixture.dialogs.Answer("/out/blues.pdf");
    fixture.presenter.ExportPdfClicked();
    ASSERT_EQ(fixture.dialogs.SaveRequests().size(), 1u);
    EXPECT_EQ(fixture.dialogs.SaveRequests()[0].fileName, "Drop D Blues.pdf");
    EXPECT_EQ(fixture.dialogs.SaveRequests()[0].title, "Export PDF");
    // The printer only makes the bytes; the presenter stores them through the same file access as
    // the text.
    EXPECT_EQ(fixture.files.files.at("/out/blues.pdf"), "%PDF-1.4 fake");
    ASSERT_EQ(fixture.printer.rendered.size(), 1u);
    EXPECT_EQ(fixture.printer.rendered[0], fixture.presenter.Sheet());

    // With an error in the result nothing is written, so no empty PDF is left behind.
    fixture.printer.pdfResult = {{}, "no fonts"};
    EXPECT_FALSE(fixture.presenter.ExportPdfTo("/out/other.pdf"));
    EXPECT_EQ(fixture.files.files.count("/out/other.pdf"), 0u);
    EXPECT_EQ(fixture.prompter.LastText(), "The PDF document could not be made. no fonts");

    PresenterFixture withoutPrinter(kTwoBars, false);
    withoutPrinter.Open();
    // The null printer is caught before any rendering: the call returns false and explains itself
    // in a message.
    EXPECT_FALSE(withoutPrinter.presenter.ExportPdfTo("/out/blues.pdf"));
    EXPECT_EQ(withoutPrinter.prompter.LastText(), "PDF export is not available in this build.");
}

} // namespace
} // namespace quillon::tablature::test
