/*
 * Checks the chord voicing search from its building blocks up to whole result lists. The first
 * tests pin how a tuning text becomes open-string indices, how a formula unfolds into tone
 * orderings, how a tone lands in a fret window and how a voicing is written as text. Later tests
 * run SearchChords, mostly through the Request and Search helpers, and take the key lines apart to
 * test one rule at a time. Strings are indexed from the lowest, so index 0 is low E in standard
 * guitar tuning. The golden cases at the end compare complete lists with stored files.
 */
#include <chords/VoicingSearch.h>

#include <instrument/Tuning.h>
#include <notation/NoteLine.h>
#include <notation/TextUtil.h>
#include <platform/Clock.h>
#include <platform/UiPump.h>

#include "ChordTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace quillon::chords
{
namespace
{

const std::vector<std::string> kList = BuildFormulaList();
// Two digits per string, highest string first. 24 leaves a string at its standard pitch and other
// values shift it by the difference in semitones, so 22 means two lower.
constexpr std::string_view kStandard = "242424242424";

ChordSearchRequest Request(std::string root, std::string type, std::string position = "ALL")
{
    ChordSearchRequest request;
    request.Root = std::move(root);
    request.ChordType = std::move(type);
    request.Position = std::move(position);
    request.ShowProgress = false;
    return request;
}

// Runs without a pump, clock or count callback. The list is a span, which does not own its
// strings, so a list given here must outlive the call. The fixed "Q" becomes the duration at the
// end of a voicing line.
ChordSearchResult Search(const ChordSearchRequest& request, std::string_view tuning = kStandard,
                         std::span<const std::string> list = kList)
{
    return SearchChords(request, list, tuning, "Q");
}

TEST(OpenIndices, FollowTheTuningOfEachString)
{
    EXPECT_EQ(OpenIndices(kStandard, 6), (StringFrets{0, 5, 10, 15, 19, 24}));
    // The last pair, 22, takes the low string from 0 to -2, and a negative index is raised by an
    // octave: -2 + 12 = 10.
    EXPECT_EQ(OpenIndices("242424242422", 6), (StringFrets{10, 5, 10, 15, 19, 24})); // drop D
    EXPECT_EQ(OpenIndices("001019293848", 6), (StringFrets{24, 19, 15, 10, 5, 0}));  // reversed
    // Four strings use the last four pairs, each 12 and so an octave down: 0, 5 and 10 fall below
    // zero and wrap back to themselves, while 15 - 12 stays at 3. The two slots beyond the string
    // count hold 0.
    EXPECT_EQ(OpenIndices("242412121212", 4), (StringFrets{0, 5, 10, 3, 0, 0}));     // bass
}

TEST(ToneOrderings, RotationsThenReversedRotationsOfEachFormula)
{
    const auto major = ToneOrderings(Request("C", "Major"), kList);
    std::vector<std::string> texts;
    for (const TCFormula& ordering : major)
    {
        texts.push_back(ordering.DegreeText + " " + ordering.ToneNames[0]);
    }
    // A formula of n tones gives its n rotations, then the n rotations of its reversal: 5-3-1
    // moves its first tone to the end and becomes 3-1-5, then 1-5-3. The tone names rotate along
    // with the degrees.
    EXPECT_EQ(texts, (std::vector<std::string>{"1-3-5 C", "3-5-1 E", "5-1-3 G", "5-3-1 G",
                                               "3-1-5 E", "1-5-3 C"}));
    EXPECT_EQ(major[3].ShortName, "Major");

    EXPECT_EQ(ToneOrderings(Request("C", "13"), kList).size(), 72u);

    // A user-defined chord takes its tones from UserDegreeText and gets fewer orderings: three
    // tones give 4 instead of 6, with the plain reversal last. Tone names are spelled with sharps,
    // so Eb comes out as D#. An empty degree text gives no orderings.
    ChordSearchRequest user = Request("Eb", "1-3-5");
    user.UserDefined = true;
    user.UserDegreeText = "1-3-5";
    const auto own = ToneOrderings(user, kList);
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(own[3].DegreeText, "5-3-1");
    EXPECT_EQ(own[0].ShortName, "   1-3-5");
    EXPECT_EQ(own[0].ToneNames[0], "D#");
    user.UserDegreeText.clear();
    EXPECT_TRUE(ToneOrderings(user, kList).empty());

    // Twelve user variants of thirteen tones would give 312 orderings; the search takes 149.
    std::vector<std::string> big;
    for (int i = 0; i < 12; ++i)
    {
        // Thirteen degrees in both directions make 26 orderings per entry. The limit of 149
        // therefore falls partway through the sixth entry, as five give 130 and six would give
        // 156.
        big.push_back("Big, big, 1-b2-2-b3-3-4-b5-5-#5-6-b7-7-octave");
    }
    const auto many = ToneOrderings(Request("C", "Big"), BuildFormulaList(big));
    EXPECT_EQ(many.size(), 149u);
}

TEST(MelodyChoices, DistinctTonesAndStringsByInstrument)
{
    const auto orderings = ToneOrderings(Request("A", "minor 7"), kList);
    EXPECT_EQ(DistinctToneNames(orderings), (std::vector<std::string>{"A", "C", "E", "G"}));
    EXPECT_EQ(MelodyStringChoices(3), std::vector<std::string>{"1"});
    EXPECT_EQ(MelodyStringChoices(6), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(FretMatrix, WindowsAndOpenStrings)
{
    // The matrix is indexed by string, then by tone in formula order: C, E, G. A fret is the
    // tone's index less the open string's index: C is 8 and the open A string is 5, so C lies at
    // fret 3. A tone outside the window is stored as -1.
    const TCFormula c = ResolveFormula("1-3-5", "C");
    const StringFrets open = OpenIndices(kStandard, 6);
    // Position 0: open strings up to fret 4.
    const FretMatrix first = BuildFretMatrix(c, open, 6, 0, 4, false);
    EXPECT_EQ(first[1][0], 3);  // C on the A string
    EXPECT_EQ(first[0][1], 0);  // open E
    EXPECT_EQ(first[0][0], -1); // C on the low E string lies at 8
    EXPECT_EQ(first[0][3], kFretMatrixUnused);
    EXPECT_EQ(first[5][0], -1);
    // Window start 7 (position 8): frets 8-11; an open-string tone lies at 12, outside.
    const FretMatrix high = BuildFretMatrix(c, open, 6, 7, 4, false);
    EXPECT_EQ(high[0][0], 8);
    EXPECT_EQ(high[3][2], -1);
    // Start 8 moves the window to frets 9-12, so the open G, read as fret 12, now fits.
    EXPECT_EQ(BuildFretMatrix(c, open, 6, 8, 4, false)[3][2], 12);
    // With open strings for all positions the open G is played open.
    EXPECT_EQ(BuildFretMatrix(c, open, 6, 8, 4, true)[3][2], 0);
    EXPECT_EQ(BuildFretMatrix(c, open, 6, 7, 4, true)[3][2], 0);
    // Window start 3 admits frets 4-7: fret 3 is read as 15.
    EXPECT_EQ(BuildFretMatrix(c, open, 6, 3, 4, false)[1][0], -1);
    EXPECT_EQ(BuildFretMatrix(c, open, 6, 2, 4, false)[1][0], 3);
    EXPECT_EQ(BuildFretMatrix(c, open, 6, 1, 4, false)[1][0], 3);
}

TEST(ResultLines, VoicingAndKeyLineFormats)
{
    const std::vector<int> frets = {-1, 3, 5, 3, 4, -1};
    // The first fret is padded to two characters and the later ones to three; -1 is printed as x.
    // A duration that brings its own leading blank, such as " .E", still has a single blank before
    // it.
    EXPECT_EQ(VoicingDisplayLine("C", "m7", frets, "Q"), "C m7, x,  3,  5,  3,  4,  x, Q");
    EXPECT_EQ(VoicingDisplayLine("C", "m7", std::vector<int>{12, 0, -1}, " .E"),
              "C m7,12,  0,  x, .E");
    const std::vector<std::string> tones = {"", "C", "G", "A#", "D#", ""};
    const std::vector<std::string> degrees = {"", "1", "5", "b7", "b3", ""};
    // After the name come frets, tones and degrees, with one field per string in each group. An
    // unplayed string keeps its fields, as -1 or empty text, so a field's place tells which string
    // it belongs to.
    EXPECT_EQ(VoicingKeyLine("C", "minor 7", frets, tones, degrees),
              "C minor 7, -1, 3, 5, 3, 4, -1, , C, G, A#, D#, , , 1, 5, b7, b3, ");
    const std::vector<int> four = {0, 2, 2, -1};
    EXPECT_EQ(VoicingKeyLine("Eb", "1-3", four, std::vector<std::string>{"A", "B", "C", ""},
                             std::vector<std::string>{"1", "3", "5", ""}),
              "Eb 1-3, 0, 2, 2, -1, A, B, C,  , 1, 3, 5,  ");
    EXPECT_EQ(VoicingKeyLine("C", "x", std::vector<int>{1, 2}, std::vector<std::string>{"A", "B"},
                             std::vector<std::string>{"1", "3"}),
              "C x, 1, 2, A, B , 1, 3");
}

TEST(SearchChords, EveryVoicingLineIsANoteLineAndEveryKeyLineUnique)
{
    // The two kinds of line spell this root differently: voicing lines use the sharp name D#, key
    // lines keep Eb as requested.
    const ChordSearchResult result = Search(Request("Eb", "Maj7"));
    ASSERT_FALSE(result.voicingLines.empty());
    ASSERT_EQ(result.voicingLines.size(), result.keyLines.size());
    EXPECT_EQ(result.shownTotal, static_cast<int>(result.keyLines.size()));
    EXPECT_FALSE(result.stopped);
    const std::set<std::string> unique(result.keyLines.begin(), result.keyLines.end());
    EXPECT_EQ(unique.size(), result.keyLines.size());
    notation::NoteLineContext context;
    for (const std::string& line : result.voicingLines)
    {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind("D# Maj7,", 0), 0u);
        notation::TChordDat chord;
        // An empty return means that the line was parsed; any other text would show up in the
        // failure message.
        EXPECT_EQ(
            notation::ParseNoteLine(context, -1, line, notation::DurationUnit::Ticks, false, chord),
            "");
    }
    EXPECT_EQ(result.keyLines.front().rfind("Eb Maj7, ", 0), 0u);
}

TEST(SearchChords, PositionZeroAndOneGiveTheSameList)
{
    for (const char* type : {"Major", "minor 7", "13"})
    {
        SCOPED_TRACE(type);
        // The window starts one fret below the position but not below 0, so positions 0 and 1 both
        // start at 0. The comparison covers the whole result, not just the lines.
        const ChordSearchResult zero = Search(Request("G", type, "0"));
        EXPECT_FALSE(zero.voicingLines.empty());
        EXPECT_EQ(zero, Search(Request("G", type, "1")));
    }
}

TEST(SearchChords, AllListsTheWindowsInOrderWithoutRepeats)
{
    const ChordSearchResult all = Search(Request("A", "minor 7"));
    std::vector<std::string> expected;
    std::set<std::string> seen;
    for (int position = 1; position <= 12; ++position)
    {
        for (const std::string& key :
             Search(Request("A", "minor 7", std::to_string(position))).keyLines)
        {
            // Neighbouring windows overlap, so one shape can turn up under several positions.
            // insert reports true only for a new key, which keeps the first appearance and with it
            // the order that "ALL" must reproduce.
            if (seen.insert(key).second)
            {
                expected.push_back(key);
            }
        }
    }
    EXPECT_EQ(all.keyLines, expected);
}

TEST(SearchChords, OpenStringTonesArePlayedOpenAtAnyPosition)
{
    const StringFrets open = OpenIndices(kStandard, 6);
    for (const char* position : {"0", "5", "9", "11"})
    {
        SCOPED_TRACE(position);
        const ChordSearchResult result = Search(Request("C", "Major 6", position));
        ASSERT_FALSE(result.keyLines.empty());
        for (const std::string& key : result.keyLines)
        {
            const auto frets = KeyFrets(key, 6);
            const auto tones = KeyTones(key, 6);
            for (std::size_t s = 0; s < 6; ++s)
            {
                // An open string's index is also its place in the note name table. Unplayed
                // strings have an empty tone and so never match.
                const std::string openName(instrument::NoteNameTableEntry(open[s]));
                if (tones[s] == openName)
                {
                    EXPECT_EQ(frets[s], 0) << key;
                }
            }
        }
    }
    // Without the option, position 9 plays the open strings' tones at fret 12.
    ChordSearchRequest request = Request("C", "Major 6", "9");
    request.IncludeOpenStrings = false;
    bool twelve = false;
    // Position 9 covers frets 9-12. The loop binds to a member of the temporary result, which
    // keeps the whole result alive until the loop ends.
    for (const std::string& key : Search(request).keyLines)
    {
        for (int fret : KeyFrets(key, 6))
        {
            EXPECT_NE(fret, 0) << key;
            twelve = twelve || fret == 12;
        }
    }
    EXPECT_TRUE(twelve);
}

TEST(SearchChords, RootOnLowestString)
{
    ChordSearchRequest request = Request("C", "Major");
    request.RootOption = RootChoice::RootOnLowestString;
    const ChordSearchResult result = Search(request);
    ASSERT_FALSE(result.keyLines.empty());
    for (const std::string& key : result.keyLines)
    {
        const auto frets = KeyFrets(key, 6);
        const auto tones = KeyTones(key, 6);
        // The first fret that is not -1 belongs to the lowest sounding string, and the same index
        // leads to its tone.
        const auto bass = std::find_if(frets.begin(), frets.end(), [](int f) { return f >= 0; });
        EXPECT_EQ(tones[static_cast<std::size_t>(bass - frets.begin())], "C") << key;
    }
    // Below four strings no voicing has the root on its lowest string.
    request.StringCount = 3;
    EXPECT_TRUE(Search(request, "242412121212").voicingLines.empty());
    request.RootOption = RootChoice::PutRootAnywhere;
    EXPECT_FALSE(Search(request, "242412121212").voicingLines.empty());
}

TEST(SearchChords, WithoutInsideUnplayedOnlyLowStringsAreLeftOut)
{
    ChordSearchRequest request = Request("D", "7");
    request.AllowInsideUnplayed = false;
    const ChordSearchResult result = Search(request);
    ASSERT_FALSE(result.keyLines.empty());
    for (const std::string& key : result.keyLines)
    {
        const auto frets = KeyFrets(key, 6);
        const auto bass = std::find_if(frets.begin(), frets.end(), [](int f) { return f >= 0; });
        // Once a string is played, every higher one must be too: x, x, 0, 2, 1, 2 passes, while x,
        // 5, x, 5, 7, 5 fails at the third string.
        EXPECT_TRUE(std::all_of(bass, frets.end(), [](int f) { return f >= 0; })) << key;
    }
}

TEST(SearchChords, MelodyOnStringTwoNeedsInsideUnplayed)
{
    ChordSearchRequest request = Request("C", "Major");
    request.MelodyNote = "E";
    // Melody strings count from the highest, so string 2 is index 6 - 2 = 4. The string above the
    // melody stays unplayed, which counts as an inside gap and gives an empty list while that
    // option is off.
    request.MelodyString = 2;
    request.AllowInsideUnplayed = false;
    EXPECT_TRUE(Search(request).voicingLines.empty());
    request.AllowInsideUnplayed = true;
    const ChordSearchResult result = Search(request);
    ASSERT_FALSE(result.keyLines.empty());
    for (const std::string& key : result.keyLines)
    {
        EXPECT_EQ(KeyFrets(key, 6)[5], -1) << key;
        EXPECT_EQ(KeyTones(key, 6)[4], "E") << key;
    }
    request.MelodyString = 1;
    for (const std::string& key : Search(request).keyLines)
    {
        EXPECT_EQ(KeyTones(key, 6)[5], "E") << key;
    }
}

TEST(SearchChords, SameListTwiceAndTheRepeatedThirteenAddsNothing)
{
    const ChordSearchRequest request = Request("F", "13");
    const ChordSearchResult first = Search(request);
    EXPECT_EQ(first, Search(request));
    std::vector<std::string> withoutRepeat = kList;
    // Entry 52, counted from zero, repeats another 13 formula. Its voicings have key lines that
    // are found anyway, so the result must not change without it. The index has to move along if
    // rows are added before it.
    withoutRepeat.erase(withoutRepeat.begin() + 52);
    EXPECT_EQ(first, Search(request, kStandard, withoutRepeat));
}

TEST(SearchChords, TooManyTonesEndsWithAWarning)
{
    const std::vector<std::string> list = BuildFormulaList(std::vector<std::string>{
        "Seven, 7t, 1-3-5-b7-9-11-13 Dom", "Eight, 8t, 1-b2-3-5-b7-9-11-13 Dom"});
    ChordSearchRequest request = Request("C", "Seven");
    const ChordSearchResult anywhere = Search(request, kStandard, list);
    EXPECT_TRUE(anywhere.voicingLines.empty());
    // Each tone needs a string of its own, and seven exceed the six available. This flag tells the
    // case from other empty lists and leads to the warning.
    EXPECT_TRUE(anywhere.moreTonesThanStrings);
    EXPECT_EQ(SearchWarning(request, anywhere),
              "Can not calculate this chord using the current settings.\rTry the \"Don't use a "
              "root\" option. \rIf all else fails, you can create a user-defined chord with "
              "fewer scale degrees in it.");
    // Without its root the seven-tone chord fits on six strings; the eight-tone one does not.
    request.RootOption = RootChoice::DontUseRoot;
    EXPECT_FALSE(Search(request, kStandard, list).voicingLines.empty());
    request.ChordType = "Eight";
    const ChordSearchResult noRoot = Search(request, kStandard, list);
    // With the root already left out, seven of the eight tones remain, and the advice no longer
    // mentions the root option.
    EXPECT_EQ(SearchWarning(request, noRoot),
              "Can not calculate this chord using the current settings.\rTry creating a "
              "user-defined chord with fewer scale degrees in it.");
    // An unknown chord type and a voicing list that is not empty give no warning.
    EXPECT_EQ(SearchWarning(request, Search(Request("C", "Nothing"))), "");
    EXPECT_EQ(SearchWarning(request, Search(Request("C", "Major"))), "");
}

TEST(SearchChords, DontUseARootLeavesTheRootOut)
{
    ChordSearchRequest request = Request("C", "9");
    request.RootOption = RootChoice::DontUseRoot;
    const ChordSearchResult result = Search(request);
    ASSERT_FALSE(result.keyLines.empty());
    for (const std::string& key : result.keyLines)
    {
        for (const std::string& tone : KeyTones(key, 6))
        {
            EXPECT_NE(tone, "C") << key;
        }
    }
}

// A clock that moves one millisecond every time it is read.
class TickingClock : public platform::Clock
{
public:
    // The counter is mutable because the interface reads the time through a const method. It
    // advances before it is returned: the first read gives 1000, the second 2000.
    std::int64_t NowUs() const override { return m_us += 1000; }

private:
    mutable std::int64_t m_us = 0;
};

TEST(SearchChords, StopKeepsWhatWasFound)
{
    const ChordSearchRequest request = Request("C", "13");
    const ChordSearchResult full = Search(request);
    platform::HookUiPump pump(
        [](platform::HookUiPump& p)
        {
            if (p.Calls() == 20000)
            {
                p.RequestStop();
            }
        });
    std::vector<int> totals;
    const ChordSearchResult stopped =
        SearchChords(request, kList, kStandard, "Q",
                     {.pump = &pump, .onCount = [&totals](int total) { totals.push_back(total); }});
    EXPECT_TRUE(stopped.stopped);
    // The count staying at 20000 shows that the search does not ask the pump again after the stop.
    EXPECT_EQ(pump.Calls(), 20000);
    ASSERT_FALSE(stopped.keyLines.empty());
    ASSERT_LT(stopped.keyLines.size(), full.keyLines.size());
    // The stopped list must be a prefix of the full one, which holds only while lines are stored
    // in the order found and not sorted afterwards.
    EXPECT_TRUE(
        std::equal(stopped.keyLines.begin(), stopped.keyLines.end(), full.keyLines.begin()));
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(stopped.shownTotal, totals.back());
    // shownTotal is the last number reported to onCount. Voicings found after that report are in
    // the lists but not in the number, so it may be smaller.
    EXPECT_LE(stopped.shownTotal, static_cast<int>(stopped.keyLines.size()));
    EXPECT_EQ(SearchWarning(request, stopped), "");
}

TEST(SearchChords, PumpsByTheClockNotByTheStep)
{
    const ChordSearchRequest request = Request("C", "13");
    platform::HookUiPump still;
    const platform::FakeClock frozen;
    SearchChords(request, kList, kStandard, "Q", {.pump = &still, .clock = &frozen});
    EXPECT_EQ(still.Calls(), 1); // no time passes: the window is asked once, at the start

    platform::HookUiPump ticking;
    const TickingClock clock;
    const ChordSearchResult result =
        SearchChords(request, kList, kStandard, "Q", {.pump = &ticking, .clock = &clock});
    EXPECT_GT(ticking.Calls(), 100);
    // Equal results show that pumping and reading the clock do not alter what is found.
    EXPECT_EQ(result, Search(request));
}

// Golden lists: each row is the voicing line, a tab, and its key line.
struct GoldenCase
{
    const char* file;
    const char* root;
    const char* type;
    const char* position;
    const char* tuning;
    RootChoice rootOption;
    int reach;
};

class GoldenSearch : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenSearch, MatchesTheStoredList)
{
    const GoldenCase& c = GetParam();
    ChordSearchRequest request = Request(c.root, c.type, c.position);
    request.RootOption = c.rootOption;
    request.FingerReach = c.reach;
    const ChordSearchResult result = Search(request, c.tuning);
    std::string actual;
    for (std::size_t i = 0; i < result.voicingLines.size(); ++i)
    {
        actual += result.voicingLines[i] + "\t" + result.keyLines[i] + "\n";
    }
    const std::string path = std::string(QUILLON_TEST_DATA) + "/" + c.file;
    // With this variable set, the stored file is rewritten and then compared with what was just
    // written. The temporary stream closes at the end of its statement, before the file is opened
    // for reading. Binary mode keeps line ends the same on every platform.
    if (std::getenv("QUILLON_UPDATE_GOLDEN") != nullptr)
    {
        std::ofstream(path, std::ios::binary) << actual;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(actual, expected.str());
}

INSTANTIATE_TEST_SUITE_P(
    Chords, GoldenSearch,
    ::testing::Values(GoldenCase{"c-major-standard.txt", "C", "Major", "ALL", "242424242424",
                                 RootChoice::RootOnLowestString, 4},
                      GoldenCase{"c-major-open-g.txt", "C", "Major", "ALL", "222424242222",
                                 RootChoice::RootOnLowestString, 4},
                      GoldenCase{"bb-minor7-standard.txt", "Bb", "minor 7", "3", "242424242424",
                                 RootChoice::PutRootAnywhere, 4},
                      GoldenCase{"bb-minor7-drop-d.txt", "Bb", "minor 7", "3", "242424242422",
                                 RootChoice::PutRootAnywhere, 4},
                      GoldenCase{"g-7-standard-reach-3.txt", "G", "7", "0", "242424242424",
                                 RootChoice::DontUseRoot, 3}),
    [](const ::testing::TestParamInfo<GoldenCase>& info)
    {
        // GoogleTest wants unique names made of letters, digits and underscores, so
        // c-major-standard.txt becomes c_major_standard. Two rows must not share the part before
        // the first dot.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
        {
            if (ch == '-')
            {
                ch = '_';
            }
        }
        return name;
    });

} // namespace
} // namespace quillon::chords
