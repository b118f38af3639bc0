/*
 * Runs export, positions, play, render and devices inside the test process and checks texts, exit
 * codes and, for written files, the MIDI or WAV bytes. Play is run with --timing, with a device
 * number that does not exist, or with input that is refused. Render tests depend on the build
 * having the synthesizer and may be skipped when no SoundFont is found. Code 1 stands for a song
 * or device that fails, 2 for wrong arguments or a song that cannot be read.
 */
#include "CliTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quillon::app::cli
{
namespace
{

namespace fs = std::filesystem;

using test::Cli;
using test::CliResult;
using test::Data;
using test::ReadBytes;

// Fixes the scratch folder so that a test names just its file. A file of that name is removed
// first, so a later check for existence speaks of this run alone.
fs::path TempFile(const std::string& name)
{
    return test::TempFile("quillon-sequencing-cli", name);
}

TEST(SequencingCommands, EveryCommandHasHelp)
{
    for (const std::string command : {"export", "positions", "play", "render", "devices"})
    {
#ifndef QUILLON_HAVE_SYNTH
        if (command == "render")
        {
            continue; // a build without the synthesizer has no render
        }
#endif
        SCOPED_TRACE(command);
        const CliResult run = Cli({command, "--help"});
        EXPECT_EQ(run.code, 0);
        // Searching backwards from position 0 tests for a prefix: the usage line has to come first
        // and name this command.
        EXPECT_EQ(run.out.rfind("Usage: quillon-cli " + command, 0), 0u);
    }
}

TEST(SequencingCommands, ExportWritesTheBuiltTracks)
{
    const fs::path out = TempFile("export.mid");
    const CliResult run =
        Cli({"export", Data("export-song.qvg"), "-o", out.string(), "--count-in", "2"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string bytes = ReadBytes(out);
    // Format 1, the tempo track, the guitar and the metronome, 192 ticks per quarter.
    EXPECT_EQ(bytes.substr(0, 14), std::string("MThd\0\0\0\6\0\1\0\3\0\xC0", 14));
    // The header's patch 25 is the guitar track's program.
    bool programFound = false;
    // Starts after the 14-byte header and looks for a program change: a status byte whose high
    // half is 0xC, on whichever channel, followed by 25. Events are not parsed. The loop stops one
    // byte early so that the following byte exists.
    for (std::size_t i = 14; i + 1 < bytes.size(); ++i)
    {
        programFound = programFound ||
                       ((static_cast<std::uint8_t>(bytes[i]) & 0xF0) == 0xC0 && bytes[i + 1] == 25);
    }
    EXPECT_TRUE(programFound);
}

TEST(SequencingCommands, ExportFailuresExplainInOneLine)
{
    struct Case
    {
        std::string name;
        std::string song;
        std::string err;
    };
    // Two ways to fail with code 1: a faulty line is named before the closing sentence, while a
    // song without lines to play gets the closing sentence alone. Neither may leave a file.
    const Case cases[] = {
        {"BadLine", "export-bad-line.qvg",
         "Error in Guitar on line 2  Fix the error or delete the line.\n"
         "Guitar: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F\nCan't create file.\n"},
        {"NoNotes", "export-empty.qvg", "Can't create file.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path out = TempFile(c.name + ".mid");
        const CliResult run = Cli({"export", Data(c.song), "-o", out.string()});
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(SequencingCommands, ArgumentErrors)
{
    struct Case
    {
        std::vector<std::string> args;
        int code;
    };
    // Counts are tried both out of range (9) and as a word (two). The render row holds in either
    // build: without the synthesizer render is an unknown command, and that gives 2 as well. Only
    // the presence of an error text is checked, not its words.
    const Case cases[] = {
        {{"export", Data("export-song.qvg")}, 2},
        {{"export", Data("export-song.qvg"), "-o", "x.mid", "--count-in", "9"}, 2},
        {{"export", Data("no-such-song.qvg"), "-o", "x.mid"}, 2},
        {{"positions"}, 2},
        {{"render", Data("export-song.qvg")}, 2},
        {{"play", Data("export-song.qvg"), "--device", "x"}, 2},
        {{"devices", "extra"}, 2},
        {{"export", Data("export-song.qvg"), "-o", "x.mid", "--count-in", "two"}, 2},
        {{"play", Data("export-song.qvg"), "--animated", "--timing"}, 2},
        {{"play", Data("export-song.qvg"), "--timing", "--device", "0"}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_FALSE(run.err.empty());
    }
}

TEST(SequencingCommands, PositionsOfEveryLine)
{
    const CliResult run = Cli({"positions", Data("export-song.qvg")});
    ASSERT_EQ(run.code, 0) << run.err;
    // 3/4 at 100 beats per minute, then 60 from the third line on.
    EXPECT_EQ(run.out, "1\tBar: 1\tBeat: 1\tTick: 0\tTime: 00:00:00.00\n"
                       "2\tBar: 1\tBeat: 2\tTick: 0\tTime: 00:00:00.60\n"
                       "3\tBar: 1\tBeat: 2\tTick: 0\tTime: 00:00:00.60\n"
                       "4\tBar: 2\tBeat: 1\tTick: 0\tTime: 00:00:02.60\n"
                       "5\tBar: 2\tBeat: 1\tTick: 0\tTime: 00:00:02.60\n");
}

TEST(SequencingCommands, DevicesListTheDefaultFirst)
{
    // The default is listed as number -1 ahead of the others. With the synthesizer its name is
    // followed by a description; without it the line ends right after the name, which is why that
    // text includes the newline.
    const CliResult run = Cli({"devices"});
    EXPECT_EQ(run.code, 0);
#ifdef QUILLON_HAVE_SYNTH
    // The default is the built-in synthesizer, named with its SoundFont (or the lack of one).
    EXPECT_EQ(run.out.rfind("-1\tSystem Default (Midi Mapper) - built-in synthesizer, ", 0), 0u);
    EXPECT_NE(run.out.find("SoundFont"), std::string::npos);
#else
    EXPECT_EQ(run.out.rfind("-1\tSystem Default (Midi Mapper)\n", 0), 0u);
#endif
}

TEST(SequencingCommands, PlayOnADeviceThatDoesNotExist)
{
    // 999 is a proper number, so the arguments are accepted and the failure comes on opening, with
    // code 1; a device given as "x" is refused earlier with 2.
    const CliResult run = Cli({"play", Data("export-song.qvg"), "--device", "999"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, "Unable to open port (device 999: there is no such device; quillon-cli "
                       "devices lists them)\n");
}

// The song is checked before a device is opened: these fail in the song's own words even on a
// machine without sound (the device named does not exist).
TEST(SequencingCommands, PlayAndRenderNameTheSongsFault)
{
    struct Case
    {
        std::string name;
        std::vector<std::string> args;
        std::string err;
    };
    // The same faulty line is worded differently with --animated, so both forms are listed. Clicks
    // from --count-in and --metronome do not count as notes: a song of comments remains one with
    // nothing to play.
    const Case cases[] = {
        {"BadLine",
         {"play", Data("export-bad-line.qvg"), "--device", "999"},
         "Error in Guitar on line 2  Fix the error or delete the line.\n"
         "Guitar: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F\n"},
        {"BadLineAnimated",
         {"play", Data("export-bad-line.qvg"), "--animated", "--device", "999"},
         "Error in line 2\nGuitar: \"Z\" invalid. (W)hole,(H)alf,Q,E,S,T,F\n"},
        {"EmptySong",
         {"play", Data("export-empty.qvg"), "--device", "999"},
         "The song has no notes to play.\n"},
        {"EmptySongTiming",
         {"play", Data("export-empty.qvg"), "--timing"},
         "The song has no notes to play.\n"},
        {"CommentsOnlyAnimated",
         {"play", Data("comments-only.qvg"), "--animated"},
         "The song has no notes to play.\n"},
        {"CommentsOnlyWithClicks",
         {"play", Data("comments-only.qvg"), "--count-in", "2", "--metronome", "--timing"},
         "The song has no notes to play.\n"},
#ifdef QUILLON_HAVE_SYNTH
        {"RenderCommentsOnly",
         {"render", Data("comments-only.qvg"), "-o", "unused.wav"},
         "The song has no notes to render.\n"},
#endif
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.empty());
    }
    // The render row names its output relative to the current folder, so that is where a stray
    // file would be.
    EXPECT_FALSE(fs::exists("unused.wav"));
}

TEST(SequencingCommands, ExportOfCommentsOnlyIsAFileWithoutNotes)
{
    // Comments alone are enough for export to succeed, unlike the empty song above. The expected
    // header counts two tracks.
    const fs::path out = TempFile("comments-only.mid");
    const CliResult run = Cli({"export", Data("comments-only.qvg"), "-o", out.string()});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string bytes = ReadBytes(out);
    EXPECT_EQ(bytes.substr(0, 12), std::string("MThd\0\0\0\6\0\1\0\2", 12));
    // Asks of each byte after the header that its high half is not 9, the note-on status of all
    // sixteen channels. It does not parse events, so it is stricter than a search for notes needs
    // to be.
    for (std::size_t i = 14; i < bytes.size(); ++i)
    {
        EXPECT_NE(static_cast<std::uint8_t>(bytes[i]) & 0xF0, 0x90) << "at byte " << i;
    }
}

// A song larger than a MIDI track holds is never written in part: export and render say where the
// track is full and fail.
TEST(SequencingCommands, ExportAndRenderOfASongThatDoesNotFitFail)
{
    // Ten events per chord line: the 10,000th line of 10,100 no longer fits. The command line
    // has no editor limit, so the song is read whole.
    const fs::path song = TempFile("full-track.qvg");
    {
        // The inner scope closes the stream, and with it flushes the last lines, before the
        // commands read the song.
        std::ofstream file(song);
        for (int i = 0; i < 10100; ++i)
        {
            file << "C , x, 3, 2, 0, 1, 0,Q\n";
        }
    }
    // 9,999 quarters at 120 beats per minute.
    const std::string full = "Can't insert event: GenerateInstrumentTrack\n"
                             "The Guitar track is full: it stops before line 10000 (01:23:19.50); "
                             "that line and the lines after it are left out.\n";
    // The time in the message follows from the line number: 9,999 quarters of 0.5 s are 4,999.5 s,
    // or 1 hour, 23 minutes and 19.5 seconds.
    const fs::path midi = TempFile("full-track.mid");
    const CliResult exported = Cli({"export", song.string(), "-o", midi.string()});
    EXPECT_EQ(exported.code, 1);
    // Export adds its own closing sentence to the shared message; render, below, prints the
    // message alone.
    EXPECT_EQ(exported.err, full + "Can't create file.\n");
    EXPECT_FALSE(fs::exists(midi));

#ifdef QUILLON_HAVE_SYNTH // a build without the synthesizer has no render
    const fs::path wav = TempFile("full-track.wav");
    const CliResult rendered = Cli({"render", song.string(), "-o", wav.string()});
    EXPECT_EQ(rendered.code, 1);
    EXPECT_EQ(rendered.err, full);
    EXPECT_FALSE(fs::exists(wav));
#endif
}

TEST(SequencingCommands, PlayTimingPrintsTheMeasurement)
{
    // A faulty song fails with --timing too, before there is anything to measure.
    const CliResult run = Cli({"play", Data("export-bad-line.qvg"), "--timing"});
    EXPECT_EQ(run.code, 1);
    const CliResult good = Cli({"play", Data("export-timing.qvg"), "--timing"});
    ASSERT_EQ(good.code, 0) << good.err;
    // Only the first word is fixed, because measured figures differ from run to run.
    EXPECT_EQ(good.out.rfind("messages ", 0), 0u) << good.out;
}

// Reads four bytes, lowest first, so 44 AC 00 00 in hex gives 44100. The caller has to make sure
// that at + 3 lies within the bytes. The top byte is widened to unsigned before its shift, since a
// value from 0x80 up would not fit a signed int.
std::uint32_t Le32(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint8_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 3])) << 24;
}

TEST(SequencingCommands, RenderIsAsLongAsTheSongAndNotSilent)
{
#ifndef QUILLON_HAVE_SYNTH
    GTEST_SKIP() << "this build has no synthesizer to render with";
#endif
    const fs::path out = TempFile("render.wav");
    const CliResult run = Cli({"render", Data("export-song.qvg"), "-o", out.string()});
    // A missing SoundFont is a matter of the machine and not of the code, so the test is skipped.
    if (run.code == 2 && run.err.find("SoundFont") != std::string::npos)
    {
        GTEST_SKIP() << run.err;
    }
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string bytes = ReadBytes(out);
    // A plain PCM header takes 44 bytes. More than that guarantees some content and makes the
    // fixed offsets below readable.
    ASSERT_GT(bytes.size(), 44u);
    ASSERT_EQ(bytes.substr(0, 4), "RIFF");
    // Find the data chunk; 16-bit stereo frames of four bytes.
    std::size_t at = 12;
    // Chunks begin at byte 12, each with a four-letter name, a four-byte length and its body. A
    // format chunk of 16 bytes therefore leads from 12 to 12 + 8 + 16 = 36, where the data chunk
    // would begin.
    while (at + 8 <= bytes.size() && bytes.substr(at, 4) != "data")
    {
        at += 8 + Le32(bytes, at + 4);
    }
    // If the loop ran out of bytes without finding the data chunk, this fails before its length is
    // read.
    ASSERT_LE(at + 8, bytes.size());
    // Offset 24 holds the sample rate when the format chunk comes first: 12, plus 8 for its name
    // and length, plus 4 for format and channel count.
    const std::uint32_t sampleRate = Le32(bytes, 24);
    const std::uint32_t frames = Le32(bytes, at + 4) / 4;
    // 600 ms + 2 s + 4 s of song and a second of fading.
    EXPECT_NEAR(static_cast<double>(frames) / sampleRate, 7.6, 0.05);
    int loudest = 0;
    // Takes both channels alike, one 16-bit sample at a time, and needs a full pair of bytes for
    // each.
    for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 2)
    {
        // The two bytes are joined as a positive number and narrowed to get the sign back: 18 FC
        // in hex is 0xFC18, 64536, which becomes -1000.
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                      static_cast<std::uint8_t>(bytes[i + 1]) << 8);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    // About three percent of full scale, enough to tell music from a nearly silent file.
    EXPECT_GT(loudest, 1000);
}

} // namespace
} // namespace quillon::app::cli
