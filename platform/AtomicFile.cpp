#include "platform/AtomicFile.h"

#include "platform/TextValues.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace platform {

namespace {

// Same folder as the target, so that the final rename never crosses file
// systems; hidden and named after the target so a leftover is recognisable.
std::string temporaryTemplate(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

// The six characters createTemporary puts in place of "XXXXXX".
bool isTemporarySuffix(const std::string& text)
{
    if (text.size() != 6) return false;
    for (const char c : text) {
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!letterOrDigit) return false;
    }
    return true;
}

// Six letters and digits for "XXXXXX", as mkostemp would choose them. The
// file is made with open instead, because mkostemp makes it owner-only
// whatever the umask says.
bool createTemporary(std::vector<char>& name, mode_t mode, int& fd)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<unsigned long> counter{0};
    const std::size_t start = name.size() - 7;
    for (int attempt = 0; attempt < 100; ++attempt) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        unsigned long value = static_cast<unsigned long>(now.tv_nsec) ^
                              (static_cast<unsigned long>(::getpid()) << 20) ^ (counter++ * 7919UL);
        for (std::size_t i = 0; i < 6; ++i) {
            name[start + i] = letters[value % (sizeof letters - 1)];
            value /= sizeof letters - 1;
        }
        fd = ::open(name.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd >= 0;
    }
    return false;
}

bool isTemporaryOf(const std::string& entry, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const std::string prefix = "." + name + ".";
        if (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0 &&
            isTemporarySuffix(entry.substr(prefix.size())))
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> removeStaleTemporaryFiles(const std::string& folder,
                                                   const std::vector<std::string>& names)
{
    std::vector<std::string> removed;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return removed;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (isTemporaryOf(entry->d_name, names)) candidates.push_back(folder + entry->d_name);
    }
    ::closedir(dir);
    for (const std::string& path : candidates) {
        struct stat info;
        // A link or anything else of that name is not ours to remove.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
            removed.push_back(path);
    }
    return removed;
}

bool writeFileAtomically(const std::string& path, const std::string& contents, std::string* error,
                         FileAccess access)
{
    if (path.empty() || path.back() == '/') {
        if (error) *error = "cannot write <" + path + ">: no file name";
        return false;
    }

    const std::string pattern = temporaryTemplate(path);
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // Close-on-exec, so a program started meanwhile does not keep the file open.
    int fd = -1;
    if (!createTemporary(name, access == FileAccess::OwnerOnly ? 0600 : 0666, fd)) {
        const int errorNumber = errno;
        if (error) *error = "create temporary file " + pattern + ": " + std::strerror(errorNumber);
        return false;
    }
    const std::string temporary = name.data();

    std::string failedStep;
    int errorNumber = 0;
    if (!writeAll(fd, contents)) {
        errorNumber = errno;
        failedStep = "write " + temporary;
    } else if (::fsync(fd) != 0) {
        errorNumber = errno;
        failedStep = "fsync " + temporary;
    }
    if (!failedStep.empty()) {
        ::close(fd);
    } else if (::close(fd) != 0) {
        // A failed close can report a delayed write error: the data is then
        // not known to be on disk and must not replace the old file.
        errorNumber = errno;
        failedStep = "close " + temporary;
    } else if (::rename(temporary.c_str(), path.c_str()) != 0) {
        errorNumber = errno;
        failedStep = "rename " + temporary + " to " + path;
    }
    if (failedStep.empty()) return true;

    ::unlink(temporary.c_str());
    if (error) *error = failedStep + ": " + std::strerror(errorNumber);
    return false;
}

bool readWholeFile(const std::string& path, std::string& contents)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    contents.swap(data);
    return true;
}

}  // namespace platform
