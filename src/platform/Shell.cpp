/*
 * Lists candidate programs for the platform, chosen at compile time, and starts such a list
 * through a Shell in order until one succeeds.
 */
#include <platform/Shell.h>

namespace quillon::platform
{

std::vector<ProgramCall> CalculatorPrograms()
{
#if defined(_WIN32)
    return {{"calc.exe", {}}};
#elif defined(__APPLE__)
    // The open command with -a finds an application by name, so no path to it is needed.
    return {{"open", {"-a", "Calculator"}}};
#else
    // The calculators of the common desktops, then the X11 one.
    return {{"gnome-calculator", {}}, {"kcalc", {}},         {"mate-calc", {}},
            {"galculator", {}},       {"qalculate-gtk", {}}, {"xcalc", {}}};
#endif
}

std::vector<ProgramCall> TextEditorPrograms()
{
#if defined(_WIN32)
    return {{"notepad.exe", {}}};
#elif defined(__APPLE__)
    return {{"open", {"-a", "TextEdit"}}};
#else
    // The text editors of the common desktops.
    return {{"gnome-text-editor", {}}, {"gedit", {}}, {"kate", {}},
            {"mousepad", {}},          {"xed", {}},   {"pluma", {}},
            {"leafpad", {}},           {"kwrite", {}}};
#endif
}

std::optional<std::string> StartFirstOf(Shell& shell, const std::vector<ProgramCall>& calls)
{
    std::string error;
    for (const ProgramCall& call : calls)
    {
        // Each failure overwrites the one before, so the last error is what remains; an empty text
        // means success and leaves the later calls untried.
        error = shell.StartProgram(call);
        if (error.empty())
        {
            return std::nullopt;
        }
    }
    return error;
}

} // namespace quillon::platform
