/*
 * Checks the helpers and the controller default table at compile time, so a change that breaks one
 * of these values stops the build.
 */
#include <midi/unitMidiGlobals.h>

namespace quillon::midi
{

static_assert(DataByte(-1) == 0 && DataByte(0) == 0 && DataByte(100) == 100 &&
              DataByte(127) == 127 && DataByte(128) == 127);
// 0xC5 and 0xDF have channel bits set, so these also check that the channel is masked off.
static_assert(DataBytesOfStatus(0x80) == 2 && DataBytesOfStatus(0xC5) == 1 &&
              DataBytesOfStatus(0xDF) == 1 && DataBytesOfStatus(0xE0) == 2 &&
              DataBytesOfStatus(0xF0) == 0);
static_assert(DefaultControllerValues[ControllerVolume] == 90 &&
              DefaultControllerValues[ControllerPan] == 64 &&
              DefaultControllerValues[ControllerExpression] == 127 &&
              DefaultControllerValues[ControllerReverb] == 40 &&
              DefaultControllerValues[ControllerSustain] == 0);

} // namespace quillon::midi
