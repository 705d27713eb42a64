#pragma once

#include <string>

namespace platform {

// Keeps a second copy of the program from running: an exclusive lock on a
// file in $XDG_RUNTIME_DIR (else the temporary folder). The lock file holds
// the X window id of the running instance, so that a second start can bring
// that window to the front.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock; false when another process
    // holds it (or the lock file cannot be opened: error says why).
    bool acquire(std::string* error = nullptr);
    // Records the running instance's window id in the lock file.
    void publishWindow(unsigned long windowId);
    // The window id the holder published; 0 when none.
    unsigned long publishedWindow() const;
    void release();
    bool held() const { return m_fd >= 0 && m_held; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
    bool m_held = false;
};

}  // namespace platform
