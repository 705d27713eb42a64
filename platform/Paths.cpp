#include "platform/Paths.h"

#include "platform/AsciiText.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool existsAsWritten(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name matches name ignoring case; the exact name
// when present, else the first match in byte order, so that a folder holding
// both "Data" and "DATA" always resolves the same way. Empty when none.
std::string matchingEntry(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return "";
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string candidate = entry->d_name;
        if (candidate == name) {
            ::closedir(dir);
            return candidate;
        }
        if (equalIgnoringAsciiCase(candidate, name)) matches.push_back(candidate);
    }
    ::closedir(dir);
    if (matches.empty()) return "";
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::string userDataFolder()
{
    const std::string dataHome = environmentValue("XDG_DATA_HOME");
    if (!dataHome.empty()) return dataHome;
    const std::string home = environmentValue("HOME");
    if (!home.empty()) return home + "/.local/share";
    return "";
}

std::string temporaryFolder()
{
    std::string folder;
    for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
        folder = environmentValue(name);
        if (!folder.empty()) break;
    }
    if (folder.empty()) folder = "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool createDirectory(const std::string& path, std::string* error)
{
    if (path.empty()) {
        if (error) *error = "cannot create a folder with an empty name";
        return false;
    }
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    const int mkdirError = errno;
    if (mkdirError == EEXIST) {
        struct stat info;
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
        if (error) *error = "mkdir " + path + ": exists and is not a folder";
        return false;
    }
    if (error) *error = "mkdir " + path + ": " + std::strerror(mkdirError);
    return false;
}

std::string resolveDataPath(const std::string& path)
{
    std::string written = path;
    std::replace(written.begin(), written.end(), '\\', '/');

    std::string resolved;
    std::size_t start = 0;
    if (!written.empty() && written[0] == '/') {
        resolved = "/";
        start = 1;
    }
    // Once a component matches nothing, the folders below it cannot exist
    // either, so the rest of the path is kept as written.
    bool searching = true;
    while (start <= written.size()) {
        std::size_t end = written.find('/', start);
        if (end == std::string::npos) end = written.size();
        std::string component = written.substr(start, end - start);

        const bool special = component.empty() || component == "." || component == "..";
        if (searching && !special && !existsAsWritten(resolved + component)) {
            const std::string match = matchingEntry(resolved, component);
            if (match.empty()) {
                searching = false;
            } else {
                component = match;
            }
        }
        resolved += component;
        if (end < written.size()) resolved += '/';
        start = end + 1;
    }
    return resolved;
}

}  // namespace platform
