/*
 * Stands in for the real window by copying what it is shown into public fields, then adding the
 * method's name to one shared list of calls. A later call overwrites the fields of an earlier one,
 * so the fields tell the final state and the list tells the order and the repeats, without
 * arguments. Reading a panel back through StatusPanel() records nothing.
 */
#pragma once

#include <song/SongView.h>

#include <map>
#include <string>
#include <vector>

namespace quillon::song
{

// A SongView for tests: keeps the last value of everything shown and the order of the calls.
class RecordingSongView : public SongView
{
public:
    void SetWindowCaption(std::string_view caption) override
    {
        windowCaption = caption;
        calls.push_back("SetWindowCaption");
    }
    // The enum is written song::StatusPanel because this class has a method named StatusPanel,
    // which would hide it.
    void SetStatusPanel(song::StatusPanel panel, std::string_view text) override
    {
        statusPanels[static_cast<int>(panel)] = std::string(text);
        calls.push_back("SetStatusPanel");
    }
    void ClearStatusPanels() override
    {
        for (auto& [index, text] : statusPanels)
        {
            // Reserved7 keeps its text through a clear. The other panels become empty but stay in
            // the map, and a panel that was never set gets no entry.
            if (index != static_cast<int>(song::StatusPanel::Reserved7))
            {
                text.clear();
            }
        }
        calls.push_back("ClearStatusPanels");
    }
    void ShowTempo(std::string_view label) override
    {
        tempoLabel = label;
        calls.push_back("ShowTempo");
    }
    void ShowTimeSignature(std::string_view upper, std::string_view lower) override
    {
        signatureUpper = upper;
        signatureLower = lower;
        calls.push_back("ShowTimeSignature");
    }
    void ShowSongKey(int key) override
    {
        songKey = key;
        calls.push_back("ShowSongKey");
    }
    void ShowPatch(std::string_view label) override
    {
        patchLabel = label;
        calls.push_back("ShowPatch");
    }
    void ShowTuning(std::string_view caption) override
    {
        tuningCaption = caption;
        calls.push_back("ShowTuning");
    }
    void ShowMixer(const MixerPanel& panel) override
    {
        mixer = panel;
        calls.push_back("ShowMixer");
    }
    void ShowTabPage(const TabPage& page) override
    {
        tabPage = page;
        calls.push_back("ShowTabPage");
    }
    void PresetTabDuration(int selection) override
    {
        durationSelection = selection;
        calls.push_back("PresetTabDuration");
    }
    void ResetScaleDisplay(std::string_view key, std::string_view type) override
    {
        scaleKey = key;
        scaleType = type;
        calls.push_back("ResetScaleDisplay");
    }
    void ShowPosition(int bar, int beat, int tick, int milliseconds) override
    {
        position = {bar, beat, tick, milliseconds};
        calls.push_back("ShowPosition");
    }
    void ShowRecentFiles(const RecentFiles& files) override
    {
        recentFiles = files;
        calls.push_back("ShowRecentFiles");
    }

    std::string StatusPanel(int index) const
    {
        // Looks up with find, as operator[] would add an entry and cannot be used in a const
        // method. A panel never set reads as empty, the same as a cleared one.
        const auto it = statusPanels.find(index);
        return it == statusPanels.end() ? std::string() : it->second;
    }

    std::string windowCaption;
    // By panel number, StatusPanel::Line = 0.
    std::map<int, std::string> statusPanels;
    std::string tempoLabel;
    std::string signatureUpper;
    std::string signatureLower;
    int songKey = 0;
    std::string patchLabel;
    std::string tuningCaption;
    MixerPanel mixer;
    TabPage tabPage;
    int durationSelection = 0;
    std::string scaleKey;
    std::string scaleType;
    // Starts at -1 so that a position never shown differs from ShowPosition(0, 0, 0, 0), which
    // also sends zeros.
    std::array<int, 4> position{-1, -1, -1, -1};
    RecentFiles recentFiles;
    std::vector<std::string> calls;
};

} // namespace quillon::song
