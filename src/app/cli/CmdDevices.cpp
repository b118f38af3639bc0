// quillon-cli devices: the MIDI output devices as the options dialog lists them.

#include <app/cli/CliCommand.h>

#ifdef QUILLON_HAVE_RTMIDI
#include <platform/rtmidi/RtMidiOutputDevices.h>
#endif

#include <ostream>

namespace quillon::app::cli
{

namespace
{

constexpr std::string_view kHelp =
    "Usage: quillon-cli devices\n"
    "Lists the MIDI output devices as the options dialog does: \"System Default (Midi Mapper)\"\n"
    "first (the embedded synthesizer, device -1), then every MIDI output port of the system.\n"
    "Each row starts with the number that \"quillon-cli play --device N\" takes.\n";

int RunDevices(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (WantsHelp(args))
    {
        out << kHelp;
        return 0;
    }
    if (!args.empty())
    {
        err << "quillon-cli devices: takes no arguments.\n" << kHelp;
        return 2;
    }
    out << "-1\tSystem Default (Midi Mapper)\n";
#ifdef QUILLON_HAVE_RTMIDI
    const platform::RtMidiOutputDevices ports;
    const int count = ports.DeviceCount();
    for (int i = 0; i < count; ++i)
    {
        out << i << '\t' << ports.DeviceName(i) << '\n';
    }
#endif
    return 0;
}

const bool registered =
    RegisterCliCommand({"devices", "list the MIDI output devices", RunDevices});

} // namespace

} // namespace quillon::app::cli
