/*
 * Passes each call on to the song document it holds by reference, so the document keeps all the
 * state and a change made through the adapter is a change to the document itself.
 */
#include <sequencing/DocumentSong.h>

namespace quillon::sequencing
{

DocumentSong::DocumentSong(song::SongDocument& document) : m_document(document) {}

void DocumentSong::SetCurrentTab(int tab)
{
    // Choosing the tab that is already current does nothing, so its page is not shown a second
    // time.
    if (tab != m_document.CurrentTab())
    {
        m_document.ShowTab(tab);
    }
}

TabSource DocumentSong::Tab(int tab) const
{
    const song::TTabStorage& t = m_document.Tab(tab);
    return TabSource{.caption = t.caption,
                     .kindName = t.kindName,
                     .stringCount = t.StringCount(),
                     .tuning = t.tuning,
                     .patch = t.patch,
                     .bank = t.bank,
                     .channel = t.channel,
                     .volume = t.volume,
                     .balance = t.balance,
                     .delay = t.delay,
                     .transpose = t.transpose};
}

const std::vector<std::string>& DocumentSong::TabLines(int tab) const
{
    return m_document.Tab(tab).textList;
}

int& DocumentSong::Tempo()
{
    return m_document.StoredTempo();
}

notation::TextEditor& DocumentSong::Editor()
{
    return m_document.Editor();
}

} // namespace quillon::sequencing
