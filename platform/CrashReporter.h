#pragma once

namespace platform {

// Reports a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT):
// the kind of fault, the faulting instruction's address and, the first time,
// the processor registers, the code bytes there and the top of the stack. The
// report ends the log with a line break and is shown as the message box
// "ErrorHandler" (the log and the original standard error). The signal's
// default action then ends the process, so its exit status names the signal.
//
// The handler runs on an alternate stack of the faulting thread, so a stack
// overflow is reported too; it allocates nothing and writes with write(2)
// only. The calling thread gets its alternate stack here, every other thread
// from installThreadAlternateStack. False (errno set) when a handler could not
// be installed.
bool installCrashReporter();

// Gives the calling thread an alternate stack of its own unless it has one
// already; the stack is given up and freed when the thread ends. Every thread
// the program starts calls it first thing: a thread begins without one, and
// without one a stack overflow on it ends the process unreported. False
// (errno set) when no stack could be made.
bool installThreadAlternateStack();

}  // namespace platform
