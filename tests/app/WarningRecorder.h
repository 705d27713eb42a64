#pragma once

#include "app/log/Log.h"

#include <string>
#include <vector>

namespace apptest {

// The lines written to the program's WARNING channel from the last clear()
// on. The recorder is wired into the program's log manager once per process
// and stays: the manager keeps its appenders for good.
class WarningRecorder {
public:
    WarningRecorder()
    {
        static const bool wired = [] {
            log_manager::instance().addAppender(
                "WARNING", [](const std::string&, const std::string& text) { lines().push_back(text); }, 0);
            log_manager::instance().enable("WARNING", true);
            log_manager::instance().flush();
            return true;
        }();
        (void)wired;
        clear();
    }

    void clear() { lines().clear(); }
    const std::vector<std::string>& recorded() const { return lines(); }

private:
    static std::vector<std::string>& lines()
    {
        static auto* recorded = new std::vector<std::string>;
        return *recorded;
    }
};

}  // namespace apptest
