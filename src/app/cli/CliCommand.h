#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::app::cli
{

// Runs one command with the arguments that follow its name; returns the process exit code
// (0 success, 1 the command found problems, 2 it could not do its work). Output goes to out,
// complaints to err.
using CliRunFunction = int (*)(const std::vector<std::string>& args, std::ostream& out,
                               std::ostream& err);

struct CliCommand
{
    std::string_view name;    // what the user types: "check"
    std::string_view summary; // one line for the help text
    CliRunFunction run = nullptr;
};

// Adds a command to the registry. Each command file registers itself with one line at namespace
// scope:
//     const bool registered = quillon::app::cli::RegisterCliCommand({"check", "...", RunCheck});
// Returns true so the line can initialise a constant.
bool RegisterCliCommand(const CliCommand& command);

// Every registered command, sorted by name.
std::vector<CliCommand> CliCommands();
// The command called name, or null.
const CliCommand* FindCliCommand(std::string_view name);

// The whole command line after the program name: dispatches to a command, or prints the help.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// True when args holds "--help" or "-h".
bool WantsHelp(const std::vector<std::string>& args);

} // namespace quillon::app::cli
