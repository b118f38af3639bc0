#include <platform/synth/SynthOutputDevices.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

using namespace quillon::platform;

namespace
{

// A name of this test process's own: other builds may run the same tests at the same time.
std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("quillon_synth_" + std::to_string(getpid()) + "_" + name))
        .string();
}

struct Wav
{
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::uint32_t riffSize = 0;
    std::uint32_t dataSize = 0;
    std::vector<std::int16_t> samples; // interleaved
    std::uintmax_t fileSize = 0;

    // Largest absolute sample of the frames between two times.
    int Peak(double fromMs, double toMs) const
    {
        int peak = 0;
        const auto from = static_cast<std::size_t>(fromMs * rate / 1000.0) * channels;
        const auto to =
            std::min(samples.size(), static_cast<std::size_t>(toMs * rate / 1000.0) * channels);
        for (std::size_t i = from; i < to; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    }
};

// Renders into a file the way the command line does: the bytes as they come.
RenderResult RenderToFile(const std::vector<TimedShortMessage>& messages, const std::string& path,
                          const RenderOptions& options = {})
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    return RenderToWav(messages,
                       WavSink{.write =
                                   [&out](std::string_view bytes)
                               {
                                   out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                                   return static_cast<bool>(out);
                               },
                               .stopRequested = {}},
                       options);
}

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

Wav ReadWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    Wav wav;
    wav.fileSize = b.size();
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " ||
        std::string(b.begin() + 36, b.begin() + 40) != "data")
        return wav;
    wav.riffSize = Le(b, 4, 4);
    wav.channels = static_cast<std::uint16_t>(Le(b, 22, 2));
    wav.rate = Le(b, 24, 4);
    wav.bits = static_cast<std::uint16_t>(Le(b, 34, 2));
    wav.dataSize = Le(b, 40, 4);
    for (std::size_t i = 44; i + 1 < b.size(); i += 2)
        wav.samples.push_back(static_cast<std::int16_t>(Le(b, i, 2)));
    return wav;
}

bool HaveSoundFont()
{
    return !FindSoundFont("").empty();
}

} // namespace

TEST(FindSoundFont, ConfiguredFileWinsAndAMissingOneFallsBack)
{
    const std::string configured = TempPath("configured.sf2");
    std::ofstream(configured) << "not really a font";
    EXPECT_EQ(FindSoundFont(configured), configured);

    for (const std::string& missing :
         {std::string(), TempPath("missing.sf2"), std::filesystem::temp_directory_path().string()})
    {
        SCOPED_TRACE(missing);
        const std::string found = FindSoundFont(missing);
        EXPECT_NE(found, missing);
        if (!found.empty())
        {
            EXPECT_TRUE(std::filesystem::is_regular_file(found));
        }
    }
    std::filesystem::remove(configured);
}

TEST(RenderToWav, NotesRenderAudibleSoundOfTheRightLength)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    const std::string path = TempPath("notes.wav");
    const std::vector<TimedShortMessage> messages = {
        {0, PackShortMessage(0xC0, 24, 0)}, // nylon guitar
        {200, PackShortMessage(0x90, 60, 100)}, {200, PackShortMessage(0x90, 64, 100)},
        {200, PackShortMessage(0x90, 67, 100)}, {700, PackShortMessage(0x80, 60, 0)},
        {700, PackShortMessage(0x80, 64, 0)},   {700, PackShortMessage(0x90, 67, 0)},
    };
    ASSERT_EQ(
        RenderToFile(messages, path, {.SoundFont = {}, .SampleRate = 44100, .TailMs = 500}).outcome,
        RenderOutcome::Rendered);

    const Wav wav = ReadWav(path);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    // 700 ms of messages and 500 ms of tail at 44,100 frames of 4 bytes.
    EXPECT_EQ(wav.dataSize, 52920u * 4);
    EXPECT_EQ(wav.riffSize, 36 + wav.dataSize);
    EXPECT_EQ(wav.fileSize, 44 + wav.dataSize);
    // Before the first note there is only the synthesizer's dither, a sample value or two.
    EXPECT_LT(wav.Peak(0, 190), 16) << "nothing sounds before the first note";
    EXPECT_GT(wav.Peak(250, 650), 1000) << "the chord is audible";
    std::filesystem::remove(path);
}

TEST(RenderToWav, ReportsItsErrorsAndStopsWhenToldOrWhenTheSinkFails)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    const std::string fake = TempPath("fake.sf2");
    std::ofstream(fake) << "not really a font";
    const RenderResult bad =
        RenderToFile({}, TempPath("unused.wav"), {.SoundFont = fake, .SampleRate = 44100});
    EXPECT_EQ(bad.outcome, RenderOutcome::SoundFontFailed);
    EXPECT_EQ(bad.message, "Unable to load SoundFont \"" + fake + "\"");
    std::filesystem::remove(fake);
    std::filesystem::remove(TempPath("unused.wav"));

    // Seven hours do not fit the 4 GB a WAV file's sizes can count; nothing is written.
    std::string received;
    const auto keep = [&received](std::string_view bytes)
    {
        received += bytes;
        return true;
    };
    const RenderResult tooLong =
        RenderToWav({{7 * 3600 * 1000.0, PackShortMessage(0x90, 60, 100)}}, WavSink{keep, {}});
    EXPECT_EQ(tooLong.outcome, RenderOutcome::TooLong);
    EXPECT_EQ(tooLong.message, "The song lasts 7:00:01 with its fade-out, longer than a WAV file "
                               "holds at 44100 Hz (6:45:47).");
    EXPECT_TRUE(received.empty());

    // A stop request ends a long render after its first block.
    int asked = 0;
    const RenderResult stopped =
        RenderToWav({{3600 * 1000.0, PackShortMessage(0x90, 60, 100)}},
                    WavSink{keep, [&asked] { return ++asked > 1; }});
    EXPECT_EQ(stopped.outcome, RenderOutcome::Stopped);
    EXPECT_LT(received.size(), 100000U);

    const RenderResult refused =
        RenderToWav({{1000, PackShortMessage(0x90, 60, 100)}},
                    WavSink{[](std::string_view) { return false; }, {}});
    EXPECT_EQ(refused.outcome, RenderOutcome::WriteFailed);
}

TEST(SynthOutputDevices, IsTheDefaultDeviceOnlyAndLoadsItsFontInTheBackground)
{
    SynthOutputDevices devices;
    EXPECT_EQ(devices.DeviceCount(), 0);
    EXPECT_EQ(devices.DeviceName(0), "");
    // The device list names it with its SoundFont, or says there is none.
    EXPECT_EQ(devices.DefaultDeviceName(), BuiltInSynthName(devices.SoundFontPath()));
    EXPECT_EQ(BuiltInSynthName("/usr/share/sounds/sf2/TimGM6mb.sf2"),
              "built-in synthesizer, SoundFont TimGM6mb.sf2");
    EXPECT_EQ(BuiltInSynthName(""), "built-in synthesizer, no SoundFont found");
    EXPECT_EQ(devices.Open(0, {}, 0), nullptr);
    EXPECT_EQ(devices.WaitUntilLoaded(), HaveSoundFont());
    EXPECT_EQ(devices.Ready(), HaveSoundFont());

    // Where there is a sound card this opens and plays; without one (a build machine) it fails
    // instead of pretending to play. Either way nothing may throw or crash.
    auto handle = devices.Open(-1, {}, 7);
    if (handle)
    {
        handle->SendShort(PackShortMessage(0x90, 60, 100));
        handle->SendShort(PackShortMessage(0x80, 60, 0));
        handle->Reset();
        handle->Close();
        handle->Close();
    }
}

TEST(SynthOutputDevices, OpeningPrintsNothingWithOrWithoutASoundCard)
{
    // The audio drivers' libraries (ALSA above all) write their errors to stderr themselves;
    // capturing the descriptor catches them too.
    ::testing::internal::CaptureStderr();
    {
        SynthOutputDevices devices;
        devices.WaitUntilLoaded();
        auto handle = devices.Open(-1, {}, 0);
        if (handle)
        {
            handle->SendShort(PackShortMessage(0x90, 60, 100));
            handle->Close();
        }
        EXPECT_EQ(devices.Open(-1, {}, 0) != nullptr, handle != nullptr) << "a second open alike";
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(SynthOutputDevices, MessagesBeforeTheFontIsReadyNeverThrow)
{
    const std::string fake = TempPath("fake2.sf2");
    std::ofstream(fake) << "not really a font";
    SynthOutputDevices devices(fake);
    EXPECT_EQ(devices.SoundFontPath(), fake);
    EXPECT_FALSE(devices.WaitUntilLoaded());
    EXPECT_FALSE(devices.Ready());
    // A font that failed to load leaves nothing to play: the default device does not open.
    EXPECT_EQ(devices.Open(-1, {}, 0), nullptr);
    std::filesystem::remove(fake);
}

namespace
{

// A sound output the test can kill, as a sound server that dies: its thread pulls a period of
// sound every few milliseconds until then, and it refuses to open while it is down.
// A clock the test moves by hand that the output's thread may read meanwhile.
class SharedFakeClock final : public Clock
{
public:
    std::int64_t NowUs() const override { return m_nowUs.load(); }
    void Advance(std::int64_t deltaMs) { m_nowUs.fetch_add(deltaMs * 1000); }

private:
    std::atomic<std::int64_t> m_nowUs{0};
};

class KillableOutput final : public AudioOutput
{
public:
    ~KillableOutput() override { Close(); }
    bool Open(Render render) override
    {
        Close();
        std::lock_guard lock(m_mutex);
        if (m_down)
            return false;
        ++m_opens;
        m_thread = std::jthread(
            [this, render = std::move(render)](std::stop_token stop)
            {
                std::vector<float> left(256);
                std::vector<float> right(256);
                while (!stop.stop_requested())
                {
                    std::fill(left.begin(), left.end(), 0.0f);
                    std::fill(right.begin(), right.end(), 0.0f);
                    render(256, left.data(), right.data());
                    {
                        std::lock_guard lock(m_mutex);
                        ++m_periods;
                        m_changed.notify_all();
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
            });
        return true;
    }
    void Close() override
    {
        m_thread.request_stop();
        if (m_thread.joinable())
            m_thread.join();
    }
    // The server dies: no more periods are pulled and it cannot be opened until Revive.
    void Kill()
    {
        {
            std::lock_guard lock(m_mutex);
            m_down = true;
        }
        Close();
    }
    void Revive()
    {
        std::lock_guard lock(m_mutex);
        m_down = false;
    }
    void WaitForPeriods(int count)
    {
        std::unique_lock lock(m_mutex);
        const int until = m_periods + count;
        m_changed.wait(lock, [&] { return m_periods >= until; });
    }
    int Opens()
    {
        std::lock_guard lock(m_mutex);
        return m_opens;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_down = false;
    int m_periods = 0;
    int m_opens = 0;
    std::jthread m_thread;
};

} // namespace

TEST(SynthOutputDevices, AnOutputThatStopsIsNoticedAndReopensOnceSoundIsBack)
{
    if (!HaveSoundFont())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    // The silence is measured on a clock the test moves, so a busy machine that delays the
    // output's thread cannot look like a lost server.
    SharedFakeClock clock;
    auto owned = std::make_unique<KillableOutput>();
    KillableOutput& output = *owned;
    SynthOutputDevices devices("", std::move(owned), &clock);
    ASSERT_TRUE(devices.WaitUntilLoaded());
    auto handle = devices.Open(-1, {}, 0);
    ASSERT_NE(handle, nullptr);
    output.WaitForPeriods(3);
    EXPECT_TRUE(handle->Working());
    EXPECT_TRUE(handle->Reopen()) << "a working output stays as it is";
    EXPECT_EQ(output.Opens(), 1);
    // Past the time an output may take to start, so the shorter limit holds.
    clock.Advance(SynthOutputDevices::kStartingOutputMs);
    output.WaitForPeriods(2);
    ASSERT_TRUE(handle->Working());

    output.Kill();
    clock.Advance(SynthOutputDevices::kSilentOutputMs - 1);
    EXPECT_TRUE(handle->Working()) << "a short gap is no loss";
    clock.Advance(1);
    EXPECT_FALSE(handle->Working());
    handle->SendShort(PackShortMessage(0x90, 60, 100)); // goes nowhere, harmlessly
    EXPECT_FALSE(handle->Reopen()) << "the server is still down";

    output.Revive();
    EXPECT_TRUE(handle->Reopen());
    EXPECT_TRUE(handle->Working());
    output.WaitForPeriods(3);
    EXPECT_TRUE(handle->Working());
    EXPECT_EQ(output.Opens(), 2);
    handle->Close();
    EXPECT_FALSE(handle->Working());
}

namespace
{

class NamedDevices final : public MidiOutputDevices
{
public:
    NamedDevices(std::vector<std::string> names, std::vector<int>& opened)
        : m_names(std::move(names)), m_opened(opened)
    {
    }
    int DeviceCount() const override { return static_cast<int>(m_names.size()); }
    std::string DeviceName(int id) const override
    {
        return id >= 0 && id < DeviceCount() ? m_names[static_cast<std::size_t>(id)] : "";
    }
    std::unique_ptr<MidiOutputHandle> Open(int id, DeviceCallback, std::uint32_t) override
    {
        m_opened.push_back(id);
        return nullptr;
    }

private:
    std::vector<std::string> m_names;
    std::vector<int>& m_opened;
};

} // namespace

TEST(CompositeOutputDevices, DefaultGoesToTheSynthAndNumbersToThePorts)
{
    std::vector<int> synthOpens;
    std::vector<int> portOpens;
    CompositeOutputDevices devices(
        std::make_unique<NamedDevices>(std::vector<std::string>{"synth"}, synthOpens),
        std::make_unique<NamedDevices>(std::vector<std::string>{"A", "B"}, portOpens));
    EXPECT_EQ(devices.DeviceCount(), 2);
    EXPECT_EQ(devices.DeviceName(1), "B");
    EXPECT_EQ(devices.DeviceName(-1), "");
    for (const int id : {-1, 0, 1, -2})
        devices.Open(id, {}, 0);
    EXPECT_EQ(synthOpens, (std::vector<int>{-1}));
    EXPECT_EQ(portOpens, (std::vector<int>{0, 1}));

    EXPECT_EQ(devices.DefaultDeviceName(), "");
    CompositeOutputDevices withSynth(std::make_unique<SynthOutputDevices>(), nullptr);
    EXPECT_NE(withSynth.DefaultDeviceName().find("built-in synthesizer"), std::string::npos);

    CompositeOutputDevices empty(nullptr, nullptr);
    EXPECT_EQ(empty.DeviceCount(), 0);
    EXPECT_EQ(empty.DefaultDeviceName(), "");
    EXPECT_EQ(empty.Open(-1, {}, 0), nullptr);
}
