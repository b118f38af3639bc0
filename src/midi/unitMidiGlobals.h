#pragma once

// Value types, exceptions and tables shared by the whole MIDI engine.

#include <array>
#include <cstdint>
#include <stdexcept>

namespace quillon::midi
{

// MIDI channel, 0-15 (shown 1-based to the user).
using TChannel = std::uint8_t;
// Program (patch) number, 0-127.
using TPatchNo = std::uint8_t;
// Bank number, 0-127.
using TBankNo = std::uint8_t;
// Controller value, 0-127.
using TControllerValue = std::uint8_t;

inline constexpr int ChannelCount = 16;
inline constexpr int NoteCount = 128;
inline constexpr int ControllerCount = 128;

// The engine's errors. Each is raised with one fixed English message (below) and caught by the
// command that called the engine, which shows the message. None is ever thrown on the player's
// timer thread.
class EMidiTrackStream : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EVirtualMemory : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class EMidiOutputPort : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The messages, word for word.
inline constexpr const char* SystemErrorInsertingEvent = "System error inserting event";
inline constexpr const char* SizeExceedsCapacity = "Size exceeds capacity";
inline constexpr const char* UnableToOpenPort = "Unable to open port";

// Controller numbers with a non-zero default.
inline constexpr int ControllerVolume = 7;
inline constexpr int ControllerPan = 10;
inline constexpr int ControllerExpression = 11;
inline constexpr int ControllerSustain = 64;
inline constexpr int ControllerReverb = 91;

// A channel's controller state after a device opens and after a reset: volume 90, pan 64,
// expression 127, reverb depth 40, every other controller 0.
inline constexpr std::array<TControllerValue, ControllerCount> DefaultControllerValues = []
{
    std::array<TControllerValue, ControllerCount> values{};
    values[ControllerVolume] = 90;
    values[ControllerPan] = 64;
    values[ControllerExpression] = 127;
    values[ControllerReverb] = 40;
    return values;
}();

// Status bytes and meta types the engine writes or reads.
inline constexpr std::uint8_t StatusNoteOff = 0x80;
inline constexpr std::uint8_t StatusNoteOn = 0x90;
inline constexpr std::uint8_t StatusPolyPressure = 0xA0;
inline constexpr std::uint8_t StatusController = 0xB0;
inline constexpr std::uint8_t StatusProgram = 0xC0;
inline constexpr std::uint8_t StatusChannelPressure = 0xD0;
inline constexpr std::uint8_t StatusPitchBend = 0xE0;
inline constexpr std::uint8_t StatusSysEx = 0xF0;
inline constexpr std::uint8_t StatusSysExEscape = 0xF7;
inline constexpr std::uint8_t StatusMeta = 0xFF;

inline constexpr std::uint8_t MetaText = 0x01;
inline constexpr std::uint8_t MetaTrackName = 0x03;
inline constexpr std::uint8_t MetaEndOfTrack = 0x2F;
inline constexpr std::uint8_t MetaTempo = 0x51;
inline constexpr std::uint8_t MetaTimeSignature = 0x58;

// A data byte (0-127) from any number: below 0 gives 0, above 127 gives 127.
constexpr std::uint8_t DataByte(int value)
{
    return static_cast<std::uint8_t>(value < 0 ? 0 : (value > 127 ? 127 : value));
}

// Number of data bytes of a channel message (status 0x80-0xEF): 1 for program change and channel
// pressure, 2 for the others. 0 for statuses 0xF0 and above, whose data is a block.
constexpr int DataBytesOfStatus(std::uint8_t status)
{
    if (status < 0x80 || status >= 0xF0)
    {
        return 0;
    }
    const std::uint8_t kind = status & 0xF0;
    return (kind == StatusProgram || kind == StatusChannelPressure) ? 1 : 2;
}

} // namespace quillon::midi
