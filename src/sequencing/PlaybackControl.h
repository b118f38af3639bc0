#pragma once

// The two ways a song is heard, and what the window does around them: the MIDI playback (build
// the tracks, hand them to the timed player, follow it with the position displays) and the
// animated playback (walk the editor lines on the UI thread, sounding each through the output
// port for its length in milliseconds). Both loops run on the UI thread and keep the window
// alive through the UiPump; buttons and the Escape key reach them from inside ProcessEvents().

#include <midi/cmpMidiData.h>
#include <midi/cmpMidiOutput.h>
#include <midi/cmpMidiPlayer.h>
#include <midi/cmpTrackOutputs.h>
#include <notation/Prompter.h>
#include <platform/Clock.h>
#include <platform/UiPump.h>
#include <sequencing/SequencingView.h>
#include <sequencing/SongSource.h>
#include <sequencing/TrackGeneration.h>

#include <functional>

namespace quillon::sequencing
{

inline constexpr std::string_view kEnterMusicFirst =
    "First, please click on the instrument neck and enter at least one line of music";
// A playback stopped because the device stopped sounding (the embedded synthesizer's sound
// server died or went away); and a playback that cannot start because the sound output still
// cannot be opened again.
inline constexpr std::string_view kSoundOutputLost =
    "The sound output has stopped: the sound server went away. Playback was stopped.";
inline constexpr std::string_view kSoundOutputUnavailable =
    "There is no sound output: the sound server is not running. Start it and play again.";

// The first editor line (0-based) that does not parse as the animated player reads lines for
// tab (durations in milliseconds, no messages shown, nothing selected), or -1. The animated
// player does not start while there is one. error (when given) takes the parser's message.
int FirstUnplayableLine(SongSource& song, int tab, std::string* error = nullptr);

// What the controller works on; every reference must outlive it.
struct PlaybackServices
{
    SongSource& song;
    // The song's tracks, built again by every "Play MIDI".
    midi::TMidiData& midiData;
    // One port per track of midiData, bound to it by the controller.
    midi::TTrackOutputs& trackOutputs;
    // The timed player, given trackOutputs by the controller.
    midi::TMidiPlayer& player;
    // The window's own port (single notes, previews); the animated player sounds through it.
    midi::TMidiOutputPort& outputPort;
    notation::Prompter& prompter;
    platform::UiPump& pump;
    const platform::Clock& clock; // milliseconds, for the animated player's waits
    SequencingView& view;
    // Called once per turn of every waiting loop after ProcessEvents(), so a loop does not spin
    // (the window passes a short sleep or a blocking event wait). Optional.
    std::function<void()> idle;
};

class PlaybackController
{
public:
    explicit PlaybackController(PlaybackServices services);
    ~PlaybackController();

    PlaybackController(const PlaybackController&) = delete;
    PlaybackController& operator=(const PlaybackController&) = delete;

    // The "Metronome" and "Count In" boxes and the count-in bars box; read by every build.
    PlaySettings& Settings() { return m_settings; }

    // "Play MIDI": builds the tracks and plays the whole song, or with selectionOnly and more
    // than one selected line from the start of the first selected line to the start of the line
    // after the last one; repeats while "Loop" is ticked. Pressed while playing: stops. Returns
    // when the playback has ended (or at once for the stop press from inside the loop).
    //
    // Both players watch the device while they play: when it stops sounding (see
    // TMidiOutputPort::DeviceLost) the playback stops and kSoundOutputLost is shown as an error.
    // The next press reopens a lost device first, or shows kSoundOutputUnavailable and plays
    // nothing while it stays lost.
    void PlayMidi(bool selectionOnly = false);
    // Stops the player and all sound: the player's Stop, then all notes off and controllers reset
    // on the track outputs and on the output port.
    void StopPlayback();
    // "Play": sounds the editor lines one by one from the first line or the caret line, showing
    // each on the neck; repeats while "Loop" is ticked. Pressed while playing: asks it to stop.
    void PlayAnimated(bool fromCaret = false);
    // The Escape key: sets the interrupt; stops the animated player, or else the MIDI playback.
    void Interrupt();
    bool InterruptSet() const { return m_interrupt; }

    // The 100 ms position timer: while the player plays, shows its bar, beat, tick and time.
    void UpdatePositionDisplay();
    // What the displays show for a player position (bar and beat from 0) with countInBars bars
    // of count-in before the song.
    static PlayerDisplay DisplayFor(int bar, int beat, int tick, int timeMs, int countInBars);

    bool MidiPlaying() const { return m_midiPlaying; }
    bool AnimatedPlaying() const { return m_animatedPlaying; }
    bool Playing() const { return m_midiPlaying || m_animatedPlaying; }

    // BuildSongTracks with the controller's settings (as "Play MIDI" and "Save &Midi File..."
    // use it). A build while the MIDI playback runs ends that playback first, as its "Stop"
    // press would: the player must not read the data while it is rebuilt.
    int BuildSongTracks();
    TrackBuildContext BuildContext();

    // Waits milliseconds on the clock, letting window messages run; returns early when the
    // stop request is set or the output port's device stops sounding. Returns false when it was
    // stopped.
    bool Wait(int milliseconds);

private:
    struct LineRange
    {
        int start = 0;
        int end = 0;
    };
    LineRange MidiRange(bool selectionOnly, int songEndTick);
    void FinishMidi();
    void StopBeforeRebuild();
    // Before a playback: reopens the output port's device (and the track outputs' with
    // tracks) when it stopped sounding. False, with kSoundOutputUnavailable shown, while it
    // stays lost.
    bool SoundReady(bool tracks);
    // One pass over the lines from startLine; false when the stop request ended it.
    bool PlayLines(int startLine, int& liveTranspose);

    PlaybackServices m_services;
    PlaySettings m_settings;
    bool m_midiPlaying = false;
    bool m_animatedPlaying = false;
    // The buttons read "Stop" while these are set.
    bool m_midiStopCaption = false;
    bool m_animateStopCaption = false;
    bool m_interrupt = false;
    // The song's last tick that sounds: the displays show no later place (the player may stand
    // on the song's end for a moment before it stops), so the bar never passes the last bar.
    midi::TMidiPlayer::BarBeatTick m_lastSounding;
    // Set by Wait when the output port's device stopped sounding.
    bool m_soundLost = false;
};

} // namespace quillon::sequencing
