// quillon-cli devices: the MIDI output devices as the options dialog lists them.

#include <app/cli/CliCommand.h>

#ifdef QUILLON_HAVE_RTMIDI
#include <platform/rtmidi/RtMidiOutputDevices.h>
#endif
#ifdef QUILLON_HAVE_SYNTH
#include <platform/synth/SynthOutputDevices.h>
#endif

#include <ostream>

namespace quillon::app::cli
{

namespace
{

// Prints one row per MIDI output device, a number and a name with a tab between them. The row for
// device -1 comes first and is printed in every build; the synthesizer's name and the port rows
// depend on which of the two libraries was compiled in.
constexpr std::string_view kHelp =
    "Usage: quillon-cli devices\n"
    "Lists the MIDI output devices as the options dialog does: \"System Default (Midi Mapper)\"\n"
    "first (the built-in synthesizer, device -1, with the SoundFont it plays), then every MIDI\n"
    "output port of the system.\n"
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
    out << "-1\tSystem Default (Midi Mapper)";
#ifdef QUILLON_HAVE_SYNTH
    // Adds to the open row, so the line break has to wait until after this block.
    out << " - " << platform::BuiltInSynthName(platform::FindSoundFont({}));
#endif
    out << '\n';
#ifdef QUILLON_HAVE_RTMIDI
    const platform::RtMidiOutputDevices ports;
    const int count = ports.DeviceCount();
    // Ports are numbered from 0, so two ports give rows 0 and 1 after the fixed row -1.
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
