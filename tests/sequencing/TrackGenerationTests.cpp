/*
 * Checks BuildSongTracks from tab lines to finished MIDI events. Build holds a song with its
 * editor, the MIDI data, a prompter and a view; a test changes tab, song or settings, calls Run,
 * and then reads the tracks back as plain records. Track 0 carries tempo and time signature, track
 * 1 the tab, and track 2 the metronome when there is a count-in or a metronome. Times are in
 * ticks, 192 to a quarter. Two tables cover notes and clicks, and single tests cover failing
 * lines, empty songs and full tracks.
 */
#include "SequencingTestSupport.h"

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <sequencing/LinePosition.h>
#include <sequencing/TrackGeneration.h>

#include <gtest/gtest.h>

namespace quillon::sequencing
{
namespace
{

using testing::ChannelEvents;
using testing::Ev;
using testing::MetaEv;
using testing::MetaEvents;
using testing::RecordingView;

// A line holds a name, six frets from the lowest string to the highest, and a length. Frets x, 3,
// 2, 0, 1, 0 on open strings 40, 45, 50, 55, 59, 64 give the keys 48, 52, 55, 60 and 64; x stays
// silent.
const std::string kChordC = "C , x, 3, 2, 0, 1, 0,Q";
const std::string kOpenE1 = "E , x, x, x, x, x, 0,Q";

// The member order matters: song is built from editor, and context is set up from song, data,
// prompter and view, so it stands last.
struct Build
{
    explicit Build(std::vector<std::string> lines) : song(editor, std::move(lines)) {}

    // Leaves its traces in data, prompter, view and context, so changes to tab, song or settings
    // have to be made before this call.
    int Run() { return BuildSongTracks(context); }
    TabSource& Tab() { return song.tabs[0].source; }

    notation::MemoryEditor editor;
    MemorySong song;
    midi::TMidiData data;
    notation::ScriptedPrompter prompter;
    RecordingView view;
    TrackBuildContext context{.song = song, .midiData = data, .prompter = prompter, .view = view};
};

// One song with the events expected from it. The defaults are a plain 4/4 song, so a case names
// only what it changes.
struct NoteCase
{
    std::string name;
    std::vector<std::string> lines;
    TabSource tab;
    int songKey = 0;
    // Two digits for the beats in a bar and two for the beat's note value: "0304" is 3/4.
    std::string signature = "0404";
    PlaySettings settings;
    std::vector<Ev> noteOns;
    std::vector<Ev> noteOffs; // empty: not checked
};

// The channel counts from 0 and sits in the low bits of the status: channel 2 gives 0x92.
std::vector<Ev> Ons(int channel, std::vector<std::array<int, 3>> timeKeyVelocity)
{
    std::vector<Ev> result;
    for (const auto& [time, key, velocity] : timeKeyVelocity)
    {
        result.push_back(Ev{time, 0x90 | channel, key, velocity});
    }
    return result;
}

// Expects real note-offs (0x80) with velocity 0, not note-ons with velocity 0, which would also
// end a note.
std::vector<Ev> Offs(int channel, std::vector<std::array<int, 2>> timeKey)
{
    std::vector<Ev> result;
    for (const auto& [time, key] : timeKey)
    {
        result.push_back(Ev{time, 0x80 | channel, key, 0});
    }
    return result;
}

// Starts from a default tab and applies one change, so that a table entry can set a single field
// in place.
TabSource TabWith(auto change)
{
    TabSource tab;
    change(tab);
    return tab;
}

// Strings are built from the highest to the lowest, hence 64 before 48. A delay moves each string
// one step further and the next line by six steps: with 10, the chord starts at 10 to 50 and the
// next line at 192 + 60 = 252; with -50, it lands at 192 - 300 = -108. A string's own length beats
// the line's: the W note sounds 768 ticks although its line takes 192. A volume command in turn
// beats the volume written at a string.
const NoteCase kNoteCases[] = {
    {.name = "ChordOfCThenNextLineAt192",
     .lines = {kChordC, kOpenE1},
     .noteOns = Ons(
         0, {{0, 64, 100}, {0, 60, 100}, {0, 55, 100}, {0, 52, 100}, {0, 48, 100}, {192, 64, 100}}),
     .noteOffs = Offs(0, {{192, 64}, {192, 60}, {192, 55}, {192, 52}, {192, 48}, {384, 64}})},
    {.name = "DelayStrumsOneLineAndShiftsTheRest",
     .lines = {"*Delay 10", kChordC, kOpenE1},
     .noteOns = Ons(0, {{10, 64, 100},
                        {20, 60, 100},
                        {30, 55, 100},
                        {40, 52, 100},
                        {50, 48, 100},
                        {252, 64, 100}}),
     .noteOffs = Offs(0, {{202, 64}, {212, 60}, {222, 55}, {232, 52}, {242, 48}, {444, 64}})},
    // An upstroke strummed before the first line would start before the song: every string then
    // starts at tick 0 and still sounds its whole quarter.
    {.name = "NegativeDelayAtTheStartKeepsEveryLength",
     .lines = {"*Delay -50", kChordC},
     .noteOns = Ons(0, {{0, 64, 100}, {0, 60, 100}, {0, 55, 100}, {0, 52, 100}, {0, 48, 100}}),
     .noteOffs = Offs(0, {{192, 64}, {192, 60}, {192, 55}, {192, 52}, {192, 48}})},
    // The next line starts 108 ticks before the song too, the one after it at 84: the notes moved
    // to the start end where a later note of their key starts, which they would otherwise cut.
    {.name = "NotesMovedToTheStartEndWhereTheirKeySoundsAgain",
     .lines = {"*Delay -50", kChordC, kOpenE1, kOpenE1},
     .noteOns = Ons(0, {{0, 64, 100},
                        {0, 60, 100},
                        {0, 55, 100},
                        {0, 52, 100},
                        {0, 48, 100},
                        {0, 64, 100},
                        {84, 64, 100}}),
     .noteOffs =
         Offs(0, {{84, 64}, {84, 64}, {192, 60}, {192, 55}, {192, 52}, {192, 48}, {276, 64}})},
    {.name = "VolumeCommandOverridesExtendedVolumes",
     .lines = {"*Volume 50", "C , x, 3|Q|110|1, 2, 0, 1, 0|E|20|T,Q"},
     .noteOns = Ons(0, {{0, 64, 50}, {0, 60, 50}, {0, 55, 50}, {0, 52, 50}, {0, 48, 50}}),
     .noteOffs = Offs(0, {{96, 64}, {192, 60}, {192, 55}, {192, 52}, {192, 48}})},
    {.name = "ExtendedVolumeWithoutOverride",
     .lines = {"C , x, 3|Q|110|1, x, x, x, x,Q"},
     .noteOns = Ons(0, {{0, 48, 110}})},
    {.name = "TransposeCommandAddsToTabTranspose",
     .lines = {kOpenE1, "*Transpose 2", kOpenE1},
     .tab = TabWith([](TabSource& t) { t.transpose = 1; }),
     .noteOns = Ons(0, {{0, 65, 100}, {192, 67, 100}})},
    {.name = "TuningOffsetAndSongKey",
     .lines = {"E , 0, x, x, x, x, 0,Q"},
     .tab = TabWith([](TabSource& t) { t.tuning = "232424242422"; }),
     .songKey = 2,
     .noteOns = Ons(0, {{0, 65, 100}, {0, 40, 100}})},
    {.name = "CountInOfTwoBarsInThreeFour",
     .lines = {kOpenE1},
     .signature = "0304",
     .settings = {.countIn = true, .countInBars = "2"},
     .noteOns = Ons(0, {{1152, 64, 100}})},
    {.name = "CountInBarsBoxEmptyMeansOne",
     .lines = {kOpenE1},
     .settings = {.countIn = true, .countInBars = ""},
     .noteOns = Ons(0, {{768, 64, 100}})},
    {.name = "ChannelCommandMovesNotesOnly",
     .lines = {"*Channel 3", kOpenE1},
     .tab = TabWith([](TabSource& t) { t.channel = 1; }),
     .noteOns = Ons(2, {{0, 64, 100}}),
     .noteOffs = Offs(2, {{192, 64}})},
    {.name = "KeysOutsideMidiRangeAreSkipped",
     .lines = {"*Transpose 24", "E , 0, x, x, x, x, 24,Q", "E , 0, x, x, x, x, x,Q"},
     .tab = TabWith([](TabSource& t) { t.transpose = 24; }),
     .songKey = 24,
     .noteOns = Ons(0, {{0, 112, 100}, {192, 112, 100}})},
    {.name = "NegativeTabDelayClampsToTickZero",
     .lines = {kOpenE1, kOpenE1},
     .tab = TabWith([](TabSource& t) { t.delay = -10; }),
     .noteOns = Ons(0, {{0, 64, 100}, {182, 64, 100}}),
     .noteOffs = Offs(0, {{182, 64}, {374, 64}})},
    {.name = "PositiveTabDelayShiftsNotes",
     .lines = {kOpenE1},
     .tab = TabWith([](TabSource& t) { t.delay = 10; }),
     .noteOns = Ons(0, {{10, 64, 100}}),
     .noteOffs = Offs(0, {{202, 64}})},
    {.name = "RingingNoteEndsAfterLaterLinesStart",
     .lines = {"A , x, 0|W|100|, x, x, x, x,Q", kOpenE1, kOpenE1, kOpenE1, kOpenE1},
     .noteOns =
         Ons(0, {{0, 45, 100}, {192, 64, 100}, {384, 64, 100}, {576, 64, 100}, {768, 64, 100}}),
     .noteOffs = Offs(0, {{384, 64}, {576, 64}, {768, 45}, {768, 64}, {960, 64}})},
    {.name = "BlankCommentAndBarLinesTakeNoTime",
     .lines = {"", "*** Bar 1 ***", "* a comment", kOpenE1},
     .noteOns = Ons(0, {{0, 64, 100}})},
};

class NoteEventsTest : public ::testing::TestWithParam<NoteCase>
{
};

TEST_P(NoteEventsTest, NotesAsBuilt)
{
    const NoteCase& c = GetParam();
    Build build(c.lines);
    // Tab transpose, transpose command and song key add up: with 24 each, the low string gives 40
    // + 72 = 112. The high string at fret 24 would reach 64 + 24 + 72 = 160, above the highest
    // MIDI key 127, and is left out.
    build.Tab() = c.tab;
    // Raises every string by the same amount, on top of the tuning. With key 2, the tuning case
    // takes one back from the high string (64 + 2 - 1 = 65) and two from the low one (40 + 2 - 2 =
    // 40).
    build.song.songKey = c.songKey;
    build.song.timeSignature = c.signature;
    // A count-in pushes the notes back by whole bars: two bars of 3/4 are 2 * 3 * 192 = 1152
    // ticks, and one bar of 4/4 is 768.
    build.context.settings = c.settings;

    ASSERT_EQ(build.Run(), kBuildSucceeded);
    EXPECT_EQ(ChannelEvents(build.data, 1, 0x90), c.noteOns);
    // Cases that are only about starts and keys leave the note-offs empty, which must not be read
    // as "no note-off expected".
    if (!c.noteOffs.empty())
    {
        EXPECT_EQ(ChannelEvents(build.data, 1, 0x80), c.noteOffs);
    }
    EXPECT_TRUE(build.prompter.Messages().empty());
}

// The names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Generation, NoteEventsTest, ::testing::ValuesIn(kNoteCases),
                         [](const auto& info) { return info.param.name; });

TEST(BuildSongTracksTest, TrackLayoutAndTabSettingsAtTickZero)
{
    // The two commands set the same things as the tab's balance and patch below, which shows which
    // of them comes last at tick 0.
    Build build({"*Balance LEFT", "*Instrument banjo", kOpenE1});
    build.Tab().channel = 4;
    build.Tab().patch = 25;
    build.Tab().balance = 30;
    build.Tab().volume = 90;
    build.Tab().caption = "Lead";

    ASSERT_EQ(build.Run(), kBuildSucceeded);
    ASSERT_EQ(build.data.TrackCount(), 2);
    EXPECT_EQ(build.data.PPQN(), 192);
    EXPECT_EQ(build.data.Tracks(1)->GetTrackName(), "Lead");
    EXPECT_EQ(build.data.Tracks(1)->Channel(), 4);
    // The tab's patch, balance (controller 10) and volume (controller 7) come first, then the
    // commands in line order, then the note. The commands win because a later event at the same
    // tick replaces the earlier value. The tab's volume also serves as the note's velocity.
    const std::vector<Ev> expected = {{0, 0xC4, 25, 0},  {0, 0xB4, 10, 30}, {0, 0xB4, 7, 90},
                                      {0, 0xB4, 10, 26}, {0, 0xC4, 105, 0}, {0, 0x94, 64, 90},
                                      {192, 0x84, 64, 0}};
    EXPECT_EQ(ChannelEvents(build.data, 1), expected);
    // The second byte is the power of two of the lower number: 4 is 2 to the 2nd.
    EXPECT_EQ(MetaEvents(build.data, 0, 0x58), (std::vector<MetaEv>{{0, {4, 2, 24, 8}}}));
    // 0x07A120 is 500,000 microseconds per quarter, which is 120 beats per minute.
    EXPECT_EQ(MetaEvents(build.data, 0, 0x51), (std::vector<MetaEv>{{0, {0x07, 0xA1, 0x20}}}));
    EXPECT_TRUE(ChannelEvents(build.data, 0).empty());
}

TEST(BuildSongTracksTest, TempoCommandChangesTempoAtTheCursor)
{
    Build build({"W , x, x, x, x, x, 0,W", "W , x, x, x, x, x, 0,W", "*Tempo 60", kOpenE1});
    build.song.tempo = 90;

    ASSERT_EQ(build.Run(), kBuildSucceeded);
    // Two whole notes take 2 * 768 = 1536 ticks, where the command takes effect. 60,000,000 / 90
    // is 666,666 rounded down, 0x0A2C2A; 60 beats per minute give 1,000,000, 0x0F4240.
    const std::vector<MetaEv> tempos = {{0, {0x0A, 0x2C, 0x2A}}, {1536, {0x0F, 0x42, 0x40}}};
    EXPECT_EQ(MetaEvents(build.data, 0, 0x51), tempos);
    // The label shows the song tempo, which a tempo command does not change.
    EXPECT_EQ(build.view.tempoLabel, "Tempo: 90");
    EXPECT_EQ(build.song.tempo, 90);
}

TEST(BuildSongTracksTest, SlowTemposStayWithinThreeBytes)
{
    // 60,000,000 microseconds at 1 beat per minute do not fit the event's three bytes.
    Build build({"*Tempo 1", kOpenE1, "*Tempo 4", kOpenE1});
    ASSERT_EQ(build.Run(), kBuildSucceeded);
    // The song's own tempo comes first, then the command at the same tick, held at the largest
    // three-byte value. At 4 beats per minute, 15,000,000 (0xE4E1C0) still fits and is written
    // exactly.
    const std::vector<MetaEv> tempos = {
        {0, {0x07, 0xA1, 0x20}}, {0, {0xFF, 0xFF, 0xFF}}, {192, {0xE4, 0xE1, 0xC0}}};
    EXPECT_EQ(MetaEvents(build.data, 0, 0x51), tempos);
}

TEST(BuildSongTracksTest, TimeSignatureBytes)
{
    struct Case
    {
        int upper;
        int lower;
        std::array<std::uint8_t, 4> bytes;
    };
    // Powers of two turn into their exponent, so 64 gives 6 and 1 gives 0. Other lower numbers,
    // such as 3 and 12, are expected to come through unchanged.
    const Case cases[] = {{4, 4, {4, 2, 24, 8}},  {6, 8, {6, 3, 24, 8}}, {3, 1, {3, 0, 24, 8}},
                          {7, 64, {7, 6, 24, 8}}, {5, 3, {5, 3, 24, 8}}, {2, 12, {2, 12, 24, 8}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.upper) + "/" + std::to_string(c.lower));
        EXPECT_EQ(TimeSignatureBytes(c.upper, c.lower), c.bytes);
    }
}

TEST(BuildSongTracksTest, FailingLineStopsTheBuildAndIsSelected)
{
    Build build({kChordC, kOpenE1, "Bad , x, 25, x, x, x, x,Q", kOpenE1});
    // Gives the tab a single line that differs from the editor's final text. The four lines found
    // in the tab afterwards can then only come from the build storing the editor text itself.
    build.editor.SetLines({"different text the tab does not hold yet"});
    build.song.StoreEditorText();
    build.editor.SetLines({kChordC, kOpenE1, "Bad , x, 25, x, x, x, x,Q", kOpenE1});

    EXPECT_EQ(build.Run(), 2);
    ASSERT_EQ(build.prompter.Messages().size(), 1u);
    EXPECT_EQ(build.prompter.Messages()[0].kind, notation::PromptKind::Error);
    EXPECT_EQ(build.prompter.LastText(),
              "Error in Guitar on line 3\r\rFix the error or delete the line.");
    // The parser's own reason stands under it, on one line as "quillon-cli check" prints it.
    EXPECT_EQ(build.prompter.Messages()[0].detail,
              "Fret number ( 25 ) can be no higher than 24  Please fix errors before proceeding.");
    // The editor text was stored into the tab first, and the failing line is selected.
    EXPECT_EQ(build.song.tabs[0].lines.size(), 4u);
    EXPECT_EQ(build.song.shownTabs, std::vector<int>{1});
    EXPECT_EQ(build.editor.SelectionStart(), build.editor.LineStart(2));
    // The bad line is 25 characters long, so the selection covers all of it and stops before the
    // line break.
    EXPECT_EQ(build.editor.SelectionEnd(), build.editor.LineStart(2) + 25);
    // The busy cursor has to be taken back on the failing path too.
    EXPECT_EQ(build.view.log.back(), "normal");
}

TEST(BuildSongTracksTest, EmptySongProducesNoTracks)
{
    Build build({});
    // The metronome is switched on to show that clicks alone don't make a song: without lines, no
    // track is built at all.
    build.context.settings.metronome = true;
    EXPECT_EQ(build.Run(), kBuildNoTracks);
    EXPECT_EQ(build.data.TrackCount(), 0);
    EXPECT_TRUE(build.prompter.Messages().empty());
}

TEST(BuildSongTracksTest, SecondBuildStartsFromEmptyData)
{
    Build build({kOpenE1});
    ASSERT_EQ(build.Run(), kBuildSucceeded);
    ASSERT_EQ(build.Run(), kBuildSucceeded);
    // A build that added to the old data would give more tracks here, or a doubled note and tempo
    // below.
    EXPECT_EQ(build.data.TrackCount(), 2);
    EXPECT_EQ(ChannelEvents(build.data, 1, 0x90).size(), 1u);
    EXPECT_EQ(MetaEvents(build.data, 0, 0x51).size(), 1u);
}

// Every note-on of a track has its note-off, the last one included.
void ExpectEveryNoteEnds(const midi::TMidiData& data, int track)
{
    const auto ons = ChannelEvents(data, track, 0x90);
    const auto offs = ChannelEvents(data, track, 0x80);
    // A failed ASSERT leaves only this helper, and the calling test goes on. The check for an
    // empty list protects the calls to back() below.
    ASSERT_EQ(ons.size(), offs.size());
    ASSERT_FALSE(ons.empty());
    // Equal counts alone would not show that the last note is closed, so its end must also lie
    // behind the last start.
    EXPECT_LT(ons.back().time, offs.back().time);
}

TEST(BuildSongTracksTest, FullTrackLeavesOutTheLineThatNoLongerFitsAndTheBuildGoesOn)
{
    // Ten events per chord line after the five a track starts with: 9,999 lines fit into a track
    // of 100,000 events, the 10,000th would need ten where five are left.
    Build build(std::vector<std::string>(10100, kChordC));
    build.context.settings.metronome = true;

    // A full track is not a failure: the build succeeds with what fits and reports the rest by
    // message and in fullTracks.
    EXPECT_EQ(build.Run(), kBuildSucceeded);
    // The message says what was left out under its own words.
    ASSERT_EQ(build.prompter.Messages().size(), 1u);
    EXPECT_EQ(build.prompter.Messages()[0],
              (notation::ScriptedPrompter::Shown{
                  .kind = notation::PromptKind::Error,
                  .text = "Can't insert event: GenerateInstrumentTrack",
                  .detail = "The Guitar track is full: it stops before line 10000 (01:23:19.50); "
                            "that line and the lines after it are left out."}));
    const midi::TMidiTrackStream& track = *build.data.Tracks(1);
    // That makes 99,995 events. The five places left stay unused, because a line goes in whole or
    // not at all; half a chord line would leave notes without an end.
    EXPECT_EQ(track.EventCount(), 5 + 9999 * 10);
    ExpectEveryNoteEnds(build.data, 1);
    const auto ons = ChannelEvents(build.data, 1, 0x90);
    EXPECT_EQ(ons.front().time, 0);
    EXPECT_EQ(ons.back().time, 9998 * 192);
    EXPECT_EQ(build.context.fullTracks,
              (std::vector<FullTrack>{
                  {.track = 1, .tab = 1, .firstLineLeftOut = 9999, .tick = 9999 * 192}}));
    // 9,999 quarters at 120 beats per minute.
    EXPECT_EQ(FullTrackText(build.data, "0404", "Guitar", build.context.fullTracks[0]),
              "The Guitar track is full: it stops before line 10000 (01:23:19.50); that line "
              "and the lines after it are left out.");
    // The full tab track must not keep the metronome, which has its own room for events, from
    // being built.
    ASSERT_EQ(build.data.TrackCount(), 3);
    EXPECT_EQ(build.data.Tracks(2)->GetTrackName(), "Metronome");
    ExpectEveryNoteEnds(build.data, 2);
}

TEST(BuildSongTracksTest, FullMetronomeStopsOnAWholeClick)
{
    // A whole note takes two events, its four clicks eight: the clicks run out first.
    Build build(std::vector<std::string>(13000, "E , x, x, x, x, x, 0,W"));
    // 13,000 bars need 104,000 click events but only 26,000 for the notes, so the metronome
    // reaches the limit while the tab's track doesn't.
    build.context.settings.metronome = true;

    EXPECT_EQ(build.Run(), kBuildSucceeded);
    ASSERT_EQ(build.data.TrackCount(), 3);
    ExpectEveryNoteEnds(build.data, 2);
    const midi::TMidiTrackStream& clicks = *build.data.Tracks(2);
    // A click needs two places, one for its start and one for its end, so a single place may stay
    // empty.
    EXPECT_GE(clicks.EventCount(), clicks.Capacity() - 1);
    ASSERT_EQ(build.context.fullTracks.size(), 1u);
    const FullTrack& full = build.context.fullTracks[0];
    EXPECT_EQ(full.track, 2);
    // The metronome belongs to no tab and no line, which 0 and -1 express. Tabs count from 1 in
    // this field.
    EXPECT_EQ(full.tab, 0);
    EXPECT_EQ(full.firstLineLeftOut, -1);
    // The reported tick is the end of the last click, not the start of the first one that no
    // longer fits.
    EXPECT_EQ(full.tick, ChannelEvents(build.data, 2, 0x80).back().time);
    // At 120 beats per minute a quarter lasts 500 milliseconds. The division comes out even,
    // because clicks in 4/4 end on multiples of 192.
    const std::string stop = "The Metronome track is full: its clicks stop at " +
                             FormatClockTime(full.tick / 192 * 500) + ".";
    EXPECT_EQ(FullTrackText(build.data, "0404", "", full), stop);
    // The song is whole; the warning says where its clicks stop.
    EXPECT_EQ(build.prompter.Messages(),
              (std::vector<notation::ScriptedPrompter::Shown>{
                  {.kind = notation::PromptKind::Warning, .text = stop}}));
}

struct ClickCase
{
    std::string name;
    std::string signature;
    PlaySettings settings;
    std::vector<std::string> lines;
    std::vector<std::array<int, 2>> clicks; // tick, key
    // Length of one click and also the distance to the next: 192 for quarters, 96 for eighths, 384
    // for halves.
    int beatTicks;
};

// Key 77 marks the first beat of a bar and 76 the others. With a count-in alone, the clicks stop
// where the notes begin. With the metronome they run to the end of the song, but none starts
// there: a dotted half ends at 576, so the last click is at 384. In 3/4 with both, the count-in
// takes 576 ticks, and the half note after it gets clicks at 576 and 768.
const ClickCase kClickCases[] = {
    {.name = "CountInOnlyFourFour",
     .signature = "0404",
     .settings = {.countIn = true, .countInBars = "1"},
     .lines = {kOpenE1, kOpenE1},
     .clicks = {{0, 77}, {192, 76}, {384, 76}, {576, 76}},
     .beatTicks = 192},
    {.name = "MetronomeSixEight",
     .signature = "0608",
     .settings = {.metronome = true},
     .lines = {"E , x, x, x, x, x, 0,.H", "E , x, x, x, x, x, 0,.H"},
     .clicks = {{0, 77},
                {96, 76},
                {192, 76},
                {288, 76},
                {384, 76},
                {480, 76},
                {576, 77},
                {672, 76},
                {768, 76},
                {864, 76},
                {960, 76},
                {1056, 76}},
     .beatTicks = 96},
    {.name = "MetronomeOnlyEndsBeforeLastEvent",
     .signature = "0404",
     .settings = {.metronome = true},
     .lines = {"E , x, x, x, x, x, 0,.H"},
     .clicks = {{0, 77}, {192, 76}, {384, 76}},
     .beatTicks = 192},
    {.name = "CountInAndMetronome",
     .signature = "0304",
     .settings = {.metronome = true, .countIn = true, .countInBars = "1"},
     .lines = {"E , x, x, x, x, x, 0,H"},
     .clicks = {{0, 77}, {192, 76}, {384, 76}, {576, 77}, {768, 76}},
     .beatTicks = 192},
    {.name = "HalfNoteBeats",
     .signature = "0302",
     .settings = {.metronome = true},
     .lines = {"E , x, x, x, x, x, 0,W"},
     .clicks = {{0, 77}, {384, 76}},
     .beatTicks = 384},
};

class MetronomeTest : public ::testing::TestWithParam<ClickCase>
{
};

TEST_P(MetronomeTest, Clicks)
{
    const ClickCase& c = GetParam();
    Build build(c.lines);
    build.song.timeSignature = c.signature;
    // Differs from the usual 100 so that the velocity of 80 expected below shows the clicks
    // following the tab's volume.
    build.Tab().volume = 80;
    build.context.settings = c.settings;

    ASSERT_EQ(build.Run(), kBuildSucceeded);
    ASSERT_EQ(build.data.TrackCount(), 3);
    const midi::TMidiTrackStream& track = *build.data.Tracks(2);
    EXPECT_EQ(track.GetTrackName(), "Metronome");
    // Channels count from 0, so 9 is the percussion channel 10 of General MIDI, seen in the events
    // as 0x99 and 0x89.
    EXPECT_EQ(track.Channel(), 9);
    std::vector<Ev> expected;
    for (const auto& [tick, key] : c.clicks)
    {
        expected.push_back(Ev{tick, 0x99, key, 80});
        // Added before the next click's note-on. At equal ticks a stable sort keeps that order: on
        // at 0, off at 192, on at 192.
        expected.push_back(Ev{tick + c.beatTicks, 0x89, key, 0});
    }
    // Clicks follow each other, so a note-off and the next note-on share a tick: off first.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Ev& a, const Ev& b) { return a.time < b.time; });
    EXPECT_EQ(ChannelEvents(build.data, 2), expected);
}

INSTANTIATE_TEST_SUITE_P(Clicks, MetronomeTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace quillon::sequencing
