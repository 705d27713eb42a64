#pragma once

#include <time.h>

namespace benchclock {

// The CPU time the whole process has used, in seconds: the software
// renderer's threads included, which a frame's wall time would mix with
// the other loads of a shared machine.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace benchclock
