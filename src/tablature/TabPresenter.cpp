/*
 * Runs the tablature window: it turns the opened song and its options into a screen state, hands
 * that to the view and answers the user's clicks and keys. Open stores the song and calls Build,
 * which makes the sheet and then either the drawing or the text. Option changes go into the
 * caller's options object and build again, while scrolling and resizing only adjust the existing
 * screen. Printing and PDF export work from the sheet, whereas saving and copying text use the
 * memo lines on the screen.
 */
#include <tablature/TabPresenter.h>

#include <instrument/Tuning.h>
#include <song/TextEncoding.h>

#include <algorithm>

namespace quillon::tablature
{

namespace
{

// The paint box stands at the top of the scrolled area.
constexpr int kPaintBoxTop = 0;
constexpr int kPageStep = 50;
constexpr int kLineStep = 10;

} // namespace

// m_options points at the presenter's own m_noOptions until Open is called, so the handlers can
// use it without a null check. The printer may be null, and the methods that need it test for
// that.
TabPresenter::TabPresenter(TabView& view, notation::Prompter& prompter, song::FileDialogs& dialogs,
                           song::FileAccess& files, platform::Clipboard& clipboard,
                           TabPrinter* printer, const TabFontMetrics& screenFonts)
    : m_view(view), m_prompter(prompter), m_dialogs(dialogs), m_files(files),
      m_clipboard(clipboard), m_printer(printer), m_screenFonts(screenFonts),
      m_options(&m_noOptions)
{
}

void TabPresenter::Open(const TabSong& song, TabOptions& options)
{
    m_song = song;
    // Kept as a pointer, so later clicks change the caller's object; it must live as long as the
    // presenter uses it.
    m_options = &options;
    // Both flags belong to one song and are cleared before Build, otherwise the last song's
    // overflow would raise or suppress a warning for this one.
    m_overflow = false;
    m_overflowWarned = false;
    Build();
}

// Makes the sheet first, since the paint box height needs its bar count. warnText matters to the
// text form only; the graphic form keeps its own record of having warned.
void TabPresenter::Build(bool warnText)
{
    // Keeps the count within the slots, so that the first used slot, 6 - stringCount, lies between
    // 0 and 5.
    const int stringCount = std::clamp(m_song.context.stringCount, 1, notation::kSlotCount);
    m_sheet.title = TabTitle(m_song.songFileName);
    m_sheet.tuningCaption = instrument::TuningCaption(m_song.tuning, stringCount);
    m_sheet.stringCount = stringCount;
    m_sheet.columns = BuildTabColumns(m_song.lines, m_song.context);
    m_sheet.durations = m_options->durations;

    m_screen.tabType = m_options->asciiMode ? TabType::Ascii : TabType::Graphic;
    m_screen.printingAvailable = m_printer != nullptr;
    m_screen.durations = m_options->durations;
    m_screen.chordNames = m_options->chordNames;
    m_screen.widthLimited = m_options->widthLimited;
    m_screen.widthLimit = m_options->widthLimit;
    m_screen.paintBoxHeight = PaintBoxHeight(m_sheet.columns.barCount);
    // A fifth more than the height, so the last row can be scrolled clear of the bottom: 431 gives
    // 86 + 431 = 517.
    m_screen.scrollRange = m_screen.paintBoxHeight / 5 + m_screen.paintBoxHeight + kPaintBoxTop;
    m_screen.scrollPosition = 0;
    if (m_options->asciiMode)
    {
        BuildAscii(warnText);
    }
    else
    {
        BuildGraphic();
    }
}

void TabPresenter::BuildGraphic()
{
    m_screen.caption = std::string(kGraphicCaption);
    m_screen.graphicShown = true;
    m_screen.asciiShown = false;
    m_screen.memoLines.clear();
    m_screen.drawing = DrawTab(m_sheet, ScreenMetrics(m_paintBoxWidth), m_screenFonts,
                               m_paintBoxWidth, m_screen.paintBoxHeight);
    // Once set, the flag stays until the next Open, even if a later build reports none.
    m_overflow = m_overflow || m_screen.drawing.overflow;
    m_view.Update(m_screen);
    // Shown once per song, however often the graphic form is rebuilt. The view is updated first,
    // so the tab is handed over before the message comes.
    if (m_overflow && !m_overflowWarned)
    {
        m_overflowWarned = true;
        m_prompter.Warning(kBarOverflowWarning);
    }
}

void TabPresenter::BuildAscii(bool warn)
{
    m_screen.caption = std::string(kAsciiCaption);
    m_screen.graphicShown = false;
    m_screen.asciiShown = true;
    m_screen.drawing = TabDrawing{};
    // The limit remains in the options while it is switched off; 0 tells BuildAsciiTab to use
    // none.
    const AsciiTabOptions options{.chordNames = m_options->chordNames,
                                  .widthLimit =
                                      m_options->widthLimited ? m_options->widthLimit : 0};
    AsciiTab text = BuildAsciiTab(m_sheet, options);
    m_screen.memoLines = std::move(text.lines);
    m_overflow = m_overflow || text.overflow;
    m_view.Update(m_screen);
    // Unlike the graphic warning this is not recorded, so it returns with each build that asks for
    // it. The duration, chord name and width handlers pass false to avoid a message at every
    // change.
    if (m_overflow && warn)
    {
        m_prompter.Warning(kBarOverflowWarning);
    }
}

void TabPresenter::RadioGroupTabTypeClick(int index)
{
    m_options->asciiMode = index == static_cast<int>(TabType::Ascii);
    Build();
}

void TabPresenter::DurationsClicked(bool on)
{
    m_options->durations = on;
    Build(false);
}

void TabPresenter::ChordNamesClicked(bool on)
{
    m_options->chordNames = on;
    Build(false);
}

void TabPresenter::WidthLimitClicked(bool on)
{
    m_options->widthLimited = on;
    Build(false);
}

void TabPresenter::WidthLimitChanged(int width)
{
    // A width outside the range is moved to the nearest end, so 20 becomes 40.
    m_options->widthLimit = std::clamp(width, kMinTextWidth, kMaxTextWidth);
    Build(false);
}

void TabPresenter::PaintBoxResized(int width)
{
    if (width == m_paintBoxWidth)
    {
        return;
    }
    // Stored in text mode too, because the next graphic build lays out its bars by it. The height
    // depends on the bar count alone and needs no update here.
    m_paintBoxWidth = width;
    if (m_screen.graphicShown)
    {
        m_screen.drawing =
            DrawTab(m_sheet, ScreenMetrics(width), m_screenFonts, width, m_screen.paintBoxHeight);
        m_view.Update(m_screen);
    }
}

void TabPresenter::Scrolled(int position)
{
    // The view is not updated, as the position is only recorded here as the starting point for the
    // next key.
    m_screen.scrollPosition = position;
}

void TabPresenter::KeyPressed(TabKey key)
{
    int position = m_screen.scrollPosition;
    switch (key)
    {
    case TabKey::Escape:
        m_view.Close();
        return;
    case TabKey::PageUp:
        position -= kPageStep;
        break;
    case TabKey::PageDown:
        position += kPageStep;
        break;
    case TabKey::Up:
        // Up does nothing at 10 or less, while at 11 it goes to 1. Page up has no such test and is
        // held at 0 below, so 30 goes to 0.
        if (position < kLineStep + 1)
        {
            return;
        }
        position -= kLineStep;
        break;
    case TabKey::Down:
        position += kLineStep;
        break;
    }
    // A step that would reach the range is dropped, not shortened: with a range of 517, page down
    // at 470 would give 520 and leaves the position at 470.
    if (position >= m_screen.scrollRange)
    {
        return;
    }
    m_screen.scrollPosition = std::max(position, 0);
    m_view.Update(m_screen);
}

void TabPresenter::PrintClicked()
{
    if (m_printer == nullptr)
    {
        return;
    }
    const PrintResult result = m_printer->Print(m_sheet);
    // Any other outcome passes without a message.
    if (result.kind == PrintResult::Kind::Failed)
    {
        m_prompter.Error("The tablature could not be printed. " + result.error);
    }
}

void TabPresenter::PrintPreviewClicked()
{
    if (m_printer != nullptr)
    {
        m_printer->Preview(m_sheet);
    }
}

song::FileDialogRequest TabPresenter::SaveRequest(std::string fileName, std::string_view extension,
                                                  song::FileFilter filter,
                                                  std::string_view title) const
{
    song::FileDialogRequest request;
    request.fileName = std::move(fileName);
    // The working folder when it is set and still there; else the dialog's own choice.
    if (!m_song.workDir.empty() && m_files.FolderExists(m_song.workDir))
    {
        request.startFolder = m_song.workDir;
    }
    request.defaultExtension = std::string(extension);
    request.filters = {std::move(filter), {"All Files (*.*)", "*.*"}};
    request.askBeforeOverwrite = true;
    request.hideReadOnly = true;
    request.title = std::string(title);
    return request;
}

void TabPresenter::ExportPdfClicked()
{
    const song::FileDialogRequest request =
        SaveRequest(m_sheet.title + ".pdf", "pdf", {"PDF files (*.pdf)", "*.pdf"}, kPdfDialogTitle);
    const std::string path = m_dialogs.AskSavePath(request);
    // An empty path means that no file was chosen, so nothing is written and no message appears.
    if (!path.empty())
    {
        ExportPdfTo(path);
    }
}

bool TabPresenter::ExportPdfTo(std::string_view path)
{
    if (m_printer == nullptr)
    {
        m_prompter.Error(kPdfUnavailable);
        return false;
    }
    const PdfResult pdf = m_printer->RenderPdf(m_sheet);
    // Empty bytes are the sign of failure, and pdf.error then gives the reason. True is returned
    // only after the file has been written.
    if (pdf.bytes.empty())
    {
        m_prompter.Error("The PDF document could not be made. " + pdf.error);
        return false;
    }
    return Write(path, pdf.bytes);
}

void TabPresenter::SaveClicked()
{
    const song::FileDialogRequest request =
        SaveRequest(song::ChangeFileExt(song::FileNameWithoutFolder(m_song.songFileName), ".txt"),
                    "txt", {"Text Tab files (*.txt)", "*.txt"}, kSaveDialogTitle);
    const std::string path = m_dialogs.AskSavePath(request);
    if (!path.empty())
    {
        SaveAsciiTo(song::ChangeFileExt(path, ".txt"));
    }
}

bool TabPresenter::SaveAsciiTo(std::string_view path)
{
    // Takes the text as last built, with its chord names and width limit. A graphic build empties
    // the memo lines, so the text form must be the one shown.
    return Write(path, song::EncodeText(m_screen.memoLines, song::TextEncoding::Utf8).bytes);
}

bool TabPresenter::Write(std::string_view path, std::string_view bytes)
{
    // WriteAll reports failure by a non-empty text, which is added to the message.
    const std::string error = m_files.WriteAll(path, bytes);
    if (!error.empty())
    {
        m_prompter.Error("Cannot create file \"" + std::string(path) + "\". " + error);
        return false;
    }
    return true;
}

void TabPresenter::CopyClicked()
{
    m_clipboard.SetText(JoinLines(m_screen.memoLines));
    m_prompter.Information(kCopiedMessage);
}

void TabPresenter::ExitClicked()
{
    m_view.Close();
}

} // namespace quillon::tablature
