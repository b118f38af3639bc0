#pragma once

// Running quillon-cli commands in the test process, and scratch files for them.

#include <app/cli/CliCommand.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace quillon::app::cli::test
{

struct CliResult
{
    int code = -1;
    std::string out;
    std::string err;
};

inline CliResult Cli(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    CliResult run;
    run.code = RunCli(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::string Data(const std::string& name)
{
    return std::string(QUILLON_TEST_DATA) + "/" + name;
}

// A path in a scratch folder of the test process (other builds on the machine may run the same
// tests at the same time); nothing is there yet.
inline std::filesystem::path TempFile(const std::string& folder, const std::string& name)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (folder + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / name;
    std::filesystem::remove(path);
    return path;
}

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace quillon::app::cli::test
