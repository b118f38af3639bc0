/*
 * Works out where a line of tab text starts, as bar, beat, tick and clock time, by two routes. The
 * free functions add up LineTicks and look the sum up in a private map holding the tempo events of
 * a MIDI build. LineStarts needs no build: it keeps ticks, tempo and strum per line, has them
 * joined into Run summaries, and takes the time from the summary of the lines before the one asked
 * for. Assign or Replace must report text changes before Position is called; Position itself takes
 * in a new song tempo or signature.
 */
#include <sequencing/LinePosition.h>

#include <midi/cmpMidiIterator.h>
#include <notation/CommandLines.h>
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
void BuildTempoMap(const midi::TMidiData* source, std::string_view signature, midi::TMidiData& map)
{
    map.New();
    map.SetPPQN(notation::PPQN);
    map.AddTrack(0);
    midi::TMidiTrackStream& target = *map.Tracks(0);
    if (const midi::TMidiTrackStream* track0 = source ? source->Tracks(0) : nullptr)
    {
        for (int i = 0; i < track0->EventCount(); ++i)
        {
            const midi::TMidiEvent* event = track0->EventAt(i);
            if (!event->IsMeta())
            {
                continue;
            }
            const auto block = track0->EventBlock(i);
            // The emptiness test has to come first, since block[0] is the meta type. The type is
            // passed on its own below, so only the bytes after it go in as data.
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

// The position's bar, beat and tick, and the time t in milliseconds.
LinePosition FromPosition(const midi::TMidiPosition& position, int t)
{
    LinePosition result;
    result.bar = position.Bar() + 1;
    result.beat = position.Beat() + 1;
    result.tick = position.BeatTick();
    result.timeMs = t;
    // Every field is cut, not rounded: 3,725,678 ms gives 1 hour, 2 minutes, 5 seconds and 67
    // hundredths.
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
    // The hours take more than two digits when they need them: 360,000,000 ms reads 100:00:00.00.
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
    // An index past the end gives the end of the text, and one of 0 or less gives tick 0.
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
    // The map is declared before the position that points to it, so it outlives the position.
    midi::TMidiData map;
    BuildTempoMap(&midiData, signature, map);
    midi::TMidiPosition position;
    position.SetMidiData(&map);
    position.SetTick(tick);
    return FromPosition(position, position.Time());
}

namespace
{

// Milliseconds per quarter note at bpm, as the tracks' tempo event holds it and the player reads
// it.
int QuarterMs(int bpm)
{
    // 120 beats per minute gives 500, and 140 gives 428 from 428,571 microseconds. The lower bound
    // of 1 keeps a quarter from lasting no time at a very high tempo.
    return std::max(QuarterMicroseconds(bpm) / 1000, 1);
}

// Whole milliseconds of ticks at quarterMs per quarter, rounded down as the player does.
std::int64_t Milliseconds(std::int64_t ticks, int quarterMs)
{
    return ticks * quarterMs / notation::PPQN;
}

} // namespace

LineStarts::Run LineStarts::Run::Of(const Line& line)
{
    // The strum counts as part of the note line's length, so it delays the lines after it but not
    // the start of the note line itself.
    const int ticks = line.ticks + line.strum;
    if (line.tempo == 0)
    {
        return Run{.ticks = ticks, .lead = ticks};
    }
    // A tempo holds from the start of its line.
    return Run{.ticks = ticks,
               .holdsTempo = true,
               .tail = ticks,
               .lastQuarterMs = QuarterMs(line.tempo),
               .songTempoLines = line.songTempo ? 1 : 0};
}

LineStarts::Run LineStarts::Run::Join(const Run& before, const Run& after)
{
    // The later run decides the tail and the last tempo if it sets one; otherwise those of the
    // earlier run stay in force and the later run's ticks lengthen its tail, or its lead when
    // neither run sets a tempo.
    Run run = after.holdsTempo ? after : before;
    run.ticks = before.ticks + after.ticks;
    run.songTempoLines = before.songTempoLines + after.songTempoLines;
    if (!after.holdsTempo)
    {
        (before.holdsTempo ? run.tail : run.lead) += after.ticks;
    }
    else if (!before.holdsTempo)
    {
        run.lead += before.ticks;
    }
    else
    {
        // The stretch from before's last tempo change to after's first one closes here.
        run.lead = before.lead;
        // The ticks on both sides of the seam are added before they are turned into milliseconds,
        // so a stretch is rounded once and the result does not depend on how the lines were
        // grouped. A tail of one quarter and a lead of two at 500 ms per quarter add 1500 ms.
        run.inner = before.inner + Milliseconds(before.tail + after.lead, before.lastQuarterMs) +
                    after.inner;
    }
    return run;
}

LineStarts::Line LineStarts::LineOf(std::string_view text) const
{
    // The calls below take the tempo by reference or pointer, so they get a copy and m_songTempo
    // stays as it is.
    int tempo = m_songTempo;
    Line line{.ticks = std::max(0, LineTicks(text, tempo))};
    notation::NoteLineContext context;
    context.tempo = &tempo;
    if (notation::IsCommandLine(text, "TEMPO"))
    {
        // The kind stays Other, so a delay waiting for a note line passes over a TEMPO line.
        line.tempo = notation::TempoArgument(context, text);
        line.songTempo = !notation::OwnTempoArgument(text);
    }
    else if (notation::IsCommandLine(text, "DELAY"))
    {
        line.kind = Line::Kind::Delay;
        line.delay = notation::DelayArgument(context, text);
    }
    else if (!notation::IsStarLine(text) && !notation::Trim(text).empty())
    {
        line.kind = Line::Kind::Note;
    }
    return line;
}

int LineStarts::PendingDelayBefore(int index) const
{
    for (int i = std::min(index, m_lines.Size()) - 1; i >= 0; --i)
    {
        const Line& line = m_lines.At(i);
        if (line.kind == Line::Kind::Delay)
        {
            return line.delay;
        }
        if (line.kind == Line::Kind::Note)
        {
            return 0;
        }
    }
    return 0;
}

int LineStarts::Strum(std::vector<Line>& values, int pendingDelay) const
{
    for (Line& line : values)
    {
        if (line.kind == Line::Kind::Delay)
        {
            // A second DELAY line before the next note line replaces the first; the two do not add
            // up.
            pendingDelay = line.delay;
        }
        else if (line.kind == Line::Kind::Note)
        {
            // Each of the tab's strings starts the delay after the one before, silent ones too.
            line.strum = pendingDelay * m_stringCount;
            // One note line uses the delay up. A delay of 10 on six strings gives it a strum of
            // 60, and the note line after it gets 0.
            pendingDelay = 0;
        }
    }
    return pendingDelay;
}

void LineStarts::Assign(std::span<const std::string> lines)
{
    std::vector<Line> values;
    values.reserve(lines.size());
    for (const std::string& line : lines)
    {
        values.push_back(LineOf(line));
    }
    Strum(values, 0);
    m_lines.Assign(std::move(values));
}

void LineStarts::Replace(int first, int removed, std::span<const std::string> lines)
{
    first = std::clamp(first, 0, m_lines.Size());
    std::vector<Line> values;
    values.reserve(lines.size());
    for (const std::string& line : lines)
    {
        values.push_back(LineOf(line));
    }
    // Strums depend only on what comes earlier, so the new lines start from the delay left waiting
    // by the untouched lines before them.
    const int pendingAfter = Strum(values, PendingDelayBefore(first));
    m_lines.Replace(first, removed, values);
    // The first note line after the change takes the strum that now waits for it.
    for (int i = first + static_cast<int>(values.size()); i < m_lines.Size(); ++i)
    {
        Line line = m_lines.At(i);
        if (line.kind == Line::Kind::Delay)
        {
            // This line sets its own delay, so nothing waiting from before reaches the note lines
            // beyond it.
            break;
        }
        if (line.kind == Line::Kind::Note)
        {
            // The check matters for a waiting delay of 0 too: when a DELAY line is deleted, the
            // next note line still holds its old strum and must drop to 0. Strums further on
            // cannot have changed.
            if (line.strum != pendingAfter * m_stringCount)
            {
                line.strum = pendingAfter * m_stringCount;
                m_lines.Set(i, line);
            }
            break;
        }
    }
}

void LineStarts::SetStringCount(int stringCount)
{
    stringCount = std::clamp(stringCount, 1, 6);
    if (stringCount == m_stringCount)
    {
        return;
    }
    m_stringCount = stringCount;
    std::vector<Line> values = m_lines.Values();
    // Each note line's strum is overwritten, so the old string count leaves no trace; ticks and
    // tempos are kept.
    Strum(values, 0);
    m_lines.Assign(std::move(values));
}

void LineStarts::FollowSongTempo(int songTempo)
{
    if (songTempo == m_songTempo)
    {
        return;
    }
    // Stored before the early return, because LineOf reads it for lines that arrive later.
    m_songTempo = songTempo;
    if (m_lines.Total().songTempoLines == 0)
    {
        return;
    }
    // A new song tempo is rare (the tempo dialog, a song opened): every line is looked at once.
    notation::NoteLineContext context;
    context.tempo = &songTempo;
    // A bare command stands in for all the lines without a number, so they get the tempo LineOf
    // would give them.
    const int tempo = notation::TempoArgument(context, "*Tempo");
    std::vector<Line> values = m_lines.Values();
    for (Line& line : values)
    {
        if (line.songTempo)
        {
            line.tempo = tempo;
        }
    }
    m_lines.Assign(std::move(values));
}

LinePosition LineStarts::Position(int lineIndex, std::string_view signature, int songTempo)
{
    if (signature.empty())
    {
        return Placeholder();
    }
    FollowSongTempo(songTempo);
    if (signature != m_signature)
    {
        m_signature = std::string(signature);
        BuildTempoMap(nullptr, signature, m_signatureMap);
    }
    const Run before = m_lines.SummaryBefore(lineIndex);
    const int songQuarterMs = QuarterMs(songTempo);
    // The song tempo covers only the lead. With a song tempo of 120, two quarters, a TEMPO line of
    // 60 and one more quarter give 1000 + 0 + 1000 = 2000 ms.
    const std::int64_t time = before.holdsTempo
                                  ? Milliseconds(before.lead, songQuarterMs) + before.inner +
                                        Milliseconds(before.tail, before.lastQuarterMs)
                                  : Milliseconds(before.ticks, songQuarterMs);
    midi::TMidiPosition position;
    position.SetMidiData(&m_signatureMap);
    // An upstroke strum at the very start can pull a line before the song's start: it plays at 0.
    position.SetTick(static_cast<int>(std::max<std::int64_t>(before.ticks, 0)));
    // The time is handed in from the summary, because the signature map holds none of the text's
    // tempo changes.
    return FromPosition(position, static_cast<int>(std::max<std::int64_t>(time, 0)));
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
    BuildTempoMap(&midiData, signature, map);
    midi::TMidiPosition position;
    position.SetMidiData(&map);
    int start = 0;
    for (const std::string& line : lines)
    {
        // Blank lines, commands and comments add no ticks, so the lines after them reuse the
        // position without another lookup.
        if (start != position.Tick())
        {
            position.SetTick(start);
        }
        result.push_back(FromPosition(position, position.Time()));
        // Added after the result is stored, since a line's own length moves only the lines that
        // follow.
        start += LineTicks(line, songTempo);
    }
    return result;
}

} // namespace quillon::sequencing
