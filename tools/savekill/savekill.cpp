// libsavekill.so: preloaded into the game (LD_PRELOAD) by scripts/killtest.sh,
// it ends the game with SIGKILL at a chosen moment of a save, as a power cut
// or the system's out-of-memory killer would:
//
//   SAVEKILL_AT=rename    just before the N-th rename onto a matching file
//                         (the new text is complete in its temporary file)
//   SAVEKILL_AT=renamed   just after the N-th rename onto a matching file
//   SAVEKILL_AT=write     in the middle of the N-th write to a matching file:
//                         half of the bytes are written, then the kill
//   SAVEKILL_COUNT=N      which event kills (from 1)
//   SAVEKILL_MATCH=text   a file matches when its path holds text
//                         (default "/profiles/")
//   SAVEKILL_ARMED=path   events count only while this file exists, so the
//                         script can let start-up pass first
//
// Before the kill it writes one line beginning "savekill: " to standard error,
// which the game sends to its log. Without SAVEKILL_AT it changes nothing.

#include <dlfcn.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Moment { None, BeforeRename, AfterRename, MidWrite };

struct Settings {
    Moment moment = Moment::None;
    long count = 0;
    const char* match = "/profiles/";
    const char* armed = nullptr;
};

const Settings& settings()
{
    static const Settings read = [] {
        Settings result;
        const char* at = std::getenv("SAVEKILL_AT");
        const char* count = std::getenv("SAVEKILL_COUNT");
        if (!at || !count) return result;
        result.count = std::strtol(count, nullptr, 10);
        if (std::strcmp(at, "rename") == 0) result.moment = Moment::BeforeRename;
        if (std::strcmp(at, "renamed") == 0) result.moment = Moment::AfterRename;
        if (std::strcmp(at, "write") == 0) result.moment = Moment::MidWrite;
        if (const char* match = std::getenv("SAVEKILL_MATCH")) result.match = match;
        result.armed = std::getenv("SAVEKILL_ARMED");
        return result;
    }();
    return read;
}

std::atomic<long> s_events{0};

bool isArmed()
{
    const char* armed = settings().armed;
    return !armed || ::access(armed, F_OK) == 0;
}

// True when this matching event is the one that kills.
bool isChosenEvent(const char* path)
{
    const Settings& chosen = settings();
    if (!path || !std::strstr(path, chosen.match) || !isArmed()) return false;
    return ++s_events == chosen.count;
}

// Straight to the kernel: the write below must not come back through this
// library's own write.
[[noreturn]] void killNow(const char* what, const char* path)
{
    char line[1200];
    const int length = std::snprintf(line, sizeof line, "savekill: killed %s %s (event %ld)\n",
                                     what, path, settings().count);
    if (length > 0) {
        const long size = length < static_cast<int>(sizeof line) ? length : sizeof line - 1;
        ::syscall(SYS_write, 2, line, size);
    }
    ::kill(::getpid(), SIGKILL);
    for (;;) ::pause();
}

template <class Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    using Rename = int (*)(const char*, const char*);
    static const Rename realRename = next<Rename>("rename");
    const Moment moment = settings().moment;
    const bool chosen =
        (moment == Moment::BeforeRename || moment == Moment::AfterRename) && isChosenEvent(to);
    if (chosen && moment == Moment::BeforeRename) killNow("before renaming onto", to);
    const int result = realRename(from, to);
    if (chosen) killNow("after renaming onto", to);
    return result;
}

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write realWrite = next<Write>("write");
    if (settings().moment != Moment::MidWrite || size == 0) return realWrite(fd, data, size);

    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[1024];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0) return realWrite(fd, data, size);
    path[length] = '\0';
    if (!isChosenEvent(path)) return realWrite(fd, data, size);
    realWrite(fd, data, size / 2);
    killNow("in the middle of writing", path);
}
