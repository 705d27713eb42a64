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
#include <unistd.h>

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

// A folder of the game's own: anything it writes there must not be reachable
// by other users, who could otherwise plant links or FIFOs under its names.
const char* const privateFolderName = "Orrelind";

// Creates path when missing; true when it is a folder (not a link to one)
// owned by this user that nobody else may write to.
bool isPrivateFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string privateTemporaryFolder()
{
    const std::string home = environmentValue("HOME");
    const struct {
        std::string base;
        bool create;  // a cache folder may not have been made yet; a runtime folder must exist
    } bases[] = {
        {environmentValue("XDG_RUNTIME_DIR"), false},
        {environmentValue("XDG_CACHE_HOME"), true},
        {home.empty() ? "" : home + "/.cache", true},
    };
    for (const auto& candidate : bases) {
        std::string base = candidate.base;
        // Relative values are to be ignored, as the XDG rules say.
        if (base.empty() || base[0] != '/') continue;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        if (candidate.create) ::mkdir(base.c_str(), 0700);
        const std::string folder = (base == "/" ? "" : base) + "/" + privateFolderName;
        if (isPrivateFolder(folder)) return folder + "/";
    }
    return "";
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
    if (folder.empty()) return privateTemporaryFolder();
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
