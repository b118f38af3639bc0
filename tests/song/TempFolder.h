#pragma once

// The song tests' name for the shared temporary folder.

#include <support/TempFolder.h>

namespace quillon::song::testing_support
{
using quillon::testing::TempFolder;
} // namespace quillon::song::testing_support
