#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Bounds for waiting on the program under test. They are generous on
// purpose: a loaded test machine may be slow, and a wait that runs out is a
// failure, never a retry.
constexpr std::chrono::milliseconds kPollInterval{50};
constexpr std::chrono::milliseconds kGenerousWait{20000};
// For conditions that are cheap to look at and that a test waits on one
// after the other (a log line, a process's exit): the lag of a 50 ms poll
// adds up over a played story.
constexpr std::chrono::milliseconds kShortPollInterval{10};

// Polls done() every interval until it holds (true) or timeout passes
// (false).
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                      std::chrono::milliseconds interval = kPollInterval)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

}  // namespace testsupport
