// quillon-cli play SONG [--device N] [--metronome] [--count-in N] [--animated] [--timing]: plays a
// song in real time, as "Play MIDI" or the animated player do; Ctrl+C stops with all notes off.

#include <app/cli/CliCommand.h>
#include <app/cli/SongCommandArgs.h>

#include <midi/PlaybackTiming.h>
#include <midi/cmpMidiOutput.h>
#include <midi/cmpMidiPlayer.h>
#include <midi/cmpTrackOutputs.h>
#include <platform/Clock.h>
#include <platform/UiPump.h>
#ifdef QUILLON_HAVE_RTMIDI
#include <platform/rtmidi/RtMidiOutputDevices.h>
#endif
#ifdef QUILLON_HAVE_SYNTH
#include <platform/synth/SynthOutputDevices.h>
#endif
#include <sequencing/PlaybackControl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace quillon::app::cli
{

namespace
{

// Plays a song in real time and blocks until it ends or Ctrl+C stops it. RunPlay checks the song
// before it touches a device, then installs the devices from PlayDevices, opens a port and gives a
// PlaybackController everything it needs. Ctrl+C travels from the signal handler through an atomic
// flag to InterruptPump, which interrupts the controller; PrintingPrompter turns the player's
// dialogs into lines on err and counts errors for the exit code. The installed devices are global
// state, so the previous ones are put back on the way out.
constexpr std::string_view kHelp =
    "Usage: quillon-cli play SONG [--device N] [--metronome] [--count-in N] [--animated]\n"
    "                             [--timing]\n"
    "Plays the song file in real time.\n"
    "  --device N     the output device: -1 (the default) is the embedded synthesizer, 0 and up\n"
    "                 the system's MIDI ports as \"quillon-cli devices\" lists them\n"
    "  --metronome    a click on every beat\n"
    "  --count-in N   N bars of clicks (1-8) before the song\n"
    "  --animated     play line by line as the instrument's Play button does\n"
    "  --timing       play into a recording device instead, measuring the machine's timer\n"
    "                 floor meanwhile, and print how well the player kept time beside the\n"
    "                 floor (not with --animated or --device)\n"
    "Ctrl+C stops the playback and ends every sounding note.\n"
    "Exit code: 0 played, 1 the song has a bad line or no notes or the device cannot be\n"
    "opened, 2 the file could not be read or the arguments are wrong.\n";

constexpr std::string_view kNoNotes = "The song has no notes to play.";

// Carries Ctrl+C from the signal handler to the pump; atomic because the handler can break in at
// any point.
std::atomic<bool> g_interrupted{false};

// Sets the flag and nothing more, since very little is allowed inside a signal handler. The real
// work is done in InterruptPump::ProcessEvents.
extern "C" void OnInterrupt(int)
{
    g_interrupted.store(true);
}

// Restores the previous Ctrl+C handler when the command ends.
class InterruptHandler
{
public:
    InterruptHandler()
    {
        // Cleared before the handler is installed: a leftover press must not stop this playback,
        // and one that comes just after installing must not be lost.
        g_interrupted.store(false);
        m_previous = std::signal(SIGINT, OnInterrupt);
    }
    ~InterruptHandler() { std::signal(SIGINT, m_previous); }
    // Copying is ruled out because a second object would restore the old handler a second time,
    // perhaps too early.
    InterruptHandler(const InterruptHandler&) = delete;
    InterruptHandler& operator=(const InterruptHandler&) = delete;

private:
    void (*m_previous)(int) = SIG_DFL;
};

// The window's message loop, here: Ctrl+C acts like the Escape key.
class InterruptPump : public platform::UiPump
{
public:
    void ProcessEvents() override
    {
        // The controller is tested first, so a press that comes while none is attached stays in
        // the flag. The exchange reads and clears in one step, so one press gives one Interrupt.
        if (controller != nullptr && g_interrupted.exchange(false))
        {
            controller->Interrupt();
        }
    }
    // Not owned. RunPlay sets it once the controller exists and clears it before the controller is
    // destroyed.
    sequencing::PlaybackController* controller = nullptr;
};

// Answers the player's dialogs without a user: messages are printed on one line, and questions get
// a fixed answer after being printed. Errors raise a counter that RunPlay reads after the
// playback; warnings and information do not.
class PrintingPrompter : public notation::Prompter
{
public:
    // reported: what the check before playing printed. "Play MIDI" builds the song again, and
    // a full track is said once; the playback goes on with what fits.
    PrintingPrompter(std::ostream& err, std::vector<std::string> reported)
        : m_err(err), m_reported(std::move(reported))
    {
    }
    void Warning(std::string_view text) override
    {
        if (!Reported(text))
        {
            Print(text);
        }
    }
    void Error(std::string_view text) override
    {
        Print(text);
        ++errors;
    }
    void ErrorWithDetail(std::string_view text, std::string_view detail) override
    {
        // A message the check has already printed is dropped together with its detail and is not
        // counted, so on its own it does not turn the exit code into 1.
        if (Reported(text))
        {
            return;
        }
        Print(text);
        if (!detail.empty())
        {
            Print(detail);
        }
        ++errors;
    }
    void Information(std::string_view text) override { Print(text); }
    notation::PromptAnswer AskYesNo(std::string_view text) override
    {
        Print(text);
        // Nobody can be asked, so a yes-or-no question lets the playback go on, while the one
        // below that offers Cancel is cancelled.
        return notation::PromptAnswer::Yes;
    }
    notation::PromptAnswer AskYesNoCancel(std::string_view text) override
    {
        Print(text);
        return notation::PromptAnswer::Cancel;
    }
    int errors = 0;

private:
    bool Reported(std::string_view text) const
    {
        // Compares the whole text as it arrives, before OneLineMessage reshapes it for printing. A
        // message that differs in a single character is printed again.
        return std::find(m_reported.begin(), m_reported.end(), text) != m_reported.end();
    }
    void Print(std::string_view text)
    {
        m_err << sequencing::OneLineMessage(std::string(text)) << '\n';
    }
    std::ostream& m_err;
    std::vector<std::string> m_reported;
};

// The devices play sounds on, as far as this build has them: the embedded synthesizer as -1 and
// the system's MIDI ports (none at all in a build without either: every port then fails to
// open). waitForDefault waits until -1 can sound.
// Which device could not open, as "quillon-cli devices" lists it.
std::string DeviceForMessage(const platform::MidiOutputDevices& devices, int device)
{
    if (device == -1)
    {
        const std::string name = devices.DefaultDeviceName();
        // The name is added only when there is one, so the message does not end in a dangling
        // dash.
        return "device -1: System Default (Midi Mapper)" + (name.empty() ? "" : " - " + name);
    }
    // Checked before DeviceName is called, so that call sees only indexes from 0 to the count less
    // one.
    if (device < 0 || device >= devices.DeviceCount())
    {
        return "device " + std::to_string(device) +
               ": there is no such device; quillon-cli devices lists them";
    }
    return "device " + std::to_string(device) + ": " + devices.DeviceName(device);
}

// Builds the set of devices this build supports. waitForDefault is filled in only when the
// synthesizer is compiled in; otherwise it stays as the caller passed it, so the caller has to
// test it before calling.
std::shared_ptr<platform::MidiOutputDevices> PlayDevices(std::function<void()>& waitForDefault)
{
#if defined(QUILLON_HAVE_SYNTH)
    auto synth = std::make_unique<platform::SynthOutputDevices>();
    // The devices returned own the synthesizer; the caller waits while it holds them.
    waitForDefault = [raw = synth.get()] { raw->WaitUntilLoaded(); };
    // Stays null when the build has no system ports, and the composite is then made from the
    // synthesizer alone.
    std::unique_ptr<platform::MidiOutputDevices> ports;
#if defined(QUILLON_HAVE_RTMIDI)
    ports = std::make_unique<platform::RtMidiOutputDevices>();
#endif
    return std::make_shared<platform::CompositeOutputDevices>(std::move(synth), std::move(ports));
#elif defined(QUILLON_HAVE_RTMIDI)
    (void)waitForDefault;
    return std::make_shared<platform::RtMidiOutputDevices>();
#else
    (void)waitForDefault;
    // Reports zero devices and opens none, so RunPlay needs no separate path for such a build.
    struct NoDevices final : platform::MidiOutputDevices
    {
        int DeviceCount() const override { return 0; }
        std::string DeviceName(int) const override { return {}; }
        std::unique_ptr<platform::MidiOutputHandle> Open(int, platform::DeviceCallback,
                                                         std::uint32_t) override
        {
            return nullptr;
        }
    };
    return std::make_shared<NoDevices>();
#endif
}

int RunPlay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    const auto parsed = ParseSongCommandArgs("play", kHelp, args, {.playOptions = true}, err);
    if (!parsed)
    {
        return 2;
    }
    const int device = parsed->device;
    const bool animated = parsed->animated;
    const sequencing::PlaySettings& settings = parsed->settings;
    sequencing::SongFileSession session;
    if (!LoadSongForCommand(parsed->songPath, session, err))
    {
        return 2;
    }

    // The song is checked before any device opens, so a bad line or a song without notes is
    // named in its own words even where no sound can be had.
    if (animated)
    {
        std::string reason;
        const int failing =
            sequencing::FirstUnplayableLine(session.song, session.song.CurrentTab(), &reason);
        if (failing >= 0)
        {
            err << "Error in line " << failing + 1 << '\n' << reason << '\n';
            return 1;
        }
    }
    midi::TMidiData data;
    std::vector<std::string> reported;
    // Collects in reported what this check prints, so that the prompter can hold back the same
    // messages when the controller builds the song again.
    if (!BuildSongForCommand(session, data, settings, kNoNotes, err, false, &reported))
    {
        return 1;
    }
    // Timing returns before any device is chosen, so it needs no sound hardware and has nothing to
    // restore.
    if (parsed->timing)
    {
        out << midi::MeasureTimingAgainstFloor(data).Text();
        return 0;
    }

    std::function<void()> waitForDefault;
    const std::shared_ptr<platform::MidiOutputDevices> devices = PlayDevices(waitForDefault);
    // Kept so that both ways out below can put the earlier devices back.
    const auto previousDevices = midi::CurrentMidiOutputDevices();
    // The port and player below are not handed the devices, so the set has to be installed before
    // they are used.
    midi::SetMidiOutputDevices(devices);
    // The function is empty in a build without the synthesizer, and calling an empty std::function
    // throws.
    if (device == -1 && waitForDefault)
    {
        waitForDefault();
    }

    int code = 0;
    {
        // The inner block makes the controller, port, player and outputs go away before the
        // previous devices are put back.
        midi::TTrackOutputs outputs;
        outputs.SetDefaultOutputPort(device);
        midi::TMidiPlayer player;
        midi::TMidiOutputPort port;
        port.SetPortId(device);
        try
        {
            // Opening reports failure by throwing. It is tried before the controller exists, so a
            // device that will not open ends the command with nothing started.
            port.SetActive(true);
        }
        catch (const std::exception& error)
        {
            err << error.what() << " (" << DeviceForMessage(*devices, device) << ")\n";
            midi::SetMidiOutputDevices(previousDevices);
            return 1;
        }
        const platform::SteadyClock clock;
        PrintingPrompter prompter(err, std::move(reported));
        InterruptPump pump;
        sequencing::NullSequencingView view;
        // Declared after the objects it is given, so it is destroyed before them. The idle
        // function sleeps 2 ms at a time, which keeps the waiting from using a whole processor
        // core.
        sequencing::PlaybackController controller(sequencing::PlaybackServices{
            .song = session.song,
            .midiData = data,
            .trackOutputs = outputs,
            .player = player,
            .outputPort = port,
            .prompter = prompter,
            .pump = pump,
            .clock = clock,
            .view = view,
            .idle = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }});
        controller.Settings() = settings;
        // The two need each other: the controller is built with the pump, so the pump can learn of
        // the controller only afterwards.
        pump.controller = &controller;

        // Lives until the end of the block, so Ctrl+C during the shutdown below still only sets
        // the flag and does not kill the process.
        const InterruptHandler handler;
        if (animated)
        {
            controller.PlayAnimated();
        }
        else
        {
            controller.PlayMidi();
        }
        // Called after either way of playing, whether the song ran to its end or was interrupted.
        controller.StopPlayback();
        pump.controller = nullptr;
        // Only counted errors change the code; stopping with Ctrl+C does not by itself.
        if (prompter.errors > 0)
        {
            code = 1;
        }
        // Closed while the devices it was opened on are still the installed ones.
        port.SetActive(false);
    }
    midi::SetMidiOutputDevices(previousDevices);
    return code;
}

const bool registered =
    RegisterCliCommand({"play", "play a song on a MIDI device or the embedded synth", RunPlay});

} // namespace

} // namespace quillon::app::cli
