// Writes a Standard MIDI File through TMidiData::SaveToStream holding every kind of event the
// program writes, and a JSON list of the events a reader must find in it, as mido names them.
// The list is made from the plan below, not from the written bytes.
//
// Usage: quillon_midi_file_generator <file.mid> <expected.json>

#include <midi/cmpMidiData.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace
{

using quillon::midi::TMidiData;
using quillon::midi::TMidiTrackStream;

// One event, from which both the call that inserts it and its expected JSON entry are derived. The
// bytes are indexed without checks, so they must be complete: at least the status, and for a meta
// event the type as well.
struct Planned
{
    int tick;
    std::vector<std::uint8_t> bytes; // status and data bytes; 0xFF type data...; 0xF0 body...
};

// The channel here is the one set on the track. Channel events carry their own in the status byte,
// and the plan keeps the two equal, as with channel 2 and 0x92.
struct PlannedTrack
{
    std::string name;
    int channel;
    std::vector<Planned> events; // in insertion order
};

// Builds one JSON object by hand. Names and texts go in unescaped, so the plan must not use
// quotes, backslashes or control characters in them.
std::string Json(const Planned& event, int track)
{
    const auto& b = event.bytes;
    std::string out =
        "{\"track\": " + std::to_string(track) + ", \"tick\": " + std::to_string(event.tick) + ", ";
    const auto field = [&](const char* name, int value)
    { out += ", \"" + std::string(name) + "\": " + std::to_string(value); };
    const auto list = [&](std::vector<std::uint8_t>::const_iterator from,
                          std::vector<std::uint8_t>::const_iterator to)
    {
        std::string text = "[";
        for (auto it = from; it != to; ++it)
        {
            text += (it == from ? "" : ", ") + std::to_string(*it);
        }
        return text + "]";
    };
    const int kind = b[0] & 0xF0;
    const int channel = b[0] & 0x0F;
    if (b[0] == 0xFF)
    {
        // The text so far ends in a comma that only a type completes, so each meta type used in
        // the plan needs a case here.
        switch (b[1])
        {
        case 0x03:
            out += "\"type\": \"track_name\", \"name\": \"" + std::string(b.begin() + 2, b.end()) +
                   "\"";
            break;
        case 0x01:
            out += "\"type\": \"text\", \"text\": \"" + std::string(b.begin() + 2, b.end()) + "\"";
            break;
        case 0x51:
            out += "\"type\": \"set_tempo\"";
            // The three bytes are microseconds per quarter note, high byte first: 07 A1 20 gives
            // 500000, which is 120 beats per minute, and 06 1A 80 gives 400000, which is 150.
            field("tempo", (b[2] << 16) | (b[3] << 8) | b[4]);
            break;
        case 0x58:
            out += "\"type\": \"time_signature\"";
            field("numerator", b[2]);
            // The file stores the denominator as a power of two: 2 stands for 4 and 3 for 8.
            field("denominator", 1 << b[3]);
            field("clocks_per_click", b[4]);
            field("notated_32nd_notes_per_beat", b[5]);
            break;
        case 0x2F:
            out += "\"type\": \"end_of_track\"";
            break;
        default:
            break;
        }
    }
    else if (b[0] == 0xF0)
    {
        // mido gives the body without its closing 0xF7.
        const auto end = b.back() == 0xF7 ? b.end() - 1 : b.end();
        // The leading 0xF0 is left out too, so F0 7E 7F 09 01 F7 becomes [126, 127, 9, 1].
        out += "\"type\": \"sysex\", \"data\": " + list(b.begin() + 1, end);
    }
    else if (kind == 0x90)
    {
        // A note-on with velocity 0 stays a note_on here, although it ends the note, because the
        // list shows the message kind as it is stored.
        out += "\"type\": \"note_on\"";
        field("channel", channel);
        field("note", b[1]);
        field("velocity", b[2]);
    }
    else if (kind == 0x80)
    {
        out += "\"type\": \"note_off\"";
        field("channel", channel);
        field("note", b[1]);
        field("velocity", b[2]);
    }
    else if (kind == 0xB0)
    {
        out += "\"type\": \"control_change\"";
        field("channel", channel);
        field("control", b[1]);
        field("value", b[2]);
    }
    else if (kind == 0xC0)
    {
        out += "\"type\": \"program_change\"";
        field("channel", channel);
        field("program", b[1]);
    }
    else if (kind == 0xA0)
    {
        out += "\"type\": \"polytouch\"";
        field("channel", channel);
        field("note", b[1]);
        field("value", b[2]);
    }
    else if (kind == 0xD0)
    {
        out += "\"type\": \"aftertouch\"";
        field("channel", channel);
        field("value", b[1]);
    }
    else if (kind == 0xE0)
    {
        out += "\"type\": \"pitchwheel\"";
        field("channel", channel);
        // Two 7-bit halves, low one first, centred on 8192: 0x00 and 0x50 give 80 * 128 - 8192 =
        // 2048.
        field("pitch", (b[1] | (b[2] << 7)) - 8192);
    }
    return out + "}";
}

std::vector<PlannedTrack> Plan()
{
    std::vector<PlannedTrack> tracks;
    // At 192 ticks per quarter, tick 3072 is the start of the fifth 4/4 bar. Two time signatures
    // share it, so a reader must find 3/4 before 6/8, in insertion order.
    tracks.push_back({"Tempo",
                      0,
                      {{0, {0xFF, 0x51, 0x07, 0xA1, 0x20}},
                       {0, {0xFF, 0x58, 4, 2, 24, 8}},
                       {3072, {0xFF, 0x51, 0x06, 0x1A, 0x80}},
                       {3072, {0xFF, 0x58, 3, 2, 24, 8}},
                       {3072, {0xFF, 0x58, 6, 3, 24, 8}}}});
    // The gaps between ticks cover several lengths of the file's variable-length delta times: 16
    // fits one byte, 192 needs two, and 199480 and 1800000 need three.
    tracks.push_back(
        {"Guitar", 2, {{0, {0xC2, 25}},           {0, {0xB2, 7, 100}},
                       {0, {0xB2, 10, 30}},       {0, {0x92, 40, 100}},
                       {0, {0x92, 47, 90}},       {0, {0x92, 52, 80}},
                       {192, {0x92, 40, 0}},      {192, {0x92, 47, 0}},
                       {384, {0x82, 52, 64}},     {384, {0xFF, 0x01, 'V', 'e', 'r', 's', 'e'}},
                       {384, {0x92, 55, 70}},     {400, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
                       {400, {0x82, 55, 0}},      {500, {0xE2, 0x00, 0x50}},
                       {500, {0xA2, 55, 33}},     {500, {0xD2, 77}},
                       {510, {0xD2, 70}},         {520, {0xC2, 26}},
                       {200000, {0x92, 60, 100}}, {2000000, {0x92, 60, 0}}}});
    // Ringing strings: each note-off is inserted after later note-ons already stand.
    PlannedTrack ringing{"Metronome", 9, {}};
    for (int beat = 0; beat < 40; ++beat)
    {
        const auto note = static_cast<std::uint8_t>(beat % 4 == 0 ? 76 : 77);
        ringing.events.push_back({beat * 192, {0x99, note, 100}});
        if (beat >= 3)
        {
            // A note lasts 500 ticks, longer than two beats of 192. Beat 0 therefore ends at tick
            // 500, but its note-off is inserted after beat 3's note-on at 576. The last three
            // notes get no note-off.
            const int earlier = beat - 3;
            ringing.events.push_back(
                {earlier * 192 + 500,
                 {0x89, static_cast<std::uint8_t>(earlier % 4 == 0 ? 76 : 77), 0}});
        }
    }
    tracks.push_back(ringing);
    return tracks;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: quillon_midi_file_generator <file.mid> <expected.json>\n";
        return 2;
    }
    const std::vector<PlannedTrack> plan = Plan();
    TMidiData data;
    data.New();
    data.SetPPQN(192);
    std::string json = "[\n";
    bool first = true;
    for (std::size_t t = 0; t < plan.size(); ++t)
    {
        data.AddTrack(0);
        TMidiTrackStream& track = *data.Tracks(static_cast<int>(t));
        track.SetChannel(static_cast<std::uint8_t>(plan[t].channel));
        track.SetTrackName(plan[t].name);
        int last = 0;
        for (const Planned& event : plan[t].events)
        {
            const auto& b = event.bytes;
            if (b[0] == 0xFF)
            {
                track.InsertMetaEvent(event.tick, b[1], {b.data() + 2, b.size() - 2});
            }
            else if (b[0] == 0xF0)
            {
                // The status goes in separately, while the closing 0xF7 stays part of the body.
                track.InsertSysExEvent(event.tick, 0xF0, {b.data() + 1, b.size() - 1});
            }
            else
            {
                // Program change and channel aftertouch have one data byte, so the second is
                // passed as 0.
                track.InsertEvent(event.tick, b[0], b[1], b.size() > 2 ? b[2] : 0);
            }
            // The event inserted last need not be the latest: the ringing track ends with a
            // note-off at 7412, after a note-on at 7488. The maximum gives the right end of track.
            last = std::max(last, event.tick);
        }
        // What a reader must see: the name, the events in time order with equal times in
        // insertion order, the end of track at the last event.
        std::vector<Planned> expected = plan[t].events;
        // The sort has to be stable, because events on one tick must keep their insertion order in
        // the list.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Planned& a, const Planned& b) { return a.tick < b.tick; });
        std::vector<std::uint8_t> name = {0xFF, 0x03};
        name.insert(name.end(), plan[t].name.begin(), plan[t].name.end());
        // The name was set through SetTrackName and is not in the plan's events. It is put in
        // after sorting, so that it stands ahead of everything else at tick 0.
        expected.insert(expected.begin(), Planned{0, name});
        expected.push_back({last, {0xFF, 0x2F}});
        for (const Planned& event : expected)
        {
            json += (first ? "  " : ",\n  ") + Json(event, static_cast<int>(t));
            first = false;
        }
    }
    json += "\n]\n";
    // Binary mode keeps bytes equal to a line feed from being translated on platforms that do so.
    std::ofstream file(argv[1], std::ios::binary);
    data.SaveToStream(file);
    // Closing flushes the buffered bytes, so the check below also catches a write that fails only
    // at that point.
    file.close();
    if (!file)
    {
        std::cerr << "Cannot write \"" << argv[1] << "\"\n";
        return 1;
    }
    std::ofstream out(argv[2]);
    out << json;
    return out ? 0 : 1;
}
