#pragma once

namespace quillon::platform
{

// This process's number as the system gives it.
int CurrentProcessId();

// True when the process pid runs this same program (the same executable), so that what it owns
// is still in use. False for a process that is gone, or a number the system reused for another
// program (after a crash or a restart).
bool SameProgramRunning(int pid);

} // namespace quillon::platform
