#pragma once

#include <notation/DialogView.h>
#include <tools/LineTransforms.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <platform/Clipboard.h>
#include <platform/UiPump.h>

#include <deque>
#include <string>
#include <vector>

namespace quillon::tools::testing
{

// The main window as the line tools see it: records what they ask of it.
class RecordingToolWindow final : public LineToolsWindow
{
public:
    void SetBatch(bool on) override
    {
        batch = on;
        batchChanges.push_back(on);
    }
    void SetBusyCursor(bool on) override { busy = on; }
    bool Playing() const override { return playing; }
    void ShowStatus(std::string_view text) override { status.emplace_back(text); }
    void SoundLine(const notation::TChordDat& chord, int milliseconds) override
    {
        sounded.push_back(chord);
        soundMs.push_back(milliseconds);
    }
    void SetPageCaption(std::string_view caption) override { pageCaption = std::string(caption); }
    std::size_t CharacterLimit() const override { return characterLimit; }

    std::size_t characterLimit = 0;
    bool batch = false;
    std::vector<bool> batchChanges;
    bool busy = false;
    bool playing = false;
    std::vector<std::string> status;
    std::vector<notation::TChordDat> sounded;
    std::vector<int> soundMs;
    std::string pageCaption;
};

// A dialog's view as its presenter drives it: keeps the last screen, counts the updates and keeps
// how it was closed.
template <typename Screen> class RecordingView final : public notation::DialogView<Screen>
{
public:
    void Update(const Screen& screen) override
    {
        shown = screen;
        ++updates;
    }
    void Close(notation::DialogResult result) override { closed = result; }

    Screen shown{};
    int updates = 0;
    notation::DialogResult closed = notation::DialogResult::None;
};

// Draws the queued numbers in turn, then 0.
class ScriptedRandom final : public RandomSource
{
public:
    explicit ScriptedRandom(std::deque<int> values = {}) : m_values(std::move(values)) {}
    int Uniform(int count) override
    {
        counts.push_back(count);
        if (m_values.empty())
        {
            return 0;
        }
        const int value = m_values.front();
        m_values.pop_front();
        return value;
    }
    std::vector<int> counts;

private:
    std::deque<int> m_values;
};

// An editor, a guitar tab's note-line context over it and the seams of the tools.
struct ToolRig
{
    explicit ToolRig(std::vector<std::string> lines = {}) : editor(std::move(lines))
    {
        context.editor = &editor;
        context.tempo = &tempo;
        context.durationCode = " Q";
        context.markModified = [this] { ++modifiedMarks; };
        context.showLineOnNeck = [this](int line) { shownOnNeck.push_back(line); };
    }

    LineToolServices Services()
    {
        return {.prompter = prompter,
                .pump = pump,
                .window = window,
                .clipboard = clipboard,
                .random = random};
    }

    // Selects lines first..last as whole lines.
    void SelectLines(int first, int last)
    {
        editor.Select(editor.LineStart(first), editor.LineStart(last + 1));
    }

    notation::MemoryEditor editor;
    int tempo = 120;
    notation::NoteLineContext context;
    notation::ScriptedPrompter prompter;
    platform::HookUiPump pump;
    RecordingToolWindow window;
    platform::MemoryClipboard clipboard;
    ScriptedRandom random;
    int modifiedMarks = 0;
    std::vector<int> shownOnNeck;
};

} // namespace quillon::tools::testing
