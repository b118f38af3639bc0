#include <chords/PlayableShapes.h>

#include <instrument/Tuning.h>
#include <notation/TextUtil.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace quillon::chords
{

namespace
{

using notation::Trim;

// The cost of a shape, in half points. The weights rank what a guitarist reaches for first: the
// full, low, open or barre shape of the chord books before a stretched or thinned-out one.
//
// Each string left out costs most: a chord sounds fuller, and is strummed more easily, the more
// strings ring, which is why a barre chord is preferred to the same chord on four strings.
constexpr int kUnplayedString = 6;
// A muted string above the bass must be damped by a leaning finger while strumming: harder than
// leaving out a bass string, which is simply not struck.
constexpr int kDampedString = 8;
// Every pressing finger is effort; so is the barre, and a barre that is not the index finger's
// (a ring-finger barre above the lowest note) more so. How many strings the barre holds makes
// little difference to the hand: a full barre is the standard movable chord.
constexpr int kFinger = 2;
constexpr int kBarre = 2;
constexpr int kUpperBarre = 2;
// Stretch: each fret between the lowest and the highest fretted note.
constexpr int kSpanFret = 1;
// Moving the hand away from the chosen position (the nut for "ALL"), per fret.
constexpr int kPositionFret = 3;
// The root in the bass makes the chord sound as its name says; with "Root on lowest String"
// chosen that weighs heavily, with "Put root anywhere" only a little.
constexpr int kBassNotRootLowest = 20;
constexpr int kBassNotRootAnywhere = 14;
// Open strings ring and free a finger while the hand stays in the first three frets (the open
// chords). With fingers further up, an open string between them must be arched over and rings
// against notes far away: the odd hybrids of open strings and stretched frets come last.
constexpr int kOpenStringNearNut = -1;
constexpr int kOpenStringFarUp = 3;
constexpr int kNearNutHighestFret = 3;

int PitchClass(std::string_view name)
{
    for (int i = 0; i < 12; ++i)
    {
        if (instrument::NoteNameTableEntry(i) == name)
        {
            return i;
        }
    }
    return -1;
}

// One formula of the chord type as pitch classes.
struct Variant
{
    const TCFormula* formula = nullptr;
    unsigned required = 0;             // every tone must sound
    unsigned allowed = 0;              // no other note may
    std::array<int, 12> toneOfPitch{}; // the first tone of each pitch class, -1 for none
};

Variant MakeVariant(const TCFormula& formula, int excludedPitch)
{
    Variant variant;
    variant.formula = &formula;
    variant.toneOfPitch.fill(-1);
    for (int v = formula.ToneCount - 1; v >= 0; --v)
    {
        const int pitch = PitchClass(formula.ToneNames[static_cast<std::size_t>(v)]);
        if (pitch < 0 || pitch == excludedPitch)
        {
            continue;
        }
        variant.required |= 1u << pitch;
        variant.toneOfPitch[static_cast<std::size_t>(pitch)] = v;
    }
    variant.allowed = variant.required;
    return variant;
}

struct RankedShape
{
    int cost = 0;
    int handPosition = 0;
    StringFrets frets{};
    const Variant* variant = nullptr;
};

class ShapeFinder
{
public:
    ShapeFinder(const ChordSearchRequest& request, std::string_view tuning,
                std::span<const Variant> variants, int rootPitch)
        : m_request(request), m_count(std::clamp(request.StringCount, 1, kMaxStrings)),
          m_reach(std::clamp(request.FingerReach, 1, 8)), m_open(OpenIndices(tuning, m_count)),
          m_variants(variants), m_rootPitch(rootPitch)
    {
        const std::string position(Trim(request.Position));
        m_position = position == "ALL" ? 0 : std::max(notation::ReadIntegerOr(position, 0), 0);
        const int m = request.MelodyString;
        if (!request.MelodyNote.empty() && m_count >= 3 && m >= 1 && m <= m_count - 2)
        {
            m_melodyString = m_count - m;
            m_melodyPitch = PitchClass(NormaliseRoot(request.MelodyNote));
        }
    }

    std::vector<RankedShape> Find()
    {
        // Each shape is found once: under the window that starts at its lowest fretted note (the
        // shapes of open and muted strings only under the first).
        for (m_lowest = 1; m_lowest <= kPlayableHighestFret; ++m_lowest)
        {
            m_highest = std::min(m_lowest + m_reach - 1, kPlayableHighestFret);
            Choose(0, 0);
        }
        std::sort(m_shapes.begin(), m_shapes.end(),
                  [](const RankedShape& a, const RankedShape& b)
                  {
                      if (a.cost != b.cost)
                      {
                          return a.cost < b.cost;
                      }
                      if (a.handPosition != b.handPosition)
                      {
                          return a.handPosition < b.handPosition;
                      }
                      return a.frets < b.frets;
                  });
        return std::move(m_shapes);
    }

private:
    int Pitch(int s, int fret) const { return (m_open[static_cast<std::size_t>(s)] + fret) % 12; }

    // True when the notes chosen so far still fit one formula: a branch that sounds a note no
    // formula has can only get worse.
    bool Fits(unsigned pitches) const
    {
        for (const Variant& variant : m_variants)
        {
            if ((pitches & ~variant.allowed) == 0)
            {
                return true;
            }
        }
        return false;
    }

    void Choose(int s, unsigned pitches)
    {
        if (s == m_count)
        {
            Consider();
            return;
        }
        auto& fret = m_frets[static_cast<std::size_t>(s)];
        fret = -1;
        Choose(s + 1, pitches);
        const auto tryFret = [&](int f)
        {
            const unsigned with = pitches | 1u << Pitch(s, f);
            if (Fits(with))
            {
                fret = f;
                Choose(s + 1, with);
            }
        };
        tryFret(0);
        for (int f = m_lowest; f <= m_highest; ++f)
        {
            tryFret(f);
        }
        fret = -1;
    }

    void Consider()
    {
        const std::span<const int> frets(m_frets.data(), static_cast<std::size_t>(m_count));
        int played = 0;
        int lowestPlayed = -1;
        int lowestFret = 0;
        int highestFret = 0;
        bool open = false;
        unsigned pitches = 0;
        for (int s = 0; s < m_count; ++s)
        {
            const int fret = frets[static_cast<std::size_t>(s)];
            if (fret < 0)
            {
                continue;
            }
            ++played;
            if (lowestPlayed < 0)
            {
                lowestPlayed = s;
            }
            pitches |= 1u << Pitch(s, fret);
            if (fret == 0)
            {
                open = true;
                continue;
            }
            lowestFret = lowestFret == 0 ? fret : std::min(lowestFret, fret);
            highestFret = std::max(highestFret, fret);
        }
        // Found once: under the window of its lowest fretted note, or the first window when
        // nothing is fretted.
        if (highestFret == 0 ? m_lowest != 1 : lowestFret != m_lowest)
        {
            return;
        }
        if (played < 2)
        {
            return;
        }
        if (open && !m_request.IncludeOpenStrings && highestFret > m_reach)
        {
            return;
        }
        if (!m_request.AllowInsideUnplayed)
        {
            for (int s = lowestPlayed; s < m_count; ++s)
            {
                if (frets[static_cast<std::size_t>(s)] < 0)
                {
                    return;
                }
            }
        }
        if (m_melodyString >= 0)
        {
            const int fret = frets[static_cast<std::size_t>(m_melodyString)];
            if (fret < 0 || Pitch(m_melodyString, fret) != m_melodyPitch)
            {
                return;
            }
            for (int s = m_melodyString + 1; s < m_count; ++s)
            {
                if (frets[static_cast<std::size_t>(s)] >= 0)
                {
                    return;
                }
            }
        }
        const Variant* variant = nullptr;
        for (const Variant& candidate : m_variants)
        {
            if ((pitches & ~candidate.allowed) == 0 && (candidate.required & ~pitches) == 0)
            {
                variant = &candidate;
                break;
            }
        }
        if (variant == nullptr)
        {
            return;
        }
        const std::optional<HandShape> hand = HoldShape(frets);
        if (!hand || hand->fingers > kMaxFingers)
        {
            return;
        }
        const int bassFret = frets[static_cast<std::size_t>(lowestPlayed)];
        RankedShape shape;
        shape.cost = ShapeCost({.frets = frets,
                                .hand = *hand,
                                .rootInBass = Pitch(lowestPlayed, bassFret) == m_rootPitch,
                                .rootOption = m_request.RootOption,
                                .position = m_position});
        shape.handPosition = lowestFret;
        shape.frets = m_frets;
        shape.variant = variant;
        m_shapes.push_back(shape);
    }

    const ChordSearchRequest& m_request;
    const int m_count;
    const int m_reach;
    const StringFrets m_open;
    std::span<const Variant> m_variants;
    const int m_rootPitch;
    int m_position = 0;
    int m_melodyString = -1;
    int m_melodyPitch = -1;

    int m_lowest = 1;
    int m_highest = 1;
    StringFrets m_frets{-1, -1, -1, -1, -1, -1};
    std::vector<RankedShape> m_shapes;
};

} // namespace

std::optional<HandShape> HoldShape(std::span<const int> frets)
{
    const int count = static_cast<int>(frets.size());
    const auto at = [&frets](int s) { return frets[static_cast<std::size_t>(s)]; };
    HandShape hand;
    int lowestPlayed = -1;
    int lowestFret = 0;
    int fretted = 0;
    for (int s = 0; s < count; ++s)
    {
        if (at(s) >= 0 && lowestPlayed < 0)
        {
            lowestPlayed = s;
        }
        if (at(s) > 0)
        {
            ++fretted;
            lowestFret = lowestFret == 0 ? at(s) : std::min(lowestFret, at(s));
        }
    }
    if (lowestPlayed < 0)
    {
        return hand;
    }
    for (int s = lowestPlayed + 1; s < count; ++s)
    {
        if (at(s) >= 0)
        {
            continue;
        }
        const bool dampedBelow = at(s - 1) > 0;
        const bool dampedAbove = s + 1 < count && at(s + 1) > 0;
        if (!dampedBelow && !dampedAbove)
        {
            return std::nullopt; // nothing can keep this string quiet
        }
        ++hand.innerMutes;
    }
    // Without a barre every fretted string takes a finger. A barre lies across a run of strings
    // from one at its fret to another; every string under it must be fretted at or above it, and
    // those above it still take their own fingers. A barre above the lowest note (not the index
    // finger's) can hold only strings at its own fret, and no finger below it may cross over to
    // a higher string. Of the ways that need at most four fingers the least effort wins.
    hand.fingers = fretted;
    const auto worse = [](int fingers, int effort, int bestFingers, int bestEffort)
    {
        const bool fits = fingers <= kMaxFingers;
        const bool bestFits = bestFingers <= kMaxFingers;
        if (fits != bestFits)
        {
            return !fits;
        }
        return fits ? effort >= bestEffort : fingers >= bestFingers;
    };
    int bestEffort = fretted * kFinger;
    for (int b = 1; b <= kPlayableHighestFret + 12; ++b)
    {
        const bool upper = b > lowestFret;
        for (int start = 0; start < count; ++start)
        {
            if (at(start) != b)
            {
                continue;
            }
            int last = start;
            for (int s = start + 1; s < count && at(s) >= b && (!upper || at(s) == b); ++s)
            {
                if (at(s) == b)
                {
                    last = s;
                }
            }
            const int covered = last - start + 1;
            if (covered < 2)
            {
                continue;
            }
            bool crossing = false;
            for (int s = last + 1; upper && s < count; ++s)
            {
                crossing = crossing || (at(s) > 0 && at(s) < b);
            }
            if (crossing)
            {
                continue;
            }
            int atBarre = 0;
            for (int s = start; s <= last; ++s)
            {
                atBarre += at(s) == b ? 1 : 0;
            }
            const int fingers = 1 + fretted - atBarre;
            const int effort = fingers * kFinger + kBarre + (upper ? kUpperBarre : 0);
            if (!worse(fingers, effort, hand.fingers, bestEffort))
            {
                bestEffort = effort;
                hand.fingers = fingers;
                hand.barreFret = b;
                hand.barreStrings = covered;
                hand.upperBarre = upper;
            }
        }
    }
    return hand;
}

int ShapeCost(const ShapeCostInput& input)
{
    int cost = 0;
    int lowestFret = 0;
    int highestFret = 0;
    int open = 0;
    for (int fret : input.frets)
    {
        if (fret < 0)
        {
            cost += kUnplayedString;
        }
        else if (fret == 0)
        {
            ++open;
        }
        else
        {
            lowestFret = lowestFret == 0 ? fret : std::min(lowestFret, fret);
            highestFret = std::max(highestFret, fret);
        }
    }
    const HandShape& hand = input.hand;
    cost += hand.innerMutes * kDampedString + hand.fingers * kFinger;
    if (hand.barreFret > 0)
    {
        cost += kBarre + (hand.upperBarre ? kUpperBarre : 0);
    }
    cost += (highestFret - lowestFret) * kSpanFret;
    const int handPosition = std::max(lowestFret, 1);
    cost += std::abs(handPosition - std::max(input.position, 1)) * kPositionFret;
    if (!input.rootInBass)
    {
        if (input.rootOption == RootChoice::RootOnLowestString)
        {
            cost += kBassNotRootLowest;
        }
        else if (input.rootOption == RootChoice::PutRootAnywhere)
        {
            cost += kBassNotRootAnywhere;
        }
    }
    cost += open * (highestFret <= kNearNutHighestFret ? kOpenStringNearNut : kOpenStringFarUp);
    return cost;
}

ChordSearchResult SearchPlayableShapes(const ChordSearchRequest& request,
                                       std::span<const std::string> formulaList,
                                       std::string_view tuning, std::string_view durationCode,
                                       const SearchHooks& hooks)
{
    ChordSearchResult result;
    const std::string root = NormaliseRoot(request.Root);
    std::vector<TCFormula> formulas;
    if (request.UserDefined)
    {
        if (!Trim(request.UserDegreeText).empty())
        {
            formulas.push_back(ResolveFormula(request.UserDegreeText, root, &result.messages));
            formulas.back().ShortName = "   " + formulas.back().DegreeText;
        }
    }
    else
    {
        formulas = FindFormulas(formulaList, request.ChordType, root, &result.messages);
    }
    const int rootPitch = RootIndex(root);
    const int excluded = request.RootOption == RootChoice::DontUseRoot ? rootPitch : -1;
    std::vector<Variant> variants;
    for (const TCFormula& formula : formulas)
    {
        if (std::min(request.StringCount, kMaxStrings) < formula.ToneCount)
        {
            result.moreTonesThanStrings = true;
        }
        Variant variant = MakeVariant(formula, excluded);
        // More tones than strings can never all sound.
        if (std::popcount(variant.required) <= std::min(request.StringCount, kMaxStrings))
        {
            variants.push_back(variant);
        }
    }
    if (variants.empty())
    {
        return result;
    }
    ShapeFinder finder(request, tuning, variants, rootPitch);
    const std::string chordType(Trim(request.ChordType));
    const auto count = static_cast<std::size_t>(std::clamp(request.StringCount, 1, kMaxStrings));
    for (const RankedShape& shape : finder.Find())
    {
        std::array<std::string, kMaxStrings> tones;
        std::array<std::string, kMaxStrings> degrees;
        const TCFormula& formula = *shape.variant->formula;
        const StringFrets open = OpenIndices(tuning, static_cast<int>(count));
        for (std::size_t s = 0; s < count; ++s)
        {
            if (shape.frets[s] >= 0)
            {
                const int pitch = (open[s] + shape.frets[s]) % 12;
                const auto tone = static_cast<std::size_t>(
                    shape.variant->toneOfPitch[static_cast<std::size_t>(pitch)]);
                tones[s] = formula.ToneNames[tone];
                degrees[s] = formula.Degrees[tone];
            }
        }
        const std::span<const int> frets(shape.frets.data(), count);
        result.voicingLines.push_back(
            VoicingDisplayLine(root, Trim(formula.ShortName), frets, durationCode));
        result.keyLines.push_back(VoicingKeyLine(request.Root, chordType, frets,
                                                 std::span(tones.data(), count),
                                                 std::span(degrees.data(), count)));
    }
    result.shownTotal = static_cast<int>(result.voicingLines.size());
    if (hooks.onCount)
    {
        hooks.onCount(result.shownTotal);
    }
    return result;
}

} // namespace quillon::chords
