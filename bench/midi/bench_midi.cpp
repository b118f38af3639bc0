// Speed of building, writing and walking MIDI tracks.

#include <midi/cmpMidiData.h>
#include <midi/cmpMidiIterator.h>

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace
{

using namespace quillon::midi;

constexpr int NoteEvents = 60000;

// Notes one after another: every insertion lands just before the end of track.
void FillInOrder(TMidiTrackStream& track)
{
    for (int i = 0; i < NoteEvents / 2; ++i)
    {
        track.InsertEvent(i * 96, 0x90, static_cast<std::uint8_t>(40 + i % 40), 100);
        track.InsertEvent(i * 96 + 96, 0x80, static_cast<std::uint8_t>(40 + i % 40), 0);
    }
}

// Ringing strings: each note sounds over the next four, so every note-on lands four events
// before the end and shifts paired notes.
void FillRinging(TMidiTrackStream& track)
{
    for (int i = 0; i < NoteEvents / 2; ++i)
    {
        track.InsertEvent(i * 48, 0x90, static_cast<std::uint8_t>(40 + i % 6), 100);
        track.InsertEvent(i * 48 + 192, 0x80, static_cast<std::uint8_t>(40 + i % 6), 0);
    }
}

// A song line by line, each line a quarter: one string rings on over the next three lines while
// another plays the line's own length, so that short note's off lands behind the ringing offs
// already standing, a few events before the end.
void FillRingingPastTheNextLines(TMidiTrackStream& track)
{
    for (int line = 0; line < NoteEvents / 4; ++line)
    {
        const int tick = line * 192;
        const auto ringing = static_cast<std::uint8_t>(40 + line % 6);
        const auto fretted = static_cast<std::uint8_t>(60 + line % 12);
        track.InsertEvent(tick, 0x90, ringing, 100);
        track.InsertEvent(tick + 4 * 192, 0x80, ringing, 0);
        track.InsertEvent(tick, 0x90, fretted, 100);
        track.InsertEvent(tick + 192, 0x80, fretted, 0);
    }
}

template <void (*Fill)(TMidiTrackStream&)> void BM_InsertNotes(benchmark::State& state)
{
    for (auto _ : state)
    {
        TMidiTrackStream track;
        track.InitTrack();
        Fill(track);
        // Pairing as a reader sees it is part of the cost.
        benchmark::DoNotOptimize(track.Partner(1));
    }
    state.SetItemsProcessed(state.iterations() * NoteEvents);
}
BENCHMARK(BM_InsertNotes<FillInOrder>)
    ->Name("InsertNotesInTimeOrder")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertNotes<FillRinging>)
    ->Name("InsertNotesRingingStrings")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertNotes<FillRingingPastTheNextLines>)
    ->Name("InsertNotesRingingPastTheNextLines")
    ->Unit(benchmark::kMillisecond);

void BM_SaveToStream(benchmark::State& state)
{
    TMidiData data;
    data.New();
    data.SetPPQN(192);
    data.AddTrack(1);
    FillRinging(*data.Tracks(1));
    for (auto _ : state)
    {
        std::ostringstream bytes(std::ios::binary);
        data.SaveToStream(bytes);
        benchmark::DoNotOptimize(bytes.str().size());
    }
    state.SetItemsProcessed(state.iterations() * NoteEvents);
}
BENCHMARK(BM_SaveToStream)->Name("SaveToStream60000Events")->Unit(benchmark::kMillisecond);

// 10,000 bars of 4/4 with a tempo change every 20 bars.
void BuildLongSong(TMidiData& data)
{
    data.New();
    data.SetPPQN(192);
    data.AddTrack(1);
    TMidiTrackStream& track0 = *data.Tracks(0);
    const std::uint8_t signature[] = {4, 2, 24, 8};
    track0.InsertMetaEvent(0, MetaTimeSignature, signature);
    for (int change = 0; change < 500; ++change)
    {
        const int microseconds = 400000 + (change % 7) * 25000;
        const std::uint8_t tempo[] = {static_cast<std::uint8_t>(microseconds >> 16),
                                      static_cast<std::uint8_t>(microseconds >> 8),
                                      static_cast<std::uint8_t>(microseconds)};
        track0.InsertMetaEvent(change * 20 * 768, MetaTempo, tempo);
    }
    data.Tracks(1)->InsertEvent(10000 * 768, 0x80, 60, 0);
}

void BM_WalkByBeat(benchmark::State& state)
{
    TMidiData data;
    BuildLongSong(data);
    TMidiPosition position;
    position.SetMidiData(&data);
    for (auto _ : state)
    {
        position.Reset();
        for (int beat = 0; beat < 10000 * 4; ++beat)
        {
            position.SetTick(beat * 192);
        }
        benchmark::DoNotOptimize(position.Time());
    }
    state.SetItemsProcessed(state.iterations() * 10000 * 4);
}
BENCHMARK(BM_WalkByBeat)->Name("Walk10000BarsByBeat")->Unit(benchmark::kMillisecond);

// As the player moves: by time, 4 ms at a time, over the first 1,000 bars.
void BM_WalkByTime(benchmark::State& state)
{
    TMidiData data;
    BuildLongSong(data);
    TMidiPosition position;
    position.SetMidiData(&data);
    std::int64_t steps = 0;
    for (auto _ : state)
    {
        position.Reset();
        while (position.Bar() < 1000)
        {
            position.SetTime(position.Time() + 4);
            ++steps;
        }
        benchmark::DoNotOptimize(position.Tick());
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_WalkByTime)->Name("Walk1000BarsBy4ms")->Unit(benchmark::kMillisecond);

void BM_WalkByBarBeatTick(benchmark::State& state)
{
    TMidiData data;
    BuildLongSong(data);
    TMidiPosition position;
    position.SetMidiData(&data);
    for (auto _ : state)
    {
        position.Reset();
        for (int bar = 0; bar < 10000; ++bar)
        {
            position.SetBarBeatTick(bar, 0, 0);
        }
        benchmark::DoNotOptimize(position.Time());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_WalkByBarBeatTick)->Name("Walk10000BarsByBar")->Unit(benchmark::kMillisecond);

} // namespace
