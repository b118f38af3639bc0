// The line tools in the real main window (offscreen), through their menu items: transposing
// every line of a song and grouping its lines by bars, each followed by the Undo that brings the
// lines back. The window follows every change of the editor (its panels, the neck), so this is
// what the user waits for.
#include "WindowRig.h"

#include <QAction>

#include <benchmark/benchmark.h>

namespace
{

using namespace quillon;

constexpr std::size_t kLimit = 128000;

struct ToolsRig : bench::WindowRig
{
    explicit ToolsRig(int lines) : bench::WindowRig(bench::SongText(kLimit, lines))
    {
        window->Document().OpenSongFile(path);
        window->SetAdvancedMode(true);
        QApplication::processEvents();
    }
    void Run(const char* item)
    {
        window->findChild<QAction*>(item)->trigger();
        QApplication::processEvents();
    }
    void Undo()
    {
        window->Presenter().Command(app::MainCommand::Undo);
        QApplication::processEvents();
    }
};

void Counters(benchmark::State& state, ToolsRig& rig)
{
    state.counters["lines"] = rig.window->Editor().LineCount();
}

// The range argument is the song's lines, -1 filling the editor to its limit.
void BM_TransposeEveryLineThenUndo(benchmark::State& state)
{
    ToolsRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        notation::TextEditor& editor = rig.window->Editor();
        editor.Select(0, editor.TextLength());
        rig.Run("TransposeHigher1");
        rig.Undo();
    }
    Counters(state, rig);
}
BENCHMARK(BM_TransposeEveryLineThenUndo)->Arg(200)->Arg(-1)->Unit(benchmark::kMillisecond);

void BM_GroupLinesByBarsThenUndo(benchmark::State& state)
{
    ToolsRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        rig.Run("GroupLinesByBars");
        rig.Undo();
    }
    Counters(state, rig);
}
BENCHMARK(BM_GroupLinesByBarsThenUndo)->Arg(200)->Arg(-1)->Unit(benchmark::kMillisecond);

} // namespace
