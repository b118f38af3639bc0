/*
 * Keeps one process-wide list of commands and dispatches a command line to one of them. Commands
 * are added through registration, which may run during static initialisation. RunCli then answers
 * general help itself, or looks up the first argument and hands the rest to that command, whose
 * return value it passes on.
 */
#include <app/cli/CliCommand.h>

#include <algorithm>
#include <ostream>

namespace quillon::app::cli
{

namespace
{

// Function-local so commands registering from other files during static initialisation find it
// constructed.
std::vector<CliCommand>& Registry()
{
    static std::vector<CliCommand> commands;
    return commands;
}

void PrintHelp(std::ostream& out)
{
    out << "Usage: quillon-cli COMMAND [ARGUMENTS]\n"
           "The song-writing program without its window. Every command has --help.\n\n"
           "Commands:\n";
    std::size_t width = 0;
    for (const CliCommand& command : CliCommands())
    {
        width = std::max(width, command.name.size());
    }
    for (const CliCommand& command : CliCommands())
    {
        // Pads to the longest name plus two: if that is 9 letters, a 4-letter name gets 7 spaces.
        out << "  " << command.name << std::string(width - command.name.size() + 2, ' ')
            << command.summary << '\n';
    }
}

} // namespace

bool RegisterCliCommand(const CliCommand& command)
{
    Registry().push_back(command);
    return true;
}

std::vector<CliCommand> CliCommands()
{
    std::vector<CliCommand> commands = Registry();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return a.name < b.name; });
    return commands;
}

// The pointer leads into the registry's vector, so a later registration can leave it dangling. Of
// two commands with one name, the first registered is found.
const CliCommand* FindCliCommand(std::string_view name)
{
    for (const CliCommand& command : Registry())
    {
        if (command.name == name)
        {
            return &command;
        }
    }
    return nullptr;
}

bool WantsHelp(const std::vector<std::string>& args)
{
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // A missing command is a usage error: help goes to err with 2, while requested help goes to
    // out with 0.
    if (args.empty())
    {
        PrintHelp(err);
        return 2;
    }
    if (args.front() == "--help" || args.front() == "-h" || args.front() == "help")
    {
        PrintHelp(out);
        return 0;
    }
    const CliCommand* command = FindCliCommand(args.front());
    if (command == nullptr)
    {
        err << "quillon-cli: there is no command \"" << args.front()
            << "\". Run quillon-cli --help for the list.\n";
        return 2;
    }
    return command->run(std::vector<std::string>(args.begin() + 1, args.end()), out, err);
}

} // namespace quillon::app::cli
