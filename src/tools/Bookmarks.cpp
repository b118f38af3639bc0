/*
 * Stores the caret's line as the tab's bookmark and later scrolls to that line or starts playback
 * there. The stored value is a plain 0-based index that nothing here moves when lines are inserted
 * or deleted, so both readers compare it with the current line count. The label variant only puts
 * the empty-editor check in front of the shared command.
 */
#include <tools/Bookmarks.h>

#include <neck/ResponsiveWait.h>
#include <notation/NoteLine.h>
#include <sequencing/PlaybackControl.h>

namespace quillon::tools
{

namespace
{

constexpr int kSetBookmarkWaitMs = 250;

bool EditorEmpty(const notation::NoteLineContext& context)
{
    return context.editor->LineCount() == 0 || context.editor->TextLength() == 0;
}

} // namespace

int BookmarkLine(const song::TTabStorage& tab)
{
    return tab.bookmarks[0];
}

void SetBookmark(const notation::NoteLineContext& context, song::TTabStorage& tab,
                 const BookmarkServices& services)
{
    services.window.SetBusyCursor(true);
    // The caret is read after this wait, so the line taken is the one it stands on then. A wait
    // cut short by the stop request still sets the bookmark.
    neck::WaitResponsive(services.pump, services.clock, kSetBookmarkWaitMs);
    services.window.SetBusyCursor(false);
    tab.bookmarks[0] = context.editor->CaretLine();
}

void SetBookmarkFromLabel(const notation::NoteLineContext& context, song::TTabStorage& tab,
                          const BookmarkServices& services)
{
    if (EditorEmpty(context))
    {
        services.prompter.Information(sequencing::kEnterMusicFirst);
        return;
    }
    SetBookmark(context, tab, services);
}

void JumpToBookmark(const notation::NoteLineContext& context, const song::TTabStorage& tab,
                    notation::Prompter& prompter)
{
    const int line = BookmarkLine(tab);
    if (line < 0)
    {
        prompter.Information(kSetBookmarkFirst);
        return;
    }
    if (line >= context.editor->LineCount())
    {
        return;
    }
    context.editor->SetFirstVisibleLine(line);
    notation::SelectEditorLine(context, line);
}

void PlayFromBookmark(const notation::NoteLineContext& context, const song::TTabStorage& tab,
                      notation::Prompter& prompter, const std::function<void()>& play)
{
    notation::TextEditor& editor = *context.editor;
    if (EditorEmpty(context))
    {
        prompter.Information(sequencing::kEnterMusicFirst);
        return;
    }
    const int line = BookmarkLine(tab);
    if (line < 0)
    {
        prompter.Information(kSetBookmarkFirst);
        return;
    }
    if (line < editor.LineCount())
    {
        editor.SetCaretPosition(editor.LineStart(line));
    }
    // A bookmark past the end, such as 40 in a text of 30 lines, leaves the caret alone, and play
    // runs from where it stands.
    play();
}

} // namespace quillon::tools
