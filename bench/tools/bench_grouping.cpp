// Grouping a long song by bars, as the menu command does it on the editor.

#include <notation/MemoryEditor.h>
#include <platform/UiPump.h>
#include <tools/BarGrouping.h>
#include <tools/LineTransforms.h>

#include <support/BenchSongs.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace quillon;

// A typed song, already grouped once when regrouped is set (so the old markers and blank lines
// are dropped on the way).
std::vector<std::string> Song(int lines, bool regrouped)
{
    std::vector<std::string> song = bench::TypedSong(lines);
    if (regrouped)
    {
        notation::NoteLineContext context;
        platform::NullUiPump pump;
        song = *tools::GroupLines(song, {context, "0404"}, pump);
    }
    return song;
}

void GroupLinesByBars(benchmark::State& state, bool regrouped)
{
    const std::vector<std::string> lines = Song(static_cast<int>(state.range(0)), regrouped);
    notation::MemoryEditor editor;
    int tempo = 120;
    notation::NoteLineContext context;
    context.editor = &editor;
    context.tempo = &tempo;
    platform::NullUiPump pump;
    tools::NullLineToolsWindow window;
    for (auto _ : state)
    {
        state.PauseTiming();
        editor.SetLines(lines);
        state.ResumeTiming();
        tools::GroupLinesByBars({context, "0404"}, pump, window);
        benchmark::DoNotOptimize(editor.LineCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(GroupLinesByBars, Fresh, false)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GroupLinesByBars, Regrouped, true)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
