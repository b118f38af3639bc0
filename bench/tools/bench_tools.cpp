// Grouping a long song by bars, as the menu command does it on the editor.

#include <notation/MemoryEditor.h>
#include <platform/UiPump.h>
#include <tools/BarGrouping.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace quillon;

// Chords of mixed lengths with a comment now and then, already grouped once when regrouped is
// set (so the old markers and blank lines are dropped on the way).
std::vector<std::string> Song(int lines, bool regrouped)
{
    const std::vector<std::string> source = {"G , 3, 2, 0, 0, 0, 3, Q",
                                             "C , x, 3, 2, 0, 1, 0, E",
                                             "D , x, x, 0, 2, 3, 2, E",
                                             "Em , 0, 2, 2, 0, 0, 0, H",
                                             "* verse",
                                             "Am , x, 0, 2, 2, 1, 0, .Q",
                                             "F , 1, 3, 3, 2, 1, 1, Q-E"};
    std::vector<std::string> song;
    song.reserve(lines);
    for (int i = 0; i < lines; ++i)
    {
        song.push_back(source[i % source.size()]);
    }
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
    for (auto _ : state)
    {
        state.PauseTiming();
        editor.SetLines(lines);
        state.ResumeTiming();
        tools::GroupLinesByBars({context, "0404"}, pump);
        benchmark::DoNotOptimize(editor.LineCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_CAPTURE(GroupLinesByBars, Fresh, false)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GroupLinesByBars, Regrouped, true)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
