// Building a song's tracks and writing them as a MIDI file, and listing where every line starts.

#include <notation/MemoryEditor.h>
#include <notation/ScriptedPrompter.h>
#include <sequencing/LinePosition.h>
#include <sequencing/TrackGeneration.h>

#include <benchmark/benchmark.h>

#include <sstream>

namespace
{

using namespace quillon;

// Six strings on every line: twelve note events per line (5,000 lines: 60,000 events); with
// barMarkers every sixteenth line is a bar marker instead.
std::vector<std::string> ChordSong(int lines, bool ringing, bool barMarkers = false)
{
    // Four patterns of six string fields each; three last a quarter and the D line an eighth, so
    // line starts are not evenly spaced.
    const std::vector<std::string> plain = {"G , 3, 2, 0, 0, 0, 3,Q", "C , 0, 3, 2, 0, 1, 0,Q",
                                            "D , 2, 0, 0, 2, 3, 2,E", "E , 0, 2, 2, 1, 0, 0,Q"};
    // Every string rings for a whole note while the lines move on by quarters.
    const std::vector<std::string> rings = {
        "G , 3|W|90|, 2|W|90|, 0|W|90|, 0|W|90|, 0|W|90|, 3|W|90|,Q",
        "C , 0|W|90|, 3|W|90|, 2|W|90|, 0|W|90|, 1|W|90|, 0|W|90|,Q",
        "D , 2|W|90|, 0|W|90|, 0|W|90|, 2|W|90|, 3|W|90|, 2|W|90|,E",
        "E , 0|W|90|, 2|W|90|, 2|W|90|, 1|W|90|, 0|W|90|, 0|W|90|,Q"};
    const auto& source = ringing ? rings : plain;
    std::vector<std::string> song;
    song.reserve(lines);
    for (int i = 0; i < lines; ++i)
    {
        // A marker takes a chord's place, so the song keeps exactly the requested number of lines:
        // 10,000 lines hold 625 markers and 9,375 chords. Since 15, 31 and so on leave 3 when
        // divided by 4, the line replaced is always the fourth pattern, E.
        if (barMarkers && i % 16 == 15)
        {
            song.push_back("*** Bar ***");
        }
        else
        {
            song.push_back(source[i % source.size()]);
        }
    }
    return song;
}

// Times track building and MIDI export together; the song text is generated before the loop and
// stays out of the figure. Song, data and context are shared by all passes, so each build goes
// into the same TMidiData as the one before it.
void BuildAndExport(benchmark::State& state, bool ringing)
{
    notation::MemoryEditor editor;
    sequencing::MemorySong song(editor, ChordSong(static_cast<int>(state.range(0)), ringing));
    midi::TMidiData data;
    notation::ScriptedPrompter prompter;
    sequencing::NullSequencingView view;
    sequencing::TrackBuildContext context{
        .song = song, .midiData = data, .prompter = prompter, .view = view};
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        // SkipWithError only marks the run as failed; the break is needed to leave the loop, or
        // the rest of the body would still export.
        if (sequencing::BuildSongTracks(context) != sequencing::kBuildSucceeded)
        {
            state.SkipWithError("build failed");
            break;
        }
        // A new stream for each pass keeps bytes at the size of one file rather than a running
        // total.
        std::ostringstream out;
        data.SaveToStream(out);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    // Read after the loop, so both counters describe the last pass; a null track 1 gives 0 events.
    state.counters["events"] = data.Tracks(1) ? data.Tracks(1)->EventCount() : 0;
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_BuildAndExportChords(benchmark::State& state)
{
    BuildAndExport(state, false);
}
BENCHMARK(BM_BuildAndExportChords)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_BuildAndExportRingingChords(benchmark::State& state)
{
    BuildAndExport(state, true);
}
BENCHMARK(BM_BuildAndExportRingingChords)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_AllLinePositions(benchmark::State& state)
{
    const std::vector<std::string> lines = ChordSong(static_cast<int>(state.range(0)), false, true);
    notation::MemoryEditor editor;
    sequencing::MemorySong song(editor, lines);
    midi::TMidiData data;
    notation::ScriptedPrompter prompter;
    sequencing::NullSequencingView view;
    sequencing::TrackBuildContext context{
        .song = song, .midiData = data, .prompter = prompter, .view = view};
    // Fills data from the same lines before timing starts, so only the position listing is
    // measured.
    sequencing::BuildSongTracks(context);
    int tempo = 120;
    for (auto _ : state)
    {
        auto positions = sequencing::GetLinePositions(data, "0404", lines, tempo);
        benchmark::DoNotOptimize(positions.data());
    }
}
BENCHMARK(BM_AllLinePositions)->Arg(10000)->Unit(benchmark::kMillisecond);

// The status bar's case: one line near the end, counted from the top.
void BM_OneLinePosition(benchmark::State& state)
{
    const std::vector<std::string> lines = ChordSong(static_cast<int>(state.range(0)), false);
    midi::TMidiData data;
    int tempo = 120;
    for (auto _ : state)
    {
        // The index is that of the last line, 9,999 for 10,000 lines. No tracks are built first,
        // unlike in BM_AllLinePositions: data is passed as constructed.
        auto position = sequencing::GetLinePosition(data, "0404", lines,
                                                    static_cast<int>(lines.size()) - 1, tempo);
        benchmark::DoNotOptimize(position);
    }
}
BENCHMARK(BM_OneLinePosition)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
