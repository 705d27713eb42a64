#include "fuzz/FuzzWorkspace.h"

#include "app/log/log_manager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace fuzz {

namespace {

// Removed with everything in it when the process ends.
struct Folder {
    Folder()
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/orrelind-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("fuzz workspace");
            std::abort();
        }
        path = pattern;
        setenv("XDG_DATA_HOME", (path + "/share").c_str(), 1);
        setenv("TMPDIR", (path + "/tmp").c_str(), 1);
        std::filesystem::create_directories(path + "/share");
        std::filesystem::create_directories(path + "/tmp");
    }
    ~Folder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& workspace()
{
    static const Folder folder;
    return folder.path;
}

namespace {

// What putStageFile last wrote to each file that putFile has not written
// since.
std::map<std::string, std::string>& stageFiles()
{
    static std::map<std::string, std::string> files;
    return files;
}

void writeFile(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = std::filesystem::path(workspace()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

void putFile(const std::string& name, const std::string& bytes)
{
    stageFiles().erase(name);
    writeFile(name, bytes);
}

void putStageFile(const std::string& name, const std::string& bytes)
{
    const auto written = stageFiles().find(name);
    if (written != stageFiles().end() && written->second == bytes) return;
    writeFile(name, bytes);
    stageFiles()[name] = bytes;
}

void quietLog()
{
    static const bool done = [] {
        log_manager::instance().addAppender("*", [](const std::string&, const std::string&) {}, 0);
        log_manager::instance().flush();
        return true;
    }();
    (void)done;
}

void keep(std::size_t value)
{
    static volatile std::size_t sink;
    sink = sink + value;
}

InWorkspace::InWorkspace()
{
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer)) m_previous = buffer;
    if (chdir(workspace().c_str()) != 0) std::abort();
}

InWorkspace::~InWorkspace()
{
    if (!m_previous.empty() && chdir(m_previous.c_str()) != 0) std::abort();
}

}  // namespace fuzz
