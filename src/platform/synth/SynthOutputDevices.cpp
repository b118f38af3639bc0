/*
 * Plays MIDI messages through a built-in FluidSynth synthesizer, joins it with the system's ports
 * in one device list, and renders songs to WAV. Live messages go from a SynthHandle to the shared
 * EmbeddedSynth and on to Dispatch, while the audio output pulls sound from the same synth on its
 * own thread. A loader thread reads the SoundFont, and state messages sent meanwhile are queued
 * and replayed. Audio starts with the first open handle and stops with the last. RenderToWav makes
 * a synth of its own, so it shares no playing state with the live one.
 */
#include <platform/synth/SynthOutputDevices.h>

#include <fluidsynth.h>

#if defined(QUILLON_HAVE_ALSA)
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace quillon::platform
{

namespace
{

// Limits the queue kept while the SoundFont loads; messages beyond it are dropped.
constexpr std::size_t kMaxPendingMessages = 4096;
// FluidSynth's own default level, live and rendered: the densest six-string song at full volume
// stays clear of full scale, and the program sounds as loud as FluidSynth's other front ends.
constexpr double kSynthGain = 0.2;

#if defined(QUILLON_HAVE_ALSA)
// The ALSA library prints every error (no card, unknown PCM) on stderr unless given a handler.
extern "C" void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

// FluidSynth prints its complaints (no audio device, bad file) unless told not to, and so does
// the ALSA library under its ALSA driver. A failure still shows: the device does not open.
void SilenceFluidLog()
{
    static std::once_flag once;
    // The handlers are process-wide, and both live playing and rendering come through here, so
    // they are set only once.
    std::call_once(
        once,
        []
        {
            for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
                fluid_set_log_function(level, nullptr, nullptr);
#if defined(QUILLON_HAVE_ALSA)
            snd_lib_error_set_handler(&QuietAlsaError);
#endif
        });
}

bool IsFile(const std::string& path)
{
    std::error_code ec;
    // The error_code form returns false for an unreadable path instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Plays one packed channel message into the synth.
void Dispatch(fluid_synth_t* synth, std::uint32_t message)
{
    // The status is the lowest byte, then two 7-bit data bytes: 0x00643C91 gives status 0x91,
    // channel 1, note 60, velocity 100.
    const int status = static_cast<int>(message & 0xFF);
    const int channel = status & 0x0F;
    const int data1 = static_cast<int>((message >> 8) & 0x7F);
    const int data2 = static_cast<int>((message >> 16) & 0x7F);
    switch (status & 0xF0)
    {
    case 0x80:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0x90:
        // By MIDI convention a note-on with velocity 0 ends the note.
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, data1);
        break;
    case 0xE0:
        // Joins two 7-bit halves, low half first: data bytes 0 and 64 give 64 * 128 = 8192, the
        // centre position.
        fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7));
        break;
    default:
        break;
    }
}

bool IsNote(std::uint32_t message)
{
    // The mask drops the channel, so 0x93 counts as a note just as 0x90 does.
    const auto kind = message & 0xF0;
    return kind == 0x80 || kind == 0x90;
}

// The audio drivers worth trying, the system's default first. JACK is left out: without a
// running server it can stall or start one.
std::vector<std::string> AudioDrivers(fluid_settings_t* settings)
{
    std::vector<std::string> drivers;
    char* current = nullptr;
    // dupstr hands over a copy that must be released with fluid_free.
    if (fluid_settings_dupstr(settings, "audio.driver", &current) == FLUID_OK && current != nullptr)
    {
        drivers.emplace_back(current);
        fluid_free(current);
    }
#if defined(__linux__)
    // Fallbacks after the default; the loop below drops repeats. With pulseaudio as the default
    // the result is pulseaudio, pipewire, alsa.
    for (const char* name : {"pulseaudio", "pipewire", "alsa"})
        drivers.emplace_back(name);
#endif
    std::vector<std::string> usable;
    for (const auto& name : drivers)
    {
        // The file driver writes to disk instead of playing, so it is no use as an output.
        if (name == "jack" || name == "file" || name.empty())
            continue;
        if (std::find(usable.begin(), usable.end(), name) == usable.end())
            usable.push_back(name);
    }
    return usable;
}

// A steady clock does not jump when the system time is changed, so the gaps between audio periods
// stay true.
std::int64_t SteadyNowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The system's audio through FluidSynth's drivers, tried in AudioDrivers' order. FluidSynth
// calls back on its audio thread for every period it plays; a driver whose server went away
// returns from its thread and calls no more.
class DriverOutput final : public AudioOutput
{
public:
    // The settings are borrowed and must outlive this object.
    explicit DriverOutput(fluid_settings_t* settings) : m_settings(settings) {}
    ~DriverOutput() override { Close(); }

    bool Open(Render render) override
    {
        // Stops an earlier driver's thread before m_render, which that thread calls, is replaced.
        Close();
        m_render = std::move(render);
        for (const auto& name : AudioDrivers(m_settings))
        {
            // The name stays in the settings, so after a success the next Open tries the driver
            // that worked first.
            fluid_settings_setstr(m_settings, "audio.driver", name.c_str());
            m_driver = new_fluid_audio_driver2(m_settings, &DriverOutput::Pull, this);
            if (m_driver != nullptr)
                return true;
        }
        return false;
    }

    void Close() override
    {
        if (m_driver != nullptr)
            delete_fluid_audio_driver(m_driver); // joins the driver's thread
        m_driver = nullptr;
    }

private:
    static int Pull(void* data, int len, int, float**, int nout, float** out)
    {
        auto* self = static_cast<DriverOutput*>(data);
        // The render mixes into these buffers, so they must start at zero. With fewer than two
        // channels nothing is rendered and the output stays silent.
        for (int i = 0; i < nout; ++i)
            std::fill(out[i], out[i] + len, 0.0f);
        if (nout >= 2)
            self->m_render(len, out[0], out[1]);
        return FLUID_OK;
    }

    fluid_settings_t* m_settings;
    fluid_audio_driver_t* m_driver = nullptr;
    Render m_render;
};

} // namespace

// A configured file wins if it exists; otherwise the usual Linux locations are tried in order.
// Empty when none is there.
std::string FindSoundFont(std::string_view configuredPath)
{
    const std::string configured(configuredPath);
    if (IsFile(configured))
        return configured;
    for (const char* candidate :
         {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
          "/usr/share/sounds/sf2/default-GM.sf2"})
    {
        if (IsFile(candidate))
            return candidate;
    }
    return {};
}

std::string BuiltInSynthName(std::string_view soundFontPath)
{
    if (soundFontPath.empty())
        return "built-in synthesizer, no SoundFont found";
    // Only the file name is shown: /usr/share/sounds/sf2/TimGM6mb.sf2 appears as TimGM6mb.sf2. A
    // path without a slash is shown whole.
    const auto slash = soundFontPath.find_last_of('/');
    return "built-in synthesizer, SoundFont " +
           std::string(slash == std::string_view::npos ? soundFontPath
                                                       : soundFontPath.substr(slash + 1));
}

// The synthesizer shared by every handle of device -1. Audio output runs while a handle is open.
class EmbeddedSynth
{
public:
    EmbeddedSynth(std::string configuredSoundFont, std::unique_ptr<AudioOutput> output,
                  const Clock* clock)
        : m_clock(clock), m_output(std::move(output))
    {
        // Comes before the first FluidSynth object is made, so that nothing is printed on the way.
        SilenceFluidLog();
        m_path = FindSoundFont(configuredSoundFont);
        m_settings = new_fluid_settings();
        if (m_settings != nullptr)
        {
            fluid_settings_setnum(m_settings, "synth.gain", kSynthGain);
            m_synth = new_fluid_synth(m_settings);
        }
        // An output given by the caller is kept; the driver output is only the default.
        if (!m_output && m_settings != nullptr)
            m_output = std::make_unique<DriverOutput>(m_settings);
        // Without a synth or a font the state becomes Failed at once, so WaitUntilLoaded does not
        // block.
        if (m_synth == nullptr || m_path.empty())
        {
            Finish(false);
            return;
        }
        m_pending.reserve(kMaxPendingMessages);
        try
        {
            // Loading runs on its own thread so that the constructor returns early. If no thread
            // can be started, the font is loaded right here, and the constructor waits for it.
            m_loader = std::jthread(
                [this] { Finish(fluid_synth_sfload(m_synth, m_path.c_str(), 1) != FLUID_FAILED); });
        }
        catch (const std::system_error&)
        {
            Finish(fluid_synth_sfload(m_synth, m_path.c_str(), 1) != FLUID_FAILED);
        }
    }

    ~EmbeddedSynth()
    {
        // The order matters. The loader uses the synth, so it is joined first; the output's thread
        // pulls from the synth, so it is stopped next; the settings go last, since both the synth
        // and the driver output were made from them.
        if (m_loader.joinable())
            m_loader.join();
        if (m_output)
            m_output->Close();
        m_output.reset();
        if (m_synth != nullptr)
            delete_fluid_synth(m_synth);
        if (m_settings != nullptr)
            delete_fluid_settings(m_settings);
    }

    const std::string& Path() const { return m_path; }
    // The acquire pairs with the release in Finish: whoever sees Loaded also sees the queued
    // messages already played. False while loading as well as after a failure.
    bool Ready() const { return m_state.load(std::memory_order_acquire) == State::Loaded; }
    bool WaitUntilLoaded() const
    {
        std::unique_lock lock(m_pendingMutex);
        // The state is tested under the mutex Finish holds, so a load that ends just before the
        // wait is not missed.
        m_finished.wait(lock, [&] { return m_state.load() != State::Loading; });
        return m_state.load() == State::Loaded;
    }

    // Starts the audio output for one more handle; false when there is no sound to be had.
    bool OpenAudio()
    {
        // A font that is still loading is no obstacle: the output may start now and stays silent
        // until notes can sound.
        if (m_state.load(std::memory_order_acquire) == State::Failed || !m_output)
            return false;
        std::lock_guard lock(m_audioMutex);
        // Tests the output rather than the user count. After a failed reopen there are users but
        // no output, and a new handle then tries again.
        if (!m_audioOpen.load() && !StartOutput())
            return false;
        ++m_audioUsers;
        return true;
    }

    void CloseAudio()
    {
        std::lock_guard lock(m_audioMutex);
        // Only the last handle to leave stops the output; the test for zero keeps the count from
        // going negative.
        if (m_audioUsers > 0 && --m_audioUsers == 0)
        {
            m_output->Close();
            m_audioOpen.store(false);
        }
    }

    // True while the output pulls sound: open, and its last period no longer ago than the limit.
    bool AudioWorking() const
    {
        if (!m_audioOpen.load(std::memory_order_acquire))
            return false;
        const std::int64_t now = NowUs();
        // For a while after StartOutput the starting limit applies, then the one for a running
        // output. The limits are in milliseconds and the clock in microseconds, hence the factor
        // 1000, in 64 bits.
        const bool starting = now - m_openedUs.load(std::memory_order_relaxed) <
                              std::int64_t{SynthOutputDevices::kStartingOutputMs} * 1000;
        const int limitMs = starting ? SynthOutputDevices::kStartingOutputMs
                                     : SynthOutputDevices::kSilentOutputMs;
        return now - m_lastPullUs.load(std::memory_order_relaxed) < std::int64_t{limitMs} * 1000;
    }

    // Opens the output afresh when it stopped; true when it works.
    bool ReopenAudio()
    {
        std::lock_guard lock(m_audioMutex);
        if (m_audioUsers == 0)
            return false;
        // Several handles may notice the same loss. The first reopens the output under the lock,
        // and the next finds it working and leaves it alone.
        if (AudioWorking())
            return true;
        m_output->Close();
        m_audioOpen.store(false);
        // On failure the user count stays as it was, so a later call can try again.
        return StartOutput();
    }

    void Send(std::uint32_t message)
    {
        if (!Ready())
        {
            // The state is read again under the lock, because Finish may have run since the first
            // test. If the font is loaded by now, the message falls through to Dispatch.
            std::lock_guard lock(m_pendingMutex);
            if (m_state.load() == State::Loading)
            {
                // Notes cannot sound yet; the sound state they depend on is kept for later.
                if (!IsNote(message) && m_pending.size() < kMaxPendingMessages)
                    m_pending.push_back(message);
                return;
            }
            if (m_state.load() == State::Failed)
                return;
        }
        Dispatch(m_synth, message);
    }

    void Reset()
    {
        if (!Ready())
            return;
        // The sustain pedal (controller 64) is lifted first, or held notes would ring on after
        // their note-off. Channel -1 stands for all channels.
        for (int channel = 0; channel < 16; ++channel)
            fluid_synth_cc(m_synth, channel, 64, 0);
        fluid_synth_all_notes_off(m_synth, -1);
    }

private:
    enum class State
    {
        Loading,
        Loaded,
        Failed,
    };

    void Finish(bool loaded)
    {
        // The queue is replayed before the state is published and with the lock held, so a new
        // message cannot overtake an older one. For example, a program change queued during
        // loading is in place before the first note sounds.
        std::lock_guard lock(m_pendingMutex);
        if (loaded)
        {
            for (const std::uint32_t message : m_pending)
                Dispatch(m_synth, message);
        }
        m_pending.clear();
        m_state.store(loaded ? State::Loaded : State::Failed, std::memory_order_release);
        m_finished.notify_all();
    }

    std::string m_path;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    std::atomic<State> m_state{State::Loading};
    mutable std::mutex m_pendingMutex;
    mutable std::condition_variable m_finished;
    // Guarded by m_pendingMutex; empty once loading has ended.
    std::vector<std::uint32_t> m_pending;
    // With m_audioMutex held.
    bool StartOutput()
    {
        // The output counts as pulling from its start, so a slow first period is not a loss.
        m_openedUs.store(NowUs());
        m_lastPullUs.store(m_openedUs.load());
        // The function runs on the output's thread without m_audioMutex, which is why the times
        // are atomic. Taking that mutex here could deadlock with Close, which holds it while the
        // driver's thread is joined.
        const bool opened = m_output->Open(
            [this](int frames, float* left, float* right)
            {
                m_lastPullUs.store(NowUs(), std::memory_order_relaxed);
                float* channels[] = {left, right};
                // fluid_synth_process adds to what the buffers hold, so an output must pass them
                // in zeroed.
                fluid_synth_process(m_synth, frames, 0, nullptr, 2, channels);
            });
        m_audioOpen.store(opened);
        return opened;
    }

    std::int64_t NowUs() const { return m_clock != nullptr ? m_clock->NowUs() : SteadyNowUs(); }

    // Borrowed, and it must outlive the synth; null selects the steady clock.
    const Clock* m_clock;
    std::mutex m_audioMutex;
    std::unique_ptr<AudioOutput> m_output;
    std::atomic<bool> m_audioOpen{false};
    std::atomic<std::int64_t> m_openedUs{0};
    std::atomic<std::int64_t> m_lastPullUs{0};
    // Guarded by m_audioMutex: the number of handles that hold the output open.
    int m_audioUsers = 0;
    // Last, so it is joined before anything it touches is destroyed.
    std::jthread m_loader;
};

namespace
{

class SynthHandle final : public MidiOutputHandle
{
public:
    SynthHandle(std::shared_ptr<EmbeddedSynth> synth, DeviceCallback callback,
                std::uint32_t userValue)
        : m_synth(std::move(synth)), m_callback(std::move(callback)), m_userValue(userValue)
    {
    }
    ~SynthHandle() override { Close(); }

    void SendShort(std::uint32_t message) override
    {
        const auto status = message & 0xFF;
        // Lets only channel messages through, 0x80 to 0xEF, and nothing after Close.
        if (!m_closed.load(std::memory_order_acquire) && status >= 0x80 && status < 0xF0)
            m_synth->Send(message);
    }

    void Reset() override
    {
        if (!m_closed.load(std::memory_order_acquire))
            m_synth->Reset();
    }

    void Close() override
    {
        // The exchange lets only one caller past, even when two threads close at once, so the
        // output's user count drops once per handle and Closed is reported once.
        if (m_closed.exchange(true))
            return;
        m_synth->Reset();
        m_synth->CloseAudio();
        if (m_callback)
            m_callback(m_userValue, DeviceNotification::Closed);
    }

    bool Working() const override
    {
        return !m_closed.load(std::memory_order_acquire) && m_synth->AudioWorking();
    }

    bool Reopen() override { return !m_closed.load() && m_synth->ReopenAudio(); }

private:
    // Shared ownership keeps the synth alive while a handle is open, even after the device list is
    // gone.
    std::shared_ptr<EmbeddedSynth> m_synth;
    DeviceCallback m_callback;
    std::uint32_t m_userValue;
    std::atomic<bool> m_closed{false};
};

} // namespace

SynthOutputDevices::SynthOutputDevices(std::string configuredSoundFont,
                                       std::unique_ptr<AudioOutput> output, const Clock* clock)
    : m_synth(std::make_shared<EmbeddedSynth>(std::move(configuredSoundFont), std::move(output),
                                              clock))
{
}

SynthOutputDevices::~SynthOutputDevices() = default;

std::unique_ptr<MidiOutputHandle> SynthOutputDevices::Open(int deviceId, DeviceCallback callback,
                                                           std::uint32_t userValue)
{
    // The order of the tests matters: OpenAudio counts a user, so it must not run for a device
    // this class does not serve.
    if (deviceId != -1 || !m_synth->OpenAudio())
        return nullptr;
    if (callback)
        callback(userValue, DeviceNotification::Opened);
    // From here the handle owns the user that OpenAudio counted, and its Close gives it back.
    return std::make_unique<SynthHandle>(m_synth, std::move(callback), userValue);
}

const std::string& SynthOutputDevices::SoundFontPath() const
{
    return m_synth->Path();
}

std::string SynthOutputDevices::DefaultDeviceName() const
{
    return BuiltInSynthName(SoundFontPath());
}

bool SynthOutputDevices::Ready() const
{
    return m_synth->Ready();
}

bool SynthOutputDevices::WaitUntilLoaded() const
{
    return m_synth->WaitUntilLoaded();
}

CompositeOutputDevices::CompositeOutputDevices(std::unique_ptr<MidiOutputDevices> defaultDevice,
                                               std::unique_ptr<MidiOutputDevices> ports)
    : m_default(std::move(defaultDevice)), m_ports(std::move(ports))
{
}

int CompositeOutputDevices::DeviceCount() const
{
    // Counts the ports only; the default device is reached as -1 and is not part of the range.
    return m_ports ? m_ports->DeviceCount() : 0;
}

std::string CompositeOutputDevices::DeviceName(int deviceId) const
{
    return m_ports && deviceId >= 0 ? m_ports->DeviceName(deviceId) : std::string{};
}

std::string CompositeOutputDevices::DefaultDeviceName() const
{
    return m_default ? m_default->DefaultDeviceName() : std::string{};
}

std::unique_ptr<MidiOutputHandle>
CompositeOutputDevices::Open(int deviceId, DeviceCallback callback, std::uint32_t userValue)
{
    // Device -1 goes to the default and the others keep their number in the port list. Either part
    // may be null, and then opening its devices gives null.
    if (deviceId == -1)
        return m_default ? m_default->Open(-1, std::move(callback), userValue) : nullptr;
    return m_ports && deviceId >= 0 ? m_ports->Open(deviceId, std::move(callback), userValue)
                                    : nullptr;
}

namespace
{

void PutLe(std::string& out, std::uint32_t value, int bytes)
{
    // Lowest byte first, whatever the machine's own order: 44100 (0xAC44) in four bytes is 44 AC
    // 00 00.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// "h:mm:ss" of a length in seconds.
std::string ClockText(double seconds)
{
    // Fractions are cut off, not rounded: 3725.9 seconds gives 1:02:05.
    const auto total = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                  total % 60);
    return text;
}

// The RIFF size field has 32 bits and counts 36 header bytes besides the samples, so the samples
// must leave room for them.
constexpr std::uint64_t kMaxWavDataBytes = 0xFFFFFFFFull - 36;

} // namespace

double MaxWavSeconds(int sampleRate)
{
    // A frame takes 4 bytes, two channels of 16 bits. At 44100 Hz that allows about 24347 seconds,
    // or 6:45:47; the lower bound of 1 avoids a division by zero.
    return static_cast<double>(kMaxWavDataBytes / 4) / std::max(1, sampleRate);
}

RenderResult RenderToWav(const std::vector<TimedShortMessage>& messages, const WavSink& sink,
                         const RenderOptions& options)
{
    SilenceFluidLog();
    const std::string soundFont = FindSoundFont(options.SoundFont);
    if (soundFont.empty())
        return {RenderOutcome::NoSoundFont, "No SoundFont found"};
    const int rate = std::max(8000, options.SampleRate);

    // Turns milliseconds into the nearest frame, with negative times moved to the start: 10 ms at
    // 44100 Hz is frame 441.
    const auto frameAt = [rate](double ms)
    { return static_cast<std::int64_t>(std::llround(std::max(0.0, ms) * rate / 1000.0)); };
    // Starts from the tail alone, so an empty song still gives a valid file. The maximum is needed
    // because the messages are not sorted yet.
    double endMs = std::max(0, options.TailMs);
    for (const auto& message : messages)
        endMs = std::max(endMs, message.TimeMs + std::max(0, options.TailMs));
    const std::int64_t totalFrames = frameAt(endMs);
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(totalFrames) * 4;
    // Checked before anything is written, so a song that is too long leaves no partial output in
    // the sink.
    if (dataBytes > kMaxWavDataBytes)
    {
        return {RenderOutcome::TooLong,
                "The song lasts " + ClockText(endMs / 1000.0) +
                    " with its fade-out, longer than a WAV file holds at " +
                    std::to_string(rate) + " Hz (" + ClockText(MaxWavSeconds(rate)) + ")."};
    }

    struct Synth
    {
        fluid_settings_t* settings = new_fluid_settings();
        fluid_synth_t* synth = nullptr;
        // Frees both on every way out of the function, the synth before the settings it was made
        // from.
        ~Synth()
        {
            if (synth != nullptr)
                delete_fluid_synth(synth);
            if (settings != nullptr)
                delete_fluid_settings(settings);
        }
    } s;
    const RenderResult fontFailed{RenderOutcome::SoundFontFailed,
                                  "Unable to load SoundFont \"" + soundFont + "\""};
    if (s.settings == nullptr)
        return fontFailed;
    // The rate has to be set before the synth is created, and must match the one in the WAV
    // header.
    fluid_settings_setnum(s.settings, "synth.sample-rate", rate);
    fluid_settings_setnum(s.settings, "synth.gain", kSynthGain);
    // Only this thread touches the synth, so FluidSynth's own locking is not needed.
    fluid_settings_setint(s.settings, "synth.threadsafe-api", 0);
    s.synth = new_fluid_synth(s.settings);
    if (s.synth == nullptr || fluid_synth_sfload(s.synth, soundFont.c_str(), 1) == FLUID_FAILED)
        return fontFailed;

    std::vector<TimedShortMessage> ordered = messages;
    // A stable sort keeps messages of the same time in the order given, so a program change placed
    // before its note still comes first.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.TimeMs < b.TimeMs; });

    std::string header;
    header += "RIFF";
    // The length is known in advance, so the header is written complete and the sink need not go
    // back. One second at 44100 Hz has 176400 sample bytes, which makes this field 176436.
    PutLe(header, static_cast<std::uint32_t>(36 + dataBytes), 4);
    header += "WAVEfmt ";
    PutLe(header, 16, 4);
    PutLe(header, 1, 2); // PCM
    PutLe(header, 2, 2); // stereo
    PutLe(header, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second, then bytes per frame and bits per sample: 44100 * 4 = 176400, 4 and 16.
    PutLe(header, static_cast<std::uint32_t>(rate) * 4, 4);
    PutLe(header, 4, 2);
    PutLe(header, 16, 2);
    header += "data";
    PutLe(header, static_cast<std::uint32_t>(dataBytes), 4);
    if (!sink.write(header))
        return {RenderOutcome::WriteFailed, {}};

    constexpr int kBlock = 4096;
    std::array<std::int16_t, kBlock * 2> buffer{};
    std::string bytes(kBlock * 4, '\0');
    std::int64_t written = 0;
    std::optional<RenderOutcome> stopped;
    // Renders from where the last call ended up to the given frame, in blocks of at most 4096. A
    // gap of 10000 frames gives 4096, 4096 and 1808. Once stopped is set, further calls do
    // nothing.
    const auto renderUntil = [&](std::int64_t frame)
    {
        while (!stopped && written < frame)
        {
            // Asked before each block, so a request takes effect within 4096 frames, about 93 ms
            // of sound at 44100 Hz.
            if (sink.stopRequested && sink.stopRequested())
            {
                stopped = RenderOutcome::Stopped;
                return;
            }
            const int frames = static_cast<int>(std::min<std::int64_t>(kBlock, frame - written));
            // Both channels share one buffer: left starts at index 0, right at 1, and each moves
            // on by 2.
            fluid_synth_write_s16(s.synth, frames, buffer.data(), 0, 2, buffer.data(), 1, 2);
            // WAV samples are little-endian.
            for (int i = 0; i < frames * 2; ++i)
            {
                const auto sample = static_cast<std::uint16_t>(buffer[static_cast<std::size_t>(i)]);
                bytes[static_cast<std::size_t>(2 * i)] = static_cast<char>(sample & 0xFF);
                bytes[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>(sample >> 8);
            }
            // The last block may be short, so only the bytes filled this time are passed on.
            if (!sink.write(std::string_view(bytes).substr(0, static_cast<std::size_t>(frames) * 4)))
            {
                stopped = RenderOutcome::WriteFailed;
                return;
            }
            written += frames;
        }
    };
    for (const auto& message : ordered)
    {
        // Sound is rendered up to the message's frame before the message is played, so it takes
        // effect exactly there and not at a block's edge.
        renderUntil(std::min(frameAt(message.TimeMs), totalFrames));
        const auto status = message.Message & 0xFF;
        if (status >= 0x80 && status < 0xF0)
            Dispatch(s.synth, message.Message);
    }
    // Renders the tail after the last message, in which the notes fade out.
    renderUntil(totalFrames);
    if (stopped)
        return {*stopped, {}};
    return {};
}

} // namespace quillon::platform
