#include <sequencing/LinePosition.h>

#include <midi/cmpMidiIterator.h>
#include <notation/Durations.h>
#include <notation/NoteLine.h>
#include <notation/TextUtil.h>
#include <sequencing/TrackGeneration.h>

#include <algorithm>
#include <cstdio>

namespace quillon::sequencing
{

namespace
{

// A private tempo map: the tempo and time-signature events of the last build's track 0, then
// the song's signature at tick 0 (after any there, so it is the one in force). The song's data
// object is never changed by asking where a line is.
void BuildTempoMap(const midi::TMidiData& source, std::string_view signature, midi::TMidiData& map)
{
    map.New();
    map.SetPPQN(notation::PPQN);
    map.AddTrack(0);
    midi::TMidiTrackStream& target = *map.Tracks(0);
    if (const midi::TMidiTrackStream* track0 = source.Tracks(0))
    {
        for (int i = 0; i < track0->EventCount(); ++i)
        {
            const midi::TMidiEvent* event = track0->EventAt(i);
            if (!event->IsMeta())
            {
                continue;
            }
            const auto block = track0->EventBlock(i);
            if (block.empty() ||
                (block[0] != midi::MetaTempo && block[0] != midi::MetaTimeSignature))
            {
                continue;
            }
            target.InsertMetaEvent(event->Time, block[0], block.subspan(1));
        }
    }
    SetTimeSignatureEvent(map, notation::SigUpper(signature), notation::SigLower(signature), 0);
}

LinePosition FromPosition(const midi::TMidiPosition& position)
{
    LinePosition result;
    result.bar = position.Bar() + 1;
    result.beat = position.Beat() + 1;
    result.tick = position.BeatTick();
    const int t = position.Time();
    result.timeMs = t;
    result.hundredths = (t % 1000) / 10;
    result.seconds = (t / 1000) % 60;
    result.minutes = (t / 60000) % 60;
    result.hours = (t / 60000) / 60;
    return result;
}

LinePosition Placeholder()
{
    return LinePosition{};
}

} // namespace

std::string FormatClockTime(int timeMs)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", (timeMs / 60000) / 60,
                  (timeMs / 60000) % 60, (timeMs / 1000) % 60, (timeMs % 1000) / 10);
    return text;
}

std::array<std::string, 4> LinePositionTexts(const LinePosition& position)
{
    char time[64];
    std::snprintf(time, sizeof time, "Time: %02d:%02d:%02d.%02d", position.hours, position.minutes,
                  position.seconds, position.hundredths);
    return {"Bar: " + std::to_string(position.bar), "Beat: " + std::to_string(position.beat),
            "Tick: " + std::to_string(position.tick), time};
}

int LineTicks(std::string_view line, int& songTempo)
{
    if (notation::IsStarLine(line) || notation::Trim(line).empty())
    {
        return 0;
    }
    const std::string duration = notation::GetLineDuration(line);
    if (duration.empty())
    {
        return 0;
    }
    return notation::DurationValue(duration, notation::DurationUnit::Ticks, songTempo);
}

LinePosition GetLinePosition(const midi::TMidiData& midiData, std::string_view signature,
                             std::span<const std::string> lines, int lineIndex, int& songTempo)
{
    if (signature.empty())
    {
        return Placeholder();
    }
    int start = 0;
    const int last = std::min<int>(lineIndex, static_cast<int>(lines.size()));
    for (int i = 0; i < last; ++i)
    {
        start += LineTicks(lines[i], songTempo);
    }
    return GetLinePositionAtTick(midiData, signature, start);
}

LinePosition GetLinePositionAtTick(const midi::TMidiData& midiData, std::string_view signature,
                                   int tick)
{
    if (signature.empty())
    {
        return Placeholder();
    }
    midi::TMidiData map;
    BuildTempoMap(midiData, signature, map);
    midi::TMidiPosition position;
    position.SetMidiData(&map);
    position.SetTick(tick);
    return FromPosition(position);
}

namespace
{

std::vector<int> TicksOf(std::span<const std::string> lines)
{
    // A line's length in ticks does not depend on the tempo.
    int tempo = notation::kDefaultTempo;
    std::vector<int> ticks;
    ticks.reserve(lines.size());
    for (const std::string& line : lines)
    {
        ticks.push_back(std::max(0, LineTicks(line, tempo)));
    }
    return ticks;
}

} // namespace

void LineStartTicks::Assign(std::span<const std::string> lines)
{
    m_ticks.Assign(TicksOf(lines));
}

void LineStartTicks::Replace(int first, int removed, std::span<const std::string> lines)
{
    m_ticks.Replace(first, removed, TicksOf(lines));
}

std::vector<LinePosition> GetLinePositions(const midi::TMidiData& midiData,
                                           std::string_view signature,
                                           std::span<const std::string> lines, int& songTempo)
{
    std::vector<LinePosition> result;
    result.reserve(lines.size());
    if (signature.empty())
    {
        result.assign(lines.size(), Placeholder());
        return result;
    }
    midi::TMidiData map;
    BuildTempoMap(midiData, signature, map);
    midi::TMidiPosition position;
    position.SetMidiData(&map);
    int start = 0;
    for (const std::string& line : lines)
    {
        if (start != position.Tick())
        {
            position.SetTick(start);
        }
        result.push_back(FromPosition(position));
        start += LineTicks(line, songTempo);
    }
    return result;
}

} // namespace quillon::sequencing
