#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <sequencing/LinePosition.h>
#include <sequencing/TrackGeneration.h>

#include "SequencingTestSupport.h"

#include <gtest/gtest.h>

namespace quillon::sequencing
{
namespace
{

const std::string kQ = "E , x, x, x, x, x, 0,Q";
const std::string kE = "E , x, x, x, x, x, 0,E";
const std::string kDottedH = "E , x, x, x, x, x, 0,.H";

// Builds lines at tempo so the tempo map is that of a real build.
void BuildAtTempo(midi::TMidiData& data, const std::vector<std::string>& lines, int tempo)
{
    notation::MemoryEditor editor;
    MemorySong song(editor, lines);
    song.tempo = tempo;
    notation::ScriptedPrompter prompter;
    NullSequencingView view;
    TrackBuildContext context{.song = song, .midiData = data, .prompter = prompter, .view = view};
    ASSERT_EQ(BuildSongTracks(context), kBuildSucceeded);
}

struct PositionCase
{
    std::string name;
    std::vector<std::string> lines;
    int lineIndex;
    std::string signature;
    int buildTempo; // 0: no build
    LinePosition expected;
};

const std::vector<std::string> kMixed = {kQ, kE, "*Tempo 60", kDottedH, "", "* comment, Q",
                                         kQ, kQ, kQ};

const PositionCase kPositionCases[] = {
    {"FirstLine", {kQ, kQ}, 0, "0404", 120, {.bar = 1, .beat = 1}},
    {"AfterFourQuarters",
     {kQ, kQ, kQ, kQ, kQ},
     4,
     "0404",
     120,
     {.bar = 2, .beat = 1, .timeMs = 2000, .seconds = 2}},
    {"EighthInsideABeat",
     {kE, kE, kE},
     1,
     "0404",
     120,
     {.bar = 1, .beat = 1, .tick = 96, .timeMs = 250, .hundredths = 25}},
    {"SixEightBeats",
     {kQ, kQ, kQ, kQ},
     3,
     "0608",
     120,
     {.bar = 2, .beat = 1, .timeMs = 1500, .seconds = 1, .hundredths = 50}},
    {"TempoChangeOfTheBuild",
     kMixed,
     6,
     "0404",
     120,
     // 192 + 96 ticks at 120, then 576 at 60: 750 + 3000 ms; a comment with a comma adds nothing.
     {.bar = 2, .beat = 1, .tick = 96, .timeMs = 3750, .seconds = 3, .hundredths = 75}},
    {"WithoutABuildAQuarterIs600Ms",
     {kQ, kQ},
     1,
     "0404",
     0,
     {.bar = 1, .beat = 2, .timeMs = 600, .hundredths = 60}},
    {"NoSongSetUp", {kQ, kQ}, 1, "", 120, {.bar = 0, .beat = 1}},
    {"PastTheEnd", {kQ}, 5, "0404", 120, {.bar = 1, .beat = 2, .timeMs = 500, .hundredths = 50}},
};

class LinePositionTest : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(LinePositionTest, StartOfLine)
{
    const PositionCase& c = GetParam();
    midi::TMidiData data;
    if (c.buildTempo > 0)
    {
        BuildAtTempo(data, c.lines, c.buildTempo);
    }
    const int track0Events = data.Tracks(0) ? data.Tracks(0)->EventCount() : 0;
    int tempo = 120;

    EXPECT_EQ(GetLinePosition(data, c.signature, c.lines, c.lineIndex, tempo), c.expected);
    // Asking never changes the song's MIDI data.
    EXPECT_EQ(data.Tracks(0) ? data.Tracks(0)->EventCount() : 0, track0Events);
}

INSTANTIATE_TEST_SUITE_P(Positions, LinePositionTest, ::testing::ValuesIn(kPositionCases),
                         [](const auto& info) { return info.param.name; });

TEST(LinePositionsTest, OnePassAgreesWithEachLine)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 40; ++i)
    {
        lines.insert(lines.end(), kMixed.begin(), kMixed.end());
    }
    midi::TMidiData data;
    BuildAtTempo(data, lines, 90);
    int tempo = 90;

    const std::vector<LinePosition> all = GetLinePositions(data, "0304", lines, tempo);
    ASSERT_EQ(all.size(), lines.size());
    for (int i = 0; i < static_cast<int>(lines.size()); i += 7)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(all[i], GetLinePosition(data, "0304", lines, i, tempo));
    }
    EXPECT_GT(all.back().bar, 40);
}

// Kept change by change, each line starts where the tracks built from the text at that moment
// place it: its tick as counting all lines before it gives, its time along the TEMPO lines before
// it (those without a number of their own in the song tempo), at whatever song tempo is asked for.
TEST(LinePositionsTest, KeptStartsAgreeWithTheTracksOfTheTextAfterEveryChange)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 60; ++i)
    {
        lines.insert(lines.end(), kMixed.begin(), kMixed.end());
    }
    lines[30] = "*Tempo";
    lines[31] = "/E , x, x, x, x, x, 0, /E";
    lines[300] = "*tempo fast";
    LineStarts starts;
    starts.Assign(lines);

    struct Change
    {
        int first; // -1: after the last line
        int removed;
        std::vector<std::string> lines;
    };
    const Change changes[] = {
        {0, 0, {}},                             // as assigned
        {3, 1, {kDottedH}},                     // a line retyped
        {10, 0, {kQ, "*Tempo 45", "", kE}},     // lines pasted, a tempo among them
        {0, 2, {}},                             // lines deleted at the top
        {20, 1, {"*Tempo 200"}},                // a note line becomes a tempo line
        {200, 300, {"*Tempo 80"}},              // a block replaced
        {-1, 0, {kQ, "*Tempo 1000", kDottedH}}, // lines added at the end
    };
    for (const Change& change : changes)
    {
        const int first = change.first < 0 ? static_cast<int>(lines.size()) : change.first;
        SCOPED_TRACE(first);
        starts.Replace(first, change.removed, change.lines);
        const auto at = lines.begin() + first;
        lines.erase(at, at + change.removed);
        lines.insert(lines.begin() + first, change.lines.begin(), change.lines.end());
        ASSERT_EQ(starts.LineCount(), static_cast<int>(lines.size()));
        for (const int songTempo : {90, 150})
        {
            SCOPED_TRACE(songTempo);
            midi::TMidiData data;
            BuildAtTempo(data, lines, songTempo);
            for (int i = 0; i <= static_cast<int>(lines.size()); i += 7)
            {
                int tempo = songTempo;
                EXPECT_EQ(starts.Position(i, "0304", songTempo),
                          GetLinePosition(data, "0304", lines, i, tempo))
                    << "line " << i;
            }
            EXPECT_EQ(starts.StartTick(static_cast<int>(lines.size())),
                      [&]
                      {
                          int tempo = songTempo;
                          int sum = 0;
                          for (const std::string& line : lines)
                          {
                              sum += LineTicks(line, tempo);
                          }
                          return sum;
                      }());
        }
    }
    EXPECT_EQ(starts.Position(5, "", 120), (LinePosition{.bar = 0, .beat = 1}));
}

// A DELAY line strums the next note line, one delay per string of the tab, and the tracks then
// place every later line that much later (earlier for an upstroke): the kept starts follow, also
// when a change moves the strum to another line or takes it away.
TEST(LinePositionsTest, KeptStartsFollowTheStrumOfADelayLine)
{
    const std::string c = "C , x, 3, 2, 0, 1, 0, Q";
    const std::string g = "G , 3, 2, 0, 0, 0, 3, Q";
    std::vector<std::string> lines = {c, "*Delay 10", "* comment", "", g, c};
    LineStarts starts;
    starts.Assign(lines);
    struct Change
    {
        const char* what;
        int first;
        int removed;
        std::vector<std::string> lines;
        std::vector<int> starts; // of every line and the end
    };
    const Change changes[] = {
        {"as assigned", 0, 0, {}, {0, 192, 192, 192, 192, 444, 636}},
        {"an upstroke", 1, 1, {"*Delay -5"}, {0, 192, 192, 192, 192, 354, 546}},
        {"a note line takes the strum", 3, 0, {c}, {0, 192, 192, 192, 354, 354, 546, 738}},
        {"the strum goes", 1, 1, {}, {0, 192, 192, 384, 384, 576, 768}},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        starts.Replace(change.first, change.removed, change.lines);
        const auto at = lines.begin() + change.first;
        lines.erase(at, at + change.removed);
        lines.insert(lines.begin() + change.first, change.lines.begin(), change.lines.end());
        std::vector<int> kept;
        for (int i = 0; i <= static_cast<int>(lines.size()); ++i)
        {
            kept.push_back(starts.StartTick(i));
        }
        EXPECT_EQ(kept, change.starts);
    }

    // Where the tracks put the last line's notes, and its time; a four-string tab strums less.
    lines = {c, "*Delay 10", g, "*Tempo 60", c};
    starts.Assign(lines);
    midi::TMidiData data;
    BuildAtTempo(data, lines, 120);
    int lastOn = 0;
    for (int i = 0; i < data.Tracks(1)->EventCount(); ++i)
    {
        const midi::TMidiEvent* event = data.Tracks(1)->EventAt(i);
        if (event->IsNoteOn())
        {
            lastOn = std::max(lastOn, static_cast<int>(event->Time));
        }
    }
    EXPECT_EQ(starts.StartTick(4), lastOn);
    EXPECT_EQ(starts.Position(4, "0404", 120).timeMs, 444 * 500 / 192);
    starts.SetStringCount(4);
    EXPECT_EQ(starts.StartTick(4), 424);
}

TEST(LinePositionsTest, StatusPanelTexts)
{
    const LinePosition p{.bar = 12,
                         .beat = 3,
                         .tick = 45,
                         .timeMs = 3723450,
                         .hours = 1,
                         .minutes = 2,
                         .seconds = 3,
                         .hundredths = 45};
    EXPECT_EQ(LinePositionTexts(p),
              (std::array<std::string, 4>{"Bar: 12", "Beat: 3", "Tick: 45", "Time: 01:02:03.45"}));
    EXPECT_EQ(FormatClockTime(3723450), "01:02:03.45");
    EXPECT_EQ(FormatClockTime(0), "00:00:00.00");
}

} // namespace
} // namespace quillon::sequencing
