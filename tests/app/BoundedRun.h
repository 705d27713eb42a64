#pragma once

#include "tests/support/Waits.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace apptest {

// What a bounded run has got through: its work counts each unit it ends.
class RunProgress {
public:
    void advance() { m_units.fetch_add(1); }
    long units() const { return m_units.load(); }

private:
    std::atomic<long> m_units{0};
};

// Runs work on a thread of its own and joins it, so that a test finds out
// whether a run hangs instead of hanging itself. The run is taken for hung
// once it has ended no unit of work for stall (RunProgress::advance): however
// slow the machine, a run that goes on is waited for. A hung thread can never
// be joined, and left running it would go on using the objects of a test
// that has ended, so the test program ends there, with what as its failure.
inline void runBounded(const std::string& what, const std::function<void(RunProgress&)>& work,
                       std::chrono::milliseconds stall = testsupport::kGenerousWait)
{
    RunProgress progress;
    std::atomic<bool> done{false};
    std::thread runner([&] {
        work(progress);
        done.store(true);
    });
    const bool ended = testsupport::waitWhileProgressing([&] { return done.load(); },
                                                         [&] { return progress.units(); }, stall);
    if (!ended) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "%s: the run ended no unit of work for %lld ms; its thread cannot be "
                     "joined, so the test program ends here\n",
                     what.c_str(), static_cast<long long>(stall.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    runner.join();
}

// A run that is one unit of work.
inline void runBounded(const std::string& what, const std::function<void()>& work,
                       std::chrono::milliseconds stall = testsupport::kGenerousWait)
{
    runBounded(
        what, [&](RunProgress&) { work(); }, stall);
}

}  // namespace apptest
