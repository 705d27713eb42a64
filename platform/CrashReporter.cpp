#include "platform/CrashReporter.h"

#include "platform/MessageBox.h"
#include "platform/TextValues.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {

namespace {

const int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

// Room for the handler and the processor state the kernel saves beside it,
// which takes several kilobytes on processors with wide vector registers.
constexpr std::size_t kAlternateStackSize = 64 * 1024;
alignas(16) char s_alternateStack[kAlternateStackSize];

// The alternate stack of a thread other than the installing one. It is given
// up before it is freed: a signal arriving later in the thread's end must not
// be handled on freed memory.
class ThreadAlternateStack {
public:
    ThreadAlternateStack() = default;
    ThreadAlternateStack(const ThreadAlternateStack&) = delete;
    ThreadAlternateStack& operator=(const ThreadAlternateStack&) = delete;

    ~ThreadAlternateStack()
    {
        if (m_memory == nullptr) return;
        stack_t none{};
        none.ss_flags = SS_DISABLE;
        ::sigaltstack(&none, nullptr);
        ::munmap(m_memory, kAlternateStackSize);
    }

    bool install()
    {
        stack_t current{};
        if (::sigaltstack(nullptr, &current) != 0) return false;
        if ((current.ss_flags & SS_DISABLE) == 0) return true;
        void* memory = ::mmap(nullptr, kAlternateStackSize, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        if (memory == MAP_FAILED) return false;
        stack_t alternate{};
        alternate.ss_sp = memory;
        alternate.ss_size = kAlternateStackSize;
        if (::sigaltstack(&alternate, nullptr) != 0) {
            const int error = errno;
            ::munmap(memory, kAlternateStackSize);
            errno = error;
            return false;
        }
        m_memory = memory;
        return true;
    }

private:
    void* m_memory = nullptr;
};

thread_local ThreadAlternateStack s_threadAlternateStack;

// Memory the reporter is not sure it may read (a wild instruction pointer, a
// stack pointer in the guard page) is copied through this pipe: write(2)
// fails with EFAULT where reading it directly would fault again. The write
// goes to the kernel as a bare system call: a wrapper that checks the memory
// first (as a sanitizer's does) would read it itself, or refuse the stack's
// own guard zones.
int s_probe[2] = {-1, -1};

// The thread writing the report; 0 while none is.
std::atomic<long> s_reportingThread{0};

// How long a thread that faults while another writes the report waits for
// that report to end the process.
constexpr int kWaitSteps = 500;
constexpr long kWaitStepNanoseconds = 10 * 1000 * 1000;

// Digits of an address or general register on this machine.
constexpr int kWordDigits = static_cast<int>(sizeof(void*) * 2);

// A report built in place: no allocation in a signal handler. Text beyond the
// capacity is cut, which the fixed report never reaches.
class ReportText {
public:
    void append(const char* text)
    {
        while (*text != '\0' && m_size < sizeof m_text) m_text[m_size++] = *text++;
    }

    void appendHex(std::uint64_t value, int digits)
    {
        static const char hexDigits[] = "0123456789abcdef";
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
            if (m_size == sizeof m_text) return;
            m_text[m_size++] = hexDigits[(value >> shift) & 0xf];
        }
    }

    const char* data() const { return m_text; }
    std::size_t size() const { return m_size; }

private:
    char m_text[4096];
    std::size_t m_size = 0;
};

struct Registers {
    std::uint64_t ax, bx, cx, dx, si, di, bp, sp, ip, flags;
    std::uint16_t cs, ss, ds, es, fs, gs;
};

#if defined(__x86_64__)
// Segment selectors as the handler sees them.
std::uint16_t liveSs()
{
    std::uint16_t selector;
    asm volatile("mov %%ss, %0" : "=r"(selector));
    return selector;
}

std::uint16_t liveDs()
{
    std::uint16_t selector;
    asm volatile("mov %%ds, %0" : "=r"(selector));
    return selector;
}

std::uint16_t liveEs()
{
    std::uint16_t selector;
    asm volatile("mov %%es, %0" : "=r"(selector));
    return selector;
}

std::uint16_t liveFs()
{
    std::uint16_t selector;
    asm volatile("mov %%fs, %0" : "=r"(selector));
    return selector;
}

std::uint16_t liveGs()
{
    std::uint16_t selector;
    asm volatile("mov %%gs, %0" : "=r"(selector));
    return selector;
}
#endif

// False when this machine's signal context does not carry the integer and
// control registers the report names.
bool registersOf(const void* context, Registers& out)
{
#if defined(__x86_64__)
    const ucontext_t* user = static_cast<const ucontext_t*>(context);
    const greg_t* regs = user->uc_mcontext.gregs;
    auto value = [regs](int index) { return static_cast<std::uint64_t>(regs[index]); };
    out.ax = value(REG_RAX);
    out.bx = value(REG_RBX);
    out.cx = value(REG_RCX);
    out.dx = value(REG_RDX);
    out.si = value(REG_RSI);
    out.di = value(REG_RDI);
    out.bp = value(REG_RBP);
    out.sp = value(REG_RSP);
    out.ip = value(REG_RIP);
    out.flags = value(REG_EFL);
    const std::uint64_t selectors = value(REG_CSGSFS);
    out.cs = static_cast<std::uint16_t>(selectors);
    // The kernel saves SS only when it says so (UC_SIGCONTEXT_SS), and FS, GS,
    // DS and ES not at all; user code does not change them in 64-bit mode, so
    // the handler's own are the faulting code's.
    constexpr unsigned long contextHasSs = 0x2;
    out.ss = (user->uc_flags & contextHasSs) != 0 ? static_cast<std::uint16_t>(selectors >> 48)
                                                  : liveSs();
    out.ds = liveDs();
    out.es = liveEs();
    out.fs = liveFs();
    out.gs = liveGs();
    return true;
#elif defined(__i386__)
    const greg_t* regs = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    auto value = [regs](int index) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(regs[index]));
    };
    auto selector = [regs](int index) { return static_cast<std::uint16_t>(regs[index]); };
    out.ax = value(REG_EAX);
    out.bx = value(REG_EBX);
    out.cx = value(REG_ECX);
    out.dx = value(REG_EDX);
    out.si = value(REG_ESI);
    out.di = value(REG_EDI);
    out.bp = value(REG_EBP);
    out.sp = value(REG_UESP);
    out.ip = value(REG_EIP);
    out.flags = value(REG_EFL);
    out.cs = selector(REG_CS);
    out.ss = selector(REG_SS);
    out.ds = selector(REG_DS);
    out.es = selector(REG_ES);
    out.fs = selector(REG_FS);
    out.gs = selector(REG_GS);
    return true;
#else
    (void)context;
    (void)out;
    return false;
#endif
}

// The fault's name in the report. A bus error other than a misaligned access
// (a mapped file cut short) is a failed memory access as well; an abort, an
// uncaught exception among them, has no name of its own.
const char* faultText(int signal, int code)
{
    switch (signal) {
    case SIGSEGV:
        return "MEMORY ACCESS VIOLATION";
    case SIGBUS:
        return code == BUS_ADRALN ? "DATA TYPE MISALIGMENT" : "MEMORY ACCESS VIOLATION";
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV:
            return "INTEGER DIVIDE ERROR";
        case FPE_INTOVF:
            return "INTEGER OVERFLOW";
        case FPE_FLTDIV:
            return "FLOATING POINT DIVIDE BY ZERO";
        case FPE_FLTOVF:
            return "FLOATING POINT OVERFLOW";
        case FPE_FLTUND:
            return "FLOATING POINT UNDERFLOW";
        case FPE_FLTRES:
            return "FLOATING POINT INEXACT RESULT";
        case FPE_FLTINV:
            return "FLOATING POINT INVALID OPERATION";
        case FPE_FLTSUB:
            return "OUT OF BOUNDS FOR ARRAY";
        }
        break;
    case SIGILL:
        if (code == ILL_PRVOPC || code == ILL_PRVREG) return "PRIVELEGED INSTRUCTION";
        break;
    case SIGTRAP:
        // x86 reports the breakpoint instruction as a trap the kernel raised.
        if (code == TRAP_BRKPT || code == SI_KERNEL) return "A BREAKPOINT WAS ENCOUNTERED";
        if (code == TRAP_TRACE) return "TRACE TRAP";
        break;
    }
    return "UNKNOWN ERROR TYPE";
}

// Copies what can be read of [address, address + size) from its start;
// returns the number of bytes copied.
std::size_t copyReadable(std::uint64_t address, unsigned char* to, std::size_t size)
{
    if (s_probe[1] < 0) return 0;
    const void* from = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(address));
    const long written = ::syscall(SYS_write, s_probe[1], from, size);
    if (written <= 0) return 0;
    std::size_t copied = 0;
    while (copied < static_cast<std::size_t>(written)) {
        const ssize_t got =
            ::read(s_probe[0], to + copied, static_cast<std::size_t>(written) - copied);
        if (got <= 0) break;
        copied += static_cast<std::size_t>(got);
    }
    return copied;
}

void appendRegisters(ReportText& report, const Registers& r)
{
    report.append("\r\n\r\nRegisters:\r\n");
    report.append("EAX=");
    report.appendHex(r.ax, kWordDigits);
    report.append("  CS=");
    report.appendHex(r.cs, 4);
    report.append("  EIP=");
    report.appendHex(r.ip, kWordDigits);
    report.append("  EFLAGS=");
    report.appendHex(r.flags, kWordDigits);
    report.append("\r\nEBX=");
    report.appendHex(r.bx, kWordDigits);
    report.append("  SS=");
    report.appendHex(r.ss, 4);
    report.append("  ESP=");
    report.appendHex(r.sp, kWordDigits);
    report.append("  EBP=");
    report.appendHex(r.bp, kWordDigits);
    report.append("\r\nECX=");
    report.appendHex(r.cx, kWordDigits);
    report.append("  DS=");
    report.appendHex(r.ds, 4);
    report.append("  ESI=");
    report.appendHex(r.si, kWordDigits);
    report.append("  FS=");
    report.appendHex(r.fs, 4);
    report.append("\r\nEDX=");
    report.appendHex(r.dx, kWordDigits);
    report.append("  ES=");
    report.appendHex(r.es, 4);
    report.append("  EDI=");
    report.appendHex(r.di, kWordDigits);
    report.append("  GS=");
    report.appendHex(r.gs, 4);
}

// Bytes and words that cannot be read are shown as question marks.
void appendCode(ReportText& report, std::uint64_t instruction)
{
    constexpr std::size_t count = 16;
    unsigned char bytes[count];
    const std::size_t readable = copyReadable(instruction, bytes, count);
    report.append("\r\n\r\nBytes at CS::EIP:\r\n");
    for (std::size_t i = 0; i < count; ++i) {
        if (i < readable) {
            report.appendHex(bytes[i], 2);
        } else {
            report.append("??");
        }
        report.append(" ");
    }
}

void appendStack(ReportText& report, std::uint64_t stackPointer)
{
    constexpr std::size_t words = 32;
    unsigned char bytes[words * 4];
    const std::size_t readable = copyReadable(stackPointer, bytes, sizeof bytes);
    report.append("\r\n\r\nStack dump:\r\n");
    for (std::size_t i = 0; i < words; ++i) {
        if ((i + 1) * 4 <= readable) {
            std::uint32_t word;
            std::memcpy(&word, bytes + i * 4, sizeof word);
            report.appendHex(word, 8);
        } else {
            report.append("????????");
        }
        report.append(i % 8 == 7 ? "\r\n" : " ");
    }
}

// Another thread is writing the report; it ends the process when done.
void waitForTheReport()
{
    const timespec step{0, kWaitStepNanoseconds};
    for (int i = 0; i < kWaitSteps; ++i) ::nanosleep(&step, nullptr);
}

// The signal is blocked while its handler runs: raised now, it is delivered
// with the default action as soon as the handler returns, also when it was
// sent by another process and the interrupted code would otherwise go on.
void endWithDefaultAction(int signal)
{
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (const int fatal : kFatalSignals) ::sigaction(fatal, &standard, nullptr);
    ::raise(signal);
}

// The faulting code may have turned on alignment checks, which the kernel
// leaves on for the handler; the reporter and the C library it calls do not
// keep to them.
void allowUnalignedAccess()
{
#if defined(__x86_64__)
    asm volatile("pushfq\n\tandq $~0x40000, (%%rsp)\n\tpopfq" ::: "memory", "cc");
#elif defined(__i386__)
    asm volatile("pushfl\n\tandl $~0x40000, (%%esp)\n\tpopfl" ::: "memory", "cc");
#endif
}

void reportFatalSignal(int signal, siginfo_t* info, void* context)
{
    allowUnalignedAccess();
    long owner = 0;
    if (!s_reportingThread.compare_exchange_strong(owner, ::syscall(SYS_gettid))) {
        waitForTheReport();
        endWithDefaultAction(signal);
        return;
    }

    ReportText message;
    message.append("ErrorHandler: ");
    message.append(faultText(signal, info->si_code));
    message.append("\n AT LOCATION 0x");
    Registers registers;
    const bool haveRegisters = registersOf(context, registers);
    message.appendHex(haveRegisters ? registers.ip
                                    : reinterpret_cast<std::uintptr_t>(info->si_addr),
                      kWordDigits);
    if (haveRegisters) {
        appendRegisters(message, registers);
        appendCode(message, registers.ip);
        appendStack(message, registers.sp);
    }
    // The report's own line break, then the message's.
    message.append("\n\n");

    writeAll(STDERR_FILENO, "\n", 1);
    writeMessageText(message.data(), message.size());
    endWithDefaultAction(signal);
}

}  // namespace

bool installCrashReporter()
{
    // Without the pipe the report still comes, with the memory shown unread.
    if (s_probe[0] < 0 && ::pipe2(s_probe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s_probe[0] = -1;
        s_probe[1] = -1;
    }

    stack_t alternate{};
    alternate.ss_sp = s_alternateStack;
    alternate.ss_size = kAlternateStackSize;
    if (::sigaltstack(&alternate, nullptr) != 0) return false;

    struct sigaction action {};
    action.sa_sigaction = reportFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A fault inside the reporter ends the process at once instead of being
    // reported again; a reader gone from the original standard error must not
    // end it by SIGPIPE before the fault's own signal does.
    sigemptyset(&action.sa_mask);
    for (const int fatal : kFatalSignals) sigaddset(&action.sa_mask, fatal);
    sigaddset(&action.sa_mask, SIGPIPE);
    for (const int fatal : kFatalSignals) {
        if (::sigaction(fatal, &action, nullptr) != 0) return false;
    }
    return true;
}

bool installThreadAlternateStack()
{
    return s_threadAlternateStack.install();
}

}  // namespace platform
