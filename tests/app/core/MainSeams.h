#pragma once

// What the main presenter's tests run it over: every seam in memory, the recording MIDI device
// installed as the engine's for as long as they live, the program's folders at "/songs".

#include <app/core/MainPresenter.h>

#include <midi/cmpMidiOutput.h>
#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <platform/Clipboard.h>
#include <platform/Clock.h>
#include <platform/MemorySettingsStore.h>
#include <platform/RecordingDevice.h>
#include <platform/Shell.h>
#include <platform/UiPump.h>
#include <song/FileDialogs.h>

#include <memory>
#include <string>
#include <vector>

namespace quillon::app
{

struct MainSeams
{
    MainSeams() { midi::SetMidiOutputDevices(device); }
    ~MainSeams() { midi::SetMidiOutputDevices(nullptr); }
    MainSeams(const MainSeams&) = delete;
    MainSeams& operator=(const MainSeams&) = delete;

    // The presenter's services over these seams and files, with no command-line parameters.
    MainServices Services(song::FileAccess& files)
    {
        return MainServices{.settings = store,
                            .devices = device,
                            .folders = folders,
                            .parameters = {},
                            .editor = editor,
                            .prompter = prompter,
                            .files = files,
                            .dialogs = dialogs,
                            .pump = pump,
                            .clock = clock,
                            .shell = shell,
                            .clipboard = clipboard,
                            .editorCharacterLimit = characterLimit};
    }

    std::shared_ptr<platform::RecordingDevice> device =
        std::make_shared<platform::RecordingDevice>(std::vector<std::string>{"Port A", "Port B"});
    SettingsFolders folders{.programFolder = "/songs", .currentFolder = "/songs"};
    platform::MemorySettingsStore store;
    notation::MemoryEditor editor;
    notation::ScriptedPrompter prompter;
    song::ScriptedFileDialogs dialogs;
    platform::HookUiPump pump;
    platform::SteadyClock clock;
    platform::RecordingShell shell;
    platform::MemoryClipboard clipboard;
    std::size_t characterLimit = song::kEditorCharacterLimit;
};

} // namespace quillon::app
