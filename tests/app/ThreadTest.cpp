// The worker thread: its running and begun flags, stop requests, restarts,
// its priority and the crash report of a fault on it.
#include "app/Thread.h"

#include "platform/CrashReporter.h"
#include "tests/app/BoundedRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <memory>
#include <string>
#include <thread>

namespace {

// A run that returns at once, or holds on until the test opens its gate or
// asks it to stop; it records what it saw when it began.
class ProbeThread : public Velto::orrelind::Thread {
public:
    ~ProbeThread() override { stopAndWait(); }

    std::atomic<bool> holdUntilStopped{false};
    std::atomic<bool> gateOpen{true};
    std::atomic<int> runs{0};
    std::atomic<bool> sawStopAtBegin{false};
    std::atomic<int> niceValue{0};

protected:
    void run() override
    {
        sawStopAtBegin = stopRequested();
        niceValue = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        ++runs;
        while (!gateOpen || (holdUntilStopped && !stopRequested())) std::this_thread::yield();
    }
};

bool eventually(const std::function<bool()>& condition)
{
    return testsupport::waitUntil(condition, testsupport::kGenerousWait);
}

TEST(ThreadTest, RunsOnlyBetweenItsBeginningAndTheEndOfRun)
{
    ProbeThread thread;
    thread.gateOpen = false;
    EXPECT_FALSE(thread.isRunning());
    EXPECT_FALSE(thread.hasBegun());

    ASSERT_TRUE(thread.start());
    ASSERT_TRUE(eventually([&] { return thread.runs == 1; }));
    EXPECT_TRUE(thread.isRunning());

    thread.gateOpen = true;
    ASSERT_TRUE(eventually([&] { return !thread.isRunning(); }));
    EXPECT_TRUE(thread.hasBegun()) << "a run that has ended has still begun";
}

TEST(ThreadTest, RunsAtTheLowestPriority)
{
    const id_t self = static_cast<id_t>(syscall(SYS_gettid));
    const int starterNice = getpriority(PRIO_PROCESS, self);
    ProbeThread thread;
    ASSERT_TRUE(thread.start());
    thread.stopAndWait();
    EXPECT_EQ(thread.niceValue, 19);
    EXPECT_EQ(getpriority(PRIO_PROCESS, self), starterNice) << "the starter keeps its own priority";
}

TEST(ThreadTest, StopRequestedBeforeTheWorkerBeginsReachesIt)
{
    ProbeThread thread;
    thread.holdUntilStopped = true;
    ASSERT_TRUE(thread.start());
    thread.requestStop();
    // Lost, the request would leave the run waiting for good.
    EXPECT_TRUE(eventually([&] { return thread.hasBegun() && !thread.isRunning(); }));
}

TEST(ThreadTest, StopOfOneRunDoesNotReachTheNext)
{
    ProbeThread thread;
    thread.holdUntilStopped = true;
    ASSERT_TRUE(thread.start());
    thread.stopAndWait();
    ASSERT_TRUE(thread.start());
    ASSERT_TRUE(eventually([&] { return thread.runs == 2; }));
    EXPECT_FALSE(thread.sawStopAtBegin);
    EXPECT_TRUE(thread.isRunning()) << "the second run waits for its own stop";
    thread.stopAndWait();
    EXPECT_FALSE(thread.isRunning());
}

// How one cycle of many ends the run it started.
enum class CycleEnd {
    StopAndWait,           // at once, possibly before the worker began
    WaitForBeginThenStop,  // once the owner has seen the worker begin
    RestartAtOnce,         // by starting again, which joins the earlier run
};

class ThreadCyclesTest : public testing::TestWithParam<CycleEnd> {};

TEST_P(ThreadCyclesTest, AThousandShortRunsNeverHang)
{
    constexpr int kCycles = 1000;
    // The run's thread reads what it needs from its own copies; the test's
    // objects outlive it, since runBounded joins it.
    const CycleEnd end = GetParam();
    ProbeThread thread;
    apptest::runBounded("a start/stop cycle hung", [&](apptest::RunProgress& progress) {
        for (int i = 0; i < kCycles; ++i) {
            if (!thread.start()) return;
            switch (end) {
            case CycleEnd::StopAndWait:
                thread.stopAndWait();
                break;
            case CycleEnd::WaitForBeginThenStop:
                while (!thread.hasBegun())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                thread.stopAndWait();
                break;
            case CycleEnd::RestartAtOnce:
                break;
            }
            progress.advance();
        }
        thread.stopAndWait();
    });
    EXPECT_EQ(thread.runs, kCycles);
    EXPECT_FALSE(thread.isRunning());
}

INSTANTIATE_TEST_SUITE_P(Ends, ThreadCyclesTest,
                         testing::Values(CycleEnd::StopAndWait, CycleEnd::WaitForBeginThenStop,
                                         CycleEnd::RestartAtOnce),
                         [](const testing::TestParamInfo<CycleEnd>& info) {
                             switch (info.param) {
                             case CycleEnd::StopAndWait: return "StopAndWait";
                             case CycleEnd::WaitForBeginThenStop: return "WaitForBeginThenStop";
                             case CycleEnd::RestartAtOnce: return "RestartAtOnce";
                             }
                             return "";
                         });

// Never reaches its end: the condition only keeps the compiler from seeing an
// endless recursion, and the use of the result after the call from turning it
// into a loop.
volatile unsigned s_depthLimit = UINT_MAX;

unsigned recurseDeeply(unsigned depth)
{
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    if (depth == s_depthLimit) return frame[0];
    return recurseDeeply(depth + 1) + frame[0];
}

class OverflowingThread : public Velto::orrelind::Thread {
public:
    ~OverflowingThread() override { stopAndWait(); }

protected:
    void run() override { recurseDeeply(0); }
};

// The signal of a stack overflow can only be handled on another stack, and
// each thread needs one of its own.
TEST(ThreadCrashTest, StackOverflowOnTheWorkerIsReported)
{
    testsupport::TempDir temp;
    const std::string log = temp.file("log");
    const int status = testsupport::waitStatusInChild([&] {
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (logFd < 0 || ::dup2(logFd, 2) < 0) return 2;
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (!platform::installCrashReporter()) return 3;
        OverflowingThread thread;
        if (!thread.start()) return 4;
        thread.stopAndWait();
        return 0;
    });

    ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string text = testsupport::fileText(log);
    const std::size_t report =
        text.find("\nErrorHandler: MEMORY ACCESS VIOLATION\n AT LOCATION 0x");
    ASSERT_NE(report, std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\nRegisters:\r\nEAX=", report), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\nStack dump:\r\n", report), std::string::npos) << text;
}

}  // namespace
