#include "platform/CrashReporter.h"

#include "platform/MessageBox.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cfenv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a crashed child left: how it ended, its log (descriptor 2) and the
// standard error it started with.
struct Crash {
    int status = -1;
    std::string log;
    std::string original;
};

// Runs crash in a child set up as the game is once its log has taken over
// descriptor 2, with the crash reporter installed. A child that survives
// exits with 0.
Crash crashInChild(const testsupport::TempDir& temp, const std::function<void()>& crash)
{
    const std::string log = temp.file("log");
    const std::string original = temp.file("terminal");
    Crash result;
    result.status = testsupport::waitStatusInChild([&] {
        const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int originalFd = ::open(original.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (logFd < 0 || originalFd < 0 || ::dup2(logFd, 2) < 0) return 2;
        platform::setOriginalStderr(originalFd);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        if (!platform::installCrashReporter()) return 3;
        crash();
        return 0;
    });
    result.log = testsupport::fileText(log);
    result.original = testsupport::fileText(original);
    return result;
}

// The whole message as the contract lays it out; group 1 is the fault's
// text, group 2 the location (which is also EIP), group 3 the code bytes,
// group 4 the stack words.
const std::regex& reportPattern()
{
    const std::string word = "[0-9a-f]{" + std::to_string(sizeof(void*) * 2) + "}";
    const std::string segment = "[0-9a-f]{4}";
    const std::string stackWord = "(?:[0-9a-f]{8}|\\?{8})";
    static const std::regex pattern("ErrorHandler: ([A-Z ]+)\n AT LOCATION 0x(" + word +
                                    ")\r\n\r\nRegisters:\r\n"
                                    "EAX=" +
                                    word + "  CS=" + segment + "  EIP=\\2  EFLAGS=" + word +
                                    "\r\nEBX=" + word + "  SS=" + segment + "  ESP=" + word +
                                    "  EBP=" + word + "\r\nECX=" + word + "  DS=" + segment +
                                    "  ESI=" + word + "  FS=" + segment + "\r\nEDX=" + word +
                                    "  ES=" + segment + "  EDI=" + word + "  GS=" + segment +
                                    "\r\n\r\nBytes at CS::EIP:\r\n((?:(?:[0-9a-f]{2}|\\?\\?) ){16})"
                                    "\r\n\r\nStack dump:\r\n((?:(?:" +
                                    stackWord + " ){7}" + stackWord + "\r\n){4})\n\n");
    return pattern;
}

int termSignal(int status)
{
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// The log gets a line break of its own, then the message; the original
// standard error only the message.
void expectReportedOnce(const Crash& crash, std::smatch& parts)
{
    ASSERT_TRUE(std::regex_match(crash.original, parts, reportPattern())) << crash.original;
    const std::string inLog = "\n" + crash.original;
    ASSERT_GE(crash.log.size(), inLog.size()) << crash.log;
    EXPECT_EQ(crash.log.substr(crash.log.size() - inLog.size()), inLog);
    EXPECT_EQ(crash.log.find("ErrorHandler:"), crash.log.size() - crash.original.size())
        << crash.log;
}

struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
    const char* fault;
    // What the code bytes begin with; empty when it is not checked.
    const char* code;
};

void PrintTo(const CrashCase& c, std::ostream* out)
{
    *out << c.name;
}

// The faults must reach the processor: in a build with the undefined-
// behaviour checks, those would end the child first.
__attribute__((no_sanitize("undefined"))) void writeThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

__attribute__((no_sanitize("undefined"))) void divideByIntegerZero()
{
    volatile int dividend = 1;
    volatile int zero = 0;
    volatile int result = dividend / zero;
    (void)result;
}

void divideByFloatZero()
{
    feenableexcept(FE_DIVBYZERO);
    volatile double zero = 0.0;
    volatile double result = 1.0 / zero;
    (void)result;
}

// A mapping of an empty file has no page behind it.
void readPastMappedFile()
{
    const int fd = ::memfd_create("empty", MFD_CLOEXEC);
    void* page = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
    if (page == MAP_FAILED) return;
    volatile char byte = *static_cast<volatile char*>(page);
    (void)byte;
}

void abortTheProgram()
{
    std::abort();
}

[[gnu::noinline]] void throwError()
{
    throw std::runtime_error("nobody catches this");
}

void throwUncaught() noexcept
{
    throwError();
}

// Another process sends the signal: nothing faults again when the handler
// returns, so only the reporter's own raise ends the process.
void receiveSegvFromOutside()
{
    ::kill(::getpid(), SIGSEGV);
}

#if defined(__x86_64__)
void executeUndefinedInstruction()
{
    asm volatile("ud2");
}

void hitBreakpoint()
{
    asm volatile("int3");
}

// With the alignment-check flag on, a 4-byte read from an odd address faults.
// The handler starts with the flag still on.
alignas(16) char s_alignedBuffer[16];

void readMisalignedWithAlignmentChecks()
{
    asm volatile(
        "pushfq\n\torq $0x40000, (%%rsp)\n\tpopfq\n\tmovl (%0), %%eax" ::"r"(s_alignedBuffer + 1)
        : "eax", "memory", "cc");
}

// The trap flag stops the processor after the next instruction.
void stepWithTrapFlag()
{
    asm volatile("pushfq\n\torq $0x100, (%%rsp)\n\tpopfq\n\tnop" ::: "memory", "cc");
}
#endif

class CrashReporterTest : public ::testing::TestWithParam<CrashCase> {
protected:
    testsupport::TempDir temp;
};

TEST_P(CrashReporterTest, ReportsTheFaultInTheLogAndOnTheOriginalStderrThenEndsByTheSignal)
{
    const CrashCase& c = GetParam();
    const Crash crash = crashInChild(temp, c.crash);

    EXPECT_EQ(termSignal(crash.status), c.signal) << "wait status " << crash.status;
    std::smatch parts;
    expectReportedOnce(crash, parts);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts[1].str(), c.fault);
    EXPECT_EQ(parts[3].str().find("?"), std::string::npos) << "code unreadable";
    EXPECT_EQ(parts[4].str().find("?"), std::string::npos) << "stack unreadable";
    EXPECT_EQ(parts[3].str().rfind(c.code, 0), 0u) << parts[3].str();
}

INSTANTIATE_TEST_SUITE_P(
    EveryFatalSignal, CrashReporterTest,
    ::testing::Values(
        CrashCase{"WriteThroughNull", writeThroughNull, SIGSEGV, "MEMORY ACCESS VIOLATION", ""},
        CrashCase{"SegvSentByAnotherProcess", receiveSegvFromOutside, SIGSEGV,
                  "MEMORY ACCESS VIOLATION", ""},
        CrashCase{"ReadPastMappedFile", readPastMappedFile, SIGBUS, "MEMORY ACCESS VIOLATION", ""},
        CrashCase{"IntegerDivideByZero", divideByIntegerZero, SIGFPE, "INTEGER DIVIDE ERROR", ""},
        CrashCase{"FloatDivideByZero", divideByFloatZero, SIGFPE, "FLOATING POINT DIVIDE BY ZERO",
                  ""},
        CrashCase{"Abort", abortTheProgram, SIGABRT, "UNKNOWN ERROR TYPE", ""},
        CrashCase{"UncaughtException", throwUncaught, SIGABRT, "UNKNOWN ERROR TYPE", ""}
#if defined(__x86_64__)
        ,
        CrashCase{"MisalignedAccess", readMisalignedWithAlignmentChecks, SIGBUS,
                  "DATA TYPE MISALIGMENT", ""},
        CrashCase{"UndefinedInstruction", executeUndefinedInstruction, SIGILL, "UNKNOWN ERROR TYPE",
                  "0f 0b "},
        CrashCase{"Breakpoint", hitBreakpoint, SIGTRAP, "A BREAKPOINT WAS ENCOUNTERED", ""},
        CrashCase{"TraceTrap", stepWithTrapFlag, SIGTRAP, "TRACE TRAP", ""}
#endif
        ),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST(CrashReporterStackTest, StackOverflowIsReportedFromTheAlternateStack)
{
    testsupport::TempDir temp;
    const Crash crash = crashInChild(temp, [] {
        const rlimit smallStack{4 << 20, 4 << 20};
        ::setrlimit(RLIMIT_STACK, &smallStack);
        recurseDeeply(0);
    });

    EXPECT_EQ(termSignal(crash.status), SIGSEGV) << "wait status " << crash.status;
    std::smatch parts;
    expectReportedOnce(crash, parts);
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts[1].str(), "MEMORY ACCESS VIOLATION");
}

// Two threads fault at once: one report, whole, with the registers.
TEST(CrashReporterThreadsTest, FaultsInTwoThreadsGiveOneWholeReport)
{
    testsupport::TempDir temp;
    const Crash crash = crashInChild(temp, [] {
        std::atomic<bool> go{false};
        auto fault = [&go] {
            while (!go.load()) {
            }
            writeThroughNull();
        };
        std::thread first(fault);
        std::thread second(fault);
        go.store(true);
        first.join();
        second.join();
    });

    EXPECT_EQ(termSignal(crash.status), SIGSEGV) << "wait status " << crash.status;
    std::smatch parts;
    expectReportedOnce(crash, parts);
}

}  // namespace
