#pragma once

namespace platform {

// Reports a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT):
// the kind of fault, the faulting instruction's address and, the first time,
// the processor registers, the code bytes there and the top of the stack. The
// report ends the log with a line break and is shown as the message box
// "ErrorHandler" (the log and the original standard error). The signal's
// default action then ends the process, so its exit status names the signal.
//
// The handler runs on an alternate stack of the calling thread, so a stack
// overflow of that thread is reported too; it allocates nothing and writes
// with write(2) only. False (errno set) when a handler could not be installed.
bool installCrashReporter();

}  // namespace platform
