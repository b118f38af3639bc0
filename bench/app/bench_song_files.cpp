// Opening and saving a song at the editor's limit in the real main window (offscreen): the file
// read and decoded, the headers applied, the editor filled and repainted; the song written back.
#include "WindowRig.h"

#include <app/ui/QtFileAccess.h>
#include <song/SongRecovery.h>

#include <benchmark/benchmark.h>

namespace
{

using namespace quillon;

// A song just under the editor's 128,000 characters: the six headers and some 5,300 note lines.
struct Rig : bench::WindowRig
{
    Rig() : bench::WindowRig(bench::SongText(128000)) {}
};

void BM_OpenSongAtTheEditorLimit(benchmark::State& state)
{
    Rig rig;
    for (auto _ : state)
    {
        if (!rig.window->Document().OpenSongFile(rig.path))
        {
            state.SkipWithError("the song did not open");
            break;
        }
        QApplication::processEvents(); // the window repaints
    }
    state.counters["characters"] = static_cast<double>(rig.window->Editor().TextLength());
    state.counters["lines"] = rig.window->Editor().LineCount();
}
BENCHMARK(BM_OpenSongAtTheEditorLimit)->Unit(benchmark::kMillisecond);

void BM_SaveSongAtTheEditorLimit(benchmark::State& state)
{
    Rig rig;
    if (!rig.window->Document().OpenSongFile(rig.path))
    {
        state.SkipWithError("the song did not open");
        return;
    }
    for (auto _ : state)
    {
        rig.window->Document().MarkModified();
        if (!rig.window->Document().Save())
        {
            state.SkipWithError("the song was not saved");
            break;
        }
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SaveSongAtTheEditorLimit)->Unit(benchmark::kMillisecond);

// The caret moving between the first and the last line: the position panels are recomputed over
// every line above the caret each time.
void BM_CaretMoveAtTheEditorLimit(benchmark::State& state)
{
    Rig rig;
    if (!rig.window->Document().OpenSongFile(rig.path))
    {
        state.SkipWithError("the song did not open");
        return;
    }
    notation::TextEditor& editor = rig.window->Editor();
    const int lastLine = editor.LineStart(editor.LineCount() - 1);
    bool atEnd = false;
    for (auto _ : state)
    {
        editor.SetCaretPosition(atEnd ? 0 : lastLine);
        atEnd = !atEnd;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_CaretMoveAtTheEditorLimit)->Unit(benchmark::kMillisecond);

// What a crash-recovery copy costs the UI thread: the song's lines taken and encoded, handed to
// the store's thread (which writes them, outside the measured time).
void BM_RecoveryCopyAtTheEditorLimit(benchmark::State& state)
{
    Rig rig;
    if (!rig.window->Document().OpenSongFile(rig.path))
    {
        state.SkipWithError("the song did not open");
        return;
    }
    app::ui::QtFileAccess files;
    song::SongRecovery recovery(files, rig.dir.filePath("recovery").toStdString(),
                                {.intervalMs = 0});
    song::SongDocument& document = rig.window->Document();
    document.SetRecovery(&recovery);
    for (auto _ : state)
    {
        document.MarkModified();
        document.TickRecovery();
        state.PauseTiming();
        recovery.Flush();
        state.ResumeTiming();
    }
    document.SetRecovery(nullptr);
}
BENCHMARK(BM_RecoveryCopyAtTheEditorLimit)->Unit(benchmark::kMillisecond);

} // namespace
