#pragma once

#include <QApplication>

#include <gtest/gtest.h>

namespace quillon::testing
{

// Widget tests need one QApplication for the whole run, made before the first widget.
inline QApplication& TestApplication()
{
    static int argc = 1;
    static char name[] = "quillon_widget_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

// Base of widget fixtures: its constructor runs before the fixture's widget members are made.
class WidgetTest : public ::testing::Test
{
protected:
    WidgetTest() { TestApplication(); }
};

} // namespace quillon::testing
