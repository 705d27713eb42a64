#include "app/log/Log.h"

#include "app/log/log_file.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const logFileName = "Orrelind.log";
// The log of the run before, kept for one more run: a crash report is read
// after the crash, often only once the game has been started again.
const char* const oldLogSuffix = ".old";
// Where the standard modifiers and the file appender sit among any others.
const int standardIndex = 100;
// A log set up again after closeLogFile (tests run one game after another)
// reuses the rules of the first: added twice, they would write every line
// twice.
bool s_standardRulesInstalled = false;

// Holds one of the program's channel handles for the whole run, including
// exit-time destruction, and closes it at the point where a static handle
// would have been destroyed. A destroyed handle could not be asked whether it
// is closed.
class channel_closed_at_exit {
public:
    explicit channel_closed_at_exit(const char* name) : m_channel(*new log_channel(name)) {}
    ~channel_closed_at_exit() { m_channel.close(); }

    channel_closed_at_exit(const channel_closed_at_exit&) = delete;
    channel_closed_at_exit& operator=(const channel_closed_at_exit&) = delete;

    const log_channel& channel() const { return m_channel; }

private:
    log_channel& m_channel;
};

std::string& temporaryFolderStore()
{
    static std::string folder;
    return folder;
}

// Never destroyed: the file appender may still be reached by lines logged
// during exit-time destruction, until the manager closes.
log_file& logFile()
{
    static log_file* const file = new log_file;
    return *file;
}

// Sends standard output and standard error into the log file, after keeping
// the original standard error for messages the player must see.
bool redirectStandardStreams(int logDescriptor, std::string& error)
{
    const int original = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    // A process started without standard error simply has none to keep.
    if (original < 0 && errno != EBADF) {
        error = std::string("can't keep the original standard error: ") + std::strerror(errno);
        return false;
    }
    platform::setOriginalStderr(original);

    if (dup2(logDescriptor, STDOUT_FILENO) < 0 || dup2(logDescriptor, STDERR_FILENO) < 0) {
        error = std::string("can't redirect the standard streams: ") + std::strerror(errno);
        return false;
    }
    // std::cout and std::cerr reach the file through stdout and stderr, as long
    // as nobody turns off their synchronisation with stdio.
    return true;
}

// Moves the previous run's log aside, over the generation before it. Only a
// regular file is moved: anything else in its place is left for the open to
// refuse. rename() replaces the old name itself, never what a link there
// points to. False when a previous log is there and could not be moved: it
// must not be emptied then.
bool keepPreviousLog(const std::string& path)
{
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return true;
    const std::string old = path + oldLogSuffix;
    if (std::rename(path.c_str(), old.c_str()) == 0) return true;
    // Cached until the log is set up, so it reaches the new log.
    log_line(WARNING()) << "Logging: can't keep the previous log as " << old << ": "
                        << std::strerror(errno) << "; this run's lines follow it in " << path;
    return false;
}

// Opens the log at path, or, when that cannot be had (a link or a folder
// someone put in its place), a log of a name of this run's own beside it.
// The path of the log opened, or empty when there is none.
std::string openLog(log_file& file, const std::string& path)
{
    const bool previousKept = keepPreviousLog(path);
    std::string error;
    if (file.open(path, &error, !previousKept)) return path;
    const std::string dot = ".log";
    const std::string own = file.openUnique(path.substr(0, path.size() - dot.size()) + "-", dot);
    if (own.empty()) {
        std::fprintf(stderr, "Can't create the log file %s: %s; the game runs without a log\n",
                     path.c_str(), error.c_str());
        return "";
    }
    std::fprintf(stderr, "Can't create the log file %s: %s; the log is %s\n", path.c_str(),
                 error.c_str(), own.c_str());
    log_line(WARNING()) << "Logging: can't create the log file " << path << ": " << error
                        << "; the log is " << own;
    return own;
}

void installStandardRules(log_manager& manager, log_file& file)
{
    manager.addModifier(
        "*",
        [](const std::string& channel, std::string& text) { text.insert(0, "[" + channel + "] "); },
        standardIndex);
    manager.addModifier(
        "*",
        [](const std::string&, std::string& text) {
            if (!text.empty() && text.back() != '\n') text += '\n';
        },
        standardIndex);
    manager.addAppender(
        "*", [&file](const std::string&, const std::string& text) { file.write(text); },
        standardIndex);
}

void reportDroppedLines(log_manager& manager)
{
    const unsigned long dropped = manager.takeDroppedLines();
    if (dropped == 1) {
        log_line(WARNING()) << "Logging: 1 line logged before the log was set up was dropped";
    } else if (dropped > 1) {
        log_line(WARNING()) << "Logging: " << dropped
                            << " lines logged before the log was set up were dropped";
    }
}

}  // namespace

const log_channel& DEBUG()
{
    static const channel_closed_at_exit holder("DEBUG");
    return holder.channel();
}

const log_channel& WARNING()
{
    static const channel_closed_at_exit holder("WARNING");
    return holder.channel();
}

const log_channel& ERROR()
{
    static const channel_closed_at_exit holder("ERROR");
    return holder.channel();
}

const log_channel& lua()
{
    static const channel_closed_at_exit holder("lua");
    return holder.channel();
}

bool setupLogging()
{
    std::string& folder = temporaryFolderStore();
    folder = platform::temporaryFolder();

    std::fflush(stdout);
    std::fflush(stderr);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);

    log_manager& manager = log_manager::instance();
    if (!s_standardRulesInstalled) {
        installStandardRules(manager, logFile());
        s_standardRulesInstalled = true;
    }

    // Until the redirection succeeds, standard error is the only place to say
    // why there is no log. Without one the game still runs: the lines so far
    // are dropped and so are later ones.
    bool logged = false;
    if (folder.empty()) {
        std::fprintf(
            stderr,
            "Can't create the log file %s: no temporary folder (TMPDIR) and no folder of the "
            "user's own (XDG_RUNTIME_DIR, XDG_CACHE_HOME, HOME); the game runs without a "
            "log\n",
            logFileName);
    } else {
        log_file& file = logFile();
        const std::string path = openLog(file, folder + logFileName);
        std::string error;
        if (!path.empty() && !redirectStandardStreams(file.descriptor(), error)) {
            file.close();
            std::fprintf(stderr, "Can't set up the log file %s: %s; the game runs without a log\n",
                         path.c_str(), error.c_str());
        } else {
            logged = !path.empty();
        }
    }

    manager.flush();
    if (logged) reportDroppedLines(manager);
    return logged;
}

void closeLogFile()
{
    logFile().close();
}

const std::string& logTemporaryFolder()
{
    return temporaryFolderStore();
}
