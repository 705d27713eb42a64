#pragma once

#include "tests/support/Waits.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace apptest {

// Runs work on a thread of its own and waits for it at most timeout: false
// when it has not ended by then. A hung run is left behind (detached) so the
// test can fail instead of hanging; whatever it uses must then stay alive,
// so callers leak it on failure.
inline bool runBounded(const std::function<void()>& work,
                       std::chrono::milliseconds timeout = testsupport::kGenerousWait)
{
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread runner([work, done] {
        work();
        done->store(true);
    });
    if (!testsupport::waitUntil([&] { return done->load(); }, timeout)) {
        runner.detach();
        return false;
    }
    runner.join();
    return true;
}

}  // namespace apptest
