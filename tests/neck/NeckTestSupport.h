#pragma once

// The neck as the program builds it: the song document started as at start-up over a memory
// editor, a port on a recording device, and a view that records what the panel would show and
// answers the dialogs from a script.

#include "DialogTestSupport.h"

#include <neck/NeckPresenter.h>
#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace quillon::neck
{

class RecordingNeckView : public NeckView
{
public:
    void Update(const NeckScreen& screen) override { shown = screen; }
    void RepaintNeck() override { ++repaints; }
    void ShowStatusText(std::string_view text) override { statusText = text; }
    void SetBusyCursor(bool busy) override { cursor.push_back(busy); }
    std::optional<NoteChoice> ChooseNoteDuration(NoteSelectMode mode) override
    {
        noteDialogs.push_back(mode);
        return Next(noteChoices);
    }
    std::optional<int> ChooseKey() override
    {
        ++keyDialogs;
        return Next(keyChoices);
    }
    ScaleTypeChoice ChooseScaleType() override
    {
        ++scaleDialogs;
        return Next(scaleChoices).value_or(ScaleTypeChoice{});
    }

    NeckScreen shown;
    int repaints = 0;
    std::string statusText;
    std::vector<bool> cursor;
    std::vector<NoteSelectMode> noteDialogs;
    int keyDialogs = 0;
    int scaleDialogs = 0;
    // What the dialogs answer, in order; none left: Cancel.
    std::deque<std::optional<NoteChoice>> noteChoices;
    std::deque<std::optional<int>> keyChoices;
    std::deque<std::optional<ScaleTypeChoice>> scaleChoices;

private:
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue)
    {
        if (queue.empty())
        {
            return std::nullopt;
        }
        std::optional<T> next = queue.front();
        queue.pop_front();
        return next;
    }
};

// An editor like the window's: an empty text has no line at all, not even an empty one, so an
// empty line cannot be inserted into it.
class WindowLikeEditor : public notation::MemoryEditor
{
public:
    void InsertLine(int index, std::string_view text) override
    {
        if (LineCount() > 0 || !text.empty())
        {
            MemoryEditor::InsertLine(index, text);
        }
    }
};

// The song document started as the program starts it (the guitar tab, a new song, the tab
// shown) over an editor, with a port on a recording device and the neck's seams.
template <typename Editor = notation::MemoryEditor>
struct SongRig
{
    SongRig()
    {
        document.CreateTabs();
        document.NewSong(false);
        document.ShowTab(1);
    }

    NeckServices Services() { return {document, prompter, rig.pump, rig.port, rig.clock}; }

    SoundRig rig;
    Editor editor;
    song::RecordingSongView songView;
    notation::ScriptedPrompter prompter;
    song::StdFileAccess files;
    song::ScriptedFileDialogs dialogs;
    song::SongDocument document{{editor, songView, prompter, files, dialogs}, "/tmp"};
};

// The neck over that document with a recording view, shown as the window shows a tab.
template <typename Editor = notation::MemoryEditor>
struct BasicNeckProgram : SongRig<Editor>
{
    BasicNeckProgram()
    {
        neck.ShowTab();
        neck.PresetTabDuration(this->document.Current().durationSelection);
        this->rig.device->ClearEvents();
    }

    // The window's forward: the caret went to line.
    void MoveCaretTo(int line)
    {
        this->editor.SetCaretPosition(this->editor.LineStart(line));
        neck.CaretLineChanged();
    }

    RecordingNeckView view;
    NeckPresenter neck{view, this->Services()};
};
using NeckProgram = BasicNeckProgram<>;

} // namespace quillon::neck
