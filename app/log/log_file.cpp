#include "app/log/log_file.h"

#include "platform/TextValues.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

log_file::~log_file()
{
    close();
}

bool log_file::open(const std::string& path, std::string* error, bool append)
{
    close();
    // Non-blocking only for the open itself: a FIFO put in the file's place
    // would otherwise wait for a reader forever.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC) | O_NOFOLLOW |
                              O_CLOEXEC | O_NONBLOCK,
                          0644);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    return adopt(fd, error);
}

std::string log_file::openUnique(const std::string& prefix, const std::string& suffix,
                                 std::string* error)
{
    close();
    std::string path = prefix + "XXXXXX" + suffix;
    const int fd = mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return "";
    }
    return adopt(fd, error) ? path : "";
}

bool log_file::adopt(int fd, std::string* error)
{
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (error) *error = "not a regular file";
        ::close(fd);
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        if (error) *error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fd = fd;
    return true;
}

int log_file::descriptor() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fd;
}

void log_file::write(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd >= 0) platform::writeAll(m_fd, text);
}

void log_file::close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
}
