#pragma once

#include <string>

#include <unistd.h>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed with all its
// contents when the object goes. Tests keep every file they make in one.
// Only the process that made it removes it: a child that a death test forks
// and that ends by exit() leaves a static one to its parent.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Empty when the folder could not be made (the test has already failed).
    const std::string& path() const { return path_; }
    // path() + "/" + name.
    std::string file(const std::string& name) const;
    // Makes a folder below this one (and its parents); returns its path.
    std::string makeFolder(const std::string& name) const;

private:
    std::string path_;
    pid_t owner_ = getpid();
};

}  // namespace testsupport
