// Line tools on a 10,000-line song: transposing every line through the editor command (with the
// stop checks and the undo step the window gets) and one line function alone. Target: the
// whole-song transposition under 50 ms.

#include <tools/LineTransforms.h>

#include <notation/MemoryEditor.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace quillon;

// Chords up and down the whole neck (some notes leave it when moved by 12), with extended fields,
// rests, ties, bar markers, commands and blank lines between them.
std::vector<std::string> MakeSong(int lineCount)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i)
    {
        const int fret = i % 25;
        switch (i % 8)
        {
        case 0:
            lines.push_back("*** Bar " + std::to_string(i / 8 + 1) + " ***");
            break;
        case 3:
            lines.push_back(i % 16 == 3 ? "" : "*Volume 90");
            break;
        case 5:
            lines.push_back("Rest , x, x, x, x, x, x, Q-E");
            break;
        case 6:
            lines.push_back("X, " + std::to_string(fret) + "|E|110|1, x, " +
                            std::to_string((fret + 2) % 25) + ", x, 0, x, .Q");
            break;
        default:
            lines.push_back("C , x, " + std::to_string(fret) + ", " +
                            std::to_string((fret + 7) % 25) + ", 0, 1, " +
                            std::to_string(24 - fret) + ", E");
            break;
        }
    }
    return lines;
}

// "Transpose" on the whole of a 10,000-line song, by range(0) half steps.
void BM_TransposeSong(benchmark::State& state)
{
    const std::vector<std::string> song = MakeSong(10000);
    const int halfSteps = static_cast<int>(state.range(0));
    tools::HeadlessLineTools headless;
    for (auto _ : state)
    {
        state.PauseTiming();
        notation::MemoryEditor editor(song);
        notation::NoteLineContext context;
        context.editor = &editor;
        tools::SelectAll(editor);
        state.ResumeTiming();
        benchmark::DoNotOptimize(headless.transforms.Transpose(context, halfSteps));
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
