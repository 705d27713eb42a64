#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace testsupport {

namespace {

// The folder the test runner gave us, not the one a test may have pointed
// TMPDIR at for the code under test.
std::string systemTemporaryFolder() {
    const char* value = std::getenv("TMPDIR");
    return value != nullptr && value[0] != '\0' ? value : "/tmp";
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = systemTemporaryFolder() + "/orrelind-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder from " << pattern << ": "
                      << std::strerror(errno);
        return;
    }
    path_ = buffer.data();
}

TempDir::~TempDir() {
    if (path_.empty() || getpid() != owner_) {
        return;
    }
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::string TempDir::file(const std::string& name) const {
    return path_ + "/" + name;
}

std::string TempDir::makeFolder(const std::string& name) const {
    const std::string folder = file(name);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        ADD_FAILURE() << "cannot make " << folder << ": " << error.message();
    }
    return folder;
}

}  // namespace testsupport
