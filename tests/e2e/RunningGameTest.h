#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ProgramProcess.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"
#include "tests/support/X11Driver.h"
#include "tests/support/XvfbDisplay.h"

// Runs the real program binary on the demo data, each test on an X server
// of its own and in its own home, data, runtime and temporary folders, and
// drives its window over X.
class RunningGameTest : public ::testing::Test {
protected:
    static constexpr const char* kShutDownLine = "[DEBUG] !Game::getInstance()->isAlive()";
    static constexpr const char* kQuitLine = "[DEBUG] alive = false";

    void SetUp() override;

    // Starts the game and waits for the window it publishes in the lock
    // file; 0 (and a test failure) when none appears. The waits below are
    // on the game started last.
    testsupport::WindowId startGame(testsupport::ProgramProcess& game,
                                    const testsupport::ProgramRun& run);

    // Polls done() every interval until it holds while the game works
    // towards it (see ProgramProcess::waitFor); a wait that fails is a test
    // failure, which says why.
    bool gameGetsThere(const std::function<bool()>& done,
                       std::chrono::milliseconds interval = testsupport::kPollInterval);
    // Waits until the run's log holds text.
    bool logShows(const std::string& text);
    // Waits until the scene takes the player's input: the change that
    // brought it has ended and no scene has come over it since.
    bool sceneTakesInput(const std::string& scene);
    // Clicks (x, y) until the log holds text; a click that the log does not
    // answer within every is sent again.
    bool clickAtUntil(testsupport::WindowId window, int x, int y, const std::string& text,
                      std::chrono::milliseconds every = std::chrono::milliseconds(1000));
    // Clicks through the splash, as a player who has seen it does: each
    // click shortens its picture.
    bool passTheSplash(testsupport::WindowId window);
    // After the splash the start menu comes; "Play" goes on with the story.
    bool playFromTheStartMenu(testsupport::WindowId window);
    // A new game: after the splash the start menu asks the first player's
    // name ("Ada"), then "Play" starts the story.
    bool playAsNewPlayer(testsupport::WindowId window);

    static std::vector<std::string> linesOf(const std::string& log);
    // Index of the first line equal to line.
    static std::optional<std::size_t> lineIndex(const std::vector<std::string>& lines,
                                                const std::string& line);

    testsupport::TempDir folder_;
    testsupport::XvfbDisplay display_{folder_.file("xvfb.log")};
    testsupport::ProgramRun demo_{folder_.path(), DEMO_DIR, display_.name()};
    testsupport::X11Driver x11_{display_.name()};
    testsupport::ProgramProcess* game_ = nullptr;
};
