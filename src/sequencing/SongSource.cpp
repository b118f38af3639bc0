/*
 * Gives the parser its view of a tab and implements the part of MemorySong that moves text between
 * the tab lists and the editor.
 */
#include <sequencing/SongSource.h>

namespace quillon::sequencing
{

notation::NoteLineContext SongSource::Context(int tab)
{
    const TabSource source = Tab(tab);
    notation::NoteLineContext context;
    context.caption = source.caption;
    context.kindName = source.kindName;
    context.stringCount = source.stringCount;
    context.volume = source.volume;
    context.channel = source.channel;
    context.transpose = source.transpose;
    context.delay = source.delay;
    // Tempo and editor are pointers into the song, so the context must not outlive it.
    context.tempo = &Tempo();
    context.editor = &Editor();
    return context;
}

MemorySong::MemorySong(notation::TextEditor& editor, std::vector<std::string> lines)
    : m_editor(editor)
{
    tabs.push_back(TabData{.source = TabSource{}, .lines = std::move(lines)});
    // Read from the tab because lines has been moved from.
    m_editor.SetLines(tabs.front().lines);
}

void MemorySong::StoreEditorText()
{
    tabs.at(currentTab - 1).lines = m_editor.Lines();
}

void MemorySong::LoadEditorText(int tab)
{
    m_editor.SetLines(tabs.at(tab - 1).lines);
}

void MemorySong::ShowTab(int tab)
{
    // Edits not yet stored are lost here; call StoreEditorText first to keep them.
    currentTab = tab;
    LoadEditorText(tab);
    shownTabs.push_back(tab);
}

} // namespace quillon::sequencing
