#include "app/Thread.h"

#include "app/log/Log.h"
#include "platform/CrashReporter.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Velto {
namespace orrelind {

namespace {

// The weakest nice value: on Linux the scheduling policy of ordinary threads
// has a single priority, so "lowest" is the thread's own nice value.
constexpr int kLowestNice = 19;

}  // namespace

Thread::Thread()
{
    pthread_attr_init(&m_attributes);
    pthread_attr_setdetachstate(&m_attributes, PTHREAD_CREATE_JOINABLE);
}

Thread::~Thread()
{
    stopAndWait();
    pthread_attr_destroy(&m_attributes);
}

bool Thread::start()
{
    join();
    m_stopRequested.store(false);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_begun = false;
    }
    const int error = pthread_create(&m_thread, &m_attributes, &Thread::body, this);
    if (error != 0) {
        log_line(ERROR()) << "Thread::start - can't create a thread: " << std::strerror(error);
        return false;
    }
    m_joinable = true;
    return true;
}

bool Thread::isRunning() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

bool Thread::hasBegun() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_begun;
}

void Thread::stopAndWait()
{
    requestStop();
    join();
}

void Thread::join()
{
    if (!m_joinable) return;
    pthread_join(m_thread, nullptr);
    m_joinable = false;
}

void* Thread::body(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    if (!platform::installThreadAlternateStack()) {
        log_line(WARNING()) << "Thread: no alternate signal stack, a stack overflow of this thread "
                               "goes unreported: "
                            << std::strerror(errno);
    }
    // Only the calling thread's nice value changes; the owner keeps its own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLowestNice);
    {
        std::lock_guard<std::mutex> lock(thread->m_mutex);
        thread->m_running = true;
        thread->m_begun = true;
    }
    thread->run();
    std::lock_guard<std::mutex> lock(thread->m_mutex);
    thread->m_running = false;
    return nullptr;
}

}  // namespace orrelind
}  // namespace Velto
