#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

// Bounds for waiting on the program under test. A bound catches a hang and
// never times the program: each is far above what the wait takes on an idle
// machine (ten times or more), or counts only the time in which the awaited
// work made no progress at all, so that a slow or busy machine only makes the
// wait longer. A wait that runs out is a failure, never a retry.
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

// Polls done() every interval until it holds (true), or until progress() has
// given the same value for stall (false): work that goes on, however slowly,
// is waited for.
template <class Progress>
bool waitWhileProgressing(const std::function<bool()>& done, const Progress& progress,
                          std::chrono::milliseconds stall,
                          std::chrono::milliseconds interval = kPollInterval)
{
    auto seen = progress();
    auto since = std::chrono::steady_clock::now();
    while (!done()) {
        const auto now = std::chrono::steady_clock::now();
        const auto current = progress();
        if (current != seen) {
            seen = current;
            since = now;
        } else if (now - since >= stall) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

}  // namespace testsupport
