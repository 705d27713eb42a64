#include <optional>
#include <string>

#include "tests/e2e/RunningGameTest.h"

namespace {

using SingleInstanceTest = RunningGameTest;

TEST_F(SingleInstanceTest, SecondStartLeavesTheRunningGameAndItsLogAloneAndRaisesItsWindow) {
    testsupport::ProgramProcess first;
    const testsupport::WindowId window = startGame(first, demo_);
    ASSERT_NE(window, 0u);
    const std::string logBefore = demo_.readLog();
    ASSERT_FALSE(logBefore.empty());
    x11_.focusPointerRoot();

    testsupport::ProgramProcess second;
    ASSERT_TRUE(second.start(ORRELIND_BINARY, demo_));
    const std::optional<int> secondExit = second.waitForExit();
    ASSERT_TRUE(secondExit.has_value());
    EXPECT_EQ(*secondExit, 0);

    EXPECT_TRUE(first.running());
    EXPECT_EQ(x11_.focusedWindow(), window);
    EXPECT_EQ(x11_.publishedWindow(demo_.lockPath()), window);
    // The first run keeps appending, so its earlier lines must still open the file.
    const std::string logAfter = demo_.readLog();
    EXPECT_EQ(logAfter.compare(0, logBefore.size(), logBefore), 0)
        << "before:\n" << logBefore << "\nafter:\n" << logAfter;

    ASSERT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> firstExit = first.waitForExit();
    const std::string log = demo_.readLog();
    ASSERT_TRUE(firstExit.has_value()) << log;
    EXPECT_EQ(*firstExit, 0) << log;
    EXPECT_TRUE(lineIndex(linesOf(log), kShutDownLine).has_value()) << log;
}

}  // namespace
