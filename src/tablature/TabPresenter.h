#pragma once

#include <tablature/TabView.h>

#include <notation/Prompter.h>
#include <platform/Clipboard.h>
#include <song/FileAccess.h>
#include <song/FileDialogs.h>

namespace quillon::tablature
{

// The rules of the tablature window: the two modes, the options, the keys, saving, copying,
// printing and PDF export.
//
// The view, prompter, dialogs, files, clipboard, printer and font metrics outlive the presenter;
// the options given to Open must stay valid until the window closes. printer may be null where
// there is no printing (the printing buttons are hidden and PDF export says it is not available).
class TabPresenter
{
public:
    TabPresenter(TabView& view, notation::Prompter& prompter, song::FileDialogs& dialogs,
                 song::FileAccess& files, platform::Clipboard& clipboard, TabPrinter* printer,
                 const TabFontMetrics& screenFonts);

    // The window is activated on a song: the flags of the last opening are cleared, the columns
    // built and the view shown in the mode of options.asciiMode.
    void Open(const TabSong& song, TabOptions& options);

    // RadioGroupTabType: 0 graphic, 1 ASCII. Written back to options.asciiMode.
    void RadioGroupTabTypeClick(int index);
    void DurationsClicked(bool on);
    void ChordNamesClicked(bool on);
    void WidthLimitClicked(bool on);
    void WidthLimitChanged(int width);
    // The paint box got a new width in pixels.
    void PaintBoxResized(int width);
    // The user scrolled the window to position.
    void Scrolled(int position);
    void KeyPressed(TabKey key);

    void PrintClicked();
    void PrintPreviewClicked();
    void ExportPdfClicked();
    void SaveClicked();
    void CopyClicked();
    void ExitClicked();

    // What "Save" and "Export PDF..." write after their dialog, to exactly path. False after
    // showing why it could not be written.
    bool SaveAsciiTo(std::string_view path);
    bool ExportPdfTo(std::string_view path);

    const TabScreen& Screen() const { return m_screen; }
    const TabSheet& Sheet() const { return m_sheet; }

private:
    // warnText: the text view says again that a bar was cut (on opening and on a change of mode,
    // not on a change of its options).
    void Build(bool warnText = true);
    void BuildGraphic();
    void BuildAscii(bool warn);
    // A save dialog over the working folder with filter and "All Files (*.*)".
    song::FileDialogRequest SaveRequest(std::string fileName, std::string_view extension,
                                        song::FileFilter filter, std::string_view title) const;
    bool Write(std::string_view path, std::string_view bytes);

    TabView& m_view;
    notation::Prompter& m_prompter;
    song::FileDialogs& m_dialogs;
    song::FileAccess& m_files;
    platform::Clipboard& m_clipboard;
    TabPrinter* m_printer;
    const TabFontMetrics& m_screenFonts;

    TabSong m_song;
    TabOptions* m_options = nullptr;
    TabOptions m_noOptions;
    TabSheet m_sheet;
    TabScreen m_screen;
    int m_paintBoxWidth = 760;
    bool m_overflow = false;       // a bar was cut since the window opened
    bool m_overflowWarned = false; // the graphic mode has shown the warning
};

} // namespace quillon::tablature
