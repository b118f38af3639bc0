#pragma once

// What track generation and the two players read from the song document, and the few things they
// do to it (store and load the editor text, show a tab). The main window adapts its document to
// this; MemorySong is a complete song held in values, for tests and the command-line tool.

#include <notation/NoteLineContext.h>
#include <notation/TextEditor.h>

#include <string>
#include <vector>

namespace quillon::sequencing
{

// One instrument tab's sound settings, as the builder and the players use them.
struct TabSource
{
    std::string caption = "Guitar";
    std::string kindName = "Guitar";
    // 3-6 strings; slots 6 - stringCount .. 5 are used.
    int stringCount = 6;
    // Six two-digit tuning indices, slot 0 first; 24 is the slot's standard pitch.
    std::string tuning = "242424242424";
    int patch = 24;      // 0-127
    int bank = 0;        // 0-127
    int channel = 0;     // 0-15
    int volume = 100;    // 0-127
    int balance = 64;    // 0-127
    int delay = 0;       // ticks added to every note event of the tab
    int transpose = 0;   // semitones

    bool operator==(const TabSource&) const = default;
};

class SongSource
{
public:
    virtual ~SongSource() = default;

    // The tab limit; tabs are numbered 1..TabCount().
    virtual int TabCount() const = 0;
    virtual int CurrentTab() const = 0;
    // Makes tab current without touching the editor.
    virtual void SetCurrentTab(int tab) = 0;
    virtual TabSource Tab(int tab) const = 0;
    // The tab's text list (the editor text of the current tab is in it after StoreEditorText).
    virtual const std::vector<std::string>& TabLines(int tab) const = 0;
    // Editor text -> the current tab's text list.
    virtual void StoreEditorText() = 0;
    // The tab's text list -> the editor.
    virtual void LoadEditorText(int tab) = 0;
    // Makes tab current, loads its text into the editor and shows its page.
    virtual void ShowTab(int tab) = 0;
    virtual bool Modified(int tab) const = 0;
    virtual void SetModified(int tab, bool modified) = 0;

    // The song tempo in beats per minute; evaluating a duration reads a stored 0 as 120 and
    // stores 120.
    virtual int& Tempo() = 0;
    // Four digits, upper then lower number ("0404"); empty while no song has been set up.
    virtual std::string TimeSignature() const = 0;
    // Semitones added to every note, -24..24.
    virtual int SongKey() const = 0;
    virtual notation::TextEditor& Editor() = 0;

    // The parser's view of tab: its caption, strings, volume and channel, the song tempo and the
    // editor.
    notation::NoteLineContext Context(int tab);
};

// A song held in plain values over an editor that the caller owns. Tab 1 is current.
class MemorySong : public SongSource
{
public:
    struct TabData
    {
        TabSource source;
        std::vector<std::string> lines;
        bool modified = false;
    };

    // One guitar tab with lines; the editor shows them.
    MemorySong(notation::TextEditor& editor, std::vector<std::string> lines = {});

    int TabCount() const override { return static_cast<int>(tabs.size()); }
    int CurrentTab() const override { return currentTab; }
    void SetCurrentTab(int tab) override { currentTab = tab; }
    TabSource Tab(int tab) const override { return tabs.at(tab - 1).source; }
    const std::vector<std::string>& TabLines(int tab) const override
    {
        return tabs.at(tab - 1).lines;
    }
    void StoreEditorText() override;
    void LoadEditorText(int tab) override;
    void ShowTab(int tab) override;
    bool Modified(int tab) const override { return tabs.at(tab - 1).modified; }
    void SetModified(int tab, bool modified) override { tabs.at(tab - 1).modified = modified; }
    int& Tempo() override { return tempo; }
    std::string TimeSignature() const override { return timeSignature; }
    int SongKey() const override { return songKey; }
    notation::TextEditor& Editor() override { return m_editor; }

    std::vector<TabData> tabs;
    int currentTab = 1;
    int tempo = 120;
    std::string timeSignature = "0404";
    int songKey = 0;
    // Tabs shown through ShowTab, in order.
    std::vector<int> shownTabs;

private:
    notation::TextEditor& m_editor;
};

} // namespace quillon::sequencing
