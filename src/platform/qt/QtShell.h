#pragma once

#include <platform/Clipboard.h>
#include <platform/Shell.h>

namespace quillon::platform
{

// Opens documents through QDesktopServices and starts programs through QProcess, arguments as a
// list.
class QtShell final : public Shell
{
public:
    std::string OpenDocument(std::string_view pathOrAddress) override;
    std::string StartProgram(const ProgramCall& call) override;
};

// The application's clipboard (QGuiApplication::clipboard()).
class QtClipboard final : public Clipboard
{
public:
    void SetText(std::string_view text) override;
    std::string Text() const override;
};

} // namespace quillon::platform
