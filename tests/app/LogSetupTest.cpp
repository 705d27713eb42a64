// setupLogging and the program's channels, each run in a fresh copy of this
// test program: the set-up takes over the process's standard output and
// error, and the process-wide log_manager must start out untouched.
#include "app/log/Log.h"
#include "platform/MessageBox.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const scenarioVariable = "ORRELIND_LOG_SETUP_SCENARIO";
const int threadLines = 2000;

// ---- The scenarios, run in the child. The exit code is the result. ----

int earlyLinesThenStreams()
{
    log_line(lua()) << "early lua";
    log_line(WARNING()) << "early warning " << 1;
    log_line(DEBUG()) << "early debug " << 2.5;
    log_line(ERROR()) << "early error";
    log_line(DEBUG()) << "early debug again";
    if (!setupLogging()) return 10;
    if (logTemporaryFolder() != std::string(std::getenv("TMPDIR")) + "/") return 11;

    log_line(DEBUG()) << "alive = false";
    // Nothing here flushes standard output: each line must reach the file at once.
    std::printf("printf %d\n", 7);
    std::fputs("fputs to stderr\n", stderr);
    std::cout << "cout text\n";
    log_line(DEBUG()) << "after cout";
    std::cerr << "cerr text\n";
    log_line(DEBUG()) << "ends with a newline\n";
    log_line(DEBUG()) << "";
    const std::string note = "to the original standard error\n";
    if (write(platform::originalStderr(), note.data(), note.size()) != static_cast<ssize_t>(note.size())) {
        return 12;
    }
    closeLogFile();
    log_line(DEBUG()) << "after the log file closed";
    return 0;
}

int disabledRightAfterSetup()
{
    log_line(DEBUG()) << "early";
    if (!setupLogging()) return 10;
    log_manager::instance().enable("*", false);
    log_line(DEBUG()) << "later";
    log_line(lua()) << "later, on a channel made after the disabling";
    return 0;
}

int overflowBeforeSetup()
{
    for (int i = 0; i < 300; ++i) log_line(DEBUG()) << "early " << i;
    if (!setupLogging()) return 10;
    log_line(DEBUG()) << "after";
    return 0;
}

int twoThreads()
{
    if (!setupLogging()) return 10;
    const std::string payload(64, 'x');
    auto writer = [&payload](const log_channel& channel, char id) {
        for (int i = 0; i < threadLines; ++i) log_line(channel) << "thread " << id << " line " << i << ' ' << payload;
    };
    std::thread a(writer, std::cref(DEBUG()), 'A');
    std::thread b(writer, std::cref(WARNING()), 'B');
    a.join();
    b.join();
    return 0;
}

struct LogsWhenDestroyed {
    const char* text;
    ~LogsWhenDestroyed() { log_line(DEBUG()) << text; }
};

// The process ends through exit(), so exit-time destruction runs: objects
// destroyed before the log closes still log, later ones are dropped safely.
int exitTimeDestruction()
{
    static const LogsWhenDestroyed afterTheLog{"destroyed after the log closed"};
    if (!setupLogging()) return 10;
    log_line(DEBUG()) << "running";
    static const LogsWhenDestroyed beforeTheLog{"destroyed before the log closed"};
    return 0;
}

int setupOnly()
{
    const bool logged = setupLogging();
    std::fprintf(stderr, "still on standard error\n");
    return logged ? 0 : 1;
}

const std::map<std::string, int (*)()>& scenarios()
{
    static const std::map<std::string, int (*)()> all{
        {"EarlyLinesThenStreams", earlyLinesThenStreams},
        {"DisabledRightAfterSetup", disabledRightAfterSetup},
        {"OverflowBeforeSetup", overflowBeforeSetup},
        {"TwoThreads", twoThreads},
        {"ExitTimeDestruction", exitTimeDestruction},
        {"SetupOnly", setupOnly},
    };
    return all;
}

class ScenarioInChild : public testing::Test {
public:
    explicit ScenarioInChild(int (*scenario)()) : scenario_(scenario) {}
    // Ends the process here: back in the test runner, its report would go into the log.
    void TestBody() override { std::exit(scenario_()); }

private:
    int (*scenario_)();
};

// The scenario is a test only in the child, which the parent starts with the
// scenario's name in the environment.
[[maybe_unused]] const bool scenarioRegistered = [] {
    const char* name = std::getenv(scenarioVariable);
    if (name == nullptr || scenarios().count(name) == 0) return false;
    int (*scenario)() = scenarios().at(name);
    testing::RegisterTest("LogSetupChild", name, nullptr, nullptr, __FILE__, __LINE__,
                          [scenario]() -> testing::Test* { return new ScenarioInChild(scenario); });
    return true;
}();

// ---- The parent side. ----

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool startsWithAny(const std::string& entry, const std::vector<std::string>& prefixes)
{
    for (const std::string& prefix : prefixes) {
        if (entry.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

class LogSetupTest : public testing::Test {
protected:
    // Runs a scenario in a fresh copy of this program with the temporary
    // folder at logFolder (empty: TMPDIR not set); its own output goes to
    // output(). The exit code, or -1 when the child did not exit normally.
    int runScenario(const std::string& scenario, const std::string& logFolder)
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            if (!startsWithAny(*entry, {"TEMP=", "TMP=", "TMPDIR=", "HOME=", "XDG_", "GTEST_",
                                        std::string(scenarioVariable) + "="})) {
                environment.emplace_back(*entry);
            }
        }
        if (!logFolder.empty()) environment.push_back("TMPDIR=" + logFolder);
        if (userFolders) {
            environment.push_back("HOME=" + dir.path());
            for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
                environment.push_back(std::string(xdg) + "=" + dir.path());
            }
        }
        environment.push_back(std::string(scenarioVariable) + "=" + scenario);

        char self[4096];
        const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) return -1;
        self[length] = '\0';
        std::vector<std::string> arguments{self, "--gtest_filter=LogSetupChild." + scenario};

        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output().c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t child = -1;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return -1;

        int status = 0;
        if (waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string output() const { return dir.file("child-output.txt"); }
    std::string logFile() const { return dir.file("Orrelind.log"); }

    testsupport::TempDir dir;
    // HOME and the XDG folders are set for the child, all to dir.
    bool userFolders = true;
};

TEST_F(LogSetupTest, WritesEarlyLinesGroupedThenEveryLineAndTheStandardStreamsInOrder)
{
    ASSERT_EQ(runScenario("EarlyLinesThenStreams", dir.path()), 0) << readFile(output());

    EXPECT_EQ(readFile(logFile()),
              "[DEBUG] early debug 2.5\n"
              "[DEBUG] early debug again\n"
              "[ERROR] early error\n"
              "[WARNING] early warning 1\n"
              "[lua] early lua\n"
              "[DEBUG] alive = false\n"
              "printf 7\n"
              "fputs to stderr\n"
              "cout text\n"
              "[DEBUG] after cout\n"
              "cerr text\n"
              "[DEBUG] ends with a newline\n"
              "[DEBUG] \n");
    const std::string childOutput = readFile(output());
    EXPECT_NE(childOutput.find("to the original standard error\n"), std::string::npos) << childOutput;
    EXPECT_EQ(childOutput.find("alive = false"), std::string::npos) << childOutput;
}

TEST_F(LogSetupTest, EarlyLinesSurviveDisablingEveryChannelRightAfterSetup)
{
    ASSERT_EQ(runScenario("DisabledRightAfterSetup", dir.path()), 0) << readFile(output());
    EXPECT_EQ(readFile(logFile()), "[DEBUG] early\n");
}

TEST_F(LogSetupTest, ReportsLinesLostBeforeSetup)
{
    ASSERT_EQ(runScenario("OverflowBeforeSetup", dir.path()), 0) << readFile(output());
    EXPECT_EQ(readFile(logFile()),
              "[WARNING] Logging: 300 lines logged before the log was set up were dropped\n"
              "[DEBUG] after\n");
}

TEST_F(LogSetupTest, LinesFromTwoThreadsStayWhole)
{
    ASSERT_EQ(runScenario("TwoThreads", dir.path()), 0) << readFile(output());

    const std::regex whole(R"(\[(DEBUG|WARNING)\] thread ([AB]) line (\d+) x{64})");
    std::map<std::string, int> next{{"A", 0}, {"B", 0}};
    std::istringstream lines(readFile(logFile()));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(line, parts, whole)) << "line " << count << ": " << line;
        EXPECT_EQ(parts[1] == "DEBUG", parts[2] == "A") << line;
        EXPECT_EQ(std::stoi(parts[3]), next[parts[2]]++) << line;
    }
    EXPECT_EQ(count, 2 * threadLines);
}

TEST_F(LogSetupTest, LogsDuringExitTimeDestructionUntilTheLogCloses)
{
    ASSERT_EQ(runScenario("ExitTimeDestruction", dir.path()), 0) << readFile(output());
    EXPECT_EQ(readFile(logFile()), "[DEBUG] running\n[DEBUG] destroyed before the log closed\n");
}

TEST_F(LogSetupTest, RunsWithoutALogWhenTheFolderDoesNotExist)
{
    const std::string missing = dir.file("missing");
    ASSERT_EQ(runScenario("SetupOnly", missing), 1);

    const std::string childOutput = readFile(output());
    EXPECT_NE(childOutput.find(missing + "/Orrelind.log"), std::string::npos) << childOutput;
    EXPECT_NE(childOutput.find("runs without a log"), std::string::npos) << childOutput;
    EXPECT_NE(childOutput.find("still on standard error\n"), std::string::npos) << childOutput;
}

// Not the shared /tmp, where another user could plant a link or a FIFO
// under the log's name and so keep the game from starting.
TEST_F(LogSetupTest, WithoutATemporaryFolderVariableTheLogIsInAFolderOfTheUsersOwn)
{
    ASSERT_EQ(runScenario("SetupOnly", ""), 0) << readFile(output());
    EXPECT_EQ(readFile(dir.file("Orrelind/Orrelind.log")), "still on standard error\n");

    userFolders = false;
    ASSERT_EQ(runScenario("SetupOnly", ""), 1);
    const std::string childOutput = readFile(output());
    EXPECT_NE(childOutput.find("Can't create the log file"), std::string::npos) << childOutput;
}

// The files of dir whose names start with prefix.
std::vector<std::string> filesStartingWith(const testsupport::TempDir& dir,
                                           const std::string& prefix)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(entry.path().string());
    }
    return found;
}

// Another user of a shared temporary folder may plant a link, a FIFO or a
// folder under the log's name: the log is not written through it, and the
// game is not kept from starting either. Its log gets a name of its own.
TEST_F(LogSetupTest, ALogThatCannotBeCreatedGivesWayToOneOfAPrivateName)
{
    const std::string victim = dir.file("victim.txt");
    const struct {
        const char* what;
        std::function<int()> plant;
    } cases[] = {
        {"a link", [&] { return symlink(victim.c_str(), logFile().c_str()); }},
        {"a FIFO", [&] { return mkfifo(logFile().c_str(), 0600); }},
        {"a folder", [&] { return mkdir(logFile().c_str(), 0700); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(victim) << "keep me\n";
        ASSERT_EQ(c.plant(), 0) << std::strerror(errno);

        ASSERT_EQ(runScenario("SetupOnly", dir.path()), 0) << readFile(output());

        EXPECT_EQ(readFile(victim), "keep me\n");
        const std::vector<std::string> logs = filesStartingWith(dir, "Orrelind-");
        ASSERT_EQ(logs.size(), 1u);
        const std::string log = logs[0];
        EXPECT_EQ(log.substr(log.size() - 4), ".log");
        struct stat status;
        ASSERT_EQ(lstat(log.c_str(), &status), 0);
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_mode & 0077, 0u) << "the log is the user's alone";
        const std::string text = readFile(log);
        EXPECT_EQ(text.rfind("[WARNING] Logging: can't create the log file " + logFile() + ": ", 0),
                  0u)
            << text;
        const std::string end = "; the log is " + log + "\nstill on standard error\n";
        EXPECT_EQ(text.size() - std::min(text.size(), end.size()), text.rfind(end)) << text;
        const std::string childOutput = readFile(output());
        EXPECT_NE(childOutput.find("the log is " + log), std::string::npos) << childOutput;

        std::filesystem::remove(log);
        std::filesystem::remove(logFile());
    }
}

// The log of the run before is kept, one generation of it, so the report a
// crash left there survives the next start. Only a regular file is kept: a
// link in its place stays where it is and the set-up refuses it.
TEST_F(LogSetupTest, KeepsThePreviousLogAsOneOldGeneration)
{
    const std::string old = logFile() + ".old";
    std::ofstream(logFile()) << "the run before crashed\n";
    std::ofstream(old) << "an older run\n";
    ASSERT_EQ(runScenario("SetupOnly", dir.path()), 0) << readFile(output());
    EXPECT_EQ(readFile(old), "the run before crashed\n");
    EXPECT_EQ(readFile(logFile()), "still on standard error\n");

    ASSERT_EQ(runScenario("SetupOnly", dir.path()), 0) << readFile(output());
    EXPECT_EQ(readFile(old), "still on standard error\n");

    // An old generation that is a link is replaced, not written through.
    const std::string victim = dir.file("victim.txt");
    std::ofstream(victim) << "keep me\n";
    ASSERT_EQ(std::remove(old.c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), old.c_str()), 0) << std::strerror(errno);
    ASSERT_EQ(runScenario("SetupOnly", dir.path()), 0) << readFile(output());
    EXPECT_EQ(readFile(victim), "keep me\n");
    EXPECT_EQ(readFile(old), "still on standard error\n");

    // A log that is a link is neither kept nor opened.
    ASSERT_EQ(std::remove(logFile().c_str()), 0);
    ASSERT_EQ(symlink(victim.c_str(), logFile().c_str()), 0) << std::strerror(errno);
    ASSERT_EQ(runScenario("SetupOnly", dir.path()), 0) << readFile(output());
    EXPECT_EQ(readFile(victim), "keep me\n");
    EXPECT_EQ(readFile(old), "still on standard error\n");
}

// An old generation that cannot be replaced (a folder in its place) keeps
// the previous log where it is, and this run's lines follow it there.
TEST_F(LogSetupTest, APreviousLogThatCannotBeMovedAsideIsNotEmptied)
{
    const std::string old = logFile() + ".old";
    std::ofstream(logFile()) << "the run before crashed\n";
    ASSERT_EQ(mkdir(old.c_str(), 0700), 0) << std::strerror(errno);

    ASSERT_EQ(runScenario("SetupOnly", dir.path()), 0) << readFile(output());

    const std::string log = readFile(logFile());
    EXPECT_EQ(
        log.rfind("the run before crashed\n[WARNING] Logging: can't keep the previous log as " +
                      old + ": ",
                  0),
        0u)
        << log;
    EXPECT_NE(
        log.find("; this run's lines follow it in " + logFile() + "\nstill on standard error\n"),
        std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::is_directory(old));
}

}  // namespace
