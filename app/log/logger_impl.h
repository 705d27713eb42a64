#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Writes a finished line somewhere (channel name, text).
using log_appender = std::function<void(const std::string& channel, const std::string& text)>;
// Shapes a line before it is written (channel name, text to change in place).
using log_modifier = std::function<void(const std::string& channel, std::string& text)>;

// One named channel: its modifiers and appenders, each list ordered by index
// (equal indexes in the order added), and whether it is on. Made and wired by
// the log_manager; code logs through a log_channel handle.
//
// Modifiers and appenders run under the channel's lock and must not log.
class logger_impl {
public:
    explicit logger_impl(std::string name);

    logger_impl(const logger_impl&) = delete;
    logger_impl& operator=(const logger_impl&) = delete;

    const std::string& name() const { return m_name; }

    // Read without the lock: the one test a line on a disabled channel costs.
    bool enabled() const { return m_enabled.load(std::memory_order_relaxed); }
    // Turning off has no effect while the channel is always enabled.
    void setEnabled(bool enabled);
    // While set, the channel is on whatever the enable rules say.
    void setAlwaysEnabled(bool alwaysEnabled);

    void addAppender(log_appender appender, int index);
    void addModifier(log_modifier modifier, int index);

    // Runs the modifiers in order on the text, then hands it to the appenders
    // in order. False when the channel is on but has no appender, so the line
    // is lost; true otherwise (also when the channel is off).
    bool write(std::string text);

private:
    template <typename Function>
    struct indexed {
        int index;
        Function function;
    };

    template <typename Function>
    static void insertByIndex(std::vector<indexed<Function>>& list, Function function, int index);

    std::vector<indexed<log_appender>> m_appenders;
    std::vector<indexed<log_modifier>> m_modifiers;
    const std::string m_name;
    std::atomic<bool> m_enabled{false};
    bool m_alwaysEnabled = false;
    std::mutex m_mutex;
};
