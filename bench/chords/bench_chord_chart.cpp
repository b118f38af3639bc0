// Painting a chord chart as the calculator's chart widget does: the display list drawn into an
// image of the chart's size, as for a paint event or a copy to the clipboard.

#include <chords/ui/ChordChartWidget.h>

#include <support/OffscreenApplication.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace quillon::chords;

void BM_ChartPaint(benchmark::State& state)
{
    quillon::bench::Application();
    const TCurrChordBox chart =
        ReadKeyLine("A m, 5, 7, 7, 5, 5, 5, A, E, A, C, E, A, 1, 5, 1, b3, 5, 1", "242424242424", 6,
                    4, static_cast<int>(state.range(0)));
    QImage image(200, 250, QImage::Format_RGB32);
    for (auto _ : state)
    {
        QPainter painter(&image);
        ui::PaintChordChart(painter, DrawChordChart(chart, image.width(), image.height()));
    }
    state.SetLabel(std::string(kDotTypeCaptions[static_cast<std::size_t>(state.range(0))]));
}
BENCHMARK(BM_ChartPaint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
