#pragma once

// The real main window offscreen, for benchmarks: a recording MIDI device, settings in memory,
// scripted prompts and dialogs, and a song file of the caller's in a temporary folder.

#include <app/ui/main.h>

#include <midi/cmpMidiOutput.h>
#include <notation/ScriptedPrompter.h>
#include <platform/MemorySettingsStore.h>
#include <platform/RecordingDevice.h>
#include <song/FileDialogs.h>
#include <support/BenchSongs.h>
#include <support/OffscreenApplication.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

namespace quillon::bench
{

struct WindowRig
{
    // songText: the bytes of the song file at path.
    explicit WindowRig(const std::string& songText)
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
        path = dir.filePath("song.qvg").toStdString();
        std::ofstream(path, std::ios::binary) << songText;
        QApplication::processEvents();
    }
    ~WindowRig()
    {
        window.reset();
        midi::SetMidiOutputDevices(nullptr);
    }
    WindowRig(const WindowRig&) = delete;
    WindowRig& operator=(const WindowRig&) = delete;

    QTemporaryDir dir;
    std::shared_ptr<platform::RecordingDevice> devices;
    platform::MemorySettingsStore store;
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    std::unique_ptr<app::ui::TfrmMain> window;
    std::string path;
};

// A song file of the six headers and note lines as a guitarist types them, up to just under
// maxCharacters editor characters, or of lineCount lines when that comes first; with tempoEvery,
// a *Tempo line stands before every tempoEvery-th of them.
inline std::string SongText(std::size_t maxCharacters, int lineCount = -1, int tempoEvery = 0)
{
    std::string text = "*ZTUNINGZ: 242424242424\r\n*ZPATCHZ: 24\r\n*ZPATCHNAMEZ: Acoustic "
                       "Guitar (nylon)\r\n*ZTEMPOZ: 120\r\n*ZSIGUPPERZ: 4\r\n*ZSIGLOWERZ: 4\r\n";
    int count = 0;
    for (std::string line : TypedSong(lineCount < 0 ? 10000 : lineCount))
    {
        if (tempoEvery > 0 && count++ % tempoEvery == 0)
        {
            line = "*Tempo " + std::to_string(80 + count % 60) + "\r\n" + line;
        }
        if (text.size() + line.size() + 2 >= maxCharacters)
        {
            break;
        }
        text += line + "\r\n";
    }
    return text;
}

} // namespace quillon::bench
