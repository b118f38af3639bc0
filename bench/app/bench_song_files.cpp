// Opening and saving a song at the editor's limit in the real main window (offscreen): the file
// read and decoded, the headers applied, the editor filled and repainted; the song written back.
#include <app/ui/main.h>

#include <midi/cmpMidiOutput.h>
#include <notation/ScriptedPrompter.h>
#include <platform/MemorySettingsStore.h>
#include <platform/RecordingDevice.h>
#include <song/FileDialogs.h>

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace
{

using namespace quillon;

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_song_files";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// A song just under the editor's 128,000 characters: the six headers and some 5,300 note lines.
std::string LargeSong()
{
    std::string text = "*ZTUNINGZ: 242424242424\r\n*ZPATCHZ: 24\r\n*ZPATCHNAMEZ: Acoustic "
                       "Guitar (nylon)\r\n*ZTEMPOZ: 120\r\n*ZSIGUPPERZ: 4\r\n*ZSIGLOWERZ: 4\r\n";
    const char* const lines[] = {"C, x, 3, 2, 0, 1, 0, Q", "G, 3, 2, 0, 0, 0, 3, E",
                                 "A, x, 0, 2, 2, 2, 0, H", "E, 0, 2, 2, 1, 0, 0, .Q"};
    for (int i = 0; text.size() + 30 < 128000; ++i)
    {
        text += lines[i % 4];
        text += "\r\n";
    }
    return text;
}

struct Rig
{
    Rig()
    {
        Application();
        devices = std::make_shared<platform::RecordingDevice>(std::vector<std::string>{});
        midi::SetMidiOutputDevices(devices);
        const std::string folder = dir.path().toStdString();
        window = std::make_unique<app::ui::TfrmMain>(app::ui::MainWindowServices{
            .settings = store,
            .devices = devices,
            .folders = {.programFolder = folder, .currentFolder = folder},
            .parameters = {},
            .prompter = &prompter,
            .dialogs = &dialogs,
        });
        window->show();
        window->FirstActivation();
        path = dir.filePath("large.qvg").toStdString();
        std::ofstream(path, std::ios::binary) << LargeSong();
        QApplication::processEvents();
    }
    ~Rig()
    {
        window.reset();
        midi::SetMidiOutputDevices(nullptr);
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::RecordingDevice> devices;
    platform::MemorySettingsStore store;
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    std::unique_ptr<app::ui::TfrmMain> window;
    std::string path;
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

} // namespace
