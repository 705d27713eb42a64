// A bounded run: waited for while it gets on, however slowly; a run that
// hangs ends the test program with its failure instead of outliving its test.
#include "tests/app/BoundedRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(BoundedRunTest, ARunThatGetsOnIsWaitedForPastItsStallBound)
{
    // Each unit takes a tenth of the bound, all of them together twice it.
    constexpr auto kStall = std::chrono::milliseconds(500);
    constexpr int kUnits = 20;
    int ended = 0;
    apptest::runBounded(
        "a slow run",
        [&](apptest::RunProgress& progress) {
            for (int unit = 0; unit < kUnits; ++unit) {
                std::this_thread::sleep_for(kStall / 10);
                ++ended;
                progress.advance();
            }
        },
        kStall);
    EXPECT_EQ(ended, kUnits);
}

TEST(BoundedRunTest, AHungRunEndsTheTestProgramWithItsFailure)
{
    // The program under test re-runs itself for this case alone: a program
    // that has started threads cannot safely fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(apptest::runBounded(
                    "the stuck run",
                    [] {
                        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
                    },
                    std::chrono::milliseconds(200)),
                testing::ExitedWithCode(1), "the stuck run: .*ends here");
}

}  // namespace
