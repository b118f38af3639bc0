/*
 * Hands the arguments after the program's name to RunCli and exits with its code.
 */
#include <app/cli/CliCommand.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const int code = quillon::app::cli::RunCli(args, std::cout, std::cerr);
    std::cout.flush();
    return code;
}
