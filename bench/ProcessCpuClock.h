#pragma once

#include <ctime>

namespace benchclock {

// CPU time of the whole process, every thread of it: what a piece of work
// costs the machine, however many threads it spreads over.
inline double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace benchclock
