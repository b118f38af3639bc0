/*
 * Turns built MIDI data into plain values that compare with == and print readably, and keeps what
 * a sequencing view was told. ChannelEvents and MetaEvents walk a track by index and copy out what
 * passes their filter, so a test can compare a whole track with one expected list. RecordingView
 * keeps part of its calls as text in call order and the rest as last values, counters or lists.
 */
#pragma once

// Shared by the sequencing tests: a view that records what the window would show, and the events
// of a built track as plain records.

#include <midi/cmpMidiData.h>
#include <sequencing/SequencingView.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quillon::sequencing::testing
{

struct Ev
{
    // Counted in ticks from the start of the song, not from the event before.
    int time = 0;
    int status = 0;
    int data1 = 0;
    int data2 = 0;

    bool operator==(const Ev&) const = default;
    // Lets a failed comparison show events as {192, 0x84, 64, 0}. The stream goes back to decimal
    // after the status, or the data bytes would come out in hex.
    friend std::ostream& operator<<(std::ostream& out, const Ev& e)
    {
        return out << "{" << e.time << ", 0x" << std::hex << e.status << std::dec << ", " << e.data1
                   << ", " << e.data2 << "}";
    }
};

// Channel messages of track, in track order; with kind (0x80, 0x90, ...) only those.
inline std::vector<Ev> ChannelEvents(const midi::TMidiData& data, int track, int kind = -1)
{
    std::vector<Ev> result;
    // A track that doesn't exist gives a null stream, and the loop condition turns that into an
    // empty result.
    const midi::TMidiTrackStream* stream = data.Tracks(track);
    for (int i = 0; stream != nullptr && i < stream->EventCount(); ++i)
    {
        const midi::TMidiEvent* e = stream->EventAt(i);
        // A negative kind switches the filter off. Kind leaves out the channel, so 0x90 also finds
        // a note-on stored as 0x92.
        if (!e->IsChannelMessage() || (kind >= 0 && e->Kind() != kind))
        {
            continue;
        }
        result.push_back(Ev{e->Time, e->Status, e->Data1(), e->Data2()});
    }
    return result;
}

// Meta events of one type in track: tick and data bytes.
struct MetaEv
{
    int time = 0;
    std::vector<std::uint8_t> data;
    bool operator==(const MetaEv&) const = default;
};

inline std::vector<MetaEv> MetaEvents(const midi::TMidiData& data, int track, int type)
{
    std::vector<MetaEv> result;
    const midi::TMidiTrackStream* stream = data.Tracks(track);
    for (int i = 0; stream != nullptr && i < stream->EventCount(); ++i)
    {
        const auto block = stream->EventBlock(i);
        // The block starts with the meta type, followed by the data. The test for an empty block
        // must come first, because block[0] would otherwise read past its end.
        if (stream->EventAt(i)->IsMeta() && !block.empty() && block[0] == type)
        {
            result.push_back(MetaEv{stream->EventAt(i)->Time, {block.begin() + 1, block.end()}});
        }
    }
    return result;
}

class RecordingView : public SequencingView
{
public:
    // Goes into the same log as buttons, locks and panel, so a test can check their order, for
    // instance that the cursor is back to normal last.
    void SetBusyCursor(bool busy) override { log.push_back(busy ? "busy" : "normal"); }
    void ShowTempo(std::string_view text) override { tempoLabel = text; }
    void ShowModifiedMark(std::string_view mark) override { modifiedMark = mark; }
    void SetPlayMidiButton(std::string_view caption, instrument::Rgb colour) override
    {
        playMidiCaption = caption;
        playMidiColour = colour;
        log.push_back("midi button " + std::string(caption));
    }
    void SetAnimateButton(std::string_view caption) override
    {
        animateCaption = caption;
        log.push_back("animate button " + std::string(caption));
    }
    void SetAnimateButtonFont(instrument::Rgb colour) override { animateFont = colour; }
    void LockForPlayback(PlaybackKind kind) override
    {
        // Counted as well as logged, so a test can compare locks with unlocks without searching
        // the log.
        ++locks;
        log.push_back(kind == PlaybackKind::Midi ? "lock midi" : "lock animated");
    }
    void UnlockAfterPlayback(PlaybackKind kind) override
    {
        ++unlocks;
        log.push_back(kind == PlaybackKind::Midi ? "unlock midi" : "unlock animated");
    }
    void ShowBarBeatPanel(bool shown) override
    {
        panelShown = shown;
        log.push_back(shown ? "panel shown" : "panel hidden");
    }
    void ShowLastBar(int bar) override { lastBar = bar; }
    void ShowPlayerDisplay(const PlayerDisplay& display) override { displays.push_back(display); }
    void ClearNeckMarkers() override { ++neckClears; }
    void ShowChordOnNeck(const notation::TChordDat& chord) override
    {
        // Keeps the name alone, which is enough to check which chords were shown and in what
        // order.
        neckChords.push_back(chord.Name);
    }
    // Reads the same field SetLoopChecked writes, so a test can play the user by setting loop
    // directly.
    bool LoopChecked() const override { return loop; }
    void SetLoopChecked(bool checked) override { loop = checked; }

    std::vector<std::string> log;
    std::string tempoLabel;
    // Starts out set, so that a test can tell a call that clears the mark from no call at all.
    std::string modifiedMark = "*";
    std::string playMidiCaption = "Play MIDI";
    instrument::Rgb playMidiColour = kGreen;
    std::string animateCaption = "Play";
    instrument::Rgb animateFont = kGreen;
    int locks = 0;
    int unlocks = 0;
    bool panelShown = false;
    int lastBar = -1;
    std::vector<PlayerDisplay> displays;
    int neckClears = 0;
    std::vector<std::string> neckChords;
    bool loop = false;
};

} // namespace quillon::sequencing::testing
