#pragma once

// The one QApplication of a benchmark of widgets, on the offscreen platform unless another one is
// asked for.

#include <QApplication>

namespace quillon::bench
{

inline QApplication& Application()
{
    static int argc = 1;
    static char name[] = "quillon_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static auto* app = new QApplication(argc, argv);
    return *app;
}

} // namespace quillon::bench
