#include "platform/SingleInstanceLock.h"

#include "platform/Paths.h"
#include "platform/TextValues.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

std::string lockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = (runtime && *runtime) ? runtime : temporaryFolder();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// The name is the program's, but it ends up as a file name: keep it to
// characters that cannot leave the folder or surprise a shell.
std::string safeFileName(const std::string& name)
{
    std::string safe = name;
    for (char& c : safe) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!allowed) c = '_';
    }
    return safe;
}

// Only what we write: digits and nothing else, not even blanks.
unsigned long parseWindowId(const std::string& text)
{
    if (text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return parseUnsignedLong(text).value_or(0);
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(const std::string& name)
{
    // Without a folder the path stays empty, so acquiring fails with a reason
    // instead of locking a file in the working directory.
    const std::string folder = lockFolder();
    if (!folder.empty()) m_path = folder + safeFileName(name) + ".lock";
}

SingleInstanceLock::~SingleInstanceLock()
{
    release();
}

bool SingleInstanceLock::acquire(std::string* error)
{
    if (held()) return true;
    if (m_fd < 0) {
        // O_NOFOLLOW: the temporary folder is shared, and a planted link must
        // not make us create or truncate some other file.
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0) {
            const int errorNumber = errno;
            if (error) *error = "open " + m_path + ": " + std::strerror(errorNumber);
            return false;
        }
    }
    int result;
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int errorNumber = errno;
        // The descriptor stays open when another instance holds the lock, so
        // that its published window can still be read.
        if (errorNumber == EWOULDBLOCK) return false;
        ::close(m_fd);
        m_fd = -1;
        if (error) *error = "flock " + m_path + ": " + std::strerror(errorNumber);
        return false;
    }
    m_held = true;
    // A window id left by an earlier run names a window that is gone.
    publishWindow(0);
    return true;
}

void SingleInstanceLock::publishWindow(unsigned long windowId)
{
    // Only the holder speaks for the running instance.
    if (!held()) return;
    const std::string text = std::to_string(windowId);
    if (::ftruncate(m_fd, 0) != 0) return;
    if (::pwrite(m_fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) return;
    ::fsync(m_fd);
}

unsigned long SingleInstanceLock::publishedWindow() const
{
    const int fd = m_fd >= 0 ? m_fd : ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    char buffer[32];
    const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
    if (fd != m_fd) ::close(fd);
    if (got <= 0) return 0;
    return parseWindowId(std::string(buffer, static_cast<std::size_t>(got)));
}

void SingleInstanceLock::release()
{
    if (m_fd < 0) return;
    // The file stays: unlinking it could let a starting instance lock a file
    // that is no longer the one the next start will open.
    if (m_held) ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    m_held = false;
}

}  // namespace platform
