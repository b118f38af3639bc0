#pragma once

#include <platform/Clock.h>
#include <platform/MidiOutputDevice.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::platform
{

// The General MIDI SoundFont to use: the configured path when it names a file, else the first of
// the usual system SoundFonts that exists (FluidR3_GM, then TimGM6mb, then the system's default
// GM font). Empty when there is none.
std::string FindSoundFont(std::string_view configuredPath);

// The device list's words for the built-in synthesizer playing soundFontPath (empty: none was
// found): "built-in synthesizer, SoundFont TimGM6mb.sf2" or "built-in synthesizer, no SoundFont
// found".
std::string BuiltInSynthName(std::string_view soundFontPath);

class EmbeddedSynth;

// Where the synthesizer's sound goes: by default the system's audio through FluidSynth's drivers
// (the system's default driver first); tests give one they can stop, as a sound server that
// dies.
class AudioOutput
{
public:
    // Mixes the next frames of sound into two channel buffers (zeroed by the caller).
    using Render = std::function<void(int frames, float* left, float* right)>;

    virtual ~AudioOutput() = default;
    // Starts pulling sound through render on the output's own thread; false when no output can
    // be had (no sound card, no sound server). Closes an output that is open first.
    virtual bool Open(Render render) = 0;
    // Stops pulling: render is not called once this has returned. Safe when not open.
    virtual void Close() = 0;
};

// The embedded FluidSynth General MIDI synthesizer as the system default device -1; it has no
// numbered devices. The SoundFont loads on a background thread from construction on, so a large
// font does not delay start-up; until it is ready, note-ons and note-offs are dropped and the
// other channel messages (programs, controllers, pitch bend) are kept and played into the synth
// once it is ready. Opening -1 fails when there is no SoundFont or no audio output can be opened
// (no sound card, no sound server), so the caller reports "Unable to open port" rather than
// pretending to play. Nothing here prints (FluidSynth's log is silenced) or throws.
//
// A sound output that stops pulling sound for kSilentOutputMs (the sound server was killed or
// went away) makes every handle report that it no longer works; Reopen on a handle opens the
// output afresh once sound is back. For its first kStartingOutputMs an output may pause longer
// (a sound server's stream can take well over a second to start), up to that limit.
class SynthOutputDevices final : public MidiOutputDevices
{
public:
    static constexpr int kSilentOutputMs = 500;
    static constexpr int kStartingOutputMs = 3000;

    // configuredSoundFont: the SoundFont setting (section Midi); empty to search. output: where
    // the sound goes; null for the system's audio. clock: what the output's silence is measured
    // with; null for the steady clock. It must be thread-safe and outlive the devices.
    explicit SynthOutputDevices(std::string configuredSoundFont = {},
                                std::unique_ptr<AudioOutput> output = nullptr,
                                const Clock* clock = nullptr);
    ~SynthOutputDevices() override;

    int DeviceCount() const override { return 0; }
    std::string DeviceName(int deviceId) const override { return {}; }
    // BuiltInSynthName of the SoundFont.
    std::string DefaultDeviceName() const override;
    std::unique_ptr<MidiOutputHandle> Open(int deviceId, DeviceCallback callback,
                                           std::uint32_t userValue) override;

    // The SoundFont being loaded or loaded; empty when none was found.
    const std::string& SoundFontPath() const;
    // True once the SoundFont is loaded and messages reach the synth.
    bool Ready() const;
    // Waits until loading has finished; returns whether the SoundFont loaded.
    bool WaitUntilLoaded() const;

private:
    std::shared_ptr<EmbeddedSynth> m_synth;
};

// -1 goes to the default device set (the embedded synthesizer), 0..n-1 to the numbered ports of
// the other set (the system's MIDI ports). Either may be null.
class CompositeOutputDevices final : public MidiOutputDevices
{
public:
    CompositeOutputDevices(std::unique_ptr<MidiOutputDevices> defaultDevice,
                           std::unique_ptr<MidiOutputDevices> ports);

    int DeviceCount() const override;
    std::string DeviceName(int deviceId) const override;
    std::string DefaultDeviceName() const override;
    std::unique_ptr<MidiOutputHandle> Open(int deviceId, DeviceCallback callback,
                                           std::uint32_t userValue) override;

private:
    std::unique_ptr<MidiOutputDevices> m_default;
    std::unique_ptr<MidiOutputDevices> m_ports;
};

// One short message at a time in milliseconds from the start, for offline rendering.
struct TimedShortMessage
{
    double TimeMs = 0;
    // Packed as PackShortMessage packs it; channel messages only.
    std::uint32_t Message = 0;
    bool operator==(const TimedShortMessage&) const = default;
};

struct RenderOptions
{
    // The SoundFont setting; empty to search.
    std::string SoundFont;
    int SampleRate = 44100;
    // Rendered after the last message so the released notes can fade.
    int TailMs = 1000;
};

// Where a render's bytes go, in order: write returns false when they could not be written (the
// render then stops); stopRequested (optional, checked between blocks of about 0.1 s) stops the
// render early, for Ctrl+C. Both are called on the rendering thread.
struct WavSink
{
    std::function<bool(std::string_view bytes)> write;
    std::function<bool()> stopRequested;
};

enum class RenderOutcome
{
    Rendered,
    NoSoundFont,     // "No SoundFont found"
    SoundFontFailed, // "Unable to load SoundFont "<path>""
    TooLong,         // the WAV file's 4 GB limit; the text says how long the song is
    WriteFailed,     // the sink refused bytes; it knows why
    Stopped,         // stopRequested said so
};

struct RenderResult
{
    RenderOutcome outcome = RenderOutcome::Rendered;
    std::string message; // the text for the outcomes that have one, else empty
};

// The longest render a WAV file holds at a sample rate: its sizes are 32-bit, 4 bytes a frame.
double MaxWavSeconds(int sampleRate);

// Renders the messages through the synthesizer as a 16-bit stereo WAV file into the sink, as
// fast as the machine allows. The file lasts from 0 to the last message's time plus the tail.
// Messages are played in time order (equal times in the order given). Nothing reaches the sink
// before the SoundFont is loaded and the length is known to fit.
RenderResult RenderToWav(const std::vector<TimedShortMessage>& messages, const WavSink& sink,
                         const RenderOptions& options = {});

} // namespace quillon::platform
