#include "tests/e2e/RunningGameTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/Waits.h"

namespace {

// The middle of the start menu's "Play" plank.
constexpr int kPlayX = 400, kPlayY = 280;

}  // namespace

void RunningGameTest::SetUp()
{
    ASSERT_FALSE(folder_.path().empty());
    ASSERT_FALSE(display_.name().empty());
    ASSERT_TRUE(x11_.connected());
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

bool RunningGameTest::logShows(const std::string& text) {
    return testsupport::waitUntil([&] { return demo_.readLog().find(text) != std::string::npos; },
                                  testsupport::kGenerousWait);
}

bool RunningGameTest::clickAtUntil(testsupport::WindowId window, int x, int y, const std::string& text) {
    return testsupport::waitUntil(
        [&] {
            if (demo_.readLog().find(text) != std::string::npos) {
                return true;
            }
            // Buttons take a click where the pointer is over them.
            x11_.movePointer(window, x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            x11_.click(window, x, y);
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            return false;
        },
        testsupport::kGenerousWait);
}

bool RunningGameTest::playFromTheStartMenu(testsupport::WindowId window) {
    return logShows("scene StartMenu made") &&
           clickAtUntil(window, kPlayX, kPlayY, "story: Evening resumes with");
}

bool RunningGameTest::playAsNewPlayer(testsupport::WindowId window) {
    return logShows("Scene::startComing - scene <InputWindow>") &&
           x11_.typeKeys(window, {XK_a, XK_d, XK_a, XK_Return}) &&
           logShows("Scene::startLeaving - scene <InputWindow>") && playFromTheStartMenu(window);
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
