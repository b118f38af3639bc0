/*
 * Drives two playback loops that block their caller while events keep being dispatched, so a
 * second press of a button re-enters the same method from inside the running loop. The caption
 * flags make that nested call a stop request, and the playing flags keep the two loops from
 * running at once. PlayMidi builds the tracks, starts the player and polls its position;
 * PlayAnimated checks the tab's lines first, then lets PlayLines send notes straight to the output
 * port while Wait times them. Scope guards undo locks, captions and editor state, so the order in
 * which they are declared matters.
 */
#include <sequencing/PlaybackControl.h>

#include <instrument/Tuning.h>
#include <midi/cmpMidiIterator.h>
#include <notation/CommandLines.h>
#include <notation/Durations.h>
#include <notation/NoteLine.h>
#include <notation/TextUtil.h>
#include <sequencing/LinePosition.h>
#include <sequencing/SongFileBuild.h>

#include <algorithm>
#include <exception>
#include <tuple>
#include <utility>

namespace quillon::sequencing
{

namespace
{

using midi::DataByte;

// Runs a clean-up on every way out of a scope, exceptions included.
template <typename F> class ScopeExit
{
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    // The clean-up must not throw: a destructor is noexcept by default, so an escaping exception
    // would end the program.
    ~ScopeExit() { m_f(); }
    // A copy would run the same clean-up a second time.
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_f;
};

} // namespace

int FirstUnplayableLine(SongSource& song, int tab, std::string* error)
{
    const notation::NoteLineContext context = song.Context(tab);
    const notation::TextEditor& editor = song.Editor();
    const int lineCount = editor.LineCount();
    notation::TChordDat chord;
    for (int i = 0; i < lineCount; ++i)
    {
        // Starts each line from an empty chord, so nothing parsed from an earlier line carries
        // over.
        chord = notation::TChordDat{};
        // The parser reports success as an empty message; any text at all marks the line as
        // unplayable.
        if (std::string message = notation::ParseNoteLine(
                context, i, editor.Line(i), notation::DurationUnit::Milliseconds, false, chord);
            !message.empty())
        {
            if (error != nullptr)
            {
                *error = OneLineMessage(std::move(message));
            }
            return i;
        }
    }
    return -1;
}

PlaybackController::PlaybackController(PlaybackServices services) : m_services(std::move(services))
{
    // The addresses are those of the referenced objects, not of m_services itself, so the links
    // hold for as long as those objects live.
    m_services.trackOutputs.SetMidiData(&m_services.midiData);
    m_services.player.SetTrackOutputs(&m_services.trackOutputs);
}

PlaybackController::~PlaybackController()
{
    if (m_services.player.Play())
    {
        StopPlayback();
    }
}

// The stopPlayback callback captures this, so a context must not be used after its controller is
// gone.
TrackBuildContext PlaybackController::BuildContext()
{
    return TrackBuildContext{.song = m_services.song,
                             .midiData = m_services.midiData,
                             .prompter = m_services.prompter,
                             .view = m_services.view,
                             .trackOutputs = &m_services.trackOutputs,
                             .settings = m_settings,
                             .stopPlayback = [this] { StopBeforeRebuild(); }};
}

void PlaybackController::StopBeforeRebuild()
{
    // "Play MIDI" builds with the player stopped; anything else that builds meanwhile (the
    // window's message loop runs inside the playback loop) ends the playback first.
    if (m_services.player.GetState() == midi::TMidiPlayer::State::Stopped)
    {
        return;
    }
    // The stop press also clears m_midiStopCaption. StopPlayback alone would leave it set, and
    // with "Loop" ticked the running loop would start the song again.
    if (m_midiStopCaption)
    {
        PlayMidi(); // the "Stop" press: the running loop ends and cleans up
    }
    else
    {
        StopPlayback();
    }
}

int PlaybackController::BuildSongTracks()
{
    TrackBuildContext context = BuildContext();
    // The qualified name is needed: inside the class the member function hides the free one.
    return sequencing::BuildSongTracks(context);
}

void PlaybackController::StopPlayback()
{
    midi::TMidiPlayer& player = m_services.player;
    // The player is halted before the notes are released, since a player still running could sound
    // new ones afterwards. Calling this twice is expected: a stop press calls it, and PlayMidi's
    // guard calls it again as the loop unwinds.
    player.Stop();
    player.SetPlay(false);
    m_services.trackOutputs.AllNotesOff();
    m_services.outputPort.AllNotesOff();
    m_services.trackOutputs.ResetControllers();
    m_services.outputPort.ResetControllers();
}

bool PlaybackController::SoundReady(bool tracks)
{
    midi::TMidiOutputPort& port = m_services.outputPort;
    midi::TTrackOutputs& outputs = m_services.trackOutputs;
    // Both results are worked out before they are combined, so a port that fails to reopen does
    // not keep the track outputs from being tried. A device that still works is not reopened.
    const bool portWorks = !port.DeviceLost() || port.ReopenDevice();
    const bool tracksWork = !tracks || !outputs.DeviceLost() || outputs.ReopenDevices();
    if (portWorks && tracksWork)
    {
        return true;
    }
    m_services.prompter.Error(kSoundOutputUnavailable);
    return false;
}

bool PlaybackController::Wait(int milliseconds)
{
    platform::UiPump& pump = m_services.pump;
    const std::int64_t start = m_services.clock.NowMs();
    // Elapsed time is measured from the start, so slow event handlers do not add up: a wait of 500
    // begun at 1000 ends at the first check that reads 1500 or more. A length of zero skips the
    // loop and runs no events.
    while (m_services.clock.NowMs() - start < milliseconds)
    {
        pump.ProcessEvents();
        if (pump.StopRequested())
        {
            return false;
        }
        if (m_services.outputPort.DeviceLost())
        {
            // Tells PlayAnimated, once the lines have unwound, that this false came from the
            // device and not from a stop request.
            m_soundLost = true;
            return false;
        }
        if (m_services.idle)
        {
            m_services.idle();
        }
    }
    // Catches a request made during the last idle call, or one already pending before a wait of
    // zero length.
    return !pump.StopRequested();
}

PlayerDisplay PlaybackController::DisplayFor(int bar, int beat, int tick, int timeMs,
                                             int countInBars)
{
    // With two count-in bars, player bars 0 and 1 give -2 and -1 and show as 0, while player bar 2
    // gives 0 and shows as bar 1.
    const int songBar = bar - countInBars;
    PlayerDisplay display;
    display.bar = songBar < 0 ? 0 : songBar + 1;
    display.beat = beat + 1;
    display.tick = tick;
    display.timeMs = timeMs;
    display.timeText = FormatClockTime(timeMs);
    display.largeBar = display.bar;
    display.largeBeat = beat + 1;
    display.largeBeatColour = beat == 0 ? kYellow : kSilver;
    return display;
}

void PlaybackController::UpdatePositionDisplay()
{
    const midi::TMidiPlayer& player = m_services.player;
    if (!player.Play())
    {
        return;
    }
    auto position = player.GetBarBeatTick();
    const auto& last = m_lastSounding;
    // The tuples compare bar first, then beat, then tick, so 4/0/0 counts as later than 3/3/119
    // and is replaced by it. The time shown is not limited this way.
    if (std::tie(position.Bar, position.Beat, position.Tick) >
        std::tie(last.Bar, last.Beat, last.Tick))
    {
        position = last;
    }
    // PlayMidi works out the count-in for the last-bar label in the same way; the two must stay
    // alike or the labels would count from different bars.
    const int countInBars = m_settings.countIn ? CountInBars(m_settings.countInBars) : 0;
    m_services.view.ShowPlayerDisplay(
        DisplayFor(position.Bar, position.Beat, position.Tick, player.Time(), countInBars));
}

PlaybackController::LineRange PlaybackController::MidiRange(bool selectionOnly, int songEndTick)
{
    LineRange range{0, songEndTick};
    notation::TextEditor& editor = m_services.song.Editor();
    if (!selectionOnly)
    {
        return range;
    }
    const int first = editor.LineFromOffset(editor.SelectionStart());
    const int last = editor.LineFromOffset(editor.SelectionEnd());
    // A bare caret or a selection within one line falls back to the whole song, count-in included.
    if (last <= first)
    {
        return range;
    }
    const std::vector<std::string> lines = editor.Lines();
    const int countIn = CountInTicks(m_services.song.TimeSignature(), m_settings);
    int tick = 0;
    // Sums line lengths up to and including the last selected line. With lines of 480, 480 and 960
    // ticks, the second and third selected and a count-in of 1920, the range starts at 1920 + 480
    // = 2400 and ends at 1920 + 1920 = 3840.
    const int after = std::min(last + 1, static_cast<int>(lines.size()));
    for (int i = 0; i < after; ++i)
    {
        // The start is taken before this line's own ticks are added, so it marks where the line
        // begins.
        if (i == first)
        {
            range.start = countIn + tick;
        }
        tick += LineTicks(lines[i], m_services.song.Tempo());
    }
    range.end = countIn + tick;
    return range;
}

void PlaybackController::FinishMidi()
{
    m_services.player.SetPlay(false);
    m_services.view.SetBusyCursor(false);
    m_services.view.SetPlayMidiButton("Play MIDI", kGreen);
    m_midiStopCaption = false;
    // Only this clears m_midiPlaying. After a stop press it stays set until the loop has unwound,
    // so a further press in between does nothing instead of starting a nested playback.
    m_midiPlaying = false;
    m_services.view.UnlockAfterPlayback(PlaybackKind::Midi);
    m_services.song.Editor().SetReadOnly(false);
}

void PlaybackController::PlayMidi(bool selectionOnly)
{
    SongSource& song = m_services.song;
    notation::TextEditor& editor = song.Editor();
    SequencingView& view = m_services.view;
    midi::TMidiPlayer& player = m_services.player;

    // Reached from inside the running loop's ProcessEvents(). Clearing the caption flag keeps
    // "Loop" from repeating the song; the outer call then returns and its guards do the rest.
    if (m_midiStopCaption)
    {
        StopPlayback();
        view.SetPlayMidiButton("Play MIDI", kGreen);
        m_midiStopCaption = false;
        editor.SetReadOnly(false);
        return;
    }
    if (m_animatedPlaying || m_midiPlaying)
    {
        return;
    }

    view.LockForPlayback(PlaybackKind::Midi);
    m_midiPlaying = true;
    m_midiStopCaption = true;
    view.SetPlayMidiButton("Stop", kRed);
    view.SetBusyCursor(true);
    // Declared first and so run last: on a normal end the sound stops, then the panel is hidden,
    // and only then is the window unlocked.
    ScopeExit finish([this] { FinishMidi(); });

    const int selectionStart = editor.SelectionStart();
    const int selectionEnd = editor.SelectionEnd();
    const int firstVisible = editor.FirstVisibleLine();
    // Remembers each tab's modified mark, so that building the tracks does not make the song look
    // edited. Tabs count from 1 and the vector from 0, and the tab count must not grow during the
    // build.
    std::vector<bool> modified;
    for (int tab = 1; tab <= song.TabCount(); ++tab)
    {
        modified.push_back(song.Modified(tab));
    }
    editor.SetReadOnly(true);
    const int result = BuildSongTracks();
    for (int tab = 1; tab <= song.TabCount(); ++tab)
    {
        song.SetModified(tab, modified[tab - 1]);
    }
    view.ShowModifiedMark(song.Modified(song.CurrentTab()) ? "*" : "");

    if (result != kBuildSucceeded)
    {
        // The builder has selected the failing line; nothing plays.
        player.SetPlay(false);
        // Whatever the failed build left must not stay in the data that the track outputs are
        // bound to.
        m_services.midiData.Clear();
        m_services.midiData.SetPPQN(notation::PPQN);
        editor.SetTextColour(instrument::kBlack);
        view.ClearNeckMarkers();
        return;
    }
    editor.SetFirstVisibleLine(firstVisible);
    // Must come before MidiRange, which reads the selection to find the lines to play. After a
    // failed build the selection is left on the faulty line instead.
    editor.Select(selectionStart, selectionEnd);
    editor.SetTextColour(instrument::kBlack);
    view.ClearNeckMarkers();

    // The song's length from the last event of all tracks.
    midi::TMidiPosition end;
    end.SetMidiData(&m_services.midiData);
    end.GoToEnd();
    const int countInBars = m_settings.countIn ? CountInBars(m_settings.countInBars) : 0;
    const int songEndTick = end.Tick();
    // The bar of the song's last tick that sounds, as the bar label counts it: a song that ends
    // on a bar line ends in the bar before it.
    end.SetTick(std::max(songEndTick - 1, 0));
    // The limit UpdatePositionDisplay applies, so it is set before the player starts. A song
    // ending at tick 1920 gives the place of tick 1919; an empty one stays at 0 instead of going
    // to -1.
    m_lastSounding = {.Bar = end.Bar(), .Beat = end.Beat(), .Tick = end.BeatTick()};
    // Borrows only the bar arithmetic of DisplayFor, so the time passed is a dummy 0. Player bar 5
    // with two count-in bars gives 4.
    view.ShowLastBar(DisplayFor(end.Bar(), end.Beat(), end.BeatTick(), 0, countInBars).largeBar);
    view.ShowBarBeatPanel(true);
    ScopeExit hidePanel([&view] { view.ShowBarBeatPanel(false); });

    const LineRange range = MidiRange(selectionOnly, songEndTick);

    // An interrupt left from an earlier playback would keep "Loop" from repeating this one.
    m_interrupt = false;
    try
    {
        m_services.trackOutputs.SetActive(true);
    }
    catch (const std::exception& error)
    {
        m_services.prompter.Error(error.what());
        return;
    }
    // Set only after the outputs are active; a failure to activate them returns above with just
    // the panel and window to clean up.
    ScopeExit stop([this] { StopPlayback(); });
    if (!SoundReady(true))
    {
        return;
    }

    // The device is watched on every turn: a sound server that went away would otherwise leave
    // the song playing silently to its end.
    const auto soundLost = [this]
    { return m_services.trackOutputs.DeviceLost() || m_services.outputPort.DeviceLost(); };
    bool lost = false;
    player.SetPlay(true);
    // Tests "Loop" after each pass, so the range is played once even when the box is clear, and
    // ticking or clearing it during a pass takes effect at the end of that pass.
    do
    {
        player.SetPosition(range.start);
        // The player may have switched itself off at the song's end, so a repeat has to switch it
        // on again.
        if (!player.Play())
        {
            player.SetPlay(true);
        }
        // The position test ends a selection that stops short of the song's end; a stop press ends
        // the loop by turning Play() false.
        while (player.Play() && player.Position() < range.end)
        {
            m_services.pump.ProcessEvents();
            if (soundLost())
            {
                lost = true;
                break;
            }
            if (m_services.idle)
            {
                m_services.idle();
            }
        }
    } while (!lost && view.LoopChecked() && m_midiStopCaption && !m_interrupt);
    if (lost)
    {
        // Stops before the error is shown; the guard would do so only after the prompt had
        // returned.
        StopPlayback();
        m_services.prompter.Error(kSoundOutputLost);
    }
}

void PlaybackController::Interrupt()
{
    m_interrupt = true;
    if (m_animatedPlaying)
    {
        m_services.pump.RequestStop();
    }
    else if (m_midiPlaying && m_midiStopCaption)
    {
        PlayMidi();
    }
}

bool PlaybackController::PlayLines(int startLine, int& liveTranspose)
{
    SongSource& song = m_services.song;
    notation::TextEditor& editor = song.Editor();
    midi::TMidiOutputPort& port = m_services.outputPort;
    const int tabNumber = song.CurrentTab();
    const TabSource tab = song.Tab(tabNumber);
    const notation::NoteLineContext context = song.Context(tabNumber);
    const int tabChannel = tab.channel & 0x0F;
    // The strings occupy the last slots, so a four-string tab begins at kSlotCount - 4. The clamp
    // keeps a bad count from moving the start out of the array.
    const int firstSlot = instrument::kSlotCount - std::clamp(tab.stringCount, 1, 6);
    const instrument::TuningIndices tuningOffsets = instrument::TuningOffsets(tab.tuning);

    // Negative means no override. These are local, so a repeat starts without them, whereas
    // liveTranspose and the song's tempo carry over from one pass to the next.
    int channelOverride = -1;
    int volumeOverride = -1;
    notation::TChordDat chord;
    const int lineCount = editor.LineCount();
    for (int i = startLine; i < lineCount; ++i)
    {
        // Commands and blank lines do not wait, so the request is also checked between lines.
        if (m_services.pump.StopRequested())
        {
            return false;
        }
        const std::string line = editor.Line(i);
        if (notation::IsStarLine(line))
        {
            if (notation::IsCommandLine(line, "VOLUME"))
            {
                volumeOverride = notation::VolumeArgument(context, line);
            }
            else if (notation::IsCommandLine(line, "CHANNEL"))
            {
                channelOverride = notation::ChannelArgument(context, line);
            }
            else if (notation::IsCommandLine(line, "TEMPO"))
            {
                // Writes the song's own tempo; PlayAnimated puts the old value back when it ends.
                song.Tempo() = notation::TempoArgument(context, line);
                m_services.view.ShowTempo("Tempo: " + std::to_string(song.Tempo()));
            }
            else if (notation::IsCommandLine(line, "INSTRUMENT"))
            {
                port.SetBankPatch(DataByte(tab.bank),
                                  DataByte(notation::InstrumentArgument(context, line)),
                                  static_cast<midi::TChannel>(tabChannel));
            }
            else if (notation::IsCommandLine(line, "BALANCE"))
            {
                port.Send(midi::StatusController | tabChannel, midi::ControllerPan,
                          DataByte(notation::BalanceArgument(context, line)));
            }
            else if (notation::IsCommandLine(line, "TRANSPOSE"))
            {
                // As in track generation: the command's value on top of the tab's transpose.
                liveTranspose = notation::TransposeArgument(context, line) + tab.transpose;
            }
            continue;
        }
        if (notation::Trim(line).empty())
        {
            continue;
        }
        chord = notation::TChordDat{};
        if (!notation::ParseNoteLine(context, i, line, notation::DurationUnit::Milliseconds, false,
                                     chord)
                 .empty())
        {
            continue;
        }
        m_services.view.ShowChordOnNeck(chord);
        editor.SelectLine(i);
        const auto channel =
            static_cast<midi::TChannel>(channelOverride >= 0 ? channelOverride : tabChannel);
        const std::uint8_t velocity = DataByte(volumeOverride >= 0 ? volumeOverride : tab.volume);
        // Holds the keys actually started, with -1 for silent strings, so the releases match the
        // starts exactly.
        std::array<int, instrument::kSlotCount> keys{};
        keys.fill(-1);
        for (int s = firstSlot; s < instrument::kSlotCount; ++s)
        {
            if (chord.Notes[s] == notation::kNoNote)
            {
                continue;
            }
            // A chord note of 3, song key 0, tuning offset 40 and transpose 2 give key 45. A sum
            // outside MIDI's 0 to 127 is not sounded, but the line still takes its time.
            const int key = chord.Notes[s] + song.SongKey() + tuningOffsets[s] + liveTranspose;
            if (key >= 0 && key <= 127)
            {
                keys[s] = key;
                port.NoteOn(channel, static_cast<std::uint8_t>(key), velocity);
            }
        }
        // The result is held until the notes are released; returning at once on a stop would leave
        // them sounding. Ticks holds milliseconds here because of the unit given to the parser.
        const bool finished = Wait(chord.Ticks);
        for (int s = firstSlot; s < instrument::kSlotCount; ++s)
        {
            if (keys[s] >= 0)
            {
                port.NoteOff(channel, static_cast<std::uint8_t>(keys[s]), 0);
            }
        }
        if (!finished)
        {
            return false;
        }
    }
    return true;
}

void PlaybackController::PlayAnimated(bool fromCaret)
{
    SongSource& song = m_services.song;
    notation::TextEditor& editor = song.Editor();
    SequencingView& view = m_services.view;
    platform::UiPump& pump = m_services.pump;
    midi::TMidiOutputPort& port = m_services.outputPort;

    if (m_animateStopCaption)
    {
        // The running loop sees the request inside its wait and cleans up.
        pump.RequestStop();
        view.SetAnimateButton("Play");
        m_animateStopCaption = false;
        return;
    }
    if (m_midiPlaying || m_animatedPlaying)
    {
        return;
    }

    const int tabNumber = song.CurrentTab();
    const notation::NoteLineContext context = song.Context(tabNumber);
    std::string lineError;
    // Checked before anything is locked or changed, so this return needs no clean-up. The message
    // counts lines from 1.
    if (const int failing = FirstUnplayableLine(song, tabNumber, &lineError); failing >= 0)
    {
        notation::SelectEditorLine(context, failing);
        m_services.prompter.ErrorWithDetail("Error in line " + std::to_string(failing + 1),
                                            lineError);
        return;
    }
    if (!SoundReady(false))
    {
        return;
    }
    m_soundLost = false;
    notation::TChordDat chord;

    const TabSource tab = song.Tab(tabNumber);
    const int tabChannel = tab.channel & 0x0F;
    // Fixed before playing, because PlayLines selects each line as it goes; every repeat starts
    // from the same line.
    const int startLine = fromCaret ? editor.CaretLine() : 0;
    const int selectionStart = editor.SelectionStart();
    const int selectionEnd = editor.SelectionEnd();
    view.SetAnimateButtonFont(kRed);
    int liveTranspose = tab.transpose;
    // A request left over from before would end the playback at its first line.
    pump.ClearStop();
    port.SetBankPatch(DataByte(tab.bank), DataByte(tab.patch),
                      static_cast<midi::TChannel>(tabChannel));
    editor.SetReadOnly(true);

    view.LockForPlayback(PlaybackKind::Animated);
    const int firstVisible = editor.FirstVisibleLine();
    view.ClearNeckMarkers();
    const int savedTempo = song.Tempo();
    const bool savedLoop = view.LoopChecked();

    // Captures by reference locals declared above it, which therefore outlive it. Tempo, loop box,
    // scroll position and selection must be saved before this point.
    ScopeExit finish(
        [&, this]
        {
            m_animatedPlaying = false;
            m_animateStopCaption = false;
            pump.ClearStop();
            view.SetAnimateButton("Play");
            view.UnlockAfterPlayback(PlaybackKind::Animated);
            song.Tempo() = savedTempo;
            view.ShowTempo("Tempo: " + std::to_string(savedTempo));
            view.SetLoopChecked(savedLoop);
            editor.SetReadOnly(false);
            view.SetAnimateButtonFont(kGreen);
            editor.SetFirstVisibleLine(firstVisible);
            editor.Select(selectionStart, selectionEnd);
            editor.SetFocus();
        });

    view.SetAnimateButton("Stop");
    m_animateStopCaption = true;
    port.Send(midi::StatusController | tabChannel, midi::ControllerPan, DataByte(tab.balance));
    // A program change carries one data byte, so the last argument is 0.
    port.Send(midi::StatusProgram | tabChannel, DataByte(tab.patch), 0);
    m_animatedPlaying = true;

    // The work is in the condition: each test plays one pass, and a pass that was cut short ends
    // the loop.
    while (PlayLines(startLine, liveTranspose) && view.LoopChecked() && !pump.StopRequested())
    {
    }
    // An INSTRUMENT line may have changed the patch, so the tab's own is set again on the port,
    // which is also used for single notes.
    port.Send(midi::StatusProgram | tabChannel, DataByte(tab.patch), 0);
    if (m_soundLost)
    {
        m_soundLost = false;
        m_services.prompter.Error(kSoundOutputLost);
    }

    // The current line on the neck.
    chord = notation::TChordDat{};
    // Runs before the guard puts the old selection back, so the caret is still where playback left
    // it.
    if (notation::ParseNoteLine(context, editor.CaretLine(), editor.Line(editor.CaretLine()),
                                notation::DurationUnit::Milliseconds, false, chord)
            .empty())
    {
        view.ShowChordOnNeck(chord);
    }
    else
    {
        view.ClearNeckMarkers();
    }
}

} // namespace quillon::sequencing
