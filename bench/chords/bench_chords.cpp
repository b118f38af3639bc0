// The chord calculator's searches: the greedy search for the slowest built-in chord ("13" at every
// position, reach 4, six strings) with the window's pump and clock, and the playable-shapes
// search for every built-in chord type.

#include <chords/ChordChart.h>
#include <chords/PlayableShapes.h>
#include <chords/VoicingSearch.h>

#include <platform/Clock.h>
#include <platform/UiPump.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace quillon;
using namespace quillon::chords;

// Built during static initialization, before any benchmark runs, so the searches below share one
// list and its construction stays out of their times.
const std::vector<std::string> kList = BuildFormulaList();
constexpr std::string_view kStandard = "242424242424";

// A pump that lets nothing run but notes the longest time between two of its calls: how long a
// stop button would wait for an answer.
class GapPump : public platform::UiPump
{
public:
    void ProcessEvents() override
    {
        const auto now = std::chrono::steady_clock::now();
        // The first call has no earlier one to measure from and only sets m_last, so n calls give
        // n - 1 gaps: calls at 0, 3 and 10 ms leave 7 ms as the longest. The time before the first
        // call and after the last is not counted.
        if (m_calls++ > 0)
        {
            m_longest = std::max(m_longest, now - m_last);
        }
        m_last = now;
    }
    // Stays 0 until the pump has been called twice.
    double LongestGapMs() const
    {
        return std::chrono::duration<double, std::milli>(m_longest).count();
    }
    long Calls() const { return m_calls; }

private:
    std::chrono::steady_clock::time_point m_last;
    std::chrono::steady_clock::duration m_longest{};
    long m_calls = 0;
};

void BM_SearchThirteenAllPositions(benchmark::State& state)
{
    ChordSearchRequest request;
    request.Root = "C";
    request.ChordType = "13";
    request.Position = "ALL";
    request.FingerReach = 4;
    request.StringCount = 6;
    const platform::SteadyClock clock;
    double longestGap = 0;
    long pumps = 0;
    std::size_t voicings = 0;
    for (auto _ : state)
    {
        // A fresh pump for each search keeps the pause between two iterations from counting as a
        // gap, and makes Calls() the count of a single search.
        GapPump pump;
        const ChordSearchResult result =
            SearchChords(request, kList, kStandard, " Q", {.pump = &pump, .clock = &clock});
        benchmark::DoNotOptimize(result.keyLines.data());
        voicings = result.keyLines.size();
        // The gap is the worst over the whole run, while the voicings and pumps counters come from
        // the last search.
        longestGap = std::max(longestGap, pump.LongestGapMs());
        pumps = pump.Calls();
    }
    state.counters["voicings"] = static_cast<double>(voicings);
    state.counters["pumps"] = static_cast<double>(pumps);
    state.counters["longest_pump_gap_ms"] = longestGap;
}
BENCHMARK(BM_SearchThirteenAllPositions)->Unit(benchmark::kMillisecond);

// Keeps the order of first appearance: the set only filters repeated long names, and lines that do
// not parse are skipped.
std::vector<std::string> BuiltInChordTypes()
{
    std::vector<std::string> types;
    std::set<std::string> seen;
    for (std::string_view line : BuiltInFormulaLines())
    {
        const auto parts = ParseFormulaLine(line);
        if (parts && seen.insert(parts->longName).second)
        {
            types.push_back(parts->longName);
        }
    }
    return types;
}

// Has to stand above the registration of BM_PlayableShapes, which reads its size during static
// initialization; objects in one source file are initialized in the order they are defined.
const std::vector<std::string> kTypes = BuiltInChordTypes();

void BM_PlayableShapes(benchmark::State& state)
{
    ChordSearchRequest request;
    request.Root = "F#";
    request.ChordType = kTypes[static_cast<std::size_t>(state.range(0))];
    std::size_t shapes = 0;
    for (auto _ : state)
    {
        const ChordSearchResult result = SearchPlayableShapes(request, kList, kStandard, " Q");
        benchmark::DoNotOptimize(result.keyLines.data());
        shapes = result.keyLines.size();
    }
    state.SetLabel(request.ChordType);
    state.counters["shapes"] = static_cast<double>(shapes);
}
// DenseRange includes both ends, hence the - 1: 40 types would run as arguments 0 to 39, each an
// index into kTypes.
BENCHMARK(BM_PlayableShapes)
    ->DenseRange(0, static_cast<int>(kTypes.size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_ChartLayout(benchmark::State& state)
{
    // The key line is read once, outside the loop, so only the making of the display list is
    // timed, without painting.
    const TCurrChordBox chart = ReadKeyLine(
        "A m, 5, 7, 7, 5, 5, 5, A, E, A, C, E, A, 1, 5, 1, b3, 5, 1", kStandard, 6, 4, 2);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(DrawChordChart(chart, 200, 250));
    }
}
BENCHMARK(BM_ChartLayout)->Unit(benchmark::kMicrosecond);

} // namespace
