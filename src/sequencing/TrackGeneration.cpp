/*
 * Turns the song's tabs into MIDI tracks, one for each tab with text, and adds a click track when
 * count-in or metronome is set. BuildSongTracks stores the editor text, clears the MIDI data and
 * runs GenerateInstrumentTrack per tab. That walks the lines with a tick cursor and gathers
 * channel events in PendingEvents, while tempo and time signature go straight into track 0. The
 * metronome comes last because it takes the song's end from the finished tracks. A parse error
 * stops the build; a full track is recorded in fullTracks and the build goes on.
 */
#include <sequencing/TrackGeneration.h>

#include <instrument/Tuning.h>
#include <midi/cmpMidiIterator.h>
#include <notation/CommandLines.h>
#include <notation/Durations.h>
#include <notation/NoteLine.h>
#include <notation/TextUtil.h>
#include <sequencing/LinePosition.h>
#include <sequencing/SongFileBuild.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace quillon::sequencing
{

namespace
{

using midi::DataByte;
using notation::DurationUnit;

// The mask keeps the channel out of the status kind's upper four bits: kind 0x90 with channel 9
// gives 0x99, and channel 16 wraps to 0.
std::uint8_t ChannelStatus(std::uint8_t kind, int channel)
{
    return static_cast<std::uint8_t>(kind | (channel & 0x0F));
}

// Note events of one tab, kept in the order the generator makes them and inserted in time order
// at the end. The track keeps events of equal time in insertion order, so a stable sort by time
// followed by appending gives exactly the track that inserting one by one would give, without
// shifting records (or re-pairing notes) on every insertion behind a longer note.
class PendingEvents
{
public:
    // A negative room becomes 0; cast directly to size_t it would turn into a huge number and
    // everything would seem to fit.
    explicit PendingEvents(int room) : m_room(static_cast<std::size_t>(std::max(room, 0))) {}

    // True when count more events fit into the track.
    bool Fits(std::size_t count) const { return m_events.size() + count <= m_room; }

    // Times before 0 are read as 0.
    void Add(std::int32_t time, std::uint8_t status, std::uint8_t data1, std::uint8_t data2)
    {
        m_events.push_back(Pending{std::max(time, 0), status, data1, data2});
    }
    // The note-off just added ends a note moved to tick 0: its end is checked on flushing.
    void MarkMovedToStart() { m_moved.push_back(m_events.size() - 1); }

    // False when an insertion failed after all.
    bool Flush(midi::TMidiTrackStream& track)
    {
        // Has to run before the sort, since m_moved holds positions in insertion order.
        EndMovedNotesInTime();
        // Stability matters for repeated notes: when a key ends at tick 480 and starts again at
        // 480, the note-off was added first and stays first, so it cannot cut off the new note.
        std::stable_sort(m_events.begin(), m_events.end(),
                         [](const Pending& a, const Pending& b) { return a.time < b.time; });
        try
        {
            for (const Pending& event : m_events)
            {
                track.InsertEvent(event.time, event.status, event.data1, event.data2);
            }
        }
        catch (const std::exception&)
        {
            // Events inserted before the exception stay in the track; the rest are dropped.
            m_events.clear();
            return false;
        }
        m_events.clear();
        return true;
    }

private:
    struct Pending
    {
        std::int32_t time;
        std::uint8_t status;
        std::uint8_t data1;
        std::uint8_t data2;
    };

    // A moved note keeps its length, but its note-off after a later note-on of its key would end
    // that later note instead: it ends where the later one starts.
    void EndMovedNotesInTime()
    {
        // For a moved note of key 40 ending at tick 100, with later note-ons of that key at 80 and
        // 60, the end goes to 80 and then to 60. Each match lowers end.time, so the earliest start
        // wins whatever the order of the events.
        for (const std::size_t off : m_moved)
        {
            Pending& end = m_events[off];
            const auto noteOn = static_cast<std::uint8_t>(midi::StatusNoteOn | (end.status & 0x0F));
            for (const Pending& event : m_events)
            {
                // Time above 0 leaves out the moved note's own note-on. Velocity above 0 is
                // required because MIDI treats a note-on with velocity 0 as a note-off. Comparing
                // the whole status byte also limits the match to the same channel.
                if (event.time > 0 && event.time < end.time && event.status == noteOn &&
                    event.data1 == end.data1 && event.data2 > 0)
                {
                    end.time = event.time;
                }
            }
        }
        m_moved.clear();
    }

    std::size_t m_room;
    std::vector<Pending> m_events;
    std::vector<std::size_t> m_moved; // indices of the note-offs of moved notes
};

// Holds the editor's updates suspended for as long as it lives.
class SuspendedUpdates
{
public:
    explicit SuspendedUpdates(notation::TextEditor& editor) : m_editor(editor)
    {
        m_editor.BeginUpdate();
    }
    ~SuspendedUpdates() { m_editor.EndUpdate(); }
    // A copy would call EndUpdate a second time for one BeginUpdate.
    SuspendedUpdates(const SuspendedUpdates&) = delete;
    SuspendedUpdates& operator=(const SuspendedUpdates&) = delete;

private:
    notation::TextEditor& m_editor;
};

// Length in ticks of one beat, taken from the signature's lower number: a quarter note for "0404",
// an eighth for "0608".
int BeatTicks(std::string_view signature)
{
    return notation::DurationTicks(notation::BeatCode(notation::SigLower(signature)));
}

} // namespace

// Text that does not read as an integer counts as one bar. A 0 or a negative number is passed on
// unchanged; SetTempoEvent and PendingEvents::Add clamp ticks below 0 that come of it.
int CountInBars(std::string_view text)
{
    const auto value = notation::ReadInteger(notation::Trim(text));
    return value ? *value : 1;
}

// The tick where the song's first line starts. With "0304" and two bars this is 3 * 2 = 6 beats;
// without a count-in it is 0.
int CountInTicks(std::string_view signature, const PlaySettings& settings)
{
    if (!settings.countIn)
    {
        return 0;
    }
    return BeatTicks(signature) * notation::SigUpper(signature) * CountInBars(settings.countInBars);
}

// MIDI stores the lower number as a power of two, so 6/8 becomes {6, 3, 24, 8}. The loop covers 1
// to 64, and a number that is no power of two in that range is stored as given.
std::array<std::uint8_t, 4> TimeSignatureBytes(int upper, int lower)
{
    int power = lower;
    for (int p = 0; p <= 6; ++p)
    {
        if (lower == (1 << p))
        {
            power = p;
            break;
        }
    }
    return {static_cast<std::uint8_t>(upper), static_cast<std::uint8_t>(power), 24, 8};
}

// Writes to track 0 whichever track is being built, so at least one track must have been added.
void SetTimeSignatureEvent(midi::TMidiData& midiData, int upper, int lower, int tick)
{
    const auto bytes = TimeSignatureBytes(upper, lower);
    midiData.Tracks(0)->InsertMetaEvent(std::max(tick, 0), midi::MetaTimeSignature, bytes);
}

void SetTempoEvent(TrackBuildContext& context, int bpm, int tick)
{
    context.view.ShowTempo("Tempo: " + std::to_string(context.song.Tempo()));
    // The event holds microseconds per quarter note in three bytes, highest first: 120 beats per
    // minute gives 500000, which is 07 A1 20 in hex.
    const int micros = QuarterMicroseconds(bpm);
    const std::array<std::uint8_t, 3> bytes = {static_cast<std::uint8_t>(micros >> 16),
                                               static_cast<std::uint8_t>(micros >> 8),
                                               static_cast<std::uint8_t>(micros)};
    context.midiData.Tracks(0)->InsertMetaEvent(std::max(tick, 0), midi::MetaTempo, bytes);
}

// A bpm of 0 or less is replaced by the default, which also avoids dividing by zero. The cap is
// the largest value that fits the tempo event's three bytes; it takes effect at 3 bpm and below,
// where 60000000 / 3 = 20000000 is too large.
int QuarterMicroseconds(int bpm)
{
    return std::min(60000000 / (bpm > 0 ? bpm : notation::kDefaultTempo), 0xFFFFFF);
}

std::string FullTrackText(const midi::TMidiData& data, std::string_view signature,
                          std::string_view caption, const FullTrack& full)
{
    const std::string time =
        FormatClockTime(GetLinePositionAtTick(data, signature, full.tick).timeMs);
    if (full.tab == 0)
    {
        return "The Metronome track is full: its clicks stop at " + time + ".";
    }
    return "The " + std::string(caption) + " track is full: it stops before line " +
           std::to_string(full.firstLineLeftOut + 1) + " (" + time +
           "); that line and the lines after it are left out.";
}

// Returns the index of a line that failed to parse, with the reason in lineError, or -1 when the
// build can go on. Settings from star lines last until the next line of the same kind, except
// DELAY, which is used up by one note line.
int GenerateInstrumentTrack(TrackBuildContext& context, int tab, int track)
{
    SongSource& song = context.song;
    notation::TextEditor& editor = song.Editor();
    // Placed before the load so that the editor's updates are held from there until every return
    // path has left the function.
    SuspendedUpdates suspended(editor);
    song.LoadEditorText(tab);

    const TabSource source = song.Tab(tab);
    // A reference into the song, so the tab's list must not change while the loop runs.
    const std::vector<std::string>& lines = song.TabLines(tab);
    const notation::NoteLineContext parserContext = song.Context(tab);
    const std::string signature = song.TimeSignature();
    const int songKey = song.SongKey();

    const instrument::TuningIndices tuningOffsets = instrument::TuningOffsets(source.tuning);

    // Starting after the count-in leaves the first bars free for its clicks.
    int cursor = CountInTicks(signature, context.settings);
    midi::TMidiTrackStream& stream = *context.midiData.Tracks(track);
    const int tabChannel = source.channel & 0x0F;

    // The track ends before line: that line and the rest of the tab are left out, and the
    // message says so under its own words.
    const auto trackFull = [&](int line, int tick)
    {
        const FullTrack full{.track = track, .tab = tab, .firstLineLeftOut = line, .tick = tick};
        context.fullTracks.push_back(full);
        context.prompter.ErrorWithDetail(
            kCantInsertEvent, FullTrackText(context.midiData, signature, source.caption, full));
        // The same value as success, so BuildSongTracks carries on with the next tab.
        return -1;
    };

    try
    {
        stream.SetTrackName(source.caption);
        stream.SetChannel(static_cast<midi::TChannel>(tabChannel));
        // These go in directly, ahead of the pending events. As the track keeps insertion order at
        // equal times, patch, pan and volume come before a first note at tick 0.
        stream.InsertEvent(0, ChannelStatus(midi::StatusProgram, tabChannel),
                           DataByte(source.patch));
        stream.InsertEvent(0, ChannelStatus(midi::StatusController, tabChannel),
                           midi::ControllerPan, DataByte(source.balance));
        stream.InsertEvent(0, ChannelStatus(midi::StatusController, tabChannel),
                           midi::ControllerVolume, DataByte(source.volume));
        SetTempoEvent(context, song.Tempo(), 0);
        SetTimeSignatureEvent(context.midiData, notation::SigUpper(signature),
                              notation::SigLower(signature), 0);
    }
    catch (const std::exception&)
    {
        return trackFull(0, 0);
    }

    // Measured after the setup events, so that they count against the capacity.
    PendingEvents pending(stream.Capacity() - stream.EventCount());
    // Changes the channel of notes; the BALANCE and INSTRUMENT events below keep using the tab's
    // own channel.
    int channel = -1;        // none: the tab's channel
    int volumeOverride = -1; // none
    int transpose = source.transpose;
    int strumDelay = 0;
    notation::TChordDat chord;

    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    {
        const std::string& line = lines[i];
        if (notation::IsStarLine(line))
        {
            // Becomes false when the line's event found no room. A star line that matches no
            // command leaves it true and is skipped.
            bool added = true;
            if (notation::IsCommandLine(line, "CHANNEL"))
            {
                channel = notation::ChannelArgument(parserContext, line);
            }
            else if (notation::IsCommandLine(line, "VOLUME"))
            {
                volumeOverride = notation::VolumeArgument(parserContext, line);
            }
            else if (notation::IsCommandLine(line, "TEMPO"))
            {
                try
                {
                    // Inserted at once instead of pending, because it belongs in track 0 and not
                    // in this tab's track.
                    SetTempoEvent(context, notation::TempoArgument(parserContext, line), cursor);
                }
                catch (const std::exception&)
                {
                    added = false;
                }
            }
            else if (notation::IsCommandLine(line, "DELAY"))
            {
                strumDelay = notation::DelayArgument(parserContext, line);
            }
            else if (notation::IsCommandLine(line, "TRANSPOSE"))
            {
                // Counts from the tab's own transpose, not from the previous line's: with a tab
                // value of 2, arguments 3 and then 5 give 5 and then 7.
                transpose = notation::TransposeArgument(parserContext, line) + source.transpose;
            }
            else if (notation::IsCommandLine(line, "BALANCE"))
            {
                added = pending.Fits(1);
                if (added)
                {
                    pending.Add(cursor, ChannelStatus(midi::StatusController, tabChannel),
                                midi::ControllerPan,
                                DataByte(notation::BalanceArgument(parserContext, line)));
                }
            }
            else if (notation::IsCommandLine(line, "INSTRUMENT"))
            {
                added = pending.Fits(1);
                if (added)
                {
                    pending.Add(cursor, ChannelStatus(midi::StatusProgram, tabChannel),
                                DataByte(notation::InstrumentArgument(parserContext, line)), 0);
                }
            }
            if (!added)
            {
                // Puts the events of the lines before this one into the track first, so the part
                // that fits is kept.
                pending.Flush(stream);
                return trackFull(i, std::max(cursor, 0));
            }
            continue;
        }
        // Blank lines take no time: the cursor stays, and a waiting strum delay is kept for the
        // next note line.
        if (notation::Trim(line).empty())
        {
            continue;
        }

        // Cleared so that no note or volume is carried over from the line before.
        chord = notation::TChordDat{};
        const std::string error =
            notation::ParseNoteLine(parserContext, i, line, DurationUnit::Ticks, true, chord);
        if (!error.empty())
        {
            pending.Flush(stream);
            // The parser's text may hold line breaks; as a single line it can serve as the detail
            // under the error message.
            context.lineError = OneLineMessage(error);
            return i;
        }
        if (volumeOverride >= 0)
        {
            // Replaces the volumes of all strings, including those the line itself set.
            chord.Volumes.fill(volumeOverride);
        }
        const int noteChannel = channel >= 0 ? channel : tabChannel;
        const std::uint8_t noteOn = ChannelStatus(midi::StatusNoteOn, noteChannel);
        const std::uint8_t noteOff = ChannelStatus(midi::StatusNoteOff, noteChannel);
        // Fewer strings use the upper slots: with 4 strings the loop below runs over slots 2 to 5.
        const int firstSlot = instrument::kSlotCount - std::clamp(source.stringCount, 1, 6);
        // Taken before the strum delay moves the cursor, so a full track is reported at the tick
        // where the line begins.
        const int lineStart = cursor;

        struct Note
        {
            int on = 0;
            int off = 0;
            std::uint8_t key = 0;
            std::uint8_t velocity = 0;
        };
        // Notes are gathered here first because their number must be known before Fits can decide
        // on the whole line.
        std::array<Note, instrument::kSlotCount> notes{};
        std::size_t noteCount = 0;
        for (int s = firstSlot; s < instrument::kSlotCount; ++s)
        {
            // Silent strings take their strum step too. With a delay of 10, six strings and a line
            // start of 960, the slots fall at 970, 980 and so on to 1020, and the next line starts
            // at 1020 plus the chord's ticks.
            cursor += strumDelay;
            if (chord.Notes[s] == notation::kNoNote)
            {
                continue;
            }
            const int key = transpose + chord.Notes[s] + tuningOffsets[s] + songKey;
            // A key outside the MIDI range is left out instead of being moved to the nearest valid
            // one.
            if (key < 0 || key > 127)
            {
                continue;
            }
            // The tab's delay shifts the notes but not the cursor, so it does not add up from line
            // to line. A negative delay can put a note before tick 0.
            const int onTick = cursor + source.delay;
            notes[noteCount++] = Note{.on = onTick,
                                      .off = onTick + chord.StringTicks[s],
                                      .key = static_cast<std::uint8_t>(key),
                                      .velocity = DataByte(chord.Volumes[s])};
        }
        // A line goes in whole or not at all: half a chord, or a note without its end, is worse
        // than a song that stops a line early.
        if (!pending.Fits(2 * noteCount))
        {
            pending.Flush(stream);
            return trackFull(i, std::max(lineStart, 0));
        }
        for (std::size_t n = 0; n < noteCount; ++n)
        {
            Note note = notes[n];
            const bool moved = note.on < 0;
            if (moved)
            {
                // Before the song's start: it starts at tick 0 with its own length.
                note.off -= note.on;
                note.on = 0;
            }
            pending.Add(note.on, noteOn, note.key, note.velocity);
            pending.Add(note.off, noteOff, note.key, 0);
            if (moved)
            {
                pending.MarkMovedToStart();
            }
        }
        cursor += chord.Ticks;
        // One DELAY line spreads one chord; the next line sounds together again.
        strumDelay = 0;
    }

    if (!pending.Flush(stream))
    {
        return trackFull(static_cast<int>(lines.size()), std::max(cursor, 0));
    }
    return -1;
}

// Clicks out the count-in, then the song when the metronome is on. Call it after the instrument
// tracks, whose end decides where the clicks stop.
void GenerateMetronomeTrack(TrackBuildContext& context, int track)
{
    midi::TMidiData& midiData = context.midiData;
    SongSource& song = context.song;
    const std::string signature = song.TimeSignature();
    const int upper = notation::SigUpper(signature);
    const int beatTicks = BeatTicks(signature);
    const int countInTicks = CountInTicks(signature, context.settings);
    const int bars = CountInBars(context.settings.countInBars);
    // The clicks are as loud as tab 1's volume setting, whichever tab is current.
    const std::uint8_t velocity = DataByte(song.Tab(1).volume);

    try
    {
        midi::TMidiTrackStream& stream = *midiData.Tracks(track);
        stream.SetTrackName("Metronome");
        stream.SetChannel(kMetronomeChannel);
        stream.SetPatch(0);
        if (!midiData.Active())
        {
            midiData.SetActive(true);
        }
        SetTimeSignatureEvent(midiData, upper, notation::SigLower(signature), 0);

        midi::TMidiPosition position;
        position.SetMidiData(&midiData);
        position.GoToEnd();
        // Read before the first click goes in, since the clicks add events of their own and could
        // move the end.
        const int songEndTick = position.Tick();
        const int songEndBar = position.Bar();
        position.SetTick(0);

        const std::uint8_t noteOn = midi::StatusNoteOn | kMetronomeChannel;
        const std::uint8_t noteOff = midi::StatusNoteOff | kMetronomeChannel;
        // False when the track has no room for a whole click: the clicks stop there.
        const auto click = [&]
        {
            if (stream.EventCount() + 2 > stream.Capacity())
            {
                context.fullTracks.push_back(FullTrack{.track = track, .tick = position.Tick()});
                return false;
            }
            // Chosen before position moves on, as it depends on the beat where the click starts.
            const std::uint8_t key = position.Beat() == 0 ? kFirstBeatKey : kOtherBeatKey;
            stream.InsertEvent(position.Tick(), noteOn, key, velocity);
            position.SetTick(position.Tick() + beatTicks);
            stream.InsertEvent(position.Tick(), noteOff, key, 0);
            return true;
        };

        if (context.settings.countIn)
        {
            // One click for each beat: 4/4 with two bars gives 8.
            for (int i = 0; i < upper * bars; ++i)
            {
                if (!click())
                {
                    return;
                }
            }
        }
        // The same tick at which GenerateInstrumentTrack puts the first line, so clicks and notes
        // share one grid.
        position.SetTick(countInTicks);
        // With a beat of no length, position would stand still and the clicks would pile up on one
        // tick.
        if (beatTicks <= 0)
        {
            return;
        }
        // An upper bound for the loop, which normally stops at songEndTick first: 4 beats and an
        // end bar of 7 allow 4 * 8 + 1 = 33 clicks.
        const int maxClicks = upper * (songEndBar + 1) + 1;
        for (int i = 0; i < maxClicks; ++i)
        {
            // With the metronome off, the first test ends the loop in its first round, leaving
            // just the count-in. click() stands last because it inserts events and may run only
            // when the other tests let it.
            if ((position.Tick() == countInTicks && !context.settings.metronome) ||
                position.Tick() >= songEndTick || !click())
            {
                break;
            }
        }
    }
    catch (const std::exception&)
    {
        // A full track simply ends the clicks.
    }
}

// Returns kBuildSucceeded, kBuildNoTracks when no tab has text, or the index of the line that
// failed. Full tracks still count as success. Each return path has to switch the busy cursor off
// itself.
int BuildSongTracks(TrackBuildContext& context)
{
    SongSource& song = context.song;
    midi::TMidiData& midiData = context.midiData;
    if (context.stopPlayback)
    {
        // Playback stops before the MIDI data is cleared further down.
        context.stopPlayback();
    }
    context.view.SetBusyCursor(true);
    // Must come before the loop, which loads one tab after another into the editor and would
    // overwrite text not yet stored.
    song.StoreEditorText();
    if (context.trackOutputs != nullptr)
    {
        context.trackOutputs->SetActive(false);
    }
    midiData.Clear();
    midiData.SetPPQN(notation::PPQN);
    context.fullTracks.clear();
    context.lineError.clear();

    // Kept because the loop makes each tab current in turn.
    const int currentTab = song.CurrentTab();
    for (int tab = 1; tab <= song.TabCount(); ++tab)
    {
        song.SetCurrentTab(tab);
        if (song.TabLines(tab).empty())
        {
            continue;
        }
        if (!midiData.Active())
        {
            // Runs for the first tab with text if the data is not active yet; the resolution is
            // set again after New.
            midiData.New();
            midiData.SetPPQN(notation::PPQN);
        }
        midiData.AddTrack(1);
        // The new track is the last one. Empty tabs take no track, so when tabs 1 and 3 have text
        // and tab 2 has none, tab 3 gets track 1.
        const int failedLine = GenerateInstrumentTrack(context, tab, midiData.TrackCount() - 1);
        // 0 is a real failure, on the tab's first line; -1 means go on.
        if (failedLine >= 0)
        {
            // The failing tab stays current with the line selected, and the tabs after it are not
            // built.
            song.ShowTab(tab);
            notation::SelectEditorLine(song.Context(tab), failedLine);
            // The parser's own reason, as "quillon-cli check" prints it, stands under the message.
            context.prompter.ErrorWithDetail("Error in " + song.Tab(tab).caption + " on line " +
                                                 std::to_string(failedLine + 1) + "\r\r" +
                                                 "Fix the error or delete the line.",
                                             context.lineError);
            context.view.SetBusyCursor(false);
            return failedLine;
        }
    }
    song.SetCurrentTab(currentTab);

    if (midiData.TrackCount() > 0)
    {
        // A count-in needs the click track even when the metronome is off.
        if (context.settings.metronome || context.settings.countIn)
        {
            midiData.AddTrack(1);
            // GenerateMetronomeTrack returns nothing, so a longer list is the sign that its track
            // filled up.
            const std::size_t fullBefore = context.fullTracks.size();
            GenerateMetronomeTrack(context, midiData.TrackCount() - 1);
            // The song is whole; where its clicks stop is said all the same.
            if (context.fullTracks.size() > fullBefore)
            {
                context.prompter.Warning(
                    FullTrackText(midiData, song.TimeSignature(), {}, context.fullTracks.back()));
            }
        }
        // Brings back the text of the tab that was current, as the editor still holds the last tab
        // generated.
        song.ShowTab(currentTab);
        context.view.SetBusyCursor(false);
        return kBuildSucceeded;
    }
    context.view.SetBusyCursor(false);
    return kBuildNoTracks;
}

} // namespace quillon::sequencing
