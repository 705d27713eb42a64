#include "tests/e2e/RunningGameTest.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace {

// The middle of the start menu's "Play" plank.
constexpr int kPlayX = 400, kPlayY = 280;
// A corner of the window where neither the splash nor the start menu nor
// the windows over it have anything to click.
constexpr int kCornerX = 20, kCornerY = 580;

}  // namespace

void RunningGameTest::SetUp()
{
    ASSERT_FALSE(folder_.path().empty());
    ASSERT_FALSE(display_.name().empty());
    ASSERT_TRUE(x11_.connected());
}

testsupport::WindowId RunningGameTest::startGame(testsupport::ProgramProcess& game,
                                                 const testsupport::ProgramRun& run) {
    game_ = &game;
    if (!game.start(ORRELIND_BINARY, run)) {
        return 0;
    }
    testsupport::WindowId window = 0;
    const ::testing::AssertionResult published = game.waitFor(
        [&] {
            window = x11_.publishedWindow(run.lockPath());
            return window != 0;
        },
        testsupport::kShortPollInterval);
    if (!published) {
        ADD_FAILURE() << "no window was published in " << run.lockPath() << ": the program "
                      << published.message() << "; log:\n"
                      << run.readLog();
    }
    return window;
}

bool RunningGameTest::gameGetsThere(const std::function<bool()>& done,
                                    std::chrono::milliseconds interval)
{
    if (game_ == nullptr) {
        ADD_FAILURE() << "no game was started";
        return false;
    }
    const ::testing::AssertionResult there = game_->waitFor(done, interval);
    if (!there) {
        ADD_FAILURE() << "the game " << there.message();
    }
    return there;
}

bool RunningGameTest::logShows(const std::string& text) {
    return gameGetsThere([&] { return demo_.readLog().find(text) != std::string::npos; },
                         testsupport::kShortPollInterval);
}

bool RunningGameTest::sceneTakesInput(const std::string& scene)
{
    // The scene manager thaws a scene once it is on screen and freezes it
    // when it leaves or another comes over it.
    const std::string line = "[SCM] Scene::freezeChildren - scene <" + scene + ">, freeze = <";
    return gameGetsThere(
        [&] {
            const std::string log = demo_.readLog();
            const std::size_t last = log.rfind(line);
            return last != std::string::npos && log.compare(last + line.size(), 1, "0") == 0;
        },
        testsupport::kShortPollInterval);
}

bool RunningGameTest::clickAtUntil(testsupport::WindowId window, int x, int y,
                                   const std::string& text, std::chrono::milliseconds every)
{
    const auto shown = [&] { return demo_.readLog().find(text) != std::string::npos; };
    return gameGetsThere(
        [&] {
            if (shown()) {
                return true;
            }
            // Buttons take a click where the pointer is over them: the
            // pointer's move reaches the program before the click.
            x11_.movePointer(window, x, y);
            x11_.click(window, x, y);
            // Not a bound: a click the scene was not ready for is sent again.
            return testsupport::waitUntil(shown, every, testsupport::kShortPollInterval);
        },
        testsupport::kShortPollInterval);
}

bool RunningGameTest::passTheSplash(testsupport::WindowId window)
{
    return clickAtUntil(window, kCornerX, kCornerY, "Scene::onSceneCompleted(), scene Splash",
                        std::chrono::milliseconds(100));
}

bool RunningGameTest::playFromTheStartMenu(testsupport::WindowId window) {
    return passTheSplash(window) && logShows("scene StartMenu made") &&
           sceneTakesInput("StartMenu") &&
           clickAtUntil(window, kPlayX, kPlayY, "story: Evening resumes with");
}

bool RunningGameTest::playAsNewPlayer(testsupport::WindowId window) {
    return passTheSplash(window) && logShows("Scene::startComing - scene <InputWindow>") &&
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
