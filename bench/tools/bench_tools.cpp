// Line tools on a 10,000-line song: transposing every line through the editor command (with the
// stop checks and the undo step the window gets) and one line function alone. Target: the
// whole-song transposition under 50 ms.

#include <tools/LineTransforms.h>

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <platform/Clipboard.h>
#include <platform/UiPump.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace quillon;

std::vector<std::string> MakeSong(int lineCount)
{
    const std::vector<std::string> pattern = {
        "*Tempo 96",
        "C , x, 3, 2, 0, 1, 0, Q",
        "Am, x, 0, 2, 2, 1, 0, .E",
        "Rest , x, x, x, x, x, x, Q",
        "G, 3, 2, 0, 0, 0, 3, H-Q",
        "F, 1|E|110|1, 3|Q|100|3, 3, 2|S|90|2, 1, 1, Q",
        "*** Bar 2 ***",
        "D7, x, x, 0, 2, 1, 2, /E",
        "E, 0, 2, 2, 1, 0, 0, W",
        "",
        "Em, 0, 2, 2, 0, 0, 0, Q-E-S",
    };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i)
    {
        lines.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    }
    return lines;
}

class NoWindow final : public tools::LineToolsWindow
{
public:
    void SetBatch(bool) override {}
    void SetBusyCursor(bool) override {}
    bool Playing() const override { return false; }
    void ShowStatus(std::string_view) override {}
    void SoundLine(const notation::TChordDat&, int) override {}
    void SetPageCaption(std::string_view) override {}
};

// "Transpose" on the whole of a 10,000-line song, by range(0) half steps.
void BM_TransposeSong(benchmark::State& state)
{
    const std::vector<std::string> song = MakeSong(10000);
    const int halfSteps = static_cast<int>(state.range(0));
    notation::ScriptedPrompter prompter;
    platform::NullUiPump pump;
    NoWindow window;
    platform::MemoryClipboard clipboard;
    tools::ClockSeededRandom random;
    tools::LineTransforms transforms({.prompter = prompter, .pump = pump, .window = window,
                                      .clipboard = clipboard, .random = random});
    for (auto _ : state)
    {
        state.PauseTiming();
        notation::MemoryEditor editor(song);
        notation::NoteLineContext context;
        context.editor = &editor;
        tools::SelectAll(editor);
        state.ResumeTiming();
        benchmark::DoNotOptimize(transforms.Transpose(context, halfSteps));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(song.size()));
}
BENCHMARK(BM_TransposeSong)->Arg(1)->Arg(12)->Arg(-12)->Unit(benchmark::kMillisecond);

// The line function alone, over the same song.
void BM_TransposeLines(benchmark::State& state)
{
    const std::vector<std::string> song = MakeSong(10000);
    const notation::NoteLineContext context;
    for (auto _ : state)
    {
        int removed = 0;
        for (const std::string& line : song)
        {
            removed += tools::TransposeLine(context, line, 5).removedNotes;
        }
        benchmark::DoNotOptimize(removed);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(song.size()));
}
BENCHMARK(BM_TransposeLines)->Unit(benchmark::kMillisecond);

} // namespace
