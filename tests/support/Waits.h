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

// Polls done() until it holds (true) or timeout passes (false).
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

}  // namespace testsupport
