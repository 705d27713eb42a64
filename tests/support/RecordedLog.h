#pragma once

#include "app/log/log_manager.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Every line of the program's log from the last start() or clear() on, from
// any thread, exactly as the channel delivered it. The program's manager keeps
// its appenders for good, so the recorder is wired into it once per process
// and stays. Caching ends with the first start().
class RecordedLog {
public:
    static RecordedLog& start()
    {
        static RecordedLog* log = [] {
            auto* made = new RecordedLog;
            log_manager::instance().addAppender(
                "*", [made](const std::string& channel, const std::string& text) { made->add(channel, text); }, 0);
            log_manager::instance().flush();
            return made;
        }();
        log->clear();
        return *log;
    }

    // Every line as "channel: text".
    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> all;
        for (const Line& line : m_lines) all.push_back(line.channel + ": " + line.text);
        return all;
    }

    // The texts of one channel's lines.
    std::vector<std::string> linesOf(const std::string& channel)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> texts;
        for (const Line& line : m_lines) {
            if (line.channel == channel) texts.push_back(line.text);
        }
        return texts;
    }

    int count(const std::string& line)
    {
        const std::vector<std::string> all = lines();
        return static_cast<int>(std::count(all.begin(), all.end(), line));
    }

    // Lines beginning with prefix.
    std::vector<std::string> startingWith(const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const std::string& line : lines()) {
            if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
        }
        return found;
    }

    // Lines holding part, of the given channels only when any are given.
    std::vector<std::string> matching(const std::string& part, const std::vector<std::string>& channels = {})
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> found;
        for (const Line& line : m_lines) {
            if (!channels.empty() && std::find(channels.begin(), channels.end(), line.channel) == channels.end())
                continue;
            std::string whole = line.channel + ": " + line.text;
            if (whole.find(part) != std::string::npos) found.push_back(std::move(whole));
        }
        return found;
    }

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    struct Line {
        std::string channel;
        std::string text;
    };

    void add(const std::string& channel, const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({channel, text});
    }

    std::mutex m_mutex;
    std::vector<Line> m_lines;
};

}  // namespace testsupport
