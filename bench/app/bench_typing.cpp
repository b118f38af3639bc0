// Typing in the editor of the real main window (offscreen): a character and Backspace, Enter and
// Backspace, the caret up a line and down again, near the end of a 200-line song and of a song at
// the editor's limit, each with a *Tempo line every 32 lines. What each keystroke costs should not
// grow with the song.
#include "WindowRig.h"

#include <app/ui/SongEditor.h>

#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace
{

using namespace quillon;

constexpr std::size_t kLimit = 128000;

void Key(QWidget& widget, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
    QApplication::processEvents();
}

// The window with the song open and the caret at the end of its last line but one.
struct TypingRig : bench::WindowRig
{
    explicit TypingRig(int lines) : bench::WindowRig(bench::SongText(kLimit, lines, 32))
    {
        window->Document().OpenSongFile(path);
        editor = window->findChild<app::ui::SongEditor*>("MemoSong");
        notation::TextEditor& text = window->Editor();
        const int line = text.LineCount() - 2;
        text.SetCaretPosition(text.LineStart(line) + static_cast<int>(text.Line(line).size()));
        QApplication::processEvents();
    }
    app::ui::SongEditor* editor = nullptr;
};

void Counters(benchmark::State& state, TypingRig& rig)
{
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["lines"] = rig.window->Editor().LineCount();
    state.counters["characters"] = rig.window->Editor().TextLength();
}

// A key and Backspace after it; the range argument is the song's note lines, -1 filling the
// editor to its limit.
void TypeThenBackspace(benchmark::State& state, int key, const QString& text)
{
    TypingRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Key(*rig.editor, key, text);
        Key(*rig.editor, Qt::Key_Backspace);
    }
    Counters(state, rig);
}

void BM_TypeACharacterInTheWindow(benchmark::State& state)
{
    TypeThenBackspace(state, Qt::Key_X, "x");
}
BENCHMARK(BM_TypeACharacterInTheWindow)->Arg(200)->Arg(-1)->Unit(benchmark::kMicrosecond);

void BM_EnterANewLineInTheWindow(benchmark::State& state)
{
    TypeThenBackspace(state, Qt::Key_Return, "\r");
}
BENCHMARK(BM_EnterANewLineInTheWindow)->Arg(200)->Arg(-1)->Unit(benchmark::kMicrosecond);

// Each move of the caret to another line recomputes where that line starts and sounds it.
void BM_MoveTheCaretInTheWindow(benchmark::State& state)
{
    TypingRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        Key(*rig.editor, Qt::Key_Up);
        Key(*rig.editor, Qt::Key_Down);
    }
    Counters(state, rig);
}
BENCHMARK(BM_MoveTheCaretInTheWindow)->Arg(200)->Arg(-1)->Unit(benchmark::kMicrosecond);

} // namespace
