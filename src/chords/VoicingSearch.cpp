/*
 * Finds voicings greedily and writes them as text lines. SearchChords turns the request into tone
 * orderings and gives them to a Search, whose Run takes each ordering through each position
 * window. WalkOrdering places one tone at a time on the candidate from a fret matrix, and
 * TestVariants offers the candidate, whole and with strings left out, to Accept. What passes and
 * is new goes to Append. The candidate, the current ordering's pitches and the voicings found so
 * far are shared members of Search, so PrepareOrdering has to run before an ordering is tested.
 */
#include <chords/VoicingSearch.h>

#include <instrument/Tuning.h>
#include <notation/TextUtil.h>
#include <platform/Clock.h>
#include <platform/UiPump.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace quillon::chords
{

namespace
{

using notation::Trim;

constexpr std::array<std::string_view, 13> kPositionChoices = {"ALL", "0", "1", "2", "3",  "4", "5",
                                                               "6",   "7", "8", "9", "10", "11"};

// The note-name table's open-string offsets of the six strings, lowest first.
constexpr std::array<int, kMaxStrings> kOpenIndexBase = {0, 5, 10, 15, 19, 24};

// The pitch class (0 = E) of a sharp-spelled note name, -1 for anything else.
int NamePitchClass(std::string_view name)
{
    if (name.empty())
    {
        return -1;
    }
    for (int i = 0; i < 12; ++i)
    {
        if (instrument::NoteNameTableEntry(i) == name)
        {
            return i;
        }
    }
    return -1;
}

// Names and degrees turn together, so an index keeps naming one tone: 1-3-5 becomes 3-5-1. Only
// the first ToneCount entries move. With no tones, begin() + 1 would lie past the end of the
// range, hence the check.
void RotateLeft(TCFormula& formula)
{
    const auto n = static_cast<std::ptrdiff_t>(formula.ToneCount);
    if (n > 1)
    {
        std::rotate(formula.ToneNames.begin(), formula.ToneNames.begin() + 1,
                    formula.ToneNames.begin() + n);
        std::rotate(formula.Degrees.begin(), formula.Degrees.begin() + 1,
                    formula.Degrees.begin() + n);
    }
    RebuildDegreeText(formula);
}

void Reverse(TCFormula& formula)
{
    const auto n = static_cast<std::ptrdiff_t>(formula.ToneCount);
    std::reverse(formula.ToneNames.begin(), formula.ToneNames.begin() + n);
    std::reverse(formula.Degrees.begin(), formula.Degrees.begin() + n);
    RebuildDegreeText(formula);
}

// Appends the formula and its rotations while there is room.
void AddRotations(TCFormula formula, std::vector<TCFormula>& orderings)
{
    // formula is a copy, so the caller's own keeps its order and can be reversed afterwards. A
    // formula without tones still goes in once.
    for (int i = 0; i < std::max(formula.ToneCount, 1); ++i)
    {
        if (static_cast<int>(orderings.size()) >= kMaxOrderings)
        {
            return;
        }
        orderings.push_back(formula);
        RotateLeft(formula);
    }
}

// Lets the window's messages run every kPumpIntervalMs by the clock, and says when the user asked
// the search to stop. Reading the clock costs little, but not nothing: it is read every few calls.
class PumpThrottle
{
public:
    explicit PumpThrottle(const SearchHooks& hooks) : m_pump(hooks.pump), m_clock(hooks.clock) {}

    // True when the search is to stop.
    bool Stop()
    {
        // Without a pump there is nobody to ask, so the search runs to its end.
        if (m_pump == nullptr)
        {
            return false;
        }
        if (m_clock != nullptr)
        {
            constexpr unsigned kCallsPerClockRead = 16;
            // The first call reads the clock, then every sixteenth. Without a clock this block is
            // passed over and each call pumps.
            if (m_calls++ % kCallsPerClockRead != 0)
            {
                return false;
            }
            const std::int64_t now = m_clock->NowMs();
            // m_pumped lets the first reading pump at once, whatever time the clock shows.
            if (m_pumped && now - m_lastPumpMs < kPumpIntervalMs)
            {
                return false;
            }
            m_lastPumpMs = now;
            m_pumped = true;
        }
        m_pump->ProcessEvents();
        return m_pump->StopRequested();
    }

private:
    platform::UiPump* m_pump;
    const platform::Clock* m_clock;
    unsigned m_calls = 0;
    std::int64_t m_lastPumpMs = 0;
    bool m_pumped = false;
};

// The identity of a voicing within one search: its frets and the degree each string plays. The
// root and chord type are the same for the whole search and each tone name follows from its
// fret, so this says exactly what the key line says, at a fraction of the cost of building it.
struct VoicingKey
{
    // low holds six 5-bit fret codes in bits 0-29, then the 16-bit degree ids of strings 0 and 1
    // from bits 30 and 46. high holds the ids of strings 2 to 5. More strings or wider ids would
    // not fit.
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    bool operator==(const VoicingKey&) const = default;
};

struct VoicingKeyHash
{
    // Both halves are mixed in. A collision costs time but loses no voicing, because the set still
    // compares whole keys.
    std::size_t operator()(const VoicingKey& key) const
    {
        return static_cast<std::size_t>(key.low * 0x9E3779B97F4A7C15ULL ^
                                        (key.high + 0x632BE59BD9B4E019ULL + (key.low << 6)));
    }
};

// One search: the request's fixed values and the result being filled.
class Search
{
public:
    Search(const ChordSearchRequest& request, std::string_view tuning,
           std::string_view durationCode, const SearchHooks& hooks, ChordSearchResult& result)
        : m_request(request), m_count(std::clamp(request.StringCount, 1, kMaxStrings)),
          m_open(OpenIndices(tuning, m_count)), m_durationCode(durationCode), m_hooks(hooks),
          m_throttle(hooks), m_result(result)
    {
        m_normalisedRoot = NormaliseRoot(request.Root);
        m_rootPitch = NamePitchClass(m_normalisedRoot);
        m_chordType = std::string(Trim(request.ChordType));
        const int m = request.MelodyString;
        // Melody strings are numbered from the highest, m_frets from the lowest: on six strings, 1
        // becomes index 5 and 4 becomes index 2. The upper limit keeps at least two strings below
        // the melody. Outside these limits m_melodyString stays -1 and the melody rule is off.
        if (!request.MelodyNote.empty() && m_count >= 3 && m >= 1 && m <= m_count - 2)
        {
            m_melodyString = m_count - m;
            m_melodyPitch = NamePitchClass(request.MelodyNote);
        }
        m_seen.reserve(1024);
    }

    // Walks every window and ordering; false when the user stopped it.
    bool Run(std::span<const TCFormula> orderings)
    {
        const std::string& position = m_request.Position;
        std::vector<int> windows;
        if (Trim(position) == "ALL")
        {
            for (int c = 0; c < 12; ++c)
            {
                windows.push_back(c);
            }
        }
        else
        {
            // A window starts one below the chosen position, as BuildFretMatrix leaves out the
            // starting fret when it is above 0: position 5 gives 4. Positions 0 and 1 both give 0,
            // and text that is no number is read as 0.
            const int p = notation::ReadIntegerOr(Trim(position), 0);
            windows.push_back(std::max(p > 0 ? p - 1 : p, 0));
        }
        int total = 0;
        for (int windowStart : windows)
        {
            for (const TCFormula& ordering : orderings)
            {
                if (m_throttle.Stop())
                {
                    return false;
                }
                int added = 0;
                const bool finished = WalkOrdering(ordering, windowStart, added);
                if (!finished)
                {
                    return false;
                }
                // Reached only when the ordering was walked to its end. After a stop, the lines
                // that the broken-off ordering had added stay in the result but are not in
                // shownTotal.
                total += added;
                m_result.shownTotal = total;
                if (m_hooks.onCount)
                {
                    m_hooks.onCount(total);
                }
            }
        }
        return true;
    }

private:
    // The greedy walk over one ordering in one window; false when stopped.
    bool WalkOrdering(const TCFormula& source, int windowStart, int& added)
    {
        // A copy, because ReplaceRoot changes it and the same source is walked again in the next
        // window.
        TCFormula ordering = source;
        // Does not end the walk; SearchWarning uses it to explain an empty result.
        if (m_count < ordering.ToneCount)
        {
            m_result.moreTonesThanStrings = true;
        }
        if (m_request.RootOption == RootChoice::DontUseRoot)
        {
            // Has to come before PrepareOrdering and BuildFretMatrix, so that the root is neither
            // required nor given a fret.
            ReplaceRoot(ordering);
        }
        PrepareOrdering(ordering);
        const FretMatrix matrix =
            BuildFretMatrix(ordering, m_open, m_count, windowStart, m_request.FingerReach,
                            m_request.IncludeOpenStrings);
        m_frets.fill(-1);
        m_tones.fill(-1);
        // Strings join from the lowest up. While top is 0 a single string can hold a fret, so
        // Accept turns everything away for having fewer than two notes.
        for (int top = 0; top < m_count; ++top)
        {
            int steps = 0;
            // The candidate is not cleared between passes. A later pass writes the same matrix
            // entries, but over what the previous pass left on the other strings, so it can meet
            // new combinations. A reach of 0 means no pass and no voicing.
            for (int pass = 0; pass < m_request.FingerReach; ++pass)
            {
                for (int v = 0; v < ordering.ToneCount; ++v)
                {
                    for (int k = 0; k <= top; ++k)
                    {
                        if (m_throttle.Stop())
                        {
                            return false;
                        }
                        const int fret =
                            matrix[static_cast<std::size_t>(k)][static_cast<std::size_t>(v)];
                        if (fret == -1)
                        {
                            continue;
                        }
                        if (++steps == 1)
                        {
                            continue; // the first usable entry after each new top string
                        }
                        // Fret and tone index are set together; Accept relies on a valid tone
                        // wherever a fret is 0 or more.
                        m_frets[static_cast<std::size_t>(k)] = fret;
                        m_tones[static_cast<std::size_t>(k)] = v;
                        added += TestVariants(ordering);
                    }
                }
            }
        }
        return true;
    }

    // The candidate as it stands, without the two and three lowest strings, and without each
    // single string; returns how many of these were added.
    int TestVariants(const TCFormula& ordering)
    {
        // Bit s of the mask leaves out string s, so 0b011 silences strings 0 and 1. Leaving out a
        // string that is already silent repeats an earlier variant, which m_seen turns away.
        int added = Accept(ordering, 0) ? 1 : 0;
        added += Accept(ordering, 0b011) ? 1 : 0;
        added += Accept(ordering, 0b111) ? 1 : 0;
        for (int i = 0; i < m_count; ++i)
        {
            added += Accept(ordering, 1u << i) ? 1 : 0;
        }
        return added;
    }

    // "Don't use a root": the first root tone becomes a repeat of another tone (the second when
    // the root comes first, else the first).
    static void ReplaceRoot(TCFormula& ordering)
    {
        for (int i = 0; i < ordering.ToneCount; ++i)
        {
            const auto index = static_cast<std::size_t>(i);
            if (Trim(ordering.Degrees[index]) == "1")
            {
                // 1-3-5 becomes 3-3-5, and 3-5-1 becomes 3-5-3. ToneCount stays the same, so the
                // arrays need no closing up.
                const std::size_t from = i == 0 ? 1 : 0;
                ordering.ToneNames[index] = ordering.ToneNames[from];
                ordering.Degrees[index] = ordering.Degrees[from];
                return;
            }
        }
    }

    void PrepareOrdering(const TCFormula& ordering)
    {
        // One bit per pitch class that has to sound. For E, G# and B these are 0, 4 and 7, giving
        // the mask 0x91. A repeated tone sets the same bit again and asks for nothing more.
        m_requiredPitches = 0;
        m_hasTone = false;
        for (int v = 0; v < ordering.ToneCount; ++v)
        {
            const auto index = static_cast<std::size_t>(v);
            const std::string_view name = Trim(ordering.ToneNames[index]);
            m_tonePitch[index] = NamePitchClass(name);
            if (!name.empty())
            {
                m_hasTone = true;
                if (m_tonePitch[index] >= 0)
                {
                    m_requiredPitches |= 1u << m_tonePitch[index];
                }
            }
            // Ids start at 1, leaving 0 for a silent string in the key. The map is kept for the
            // whole search, so a degree has the same id in every ordering; otherwise m_seen could
            // not recognise a voicing met again.
            const auto [it, inserted] = m_degreeIds.try_emplace(
                ordering.Degrees[index], static_cast<std::uint16_t>(m_degreeIds.size() + 1));
            m_toneDegree[index] = it->second;
        }
    }

    int EffectiveFret(int s, unsigned unplayedMask) const
    {
        // Masks the string for this test without changing m_frets, so the walk goes on from the
        // full candidate.
        return (unplayedMask >> s & 1u) != 0 ? -1 : m_frets[static_cast<std::size_t>(s)];
    }

    // Takes a fret of 0 or more. With an open index of 5, fret 7 gives 12 % 12 = 0, an E.
    int PitchAt(int s, int fret) const { return (m_open[static_cast<std::size_t>(s)] + fret) % 12; }

    // The tests in their order; a candidate that passes them and is new is appended.
    bool Accept(const TCFormula& ordering, unsigned unplayedMask)
    {
        StringFrets frets;
        int played = 0;
        int lowest = -1;
        for (int s = 0; s < m_count; ++s)
        {
            frets[static_cast<std::size_t>(s)] = EffectiveFret(s, unplayedMask);
            if (frets[static_cast<std::size_t>(s)] >= 0)
            {
                ++played;
                if (lowest < 0)
                {
                    lowest = s;
                }
            }
        }
        if (played < 2)
        {
            return false;
        }
        if (!m_request.AllowInsideUnplayed)
        {
            // Starts at the lowest played string and runs to the highest: x-3-2-0-1-0 passes,
            // while x-3-2-0-1-x fails on its top string.
            for (int s = lowest; s < m_count; ++s)
            {
                if (frets[static_cast<std::size_t>(s)] < 0)
                {
                    return false; // only the lowest strings may be left out
                }
            }
        }
        if (m_request.RootOption == RootChoice::RootOnLowestString && !BassIsRoot(frets))
        {
            return false;
        }
        // Without any named tone the required mask is empty, and the coverage test below would let
        // everything through.
        if (!m_hasTone)
        {
            return false;
        }
        unsigned playedPitches = 0;
        for (int s = 0; s < m_count; ++s)
        {
            const auto index = static_cast<std::size_t>(s);
            if (frets[index] >= 0)
            {
                const int pitch = m_tonePitch[static_cast<std::size_t>(m_tones[index])];
                if (pitch >= 0)
                {
                    playedPitches |= 1u << pitch;
                }
            }
        }
        // Bits required but not played remain. Extra repeats of a tone do no harm.
        if ((m_requiredPitches & ~playedPitches) != 0)
        {
            return false; // every chord tone must sound
        }
        if (m_melodyString >= 0)
        {
            const int fret = frets[static_cast<std::size_t>(m_melodyString)];
            // A silent melody string has to be ruled out first, as PitchAt would take -1 for a
            // fret.
            if (fret < 0 || PitchAt(m_melodyString, fret) != m_melodyPitch)
            {
                return false;
            }
            // The melody must be the highest note, so the strings above it stay silent. Together
            // with the inside-string rule above, a melody below the top string needs
            // AllowInsideUnplayed.
            for (int s = m_melodyString + 1; s < m_count; ++s)
            {
                if (frets[static_cast<std::size_t>(s)] >= 0)
                {
                    return false;
                }
            }
        }
        VoicingKey key;
        for (int s = 0; s < m_count; ++s)
        {
            const auto index = static_cast<std::size_t>(s);
            // Shifted by one so that silent is 0, open is 1 and fret 3 is 4. The matrix yields
            // frets up to 23, which five bits hold.
            const std::uint64_t fretCode = static_cast<std::uint64_t>(frets[index] + 1) & 0x1F;
            const std::uint64_t degree =
                frets[index] >= 0 ? m_toneDegree[static_cast<std::size_t>(m_tones[index])] : 0;
            key.low |= fretCode << (5 * s);
            if (s < 2)
            {
                key.low |= degree << (30 + 16 * s);
            }
            else
            {
                key.high |= degree << (16 * (s - 2));
            }
        }
        // Looks up and records in one step, and only after every test, so the set holds just the
        // listed voicings. The same frets with other degrees make a different key and are listed
        // separately.
        if (!m_seen.insert(key).second)
        {
            return false;
        }
        Append(ordering, frets);
        return true;
    }

    // "Root on lowest String": the lowest played of strings 0-3 (string 0 is passed over on a
    // five-string instrument) must sound the root. Never true below four strings.
    bool BassIsRoot(const StringFrets& frets) const
    {
        if (m_count < 4)
        {
            return false;
        }
        for (int s = 0; s <= 3; ++s)
        {
            if (m_count == 5 && s == 0)
            {
                continue;
            }
            const int fret = frets[static_cast<std::size_t>(s)];
            // The first played string decides. With string 0 silent and fret 3 on a string whose
            // open index is 5, the pitch is 8, so only a C root passes.
            if (fret >= 0)
            {
                return PitchAt(s, fret) == m_rootPitch;
            }
        }
        return false;
    }

    void Append(const TCFormula& ordering, const StringFrets& frets)
    {
        std::array<std::string, kMaxStrings> tones;
        std::array<std::string, kMaxStrings> degrees;
        for (int s = 0; s < m_count; ++s)
        {
            const auto index = static_cast<std::size_t>(s);
            // Silent strings keep empty name and degree fields, so each field still belongs to its
            // string.
            if (frets[index] >= 0)
            {
                const auto tone = static_cast<std::size_t>(m_tones[index]);
                tones[index] = ordering.ToneNames[tone];
                degrees[index] = ordering.Degrees[tone];
            }
        }
        const auto count = static_cast<std::size_t>(m_count);
        const std::span<const int> used(frets.data(), count);
        // Both lists grow together, so the same index means the same voicing in each. The display
        // line takes the normalised root, the key line the root as requested.
        m_result.voicingLines.push_back(
            VoicingDisplayLine(m_normalisedRoot, Trim(ordering.ShortName), used, m_durationCode));
        m_result.keyLines.push_back(VoicingKeyLine(m_request.Root, m_chordType, used,
                                                   std::span(tones.data(), count),
                                                   std::span(degrees.data(), count)));
    }

    // The request, hooks and result are held by reference and the duration code as a view, so the
    // caller's objects must outlive the Search.
    const ChordSearchRequest& m_request;
    // Stays declared before m_open, whose initialiser reads it: members are initialised in order
    // of declaration.
    const int m_count;
    const StringFrets m_open;
    const std::string_view m_durationCode;
    const SearchHooks& m_hooks;
    PumpThrottle m_throttle;
    ChordSearchResult& m_result;

    std::string m_normalisedRoot;
    std::string m_chordType;
    int m_rootPitch = -1;
    int m_melodyString = -1; // the string that must carry the melody note, -1 for none
    int m_melodyPitch = -1;

    // The ordering being walked: each tone's pitch class and degree id, the pitches that must
    // sound.
    std::array<int, kMaxFormulaTones> m_tonePitch{};
    std::array<std::uint16_t, kMaxFormulaTones> m_toneDegree{};
    unsigned m_requiredPitches = 0;
    bool m_hasTone = false;
    std::unordered_map<std::string, std::uint16_t> m_degreeIds;

    // The candidate: a fret and the tone index it plays per string (-1 = not played).
    StringFrets m_frets{};
    std::array<int, kMaxStrings> m_tones{};
    // Kept across all windows and orderings, so a voicing that lies in two overlapping windows is
    // listed once.
    std::unordered_set<VoicingKey, VoicingKeyHash> m_seen;
};

} // namespace

std::span<const std::string_view> PositionChoices()
{
    return kPositionChoices;
}

StringFrets OpenIndices(std::string_view tuning, int stringCount)
{
    StringFrets open{};
    for (int s = 0; s < std::min(stringCount, kMaxStrings); ++s)
    {
        const auto index = static_cast<std::size_t>(s);
        // The tuning counts strings from the other end, so string 0 asks for index 5.
        int value = kOpenIndexBase[index] + instrument::TuningIndex(tuning, 5 - s) -
                    instrument::kStandardTuningIndex;
        // Negative values would give negative remainders in PitchAt. String 0 tuned two semitones
        // down gives -2, which becomes 10, a D.
        while (value < 0)
        {
            value += 12;
        }
        open[index] = value;
    }
    return open;
}

std::vector<TCFormula> ToneOrderings(const ChordSearchRequest& request,
                                     std::span<const std::string> formulaList,
                                     FormulaMessages* messages)
{
    std::vector<TCFormula> orderings;
    if (request.UserDefined)
    {
        if (Trim(request.UserDegreeText).empty())
        {
            return orderings;
        }
        TCFormula formula =
            ResolveFormula(request.UserDegreeText, NormaliseRoot(request.Root), messages);
        // Set before the rotations, so every ordering shows the degrees in the same order. Append
        // trims the leading blanks.
        formula.ShortName = "   " + formula.DegreeText;
        AddRotations(formula, orderings);
        // The reversed form goes in once, without rotations: three degrees give four orderings, as
        // far as kMaxOrderings allows.
        if (static_cast<int>(orderings.size()) < kMaxOrderings)
        {
            Reverse(formula);
            orderings.push_back(formula);
        }
        return orderings;
    }
    for (TCFormula& formula :
         FindFormulas(formulaList, request.ChordType, NormaliseRoot(request.Root), messages))
    {
        // Three tones give six orderings here, three forward and three reversed. Once
        // kMaxOrderings is reached, later formulas add nothing.
        AddRotations(formula, orderings);
        Reverse(formula);
        AddRotations(formula, orderings);
    }
    return orderings;
}

std::vector<std::string> DistinctToneNames(std::span<const TCFormula> orderings)
{
    std::vector<std::string> names;
    for (const TCFormula& ordering : orderings)
    {
        for (int i = 0; i < ordering.ToneCount; ++i)
        {
            // Names come out in order of first appearance. They are compared as text, so two
            // spellings of one pitch both stay.
            const std::string& name = ordering.ToneNames[static_cast<std::size_t>(i)];
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            {
                names.push_back(name);
            }
        }
    }
    return names;
}

std::vector<std::string> MelodyStringChoices(int stringCount)
{
    std::vector<std::string> choices;
    // The same range the Search constructor accepts: six strings offer 1 to 4, three offer 1,
    // fewer offer nothing.
    for (int m = 1; m <= stringCount - 2; ++m)
    {
        choices.push_back(std::to_string(m));
    }
    return choices;
}

FretMatrix BuildFretMatrix(const TCFormula& ordering, const StringFrets& openIndices,
                           int stringCount, int windowStart, int reach, bool includeOpenStrings)
{
    FretMatrix matrix;
    for (auto& row : matrix)
    {
        row.fill(kFretMatrixUnused);
    }
    const int c = windowStart;
    // Frets up to k move up an octave. With c = 4 and reach 4, fret 4 becomes 16 and drops out,
    // leaving frets 5-8. With c = 0, k is -1, so open strings stay and the window is 0-4.
    const int k = c > 0 ? c : -1;
    for (int s = 0; s < std::min(stringCount, kMaxStrings); ++s)
    {
        const auto string = static_cast<std::size_t>(s);
        for (int v = 0; v < ordering.ToneCount; ++v)
        {
            const auto tone = static_cast<std::size_t>(v);
            const int pitch = NamePitchClass(ordering.ToneNames[tone]);
            if (pitch < 0)
            {
                matrix[string][tone] = -1;
                continue;
            }
            // The difference can be negative, and C++ keeps the sign in a remainder: pitch 0 on
            // open index 5 gives -5, then 7 after adding 12.
            int fret = ((pitch - openIndices[string]) % 12 + 12) % 12;
            if (fret <= k)
            {
                fret += 12;
            }
            // An open string may have just been raised to 12, so both values mean the open note.
            // It is stored as 0 even when the window lies higher up the neck.
            if (includeOpenStrings && (fret == 0 || fret == 12))
            {
                matrix[string][tone] = 0;
            }
            else
            {
                matrix[string][tone] = c <= fret && fret <= c + reach ? fret : -1;
            }
        }
    }
    return matrix;
}

std::string VoicingDisplayLine(std::string_view root, std::string_view shortName,
                               std::span<const int> frets, std::string_view durationCode)
{
    std::string name(root);
    name += ' ';
    name += shortName;
    return NamedFretLine(name, frets, durationCode);
}

std::string NamedFretLine(std::string_view name, std::span<const int> frets,
                          std::string_view durationCode)
{
    std::string line(name);
    line += ',';
    char field[16];
    for (std::size_t s = 0; s < frets.size(); ++s)
    {
        if (s > 0)
        {
            line += ", ";
        }
        // Both forms are two characters wide, which keeps the columns level. Frets -1, 3, 2 under
        // the name "C maj" with the code " Q" give "C maj, x,  3,  2, Q".
        if (frets[s] < 0)
        {
            line += " x";
        }
        else
        {
            std::snprintf(field, sizeof field, "%2d", frets[s]);
            line += field;
        }
    }
    line += ", ";
    // The window holds its duration as " Q": the line ends with the code alone, as the lines
    // rebuilt from the stored voicings do.
    line += notation::Trim(durationCode);
    return line;
}

std::string VoicingKeyLine(std::string_view root, std::string_view chordType,
                           std::span<const int> frets, std::span<const std::string> tones,
                           std::span<const std::string> degrees)
{
    std::string line(root);
    line += ' ';
    line += chordType;
    // Silent strings are written as -1 here, not as x.
    for (int fret : frets)
    {
        line += ", ";
        line += std::to_string(fret);
    }
    // The per-string name and degree lists close with a blank for two to five strings (names)
    // and three to five strings (degrees), as the stored lists always have.
    const std::size_t count = frets.size();
    for (std::size_t s = 0; s < count; ++s)
    {
        line += ", ";
        // A list shorter than the frets gives empty fields, so the number of fields depends on the
        // string count alone: 18 after the name for six strings.
        line += s < tones.size() ? tones[s] : std::string();
    }
    if (count >= 2 && count <= 5)
    {
        line += ' ';
    }
    for (std::size_t s = 0; s < count; ++s)
    {
        line += ", ";
        line += s < degrees.size() ? degrees[s] : std::string();
    }
    if (count >= 3 && count <= 5)
    {
        line += ' ';
    }
    return line;
}

ChordSearchResult SearchChords(const ChordSearchRequest& request,
                               std::span<const std::string> formulaList, std::string_view tuning,
                               std::string_view durationCode, const SearchHooks& hooks)
{
    ChordSearchResult result;
    const std::vector<TCFormula> orderings = ToneOrderings(request, formulaList, &result.messages);
    // No formula matched or no degrees were entered: the result goes back empty, with any messages
    // from resolving the formula.
    if (orderings.empty())
    {
        return result;
    }
    Search search(request, tuning, durationCode, hooks, result);
    result.stopped = !search.Run(orderings);
    return result;
}

std::string SearchWarning(const ChordSearchRequest& request, const ChordSearchResult& result)
{
    // The advice about too many tones applies when the search ran to its end, found nothing and
    // met an ordering with more tones than strings.
    if (result.stopped || !result.voicingLines.empty() || !result.moreTonesThanStrings)
    {
        return {};
    }
    // With the root already left out, suggesting that option again would not help.
    if (request.RootOption == RootChoice::DontUseRoot)
    {
        return "Can not calculate this chord using the current settings.\rTry creating a "
               "user-defined chord with fewer scale degrees in it.";
    }
    return "Can not calculate this chord using the current settings.\rTry the \"Don't use a "
           "root\" option. \rIf all else fails, you can create a user-defined chord with fewer "
           "scale degrees in it.";
}

std::string ChordCountLabel(int count)
{
    return std::to_string(count) + " chords calculated";
}

std::string ProgressCountText(int count)
{
    return "Chord count: " + std::to_string(count);
}

} // namespace quillon::chords
