/*
 * Runs the Qt shell and clipboard under a real QGuiApplication: success shows as an empty string,
 * and a missing program or document as a message naming it.
 */
#include <platform/qt/QtShell.h>

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace quillon::platform
{
namespace
{

class QtShellTest : public ::testing::Test
{
protected:
    // QGuiApplication keeps references to argc and argv, so they are declared before app and
    // outlive it. The name takes 25 characters and a terminator.
    int argc = 1;
    char name[26] = "quillon_platform_qt_tests";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

TEST_F(QtShellTest, StartsProgramsWithTheirArgumentsAsTheyStand)
{
    QtShell shell;
    // The argument is one argument, not a command line: nothing after the ';' runs.
    EXPECT_EQ(shell.StartProgram({"true", {"; touch /tmp/quillon-never"}}), "");
    EXPECT_EQ(shell.StartProgram({"quillon-no-such-program", {}}),
              "The program \"quillon-no-such-program\" was not found.");
}

TEST_F(QtShellTest, OpensOnlyFilesAndAddresses)
{
    QtShell shell;
    EXPECT_EQ(shell.OpenDocument("no such file"),
              "\"no such file\" is neither a file nor an address.");
}

TEST_F(QtShellTest, TheClipboardHoldsText)
{
    QtClipboard clipboard;
    clipboard.SetText("C, x, 3, 2, 0, 1, 0, Q\n");
    EXPECT_EQ(clipboard.Text(), "C, x, 3, 2, 0, 1, 0, Q\n");
}

} // namespace
} // namespace quillon::platform
