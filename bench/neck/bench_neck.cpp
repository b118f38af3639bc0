// The neck's two hot paths: a repaint of the fretboard at 1920 x 480 (the display list computed
// and drawn, as every paint does) with a line shown, then also a scale (/1), then also the scale
// markers' labels (/2); and a click turned into its editor line and note-on (through the
// presenter, the editor seam and a recording device).
#include <neck/NeckPresenter.h>
#include <neck/ui/FretboardWidget.h>

#include <midi/cmpMidiOutput.h>
#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <platform/Clock.h>
#include <platform/RecordingDevice.h>
#include <platform/UiPump.h>
#include <song/RecordingSongView.h>
#include <song/SongDocument.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

using namespace quillon;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_neck";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static auto* app = new QApplication(argc, argv);
    return *app;
}

class NullView : public neck::NeckView
{
public:
    void Update(const neck::NeckScreen&) override {}
    void RepaintNeck() override {}
    void ShowStatusText(std::string_view) override {}
    void SetBusyCursor(bool) override {}
    std::optional<neck::NoteChoice> ChooseNoteDuration(neck::NoteSelectMode) override
    {
        return std::nullopt;
    }
    std::optional<int> ChooseKey() override { return std::nullopt; }
    neck::ScaleTypeChoice ChooseScaleType() override { return {}; }
};

// The program's document over a memory editor, and a port on a recording device; the pump moves
// the fake clock past every wait at once, so a click's 100 ms of sound cost nothing here.
struct Rig
{
    Rig()
        : device(std::make_shared<platform::RecordingDevice>()),
          pump([this](platform::HookUiPump&) { clock.Advance(1000); })
    {
        midi::SetMidiOutputDevices(device);
        port.SetPortId(0);
        port.SetActive(true);
        document.CreateTabs();
        document.NewSong(false);
        document.ShowTab(1);
        neck.ShowTab();
    }
    ~Rig()
    {
        port.SetActive(false);
        midi::SetMidiOutputDevices(nullptr);
    }

    std::shared_ptr<platform::RecordingDevice> device;
    platform::FakeClock clock;
    platform::HookUiPump pump;
    midi::TMidiOutputPort port;
    notation::MemoryEditor editor;
    song::RecordingSongView songView;
    notation::ScriptedPrompter prompter;
    song::StdFileAccess files;
    song::ScriptedFileDialogs dialogs;
    song::SongDocument document{{editor, songView, prompter, files, dialogs}, "/tmp"};
    NullView view;
    neck::NeckPresenter neck{view, {document, prompter, pump, port, clock}};
};

void BM_NeckRepaint1920x480(benchmark::State& state)
{
    Application();
    Rig rig;
    rig.editor.SetLines({"C , x, 3, 2, 0, 1, 0, Q"});
    rig.neck.ShowLineOnNeck(0);
    rig.neck.SetOptions({.scaleRestrictor = true,
                         .scaleLabels = state.range(0) == 2 ? neck::ScaleLabels::NoteNames
                                                            : neck::ScaleLabels::None});
    if (state.range(0) >= 1)
    {
        rig.neck.ShowScale(); // C major: 105 scale markers, with their labels in the last case
    }
    const neck::PaintArea area{1920, 480, 1961};
    QImage image(1920, 480, QImage::Format_ARGB32_Premultiplied);
    const QColor face = QApplication::palette().color(QPalette::Button);
    neck::ui::FretboardWidget::TextCache texts;
    for (auto _ : state)
    {
        image.fill(face);
        QPainter painter(&image);
        neck::ui::FretboardWidget::Paint(painter, rig.neck.Drawing(area), face, texts);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_NeckRepaint1920x480)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_NeckDisplayList1920x480(benchmark::State& state)
{
    Rig rig;
    rig.neck.ShowScale();
    const neck::PaintArea area{1920, 480, 1961};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rig.neck.Drawing(area));
    }
}
BENCHMARK(BM_NeckDisplayList1920x480)->Unit(benchmark::kMicrosecond);

// A left click at string 6, fret 3 in a song of 300 lines, caret on the last line: the template,
// the fret, the line below, the program change and the note on and off.
void BM_NeckClickToLineAndNoteOn(benchmark::State& state)
{
    Rig rig;
    std::vector<std::string> song(300, "G , 3, 2, 0, 0, 0, 3, Q");
    const neck::PaintArea area{1920, 480, 1961};
    const neck::NeckRect target = rig.neck.Geometry(area).NoteMarker(5, 3);
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.editor.SetLines(song);
        rig.editor.SetCaretPosition(rig.editor.TextLength());
        rig.device->ClearEvents();
        state.ResumeTiming();
        rig.neck.MouseDown(area, target.x + target.width / 2, target.y + target.height / 2,
                           neck::NeckButton::Left, false);
        benchmark::DoNotOptimize(rig.editor.LineCount());
    }
    if (rig.editor.Line(300) != "Guitar, 3, x, x, x, x, x, E")
    {
        state.SkipWithError("the click did not write its line");
    }
}
BENCHMARK(BM_NeckClickToLineAndNoteOn)->Unit(benchmark::kMicrosecond);

} // namespace
