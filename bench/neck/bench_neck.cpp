// The neck's two hot paths: a repaint of the fretboard at 1920 x 480 (the display list computed
// and drawn, as every paint does) with a line shown, then also a scale (/1), then also the scale
// markers' labels (/2); and a click turned into its editor line and note-on (through the
// presenter, the editor seam and a recording device).
#include <neck/NeckPresenter.h>
#include <neck/ui/FretboardWidget.h>

#include "NeckTestSupport.h"

#include <support/OffscreenApplication.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace
{

using namespace quillon;

using bench::Application;

// The program's document over a memory editor, a port on a recording device and the neck over
// them; the pump moves the fake clock past every wait at once, so a click's 100 ms of sound cost
// nothing here.
struct Rig : neck::NeckProgram
{
    Rig()
    {
        rig.onPump = [this](platform::HookUiPump&) { rig.clock.Advance(1000); };
    }
};

void BM_NeckRepaint1920x480(benchmark::State& state)
{
    Application();
    Rig program;
    program.editor.SetLines({"C , x, 3, 2, 0, 1, 0, Q"});
    program.neck.ShowLineOnNeck(0);
    program.neck.SetOptions({.scaleRestrictor = true,
                             .scaleLabels = state.range(0) == 2 ? neck::ScaleLabels::NoteNames
                                                                : neck::ScaleLabels::None});
    if (state.range(0) >= 1)
    {
        program.neck.ShowScale(); // C major: 105 scale markers, with their labels in the last case
    }
    const neck::PaintArea area{1920, 480, 1961};
    QImage image(1920, 480, QImage::Format_ARGB32_Premultiplied);
    const QColor face = QApplication::palette().color(QPalette::Button);
    neck::ui::FretboardWidget::TextCache texts;
    for (auto _ : state)
    {
        image.fill(face);
        QPainter painter(&image);
        neck::ui::FretboardWidget::Paint(painter, program.neck.Drawing(area), face, texts);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_NeckRepaint1920x480)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_NeckDisplayList1920x480(benchmark::State& state)
{
    Rig program;
    program.neck.ShowScale();
    const neck::PaintArea area{1920, 480, 1961};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(program.neck.Drawing(area));
    }
}
BENCHMARK(BM_NeckDisplayList1920x480)->Unit(benchmark::kMicrosecond);

// A left click at string 6, fret 3 in a song of 300 lines, caret on the last line: the new line
// after it, the fret written, the empty line below, the program change and the note on and off.
void BM_NeckClickToLineAndNoteOn(benchmark::State& state)
{
    Rig program;
    std::vector<std::string> song(300, "G , 3, 2, 0, 0, 0, 3, Q");
    const neck::PaintArea area{1920, 480, 1961};
    const neck::NeckRect target = program.neck.Geometry(area).NoteMarker(5, 3);
    for (auto _ : state)
    {
        state.PauseTiming();
        program.editor.SetLines(song);
        program.editor.SetCaretPosition(program.editor.TextLength());
        program.rig.device->ClearEvents();
        state.ResumeTiming();
        program.neck.MouseDown(area, target.x + target.width / 2, target.y + target.height / 2,
                               neck::NeckButton::Left, false);
        benchmark::DoNotOptimize(program.editor.LineCount());
    }
    if (program.editor.Line(300) != "Guitar, 3, x, x, x, x, x, E")
    {
        state.SkipWithError("the click did not write its line");
    }
}
BENCHMARK(BM_NeckClickToLineAndNoteOn)->Unit(benchmark::kMicrosecond);

} // namespace
