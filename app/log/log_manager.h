#pragma once

#include "app/log/logger_impl.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The registry of log channels and of the rules that wire them: appender,
// modifier and enable rules, each for the channel names a pattern matches
// (see logPatternMatches), applied to the channels that exist when the rule
// is added and to every channel made later.
//
// Until flush() is first called, lines are cached per channel instead of
// written; a channel whose cache grows past cacheLimit lines flushes every
// cache at once and so ends caching early.
//
// The program's manager is instance(). A manager made directly is separate
// from it (tests make their own); its channels must not outlive it.
//
// Lock order: the manager's lock, then a channel's lock.
class log_manager {
public:
    static constexpr std::size_t cacheLimit = 256;

    // Made on first use and never destroyed: lines logged during exit-time
    // destruction still find it. It is closed where exit-time destruction
    // would have destroyed it.
    static log_manager& instance();

    log_manager() = default;
    // Closes the manager.
    ~log_manager();

    log_manager(const log_manager&) = delete;
    log_manager& operator=(const log_manager&) = delete;

    // The channel of that name, made and wired by the rules when it is new.
    std::shared_ptr<logger_impl> channel(const std::string& name);

    void addAppender(const std::string& pattern, log_appender appender, int index);
    void addModifier(const std::string& pattern, log_modifier modifier, int index);

    // Every channel is on or off as the last enable rule matching its name
    // says; on when no rule matches.
    void enable(const std::string& pattern, bool enabled);

    // Ends caching for good and writes the cached lines, channel by channel in
    // byte order of their names.
    void flush();

    // Flushes the cache, then drops every later line and forgets every
    // channel and rule.
    void close();

    // Writes a finished line of that channel, or caches it.
    void write(logger_impl& channel, std::string text);

    // How many lines were lost because their channel had no appender when they
    // were written; the count starts again from 0.
    unsigned long takeDroppedLines();

private:
    struct channel_entry {
        std::shared_ptr<logger_impl> channel;
        std::vector<std::string> cache;
    };
    template <typename Function>
    struct rule {
        std::string pattern;
        Function function;
        int index;
    };
    struct enable_rule {
        std::string pattern;
        bool enabled;
    };

    bool enabledByRules(const std::string& name) const;
    void deliver(logger_impl& channel, std::string text);

    std::mutex m_mutex;
    // Ordered by the bytes of the names (std::string compares as unsigned char).
    std::map<std::string, channel_entry> m_channels;
    std::vector<rule<log_appender>> m_appenderRules;
    std::vector<rule<log_modifier>> m_modifierRules;
    std::vector<enable_rule> m_enableRules;
    std::atomic<bool> m_caching{true};
    std::atomic<bool> m_closed{false};
    std::atomic<unsigned long> m_droppedLines{0};
};
