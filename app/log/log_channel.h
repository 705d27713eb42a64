#pragma once

#include "app/log/logger_impl.h"

#include <atomic>
#include <memory>
#include <string>

class log_manager;

// A handle to one channel of a log_manager, for opening log_lines on it.
// A closed handle writes nothing: the program's four handles are closed when
// exit-time destruction reaches them, so lines logged from later destructors
// are dropped.
class log_channel {
public:
    // The channel of that name in the program's manager.
    explicit log_channel(const std::string& name);
    // The channel of that name in the given manager, which must outlive the handle.
    log_channel(const std::string& name, log_manager& manager);

    log_channel(const log_channel&) = delete;
    log_channel& operator=(const log_channel&) = delete;

    const std::string& name() const { return m_channel->name(); }

    bool enabled() const
    {
        return !m_closed.load(std::memory_order_relaxed) && m_channel->enabled();
    }

    // Writes (or caches) one finished line, unless the handle is closed.
    void write(std::string text) const;

    void close() { m_closed = true; }

private:
    log_manager& m_manager;
    std::shared_ptr<logger_impl> m_channel;
    std::atomic<bool> m_closed{false};
};
