#include "engine/animation/DefaultFinalizedAnimation.h"

#include "engine/Runnable.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <vector>

namespace {

// Records the clock at every apply, so a test sees what the node would be shown.
class RecordingAnimation : public DefaultFinalizedAnimation {
public:
    explicit RecordingAnimation(float duration) : DefaultFinalizedAnimation(duration) {}

    void apply(KrImNode*) override { applied.push_back(getTime()); }
    Animation* clone() override { return nullptr; }

    std::vector<float> applied;
};

// Counts its runs and its deletion; an optional action runs inside run.
class CountingRunnable : public Runnable {
public:
    CountingRunnable(int& runs, int& deletions) : m_runs(runs), m_deletions(deletions) {}
    ~CountingRunnable() override { ++m_deletions; }

    void run() override
    {
        ++m_runs;
        if (action)
            action();
    }

    std::function<void()> action;

private:
    int& m_runs;
    int& m_deletions;
};

struct CycleCase {
    const char* name;
    float duration;
    float time;
    float dt;
    float appliedAt;
    float timeAfter;
};

// Names the case in test listings.
void PrintTo(const CycleCase& c, std::ostream* os)
{
    *os << c.name;
}

class CycledUpdateTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(CycledUpdateTest, AppliesOnceAndWrapsByOneDuration)
{
    const CycleCase& c = GetParam();
    RecordingAnimation animation(c.duration);
    animation.setCycled(true);
    animation.start(nullptr);
    animation.setTime(c.time);

    animation.update(nullptr, c.dt);

    ASSERT_EQ(animation.applied.size(), 1u);
    EXPECT_NEAR(animation.applied[0], c.appliedAt, 1e-6f);
    EXPECT_NEAR(animation.getTime(), c.timeAfter, 1e-5f);
    EXPECT_FALSE(animation.isFinished());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, CycledUpdateTest,
    ::testing::Values(CycleCase{"within", 1.0f, 0.2f, 0.3f, 0.5f, 0.5f},
                      CycleCase{"exactlyAtEnd", 1.0f, 0.7f, 0.3f, 1.0f, 1.0f},
                      CycleCase{"pastSeam", 1.0f, 0.9f, 0.3f, 1.0f, 0.2f},
                      CycleCase{"overWholeLoops", 1.0f, 0.5f, 2.7f, 1.0f, 2.2f},
                      CycleCase{"zeroDuration", 0.0f, 0.0f, 0.25f, 0.0f, 0.25f}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return info.param.name; });

TEST(DefaultFinalizedAnimationTest, OvershootIsClampedAgainOnTheNextFrame)
{
    RecordingAnimation animation(1.0f);
    animation.setCycled(true);
    animation.setTime(0.5f);
    animation.update(nullptr, 2.7f);
    animation.update(nullptr, 0.01f);

    EXPECT_EQ(animation.applied, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_NEAR(animation.getTime(), 1.21f, 1e-5f);
}

TEST(DefaultFinalizedAnimationTest, CycledFinishesOnlyThroughStop)
{
    RecordingAnimation animation(1.0f);
    animation.setCycled(true);
    animation.start(nullptr);
    for (int i = 0; i < 10; ++i)
        animation.update(nullptr, 0.4f);
    EXPECT_FALSE(animation.isFinished());
    EXPECT_TRUE(animation.isRunning());

    animation.stop();

    EXPECT_TRUE(animation.isFinished());
    EXPECT_FALSE(animation.isRunning());
    EXPECT_EQ(animation.getTime(), 1.0f);
}

// Counts the runs and deletions of the finalizers a test hands its animations.
class DefaultFinalizedAnimationFinalizerTest : public ::testing::Test {
protected:
    CountingRunnable* giveOwnedFinalizer(RecordingAnimation& animation)
    {
        auto* finalizer = new CountingRunnable(runs, deletions);
        animation.setFinalizer(finalizer, true);
        return finalizer;
    }

    int runs = 0;
    int deletions = 0;
};

TEST_F(DefaultFinalizedAnimationFinalizerTest, OneShotClampsToTheEndAndRunsTheFinalizerOnce)
{
    RecordingAnimation animation(1.0f);
    giveOwnedFinalizer(animation);
    animation.start(nullptr);

    animation.update(nullptr, 0.6f);
    EXPECT_FALSE(animation.isFinished());
    EXPECT_EQ(runs, 0);

    animation.update(nullptr, 0.6f);
    EXPECT_TRUE(animation.isFinished());
    EXPECT_EQ(animation.getTime(), 1.0f);
    EXPECT_EQ(animation.applied, (std::vector<float>{0.6f, 1.0f}));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(deletions, 1);

    animation.update(nullptr, 0.6f);
    EXPECT_EQ(runs, 1);
}

TEST_F(DefaultFinalizedAnimationFinalizerTest, ZeroDurationFinishesOnTheFirstUpdateAtTimeZero)
{
    RecordingAnimation animation(0.0f);
    giveOwnedFinalizer(animation);
    animation.start(nullptr);

    animation.update(nullptr, 0.04f);

    EXPECT_TRUE(animation.isFinished());
    EXPECT_EQ(animation.applied, (std::vector<float>{0.0f}));
    EXPECT_EQ(runs, 1);
}

TEST(DefaultFinalizedAnimationTest, UpdateAdvancesWithoutStart)
{
    RecordingAnimation animation(1.0f);
    animation.update(nullptr, 0.25f);
    EXPECT_FALSE(animation.isRunning());
    EXPECT_EQ(animation.applied, (std::vector<float>{0.25f}));
}

TEST(DefaultFinalizedAnimationTest, NaNTimingNeverFinishes)
{
    RecordingAnimation animation(std::numeric_limits<float>::quiet_NaN());
    animation.update(nullptr, 1.0f);
    EXPECT_FALSE(animation.isFinished());
}

TEST_F(DefaultFinalizedAnimationFinalizerTest, OwnedFinalizerReplacedBeforeFinishIsDeletedUnrun)
{
    RecordingAnimation animation(1.0f);
    giveOwnedFinalizer(animation);

    animation.setFinalizer(nullptr, false);

    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deletions, 1);
}

TEST_F(DefaultFinalizedAnimationFinalizerTest, StopAndDestructionDeleteAnOwnedFinalizerUnrun)
{
    {
        RecordingAnimation stopped(1.0f);
        giveOwnedFinalizer(stopped);
        stopped.stop();
        EXPECT_EQ(deletions, 1);

        RecordingAnimation destroyed(1.0f);
        giveOwnedFinalizer(destroyed);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deletions, 2);
}

TEST_F(DefaultFinalizedAnimationFinalizerTest, FinalizerNotOwnedRunsAfterEveryPlayAndIsKept)
{
    CountingRunnable finalizer(runs, deletions);
    {
        RecordingAnimation animation(0.5f);
        animation.setFinalizer(&finalizer, false);
        for (int play = 0; play < 3; ++play) {
            animation.start(nullptr);
            animation.update(nullptr, 1.0f);
            animation.stop();
        }
        animation.setFinalizer(nullptr, false);
    }
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(deletions, 0);
}

// A finalizer may hand the animation its successor while it runs; the
// successor stays and the previous one goes as its ownership says.
struct SuccessorCase {
    const char* name;
    bool firstOwned;
    int firstDeletionsAfterFinish;
};

// Names the case in test listings.
void PrintTo(const SuccessorCase& c, std::ostream* os)
{
    *os << c.name;
}

class FinalizerSuccessorTest : public ::testing::TestWithParam<SuccessorCase> {};

TEST_P(FinalizerSuccessorTest, SuccessorRunsOnTheNextFinish)
{
    const SuccessorCase& c = GetParam();
    int firstRuns = 0;
    int firstDeletions = 0;
    int nextRuns = 0;
    int nextDeletions = 0;
    RecordingAnimation animation(0.5f);
    auto* first = new CountingRunnable(firstRuns, firstDeletions);
    first->action = [&] { animation.setFinalizer(new CountingRunnable(nextRuns, nextDeletions), true); };
    animation.setFinalizer(first, c.firstOwned);

    animation.update(nullptr, 1.0f);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(firstDeletions, c.firstDeletionsAfterFinish);

    animation.start(nullptr);
    animation.update(nullptr, 1.0f);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(nextRuns, 1);
    EXPECT_EQ(nextDeletions, 1);
    if (!c.firstOwned)
        delete first;
}

INSTANTIATE_TEST_SUITE_P(Ownership, FinalizerSuccessorTest,
                         ::testing::Values(SuccessorCase{"owned", true, 1}, SuccessorCase{"notOwned", false, 0}),
                         [](const ::testing::TestParamInfo<SuccessorCase>& info) { return info.param.name; });

TEST_F(DefaultFinalizedAnimationFinalizerTest, OwnedFinalizerReinstallingItselfIsNotDeleted)
{
    RecordingAnimation animation(0.5f);
    CountingRunnable* finalizer = giveOwnedFinalizer(animation);
    finalizer->action = [&] { animation.setFinalizer(finalizer, true); };

    animation.update(nullptr, 1.0f);
    EXPECT_EQ(deletions, 0);
    animation.start(nullptr);
    animation.update(nullptr, 1.0f);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(deletions, 0);
}

} // namespace
