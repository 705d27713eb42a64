#pragma once

#include <pthread.h>

#include <atomic>
#include <mutex>

namespace Velto {
namespace orrelind {

// One worker thread at the lowest scheduling priority, started and stopped
// by its owner (one controlling thread) and able to run again after it has
// ended. The worker is never killed: the owner asks it to stop, the work
// polls stopRequested() between units, and the owner joins it.
class Thread {
public:
    Thread();
    // Stops and joins a worker that still runs. A subclass whose run() uses
    // its own members must call stopAndWait() in its own destructor, since
    // those members are gone by the time this one runs.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the worker; a worker of an earlier start is joined first (it
    // must be ending already, or this waits for it). Clears the stop request,
    // so a stop asked for before the worker begins is not lost by it. False,
    // with an ERROR line, when no thread could be made.
    bool start();
    // True from the moment the worker has begun until run() has returned.
    bool isRunning() const;
    // True once the worker of the latest start has begun; it stays true after
    // that worker ends and is cleared only by the next start, so a starter
    // polling it cannot miss a short run.
    bool hasBegun() const;
    // Asks the worker to stop; it ends after its current unit of work.
    void requestStop() { m_stopRequested.store(true); }
    bool stopRequested() const { return m_stopRequested.load(); }
    // Asks the worker to stop and waits until it has ended.
    void stopAndWait();

protected:
    // The work, on the worker thread.
    virtual void run() = 0;

private:
    static void* body(void* self);
    void join();

    std::atomic<bool> m_stopRequested{false};
    // Guards m_running and m_begun.
    mutable std::mutex m_mutex;
    bool m_running = false;
    bool m_begun = false;
    pthread_t m_thread{};
    pthread_attr_t m_attributes;
    // A worker was made and not joined yet; owner only.
    bool m_joinable = false;
};

}  // namespace orrelind
}  // namespace Velto
