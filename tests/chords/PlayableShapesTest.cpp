/*
 * Scores the search for playable guitar shapes against a hand-written table of common ones. Frets
 * turns a shape's text into fret numbers and KeyFrets does the same for a line of the search
 * result, so the two compare as vectors with -1 for a muted string. The table is itself tested
 * against the chord formulas, since the score is worth no more than its entries. Separate tests
 * cover how a hand holds a single shape and how the options of a request restrict or reorder the
 * results.
 */
#include <chords/PlayableShapes.h>

#include <instrument/Tuning.h>

#include "ChordTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

namespace quillon::chords
{
namespace
{

const std::vector<std::string> kList = BuildFormulaList();
// KeyFrets reads result lines back with this same tuning text, so the two must change together.
constexpr std::string_view kStandard = "242424242424";

// "x32010" (one character per string) or "8-10-10-9-8-8"; lowest string first, x = muted.
std::vector<int> Frets(std::string_view shape)
{
    std::vector<int> frets;
    // A dash selects the separated form, which frets from 10 up need because the compact form
    // reads one digit per string. "x32010" gives -1, 3, 2, 0, 1, 0.
    if (shape.find('-') == std::string_view::npos)
    {
        for (char c : shape)
        {
            frets.push_back(c == 'x' ? -1 : c - '0');
        }
        return frets;
    }
    std::istringstream in{std::string(shape)};
    std::string field;
    while (std::getline(in, field, '-'))
    {
        frets.push_back(field == "x" ? -1 : std::stoi(field));
    }
    return frets;
}

// Well-known guitar shapes in standard tuning, from the chord books: for each chord the shape
// most players reach for first, then the other common ones (open chords, E- and A-shape barres,
// the usual seventh, sixth, suspended, diminished and augmented forms).
struct ReferenceChord
{
    const char* root;
    // Must match a chord type in the formula list; an unknown one leaves the lookup empty and ends
    // the fixture test at that row.
    const char* type;
    std::vector<const char*> shapes; // the familiar one first
};

const std::vector<ReferenceChord> kReference = {
    {"C", "Major", {"x32010", "x35553", "8-10-10-9-8-8"}},
    {"C#", "Major", {"x46664", "9-11-11-10-9-9"}},
    {"D", "Major", {"xx0232", "x57775", "10-12-12-11-10-10"}},
    {"Eb", "Major", {"x68886", "xx1343", "11-13-13-12-11-11"}},
    {"E", "Major", {"022100", "x79997"}},
    {"F", "Major", {"133211", "xx3211", "x-8-10-10-10-8"}},
    {"F#", "Major", {"244322", "x-9-11-11-11-9"}},
    {"G", "Major", {"320003", "320033", "355433", "x-10-12-12-12-10"}},
    {"Ab", "Major", {"466544", "x-11-13-13-13-11"}},
    {"A", "Major", {"x02220", "577655", "x-12-14-14-14-12"}},
    {"Bb", "Major", {"x13331", "688766"}},
    {"B", "Major", {"x24442", "799877"}},
    {"C", "minor", {"x35543", "8-10-10-8-8-8"}},
    {"C#", "minor", {"x46654", "9-11-11-9-9-9"}},
    {"D", "minor", {"xx0231", "x57765", "10-12-12-10-10-10"}},
    {"Eb", "minor", {"x68876", "xx1342"}},
    {"E", "minor", {"022000", "x79987"}},
    {"F", "minor", {"133111", "x-8-10-10-9-8"}},
    {"F#", "minor", {"244222", "x-9-11-11-10-9"}},
    {"G", "minor", {"355333", "x-10-12-12-11-10"}},
    {"G#", "minor", {"466444"}},
    {"A", "minor", {"x02210", "577555"}},
    {"Bb", "minor", {"x13321", "688666"}},
    {"B", "minor", {"x24432", "799777"}},
    {"C", "7", {"x32310", "x35353", "8-10-8-9-8-8"}},
    {"D", "7", {"xx0212", "x57575"}},
    {"E", "7", {"020100", "022130", "x79797"}},
    {"F", "7", {"131211", "x-8-10-8-10-8"}},
    {"G", "7", {"320001", "353433"}},
    {"A", "7", {"x02020", "x02223", "575655"}},
    {"B", "7", {"x21202", "x24242", "797877"}},
    {"Bb", "7", {"x13131", "686766"}},
    {"A", "minor 7", {"x02010", "575555"}},
    {"E", "minor 7", {"020000", "022030"}},
    {"D", "minor 7", {"xx0211", "x57565"}},
    {"B", "minor 7", {"x20202", "x24232"}},
    {"C", "minor 7", {"x35343", "8-10-8-8-8-8"}},
    {"G", "minor 7", {"353333"}},
    {"F#", "minor 7", {"242222"}},
    {"F", "minor 7", {"131111"}},
    {"C", "Maj7", {"x32000", "x35453"}},
    {"D", "Maj7", {"xx0222", "x57675"}},
    {"E", "Maj7", {"021100"}},
    {"F", "Maj7", {"xx3210"}},
    {"G", "Maj7", {"320002", "3x443x"}},
    {"A", "Maj7", {"x02120"}},
    {"Bb", "Maj7", {"x13231"}},
    {"D", "Sus", {"xx0233"}},
    {"A", "Sus", {"x02230"}},
    {"E", "Sus", {"022200"}},
    {"C", "Sus", {"x33011"}},
    {"G", "Sus", {"330013"}},
    {"D", "Sus2", {"xx0230"}},
    {"A", "Sus2", {"x02200"}},
    {"C", "Sus2", {"x30033"}},
    {"C", "Aug", {"x32110"}},
    {"E", "Aug", {"032110"}},
    {"A", "Aug", {"x03221"}},
    {"G", "Aug", {"321003"}},
    {"D", "Dim", {"xx0131"}},
    {"B", "Dim", {"x2343x"}},
    {"A", "Dim", {"x0121x"}},
    {"C", "Dim 7", {"x3424x"}},
    {"D", "Dim 7", {"xx0101"}},
    {"A", "Dim 7", {"x01212"}},
    {"B", "Dim 7", {"x2313x"}},
    {"E", "Dim 7", {"012020"}},
    {"C", "Major 6", {"x32210"}},
    {"D", "Major 6", {"xx0202"}},
    {"E", "Major 6", {"022120"}},
    {"G", "Major 6", {"320000"}},
    {"A", "Major 6", {"x02222"}},
    {"A", "minor 6", {"x02212"}},
    {"D", "minor 6", {"xx0201"}},
    {"E", "minor 6", {"022020"}},
    {"C", "9", {"x32333"}},
    {"E", "9", {"020102"}},
    {"G", "9", {"3x0201"}},
    {"D", "9", {"x5455x"}},
    {"C", "Major add 9", {"x32030"}},
    {"G", "Major add 9", {"320203"}},
    {"E", "Major add 9", {"024100"}},
    {"A", "7sus", {"x02030"}},
    {"D", "7sus", {"xx0213"}},
    {"E", "7sus", {"020200"}},
    {"G", "7sus", {"330011"}},
    {"B", "minor 7b5", {"x2323x"}},
    {"A", "minor 7b5", {"x0101x"}},
    {"D", "minor 7b5", {"xx0111"}},
    {"C", "minor 7b5", {"x3434x"}},
};

// Whatever is not set here keeps the request's defaults, so the scores below depend on those
// defaults as well.
ChordSearchRequest Request(const ReferenceChord& chord)
{
    ChordSearchRequest request;
    request.Root = chord.root;
    request.ChordType = chord.type;
    request.ShowProgress = false;
    return request;
}

TEST(ReferenceShapes, EachSoundsItsChord)
{
    // The fixture itself: every shape plays exactly the tones of one formula of its chord type.
    const StringFrets open = OpenIndices(kStandard, 6);
    for (const ReferenceChord& chord : kReference)
    {
        const auto formulas = FindFormulas(kList, chord.type, NormaliseRoot(chord.root));
        ASSERT_FALSE(formulas.empty()) << chord.type;
        for (const char* shape : chord.shapes)
        {
            SCOPED_TRACE(std::string(chord.root) + " " + chord.type + " " + shape);
            std::set<std::string> played;
            const auto frets = Frets(shape);
            ASSERT_EQ(frets.size(), 6u);
            for (std::size_t s = 0; s < 6; ++s)
            {
                if (frets[s] >= 0)
                {
                    // The open string's index plus the fret, modulo 12, gives the tone's name with
                    // its octave dropped.
                    played.insert(
                        std::string(instrument::NoteNameTableEntry((open[s] + frets[s]) % 12)));
                }
            }
            // One matching variant is enough, but it must match both ways: a foreign tone fails
            // and so does a missing one. Doubled tones collapse in the set, so x32010, sounding C,
            // E, G, C, E, equals C, E, G.
            const bool matches = std::any_of(formulas.begin(), formulas.end(),
                                             [&played](const TCFormula& formula)
                                             {
                                                 const std::set<std::string> tones(
                                                     formula.ToneNames.begin(),
                                                     formula.ToneNames.begin() + formula.ToneCount);
                                                 return tones == played;
                                             });
            EXPECT_TRUE(matches);
        }
    }
}

TEST(PlayableShapes, FindTheReferenceShapesAndRankTheFamiliarOneEarly)
{
    int shapes = 0;
    int found = 0;
    int firstInTopThree = 0;
    std::ostringstream misses;
    for (const ReferenceChord& chord : kReference)
    {
        const ChordSearchResult result =
            SearchPlayableShapes(Request(chord), kList, kStandard, "Q");
        std::vector<std::vector<int>> ranked;
        for (const std::string& key : result.keyLines)
        {
            ranked.push_back(KeyFrets(key));
        }
        for (std::size_t i = 0; i < chord.shapes.size(); ++i)
        {
            ++shapes;
            // All six strings must agree, so the same shape with one more string muted does not
            // count as found.
            const auto at = std::find(ranked.begin(), ranked.end(), Frets(chord.shapes[i]));
            if (at != ranked.end())
            {
                ++found;
            }
            else
            {
                misses << " missing " << chord.root << " " << chord.type << " " << chord.shapes[i];
            }
            if (i == 0)
            {
                // For a missing shape this is the length of the list, which is below 3 when the
                // search returned fewer than three shapes. The test against the end keeps such a
                // miss from counting as a top place.
                const auto rank = at - ranked.begin();
                if (at != ranked.end() && rank < 3)
                {
                    ++firstInTopThree;
                }
                else
                {
                    // A familiar shape that is missing is listed a second time here, with a rank
                    // one past the end of the list.
                    misses << " [" << chord.root << " " << chord.type << " " << chord.shapes[0]
                           << " is " << rank + 1 << ", first "
                           << (result.voicingLines.empty() ? "" : result.voicingLines[0]) << "]";
                }
            }
        }
    }
    const int chords = static_cast<int>(kReference.size());
    std::cout << "Playable shapes: " << found << " of " << shapes << " reference shapes found, "
              << firstInTopThree << " of " << chords << " familiar shapes in the first three\n"
              << misses.str() << "\n";
    // Multiplying both sides keeps the percentages in whole numbers. The limits apply to the whole
    // table, so a single miss does not fail the test. With 50 chords, 30 familiar shapes in the
    // first three would reach the 60 percent below and 29 would not.
    EXPECT_GE(found * 100, shapes * 99);
    EXPECT_GE(firstInTopThree * 100, chords * 60);
}

TEST(PlayableShapes, HoldShapeCountsFingersBarresAndDamping)
{
    struct Case
    {
        const char* shape;
        std::optional<HandShape> hand;
    };
    // In 133211 one finger lies across six strings at fret 1 and three more press 3, 3 and 2, four
    // in all. The barre can also be the higher part: x-5-7-7-7-7 takes one finger at 5 and one
    // across four strings at 7, so upperBarre is set. Muted strings count as innerMutes when they
    // lie above the lowest sounding string, the top string included: x32010 has none, 3x443x has
    // two.
    const Case cases[] = {
        {"x32010", HandShape{.fingers = 3}},
        {"133211", HandShape{.fingers = 4, .barreFret = 1, .barreStrings = 6}},
        {"x02220", HandShape{.fingers = 1, .barreFret = 2, .barreStrings = 3, .upperBarre = false}},
        {"x-5-7-7-7-5", HandShape{.fingers = 4, .barreFret = 5, .barreStrings = 5}},
        {"xx0232", HandShape{.fingers = 3}},
        {"3x0003", HandShape{.fingers = 2, .innerMutes = 1}}, // the E string's finger damps A
        {"320x03", std::nullopt},                             // nothing can damp the G string
        {"3x443x", HandShape{.fingers = 4, .innerMutes = 2}},
        {"x32013", HandShape{.fingers = 4}},
        {"x-3-5-5-5-x", HandShape{.fingers = 4, .innerMutes = 1}},
        {"x-3-5-5-5-3", HandShape{.fingers = 4, .barreFret = 3, .barreStrings = 5}},
        {"x-5-7-7-7-x", HandShape{.fingers = 4, .innerMutes = 1}},
        {"x-5-7-7-7-7",
         HandShape{.fingers = 2, .barreFret = 7, .barreStrings = 4, .upperBarre = true}},
        {"123454", std::nullopt}, // five fingers, no barre helps
        {"xxxxx0", HandShape{}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shape);
        const auto frets = Frets(c.shape);
        const auto hand = HoldShape(frets);
        // HoldShape may refuse a shape outright or return a hand with more than kMaxFingers
        // fingers. Both mean it cannot be played, so a result alone is not enough without looking
        // at the finger count.
        if (!c.hand)
        {
            EXPECT_TRUE(!hand || hand->fingers > kMaxFingers);
        }
        else
        {
            // Fields that a case does not name keep their defaults and are compared too, so x32010
            // also expects no barre to be reported.
            EXPECT_EQ(hand, c.hand);
        }
    }
}

TEST(PlayableShapes, FollowTheRequestsRules)
{
    // This request is changed step by step, and each search carries the settings made before it
    // until a new request replaces it.
    ChordSearchRequest request;
    request.Root = "A";
    request.ChordType = "minor";
    const ChordSearchResult all = SearchPlayableShapes(request, kList, kStandard, "Q");
    ASSERT_FALSE(all.voicingLines.empty());
    EXPECT_EQ(all.voicingLines.front(), "A m, x,  0,  2,  2,  1,  0, Q");
    // After the name come six frets, six tones and six degrees. The muted string has -1 and then
    // an empty tone and degree, which keeps each group aligned by string.
    EXPECT_EQ(all.keyLines.front(),
              "A minor, -1, 0, 2, 2, 1, 0, , A, E, A, C, E, , 1, 5, 1, b3, 5");
    for (const std::string& key : all.keyLines)
    {
        const auto frets = KeyFrets(key);
        int low = 99;
        int high = 0;
        for (int f : frets)
        {
            // Open and muted strings take no finger, so they do not widen the stretch.
            if (f > 0)
            {
                low = std::min(low, f);
                high = std::max(high, f);
            }
        }
        EXPECT_LE(high, kPlayableHighestFret) << key;
        // The reach counts frets with both ends included, hence the strict comparison: 5, 7, 7, 5,
        // 5, 5 differs by 2 but covers three frets. With nothing fretted the start values give a
        // negative difference, which passes.
        EXPECT_LT(high - low, request.FingerReach) << key;
    }
    // The A minor barre with its open-string neighbours allowed, which the greedy walk misses.
    const auto barre = std::find(all.keyLines.begin(), all.keyLines.end(),
                                 "A minor, 5, 7, 7, 5, 5, 5, A, E, A, C, E, A, 1, 5, 1, b3, 5, 1");
    EXPECT_NE(barre, all.keyLines.end());

    // A chosen position moves the shapes there to the top.
    request.Position = "5";
    EXPECT_EQ(KeyFrets(SearchPlayableShapes(request, kList, kStandard, "Q").keyLines.front()),
              (std::vector<int>{5, 7, 7, 5, 5, 5}));

    // No open strings away from the nut, no strings left out above the bass, the melody on top.
    request.Position = "ALL";
    request.IncludeOpenStrings = false;
    request.AllowInsideUnplayed = false;
    request.MelodyNote = "C";
    request.MelodyString = 1;
    const ChordSearchResult strict = SearchPlayableShapes(request, kList, kStandard, "Q");
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(strict.keyLines.empty());
    const StringFrets open = OpenIndices(kStandard, 6);
    for (const std::string& key : strict.keyLines)
    {
        const auto frets = KeyFrets(key);
        const int high = *std::max_element(frets.begin(), frets.end());
        // Strings below the bass may stay muted; from the first sounding string upwards none may.
        const auto bass = std::find_if(frets.begin(), frets.end(), [](int f) { return f >= 0; });
        EXPECT_TRUE(std::all_of(bass, frets.end(), [](int f) { return f >= 0; })) << key;
        // Open strings remain allowed near the nut: a shape passes if its highest fret is within
        // the finger reach, or if it has no open string.
        EXPECT_TRUE(high <= request.FingerReach ||
                    std::none_of(frets.begin(), frets.end(), [](int f) { return f == 0; }))
            << key;
        // Melody string 1 is the highest string, which is index 5 when counting from the lowest.
        EXPECT_EQ(instrument::NoteNameTableEntry((open[5] + frets[5]) % 12), "C") << key;
    }

    // Without a root the root never sounds.
    request = ChordSearchRequest{};
    request.Root = "C";
    request.ChordType = "9";
    request.RootOption = RootChoice::DontUseRoot;
    const ChordSearchResult rootless = SearchPlayableShapes(request, kList, kStandard, "Q");
    ASSERT_FALSE(rootless.keyLines.empty());
    for (const std::string& key : rootless.keyLines)
    {
        // A sounding root would stand as a field of its own between commas. The chord name at the
        // start of the line has no comma before it, so it does not match.
        EXPECT_EQ(key.find(", C,"), std::string::npos) << key;
    }
}

} // namespace
} // namespace quillon::chords
