#pragma once

#include <chords/ChordFormulas.h>

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::platform
{
class Clock;
class UiPump;
} // namespace quillon::platform

namespace quillon::chords
{

// In the search strings are numbered from 0 = the lowest-pitched string up to StringCount - 1;
// string s is string slot 5 - s of the tuning. Frets: 0 = open, -1 = not played.
inline constexpr int kMaxStrings = 6;
using StringFrets = std::array<int, kMaxStrings>;

enum class RootChoice
{
    RootOnLowestString, // "Root on lowest String"
    PutRootAnywhere,    // "Put root anywhere"
    DontUseRoot,        // "Don't use a root"
};

// What a search looks for.
struct ChordSearchRequest
{
    // The root as chosen, sharp or flat ("Eb"); key lines keep it as it is.
    std::string Root = "C";
    // Standard mode: the chord type's long name. User-defined mode: the user formula's degree
    // text.
    std::string ChordType = "Major";
    // User-defined mode: the degree text ("1-3-5"); empty after the too-many-degrees warning, so
    // the search finds nothing.
    std::string UserDegreeText;
    bool UserDefined = false;
    // The note that must be the top note, or empty; MelodyString counts from the highest string
    // (1 = highest), -1 without a melody note.
    std::string MelodyNote;
    int MelodyString = -1;
    RootChoice RootOption = RootChoice::PutRootAnywhere;
    bool AllowInsideUnplayed = true; // "Include unplayed inside strings"
    bool IncludeOpenStrings = true;  // "Include open strings for all positions"
    int FingerReach = 4;             // 1-8 frets
    std::string Position = "ALL";    // "ALL" or "0" to "11"
    int StringCount = 6;             // 1-6
    bool ShowProgress = true;        // the window shows its progress box

    bool operator==(const ChordSearchRequest&) const = default;
};

// The position choices, "ALL" first.
std::span<const std::string_view> PositionChoices();

// The note-name table index of each string's open note (0 = "E"): base 0, 5, 10, 15, 19, 24 for
// strings 0-5 plus the slot's tuning offset, raised by octaves until it is not negative. Strings
// from stringCount on hold 0.
StringFrets OpenIndices(std::string_view tuning, int stringCount);

// The tone orderings a search walks through (at most kMaxOrderings). Standard mode: for each
// formula of the chord type, its rotations, then the rotations of its reverse. User-defined mode:
// the rotations of the user formula, then its reverse once.
inline constexpr int kMaxOrderings = 149;
std::vector<TCFormula> ToneOrderings(const ChordSearchRequest& request,
                                     std::span<const std::string> formulaList,
                                     FormulaMessages* messages = nullptr);
// The distinct tone names of the orderings in order of first appearance: the melody-note
// choices.
std::vector<std::string> DistinctToneNames(std::span<const TCFormula> orderings);
// The melody-string choices for an instrument: "1" for three strings up to "1"-"4" for six.
std::vector<std::string> MelodyStringChoices(int stringCount);

// For one ordering and window start: the fret at which tone v lies on string s inside the
// window, -1 where it does not; 999 outside the strings and tones in use.
inline constexpr int kFretMatrixUnused = 999;
using FretMatrix = std::array<std::array<int, kMaxFormulaTones>, kMaxStrings>;
FretMatrix BuildFretMatrix(const TCFormula& ordering, const StringFrets& openIndices,
                           int stringCount, int windowStart, int reach, bool includeOpenStrings);

// The visible result line, a note line: "C m7, x,  3,  5,  3,  4,  x, Q".
std::string VoicingDisplayLine(std::string_view root, std::string_view shortName,
                               std::span<const int> frets, std::string_view durationCode);
// The same line for any name: name, ",", each fret as " x" or "%2d" joined by ", ", then ", " and
// the duration code without blanks.
std::string NamedFretLine(std::string_view name, std::span<const int> frets,
                          std::string_view durationCode);
// The hidden result line, the identity of a voicing: root as chosen, chord type, the frets as
// plain integers, then the per-string tone names and degrees.
std::string VoicingKeyLine(std::string_view root, std::string_view chordType,
                           std::span<const int> frets, std::span<const std::string> tones,
                           std::span<const std::string> degrees);

struct ChordSearchResult
{
    std::vector<std::string> voicingLines; // visible, in search order
    std::vector<std::string> keyLines;     // hidden, one per voicing line
    // The last running total shown (the count label keeps it after a stop).
    int shownTotal = 0;
    bool stopped = false;
    // Some ordering had more tones than the instrument has strings.
    bool moreTonesThanStrings = false;
    // Unknown degree tokens met while resolving the chord type.
    FormulaMessages messages;

    bool operator==(const ChordSearchResult&) const = default;
};

// What a long search needs from the window. All optional: without a pump the search cannot be
// stopped; without a clock the pump runs before every step.
struct SearchHooks
{
    platform::UiPump* pump = nullptr;
    const platform::Clock* clock = nullptr;
    // The running total after each ordering ("Chord count: %d" and the count label).
    std::function<void(int total)> onCount = nullptr;
};

// The pump runs at most this often: often enough that the window repaints and the stop button
// answers at once, rarely enough that it costs the search nothing.
inline constexpr int kPumpIntervalMs = 5;

// The whole search: every window of the position, every ordering, every candidate of the greedy
// walk, each tested as the options say; accepted voicings that are new are appended.
// durationCode ends every voicing line as it stands. tuning is the tab's tuning text.
ChordSearchResult SearchChords(const ChordSearchRequest& request,
                               std::span<const std::string> formulaList, std::string_view tuning,
                               std::string_view durationCode, const SearchHooks& hooks = {});

// The warning for a search that found nothing because the chord has more tones than strings;
// empty when there is none to show.
std::string SearchWarning(const ChordSearchRequest& request, const ChordSearchResult& result);
// The count label: "N chords calculated".
std::string ChordCountLabel(int count);
// The progress window's count: "Chord count: N".
std::string ProgressCountText(int count);

} // namespace quillon::chords
