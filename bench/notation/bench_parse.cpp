// Parsing speed: a 10,000-line song of chords, rests, extended fields, ties and command lines,
// parsed the way track generation parses it (ticks, errors not shown).

#include <notation/CommandLines.h>
#include <notation/NoteLine.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace quillon::notation;

// Repeats the twelve pattern lines until lineCount is reached. For 10,000 lines that is 833 full
// rounds (9,996 lines) and then the first four again, ending on the rest.
std::vector<std::string> MakeSong(int lineCount)
{
    const std::vector<std::string> pattern = {
        "*Tempo 96",
        "C , x, 3, 2, 0, 1, 0, Q",
        "Am, x, 0, 2, 2, 1, 0, .E",
        "Rest , x, x, x, x, x, x, Q",
        "G, 3, 2, 0, 0, 0, 3, H-Q",
        "F, 1|E|110|1, 3|Q|100|3, 3, 2|S|90|2, 1, 1, Q",
        "*** Bar 2 ***",
        "D7, x, x, 0, 2, 1, 2, /E",
        "*Instrument Electric Guitar",
        "E, 0, 2, 2, 1, 0, 0, W",
        "",
        "Em, 0, 2, 2, 0, 0, 0, Q-E-S",
    };
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(lineCount));
    for (int i = 0; i < lineCount; ++i)
    {
        lines.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    }
    return lines;
}

void BM_ParseSong(benchmark::State& state)
{
    const std::vector<std::string> song = MakeSong(10000);
    int tempo = 120;
    NoteLineContext context;
    // The context holds the address of the local tempo, which therefore has to outlive it. The
    // value is set once, before the loop, and is not put back to 120 between passes.
    context.tempo = &tempo;
    TChordDat chord;
    for (auto _ : state)
    {
        int failures = 0;
        for (std::size_t i = 0; i < song.size(); ++i)
        {
            // Each line starts from a blank chord, so nothing is left over from the line before;
            // the reset is part of the measured time.
            chord = TChordDat{};
            // A non-empty return value counts as a failure.
            if (!ParseNoteLine(context, static_cast<int>(i), song[i], DurationUnit::Ticks, false,
                               chord)
                     .empty())
            {
                ++failures;
            }
        }
        benchmark::DoNotOptimize(failures);
        benchmark::DoNotOptimize(chord);
    }
    // An item is one line of the song, blank and command lines included, so the reported rate is
    // lines per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(song.size()));
}
BENCHMARK(BM_ParseSong)->Unit(benchmark::kMillisecond);

void BM_CommandArguments(benchmark::State& state)
{
    const std::vector<std::string> song = MakeSong(10000);
    int tempo = 120;
    NoteLineContext context;
    context.tempo = &tempo;
    for (auto _ : state)
    {
        int sum = 0;
        for (const std::string& line : song)
        {
            // Each line is tested for TEMPO, and for INSTRUMENT when that fails, so note lines
            // cost two tests and no argument parsing.
            if (IsCommandLine(line, "TEMPO"))
            {
                sum += TempoArgument(context, std::string_view(line));
            }
            else if (IsCommandLine(line, "INSTRUMENT"))
            {
                sum += InstrumentArgument(context, std::string_view(line));
            }
        }
        // Using the sum keeps the compiler from dropping the argument calls as dead code.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(song.size()));
}
BENCHMARK(BM_CommandArguments)->Unit(benchmark::kMillisecond);

} // namespace
