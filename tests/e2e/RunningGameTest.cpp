#include "tests/e2e/RunningGameTest.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/support/Waits.h"

void RunningGameTest::SetUp() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        GTEST_SKIP() << "needs an X display; the test script runs the tests under xvfb-run";
    }
    ASSERT_TRUE(x11_.connected());
    ASSERT_FALSE(folder_.path().empty());
}

testsupport::WindowId RunningGameTest::startGame(testsupport::ProgramProcess& game,
                                                 const testsupport::ProgramRun& run) {
    if (!game.start(ORRELIND_BINARY, run)) {
        return 0;
    }
    const testsupport::WindowId window =
        x11_.waitForWindow(run.lockPath(), testsupport::kGenerousWait);
    if (window == 0) {
        ADD_FAILURE() << "no window was published in " << run.lockPath()
                      << (game.running() ? "" : " (the program has exited)") << "; log:\n"
                      << run.readLog();
    }
    return window;
}

std::vector<std::string> RunningGameTest::linesOf(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::size_t> RunningGameTest::lineIndex(const std::vector<std::string>& lines,
                                                      const std::string& line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    if (found == lines.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - lines.begin());
}
