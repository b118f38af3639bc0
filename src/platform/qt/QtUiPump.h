#pragma once

#include <notation/UiPump.h>

namespace quillon::platform
{

// Lets pending window messages run through QCoreApplication::processEvents.
class QtUiPump final : public notation::UiPump
{
public:
    void ProcessEvents() override;
};

} // namespace quillon::platform
