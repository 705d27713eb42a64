#pragma once

#include "app/log/log_manager.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace apptest {

// Every line of the program's log from now on, as "channel: text", from any
// thread. Caching ends with the first call.
class RecordedLog {
public:
    static RecordedLog& start()
    {
        static RecordedLog* log = [] {
            auto* made = new RecordedLog;
            log_manager::instance().addAppender(
                "*", [made](const std::string& channel, const std::string& text) { made->add(channel + ": " + text); },
                0);
            log_manager::instance().flush();
            return made;
        }();
        log->clear();
        return *log;
    }

    std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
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

    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    void add(std::string line)
    {
        // The log's own line ends are not part of the text.
        while (!line.empty() && line.back() == '\n') line.pop_back();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(std::move(line));
    }

    std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

}  // namespace apptest
