#pragma once

#include <platform/UiPump.h>

namespace quillon::platform
{

// Lets pending window messages run through QCoreApplication::processEvents.
class QtUiPump final : public platform::UiPump
{
public:
    void ProcessEvents() override;
};

} // namespace quillon::platform
