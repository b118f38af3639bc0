#pragma once

// What the tablature window (TfrmTab) shows and the seams it reaches the outside through.

#include <tablature/AsciiTab.h>
#include <tablature/TabDrawing.h>

#include <notation/NoteLineContext.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon::tablature
{

inline constexpr std::string_view kGraphicCaption = "Tablature";
inline constexpr std::string_view kAsciiCaption = "ASCII Tablature";
inline constexpr std::string_view kCopiedMessage = "Tab copied to Windows clipboard";
inline constexpr std::string_view kSaveDialogTitle = "Save As ASCII Tablature";
inline constexpr std::string_view kPdfDialogTitle = "Export PDF";
inline constexpr std::string_view kPdfUnavailable = "PDF export is not available in this build.";
// The memo's font; a fixed-pitch font stands in where it is missing.
inline constexpr std::string_view kMemoFontName = "Fixedsys";

// The items of the radio group RadioGroupTabType.
enum class TabType
{
    Graphic = 0, // "Graphic Tab"
    Ascii = 1,   // "ASCII Tab"
};

// The settings the window starts from and writes back as the user changes them.
struct TabOptions
{
    bool asciiMode = true;              // TabMode: ASCII tab when true, graphic tab when false
    bool durations = true;              // TabDurations: the duration codes under the strings
    bool chordNames = false;            // the ASCII tab's line of chord names
    bool widthLimited = false;          // the ASCII tab's rows kept to widthLimit characters
    int widthLimit = kDefaultTextWidth; // kMinTextWidth..kMaxTextWidth

    bool operator==(const TabOptions&) const = default;
};

// What the window is opened on.
struct TabSong
{
    // The editor lines to show: grouped by bars and ended by a blank line.
    std::vector<std::string> lines;
    // The tab the lines are read as (its string count and caption).
    notation::NoteLineContext context;
    std::string tuning = "242424242424"; // the tab's tuning text
    std::string songFileName;            // the song's file name, full path or "Untitled.qvg"
    std::string workDir; // the working folder setting: where saving starts; empty when unset
};

// Everything the window shows.
struct TabScreen
{
    std::string caption;
    TabType tabType = TabType::Ascii;
    // PaintBox1 with "Print", "Print Preview..." and "Export PDF..." (graphic mode).
    bool graphicShown = false;
    // Memo1 with "Save", "Copy To Clipboard" and the text options (ASCII mode).
    bool asciiShown = false;
    bool printingAvailable = false; // false: the printing buttons stay hidden
    std::vector<std::string> memoLines;
    // The option boxes.
    bool durations = true;
    bool chordNames = false;
    bool widthLimited = false;
    int widthLimit = kDefaultTextWidth;
    // The paint box and the window's vertical scrolling (graphic mode).
    int paintBoxHeight = 0;
    int scrollRange = 0;
    int scrollPosition = 0;
    TabDrawing drawing;

    bool operator==(const TabScreen&) const = default;
};

// The keys the window handles itself.
enum class TabKey
{
    Escape,
    PageUp,
    PageDown,
    Up,
    Down,
};

class TabView
{
public:
    virtual ~TabView() = default;

    // Copies the screen into the widgets. Must not report the copies back as user changes.
    virtual void Update(const TabScreen& screen) = 0;
    virtual void Close() = 0;
};

// A view for callers without a window (the command line): nothing is shown.
class NullTabView : public TabView
{
public:
    void Update(const TabScreen&) override {}
    void Close() override {}
};

// The outcome of printing or of rendering a document.
struct PrintResult
{
    enum class Kind
    {
        Done,
        Cancelled, // the user closed the print dialog
        Failed,
    };
    Kind kind = Kind::Done;
    std::string error; // Failed: what went wrong, in the platform's words
};

struct PdfResult
{
    std::string bytes; // the document; empty when it could not be made
    std::string error;
};

// The printer and the PDF writer. Each lays out the sheet with PrintPages for its own page size,
// resolution and fonts.
class TabPrinter
{
public:
    virtual ~TabPrinter() = default;

    // Shows the print dialog; after it is confirmed, prints the pages.
    virtual PrintResult Print(const TabSheet& sheet) = 0;
    // Shows the pages in a print preview, from which they can be printed.
    virtual void Preview(const TabSheet& sheet) = 0;
    // The pages as a PDF document whose metadata carries the sheet's title.
    virtual PdfResult RenderPdf(const TabSheet& sheet) = 0;
};

} // namespace quillon::tablature
