#pragma once

// The song document as track generation and the players see it.

#include <sequencing/SongSource.h>
#include <song/SongDocument.h>

namespace quillon::sequencing
{

class DocumentSong : public SongSource
{
public:
    // The document must outlive the adapter.
    explicit DocumentSong(song::SongDocument& document);

    int TabCount() const override { return m_document.TabCount(); }
    int CurrentTab() const override { return m_document.CurrentTab(); }
    // A different tab is shown (the document has no current tab without its page).
    void SetCurrentTab(int tab) override;
    TabSource Tab(int tab) const override;
    const std::vector<std::string>& TabLines(int tab) const override;
    void StoreEditorText() override { m_document.StoreEditorText(m_document.CurrentTab()); }
    void LoadEditorText(int tab) override { m_document.LoadEditorText(tab); }
    void ShowTab(int tab) override { m_document.ShowTab(tab); }
    bool Modified(int tab) const override { return m_document.Tab(tab).modified; }
    void SetModified(int tab, bool modified) override { m_document.Tab(tab).modified = modified; }
    // The document's stored tempo itself, so a tempo command of the animated player changes the
    // song tempo without marking the tab modified.
    int& Tempo() override;
    std::string TimeSignature() const override { return m_document.TimeSignature(); }
    int SongKey() const override { return m_document.SongKey(); }
    notation::TextEditor& Editor() override;

private:
    song::SongDocument& m_document;
};

} // namespace quillon::sequencing
