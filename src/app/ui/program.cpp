// The quillon program: the main window over the system's MIDI output.

#include <app/core/ProgramSettings.h>
#include <app/ui/AppIcon.h>
#include <app/ui/main.h>
#include <midi/cmpMidiOutput.h>
#include <platform/RecordingDevice.h>
#include <platform/qt/QtSettingsStore.h>
#include <widgets/ScreenFit.h>
#ifdef QUILLON_HAVE_SYNTH
#include <platform/synth/SynthOutputDevices.h>
#endif
#ifdef QUILLON_HAVE_RTMIDI
#include <platform/rtmidi/RtMidiOutputDevices.h>
#endif

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace quillon;

// Asked before QApplication is built, because Qt ends the process when it finds no usable
// platform, and then no hint could be printed. A variable counts as soon as it is set, even to
// nothing. QT_QPA_PLATFORM counts too, since a platform such as offscreen needs no display.
bool HasDisplay()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

// soundFont: the SoundFont setting (section Midi); empty searches the system's General MIDI fonts.
std::shared_ptr<platform::MidiOutputDevices>
MakeDevices(bool recording, [[maybe_unused]] const std::string& soundFont)
{
    // The wish to record goes before whatever the build offers. The same device also serves a
    // build with neither synthesizer nor RtMidi.
    if (recording)
    {
        return std::make_shared<platform::RecordingDevice>();
    }
#if defined(QUILLON_HAVE_SYNTH)
    // Stays null in a build without RtMidi, so CompositeOutputDevices has to accept a null second
    // argument.
    std::unique_ptr<platform::MidiOutputDevices> ports;
#if defined(QUILLON_HAVE_RTMIDI)
    ports = std::make_unique<platform::RtMidiOutputDevices>();
#endif
    return std::make_shared<platform::CompositeOutputDevices>(
        std::make_unique<platform::SynthOutputDevices>(soundFont), std::move(ports));
#elif defined(QUILLON_HAVE_RTMIDI)
    return std::make_shared<platform::RtMidiOutputDevices>();
#else
    return std::make_shared<platform::RecordingDevice>();
#endif
}

// The user's documents folder, or the home folder where there is none.
std::string DocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Both tests are needed: an empty path makes QDir mean the current folder, which exists, and a
    // reported documents folder need not have been created.
    if (folder.isEmpty() || !QDir(folder).exists())
    {
        folder = QDir::homePath();
    }
    return folder.toStdString();
}

void PrintUsage()
{
    std::printf("usage: quillon [--quit-after-show] [--midi=recording] [SONG]\n"
                "  SONG                a song file to open (blanks need no quotes)\n"
                "  --quit-after-show   quit right after the window is first painted and print\n"
                "                      the time it took\n"
                "  --midi=recording    send MIDI to a recording device instead of the sound\n"
                "                      hardware (also QUILLON_MIDI=recording)\n");
}

} // namespace

// The order matters here. Arguments and the display are dealt with before QApplication, so --help
// works without a display. The settings and the devices are declared outside the window's block
// and so outlive it, and the settings are synchronised after the window is destroyed, when its
// last writes have been made.
int main(int argc, char** argv)
{
    // Started first, so the time printed by --quit-after-show includes argument handling and Qt's
    // own start-up.
    QElapsedTimer startTime;
    startTime.start();

    bool quitAfterShow = false;
    const char* midi = std::getenv("QUILLON_MIDI");
    // Just the exact word switches recording on; another value of the variable is ignored.
    bool recording = midi && std::strcmp(midi, "recording") == 0;
    std::vector<std::string> parameters;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--quit-after-show")
        {
            quitAfterShow = true;
        }
        else if (argument == "--midi=recording")
        {
            recording = true;
        }
        else if (argument == "--help" || argument == "-h")
        {
            PrintUsage();
            return 0;
        }
        else
        {
            // Whatever is not a known option is kept in order, a misspelt option included. An
            // unquoted name with blanks arrives in pieces: my song gives "my" and "song", and the
            // window receives both.
            parameters.push_back(argument);
        }
    }

    if (!HasDisplay())
    {
        std::fprintf(stderr,
                     "quillon: no display to show the window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\n"
                     "Use quillon-cli for work without a window (quillon-cli --help), or set "
                     "QT_QPA_PLATFORM=offscreen.\n");
        return 1;
    }

    QApplication application(argc, argv);
    // Set before any path is asked for: Qt builds the AppDataLocation used by RecoveryFolder from
    // the organisation's name.
    QApplication::setOrganizationName(quillon::platform::kSettingsOrganisation);
    QApplication::setApplicationVersion(quillon::app::kProgramVersion);
    QApplication::setWindowIcon(quillon::app::ui::AppIcon());
    // Every window fits the screen it opens on; on a small one its contents scroll.
    application.installEventFilter(new widgets::ScreenFit(&application));

    platform::QtSettingsStore settings;
    std::shared_ptr<platform::MidiOutputDevices> devices =
        MakeDevices(recording, settings.ReadText("Midi", "SoundFont").value_or(std::string()));
    midi::SetMidiOutputDevices(devices);
    int exitCode = 0;
    // The captions of boxes shown once the window has gone.
    QString title;
    {
        // The block ends the window's life before the settings are synchronised. The title is
        // copied out first, since it is read through the window.
        app::ui::TfrmMain window(app::ui::MainWindowServices{
            .settings = settings,
            .devices = devices,
            .folders = {.programFolder = QCoreApplication::applicationDirPath().toStdString(),
                        .currentFolder = QDir::currentPath().toStdString(),
                        .documentsFolder = DocumentsFolder()},
            .parameters = parameters,
            .prompter = nullptr,
            .dialogs = nullptr,
            .recoveryFolder = app::ui::RecoveryFolder(),
        });
        if (quitAfterShow)
        {
            window.onFirstPaint = [&startTime]
            {
                std::printf("first paint after %lld ms\n",
                            static_cast<long long>(startTime.elapsed()));
                // Output to a pipe is buffered, so the line is pushed out before the shut-down
                // begins.
                std::fflush(stdout);
                QApplication::quit();
            };
        }
        window.show();
        exitCode = application.exec();
        title = QString::fromStdString(window.Document().ApplicationTitle());
    }
    // The settings the window wrote at shut-down go out now; a failure is said, not hidden.
    if (const std::string reason = settings.Sync(); !reason.empty())
    {
        const std::string text = app::SettingsNotSavedMessage(settings.Location(), reason);
        std::fprintf(stderr, "quillon: %s\n", text.c_str());
        // A run with --quit-after-show has no one to dismiss a box and would hang on it; the line
        // on stderr has to do. The exit code stays the event loop's in either case.
        if (!quitAfterShow)
        {
            QMessageBox::warning(nullptr, title, QString::fromStdString(text));
        }
    }
    // Withdrawn after the window has gone and while QApplication still exists. The local pointer
    // holds the devices until main returns.
    midi::SetMidiOutputDevices(nullptr);
    return exitCode;
}
