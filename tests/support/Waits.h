#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <optional>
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

// The processor time that process pid has used so far, all its threads
// together; empty once the process is gone.
inline std::optional<std::chrono::nanoseconds> processorTime(pid_t pid)
{
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

// The processor time a program under test may spend on one wait: ten times
// what the costliest wait of the end-to-end tests costs the game on a quiet
// machine (the laboratory loading behind the loading screen, which goes on
// drawing all the while: 4 s), seven times what it costs on a machine loaded
// 60 deep on 8 processors (5.5 s).
constexpr std::chrono::seconds kWorkBudget{40};

// Polls done() every interval until it holds (true) while another process
// works towards it; work() is the processor time that process has used so
// far, empty once it has ended. Such a wait counts the process's work rather
// than the clock, so that a busy machine, which gives the process less of the
// processor, only makes it longer. It fails when the process has ended first,
// when it has used no processor time at all for stall (it waits for something
// that never comes), or when it has spent budget on the wait (it works but
// never gets there); the failure says which.
inline ::testing::AssertionResult
waitWhileWorking(const std::function<bool()>& done,
                 const std::function<std::optional<std::chrono::nanoseconds>()>& work,
                 std::chrono::milliseconds interval = kPollInterval,
                 std::chrono::nanoseconds budget = kWorkBudget,
                 std::chrono::milliseconds stall = kGenerousWait)
{
    const std::optional<std::chrono::nanoseconds> start = work();
    bool held = false;
    bool ended = false;
    bool spent = false;
    waitWhileProgressing(
        [&] {
            held = done();
            const std::optional<std::chrono::nanoseconds> used = work();
            ended = !start || !used;
            spent = !ended && *used - *start > budget;
            // What the process did just before it ended may be what the wait
            // is for.
            if (!held && ended) {
                held = done();
            }
            return held || ended || spent;
        },
        work, stall, interval);
    if (held) {
        return ::testing::AssertionSuccess();
    }
    if (ended) {
        return ::testing::AssertionFailure() << "ended first";
    }
    if (spent) {
        return ::testing::AssertionFailure()
               << "spent " << std::chrono::duration_cast<std::chrono::seconds>(budget).count()
               << " s of processor time on the wait without getting there";
    }
    return ::testing::AssertionFailure()
           << "used no processor time for "
           << std::chrono::duration_cast<std::chrono::seconds>(stall).count() << " s";
}

}  // namespace testsupport
