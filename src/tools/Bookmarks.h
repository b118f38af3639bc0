#pragma once

// One bookmark line per tab (the first of the tab's bookmarks): set it, jump to it, play from it.

#include <tools/LineRange.h>

#include <notation/NoteLineContext.h>
#include <platform/Clock.h>
#include <song/TabStorage.h>

#include <functional>
#include <string_view>

namespace quillon::tools
{

inline constexpr std::string_view kSetBookmarkFirst = "Set a bookmark with Ctrl-Shift-F4";
// The hint of the label "Set Bookmark (Shift+Ctrl F4)".
inline constexpr std::string_view kSetBookmarkHint =
    "Set a place holder in the editor - each instrument can have its own bookmark";

// The tab's bookmark line, -1 when none is set.
int BookmarkLine(const song::TTabStorage& tab);

struct BookmarkServices
{
    notation::Prompter& prompter;
    platform::UiPump& pump;
    const platform::Clock& clock;
    ToolWindow& window;
};

// "S&et Bookmark" (Shift+Ctrl+F4): the hourglass for 250 ms (window messages run; the stop request
// ends the wait), then the caret's line becomes the tab's bookmark.
void SetBookmark(const notation::NoteLineContext& context, song::TTabStorage& tab,
                 const BookmarkServices& services);
// The label "Set Bookmark (Shift+Ctrl F4)": on an empty editor it says to enter music first.
void SetBookmarkFromLabel(const notation::NoteLineContext& context, song::TTabStorage& tab,
                          const BookmarkServices& services);

// "&Jump to Bookmark" (Ctrl+F4): the bookmark line becomes the top line and is selected whole;
// without a bookmark the information box; a bookmark beyond the text does nothing.
void JumpToBookmark(const notation::NoteLineContext& context, const song::TTabStorage& tab,
                    notation::Prompter& prompter);

// "Play Song From &Bookmark" and the label "Play from Bookmark (F4)": on an empty editor it says to
// enter music first; without a bookmark the information box. Else the caret goes to the bookmark
// line (when it is a line of the text) and play runs (the animated playback from the caret line).
void PlayFromBookmark(const notation::NoteLineContext& context, const song::TTabStorage& tab,
                      notation::Prompter& prompter, const std::function<void()>& play);

} // namespace quillon::tools
