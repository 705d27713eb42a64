#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

extern char** environ;

namespace testsupport {

namespace {

std::string makeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        ADD_FAILURE() << "cannot make " << path << ": " << error.message();
    }
    return path;
}

// Variables that would lead the program to the tester's own files, or to a
// log folder other than the one the test reads.
bool isRedirected(const std::string& name) {
    return name == "HOME" || name == "TMPDIR" || name == "TEMP" || name == "TMP" ||
           name.rfind("XDG_", 0) == 0;
}

}  // namespace

ProgramRun::ProgramRun(const std::string& root, std::string workingDirectory,
                       const std::string& display)
    : workingDirectory_(std::move(workingDirectory))
{
    // Without a test folder the folders below would land in the file-system root.
    if (root.empty()) {
        ADD_FAILURE() << "ProgramRun needs a test folder";
        return;
    }
    runtimeFolder_ = makeFolder(root + "/runtime");
    temporaryFolder_ = makeFolder(root + "/tmp");
    // The runtime folder is private to its user, as the session's is.
    chmod(runtimeFolder_.c_str(), 0700);

    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals == std::string::npos || isRedirected(text.substr(0, equals))) {
            continue;
        }
        variables_[text.substr(0, equals)] = text.substr(equals + 1);
    }
    variables_["DISPLAY"] = display;
    variables_["HOME"] = makeFolder(root + "/home");
    variables_["XDG_DATA_HOME"] = makeFolder(root + "/data");
    variables_["XDG_CONFIG_HOME"] = makeFolder(root + "/config");
    variables_["XDG_CACHE_HOME"] = makeFolder(root + "/cache");
    variables_["XDG_RUNTIME_DIR"] = runtimeFolder_;
    variables_["TMPDIR"] = temporaryFolder_;
    // Test machines seldom have a sound card, and a test must not play sound
    // on one that has.
    variables_["SDL_AUDIODRIVER"] = "dummy";
}

std::vector<std::string> ProgramRun::environment() const {
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables_) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

std::string ProgramRun::logPath() const {
    return temporaryFolder_ + "/Orrelind.log";
}

std::string ProgramRun::lockPath() const {
    return runtimeFolder_ + "/Velto_Prod._Orrelind-1.lock";
}

std::string ProgramRun::readLog() const {
    std::ifstream in(logPath(), std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace testsupport
