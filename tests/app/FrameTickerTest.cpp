#include "app/FrameTicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A clock that only moves when told to; delays move it too, as real ones do.
class FakeClock : public FrameClock {
public:
    Uint32 now() override { return time; }
    void delay(Uint32 ms) override
    {
        delays.push_back(ms);
        time += ms;
    }

    Uint32 time = 0;
    std::vector<Uint32> delays;
};

struct TickCase {
    const char* name;
    Uint32 start;
    std::vector<Uint32> advances;  // ms the clock moves before each tick
    std::vector<float> steps;      // the step each tick returns (0: no update)
    std::vector<Uint32> delays;    // every delay asked for, in order
};

class FrameTickerCasesTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(FrameTickerCasesTest, UpdatesAndWaits)
{
    const TickCase& c = GetParam();
    FakeClock clock;
    clock.time = c.start;
    FrameTicker ticker(clock);
    ticker.start(0.04f);

    std::vector<float> steps;
    for (Uint32 advance : c.advances) {
        clock.time += advance;
        const float step = ticker.tick();
        steps.push_back(step);
        if (step > 0.0f) ticker.consume();
    }
    ASSERT_EQ(steps.size(), c.steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_NEAR(steps[i], c.steps[i], 1e-6f) << "tick " << i;
    }
    EXPECT_EQ(clock.delays, c.delays);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FrameTickerCasesTest,
    ::testing::Values(
        // 10 ms in: wait the other 30 ms, then the next tick updates.
        TickCase{"early", 0, {10, 0}, {0.0f, 0.04f}, {30}},
        // Exactly one period updates at once; the wait is only for less.
        TickCase{"exact", 0, {40}, {0.04f}, {}},
        // A stall of 3 s still gives one step of one period, not 75.
        TickCase{"late", 0, {3000, 0}, {0.04f, 0.0f}, {40}},
        // After an update the next tick waits out the whole period again.
        TickCase{"steady", 0, {40, 5, 0}, {0.04f, 0.0f, 0.04f}, {35}},
        // The 25 ms past the period of an update count towards the next.
        TickCase{"carry", 0, {65, 10, 0}, {0.04f, 0.0f, 0.04f}, {5}},
        // The counter wraps: 0xFFFFFFF0 -> 0x20 is 48 ms, not 4 billion.
        TickCase{"wrap", 0xFFFFFFF0u, {48}, {0.04f}, {}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return info.param.name; });

struct PaceCase {
    const char* name;
    int maxFps;
    Uint32 drawMs;       // what every tick spends drawing after its update
    float gameSpeed;     // game time over real time
};

class FrameTickerPaceTest : public ::testing::TestWithParam<PaceCase> {};

// The main loop on the fake clock for 20 s: tick, update, draw.
TEST_P(FrameTickerPaceTest, GameTimeTracksRealTime)
{
    const PaceCase& c = GetParam();
    FakeClock clock;
    clock.time = 1000;
    FrameTicker ticker(clock);
    const float period = 1.0f / static_cast<float>(c.maxFps);
    ticker.start(period);

    double gameTime = 0.0;
    while (clock.time < 21000) {
        const float step = ticker.tick();
        EXPECT_LE(step, period);
        if (step > 0.0f) {
            gameTime += step;
            ticker.consume();
        }
        clock.time += c.drawMs;
    }
    const double realTime = (clock.time - 1000) / 1000.0;
    EXPECT_NEAR(gameTime / realTime, c.gameSpeed, 0.02 * c.gameSpeed);
}

INSTANTIATE_TEST_SUITE_P(
    Draws, FrameTickerPaceTest,
    ::testing::Values(
        PaceCase{"fps50_draw1", 50, 1, 1.0f},
        PaceCase{"fps50_draw8", 50, 8, 1.0f},
        PaceCase{"fps50_draw15", 50, 15, 1.0f},
        PaceCase{"fps50_draw20", 50, 20, 1.0f},
        PaceCase{"fps25_draw7", 25, 7, 1.0f},
        PaceCase{"fps30_draw12", 30, 12, 1.0f},
        PaceCase{"fps60_draw3", 60, 3, 1.0f},
        // Drawing takes longer than a period: one update per frame, and the
        // game slows down instead of skipping.
        PaceCase{"fps50_draw30", 50, 30, 20.0f / 30.0f}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

TEST(FrameTickerTest, TimeSpentIdleNeverReachesTheAccumulator)
{
    FakeClock clock;
    FrameTicker ticker(clock);
    ticker.start(0.04f);
    clock.time += 20;
    ticker.idle();            // inactive window: sleeps 1 ms
    clock.time += 5000;       // a long time away
    ticker.idle();
    EXPECT_EQ(clock.delays, (std::vector<Uint32>{1, 1}));
    EXPECT_FLOAT_EQ(ticker.accumulated(), 0.0f);

    clock.time += 10;
    EXPECT_EQ(ticker.tick(), 0.0f);  // only the 10 ms since the last idle tick count
    EXPECT_EQ(clock.delays.back(), 30u);
}

TEST(FrameTickerTest, DeltaTimeDuringAnUpdateIsTheRealElapsedTime)
{
    FakeClock clock;
    FrameTicker ticker(clock);
    ticker.start(0.04f);
    clock.time += 100;
    EXPECT_FLOAT_EQ(ticker.tick(), 0.04f);
    EXPECT_NEAR(ticker.accumulated(), 0.1f, 1e-6f);
    ticker.consume();
    EXPECT_FLOAT_EQ(ticker.accumulated(), 0.0f);
}

}  // namespace
