#include <platform/Shell.h>

namespace quillon::platform
{

std::vector<ProgramCall> CalculatorPrograms()
{
#if defined(_WIN32)
    return {{"calc.exe", {}}};
#elif defined(__APPLE__)
    return {{"open", {"-a", "Calculator"}}};
#else
    // The calculators of the common desktops, then the X11 one.
    return {{"gnome-calculator", {}}, {"kcalc", {}},         {"mate-calc", {}},
            {"galculator", {}},       {"qalculate-gtk", {}}, {"xcalc", {}}};
#endif
}

} // namespace quillon::platform
