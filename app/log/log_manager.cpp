#include "app/log/log_manager.h"

#include "app/log/log_pattern.h"

#include <utility>

namespace {

// Holds the program's manager for the whole run, including exit-time
// destruction, and closes it at the point where a static manager would have
// been destroyed. A destroyed manager could not be asked whether it is closed.
class manager_closed_at_exit {
public:
    manager_closed_at_exit() : m_manager(*new log_manager) {}
    ~manager_closed_at_exit() { m_manager.close(); }

    manager_closed_at_exit(const manager_closed_at_exit&) = delete;
    manager_closed_at_exit& operator=(const manager_closed_at_exit&) = delete;

    log_manager& manager() const { return m_manager; }

private:
    log_manager& m_manager;
};

}  // namespace

log_manager& log_manager::instance()
{
    static const manager_closed_at_exit holder;
    return holder.manager();
}

log_manager::~log_manager()
{
    close();
}

std::shared_ptr<logger_impl> log_manager::channel(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_channels.find(name);
    if (found != m_channels.end()) return found->second.channel;

    auto channel = std::make_shared<logger_impl>(name);
    for (const auto& appender : m_appenderRules) {
        if (logPatternMatches(appender.pattern, name)) {
            channel->addAppender(appender.function, appender.index);
        }
    }
    for (const auto& modifier : m_modifierRules) {
        if (logPatternMatches(modifier.pattern, name)) {
            channel->addModifier(modifier.function, modifier.index);
        }
    }
    channel->setEnabled(enabledByRules(name));
    m_channels.emplace(name, channel_entry{channel, {}});
    return channel;
}

void log_manager::addAppender(const std::string& pattern, log_appender appender, int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_appenderRules.push_back({pattern, appender, index});
    for (auto& entry : m_channels) {
        if (logPatternMatches(pattern, entry.first)) entry.second.channel->addAppender(appender, index);
    }
}

void log_manager::addModifier(const std::string& pattern, log_modifier modifier, int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_modifierRules.push_back({pattern, modifier, index});
    for (auto& entry : m_channels) {
        if (logPatternMatches(pattern, entry.first)) entry.second.channel->addModifier(modifier, index);
    }
}

void log_manager::enable(const std::string& pattern, bool enabled)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enableRules.push_back({pattern, enabled});
    for (auto& entry : m_channels) entry.second.channel->setEnabled(enabledByRules(entry.first));
}

bool log_manager::enabledByRules(const std::string& name) const
{
    for (auto rule = m_enableRules.rbegin(); rule != m_enableRules.rend(); ++rule) {
        if (logPatternMatches(rule->pattern, name)) return rule->enabled;
    }
    return true;
}

void log_manager::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_caching = false;
    for (auto& entry : m_channels) {
        if (!m_closed) {
            for (auto& line : entry.second.cache) deliver(*entry.second.channel, std::move(line));
        }
        entry.second.cache.clear();
    }
}

void log_manager::close()
{
    flush();
    m_closed = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_channels.clear();
    m_appenderRules.clear();
    m_modifierRules.clear();
    m_enableRules.clear();
}

void log_manager::write(logger_impl& channel, std::string text)
{
    if (m_closed) return;
    if (m_caching) {
        bool overflow = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_caching) {
                if (!channel.enabled()) return;
                const auto found = m_channels.find(channel.name());
                if (found == m_channels.end() || found->second.channel.get() != &channel) return;
                std::vector<std::string>& cache = found->second.cache;
                cache.push_back(std::move(text));
                if (cache.size() <= cacheLimit) return;
                overflow = true;
            }
        }
        if (overflow) {
            flush();
            return;
        }
    }
    deliver(channel, std::move(text));
}

void log_manager::deliver(logger_impl& channel, std::string text)
{
    if (!channel.write(std::move(text))) ++m_droppedLines;
}

unsigned long log_manager::takeDroppedLines()
{
    return m_droppedLines.exchange(0);
}
