#pragma once

// A song document with its guitar tab, whose view hands the mixer values on to a mixer the way
// the main window does.

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/FileAccess.h>
#include <song/FileDialogs.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>

#include <functional>

namespace quillon::mixer
{

class ForwardingSongView : public song::RecordingSongView
{
public:
    void ShowMixer(const song::MixerPanel& panel) override
    {
        RecordingSongView::ShowMixer(panel);
        if (onMixer)
        {
            onMixer(panel);
        }
    }
    void ShowSongKey(int key) override
    {
        RecordingSongView::ShowSongKey(key);
        if (onSongKey)
        {
            onSongKey(key);
        }
    }

    std::function<void(const song::MixerPanel&)> onMixer;
    std::function<void(int)> onSongKey;
};

struct SongRig
{
    notation::MemoryEditor editor;
    ForwardingSongView view;
    notation::ScriptedPrompter prompter;
    song::StdFileAccess files;
    song::ScriptedFileDialogs dialogs;
    song::SongDocument document{{editor, view, prompter, files, dialogs}, "/tmp"};

    song::TTabStorage& Tab() { return document.Current(); }
    // The "*" of status panel 1.
    std::string Star() { return view.statusPanels[1]; }
};

} // namespace quillon::mixer
