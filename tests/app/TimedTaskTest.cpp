// The per-frame phase machine of timed tasks: when step and stop are called.
#include "app/TimedTask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Done after stepsToFinish steps; counts the calls it gets.
class CountingTask : public TimedTask {
public:
    explicit CountingTask(int stepsToFinish) : m_stepsToFinish(stepsToFinish) {}

    bool step(float) override { return ++steps >= m_stepsToFinish; }
    void stop() override
    {
        ++stops;
        TimedTask::stop();
    }

    int steps = 0;
    int stops = 0;

private:
    int m_stepsToFinish;
};

struct TaskCase {
    const char* name;
    int stepsToFinish;
    // s: start(), x: stop() called directly, e: one execute().
    const char* calls;
    int steps;
    int stops;
    TimedTask::Phase phase;
};

class TimedTaskPhasesTest : public testing::TestWithParam<TaskCase> {};

TEST_P(TimedTaskPhasesTest, CallsStepAndStopOnTheirFrames)
{
    const TaskCase& c = GetParam();
    CountingTask task(c.stepsToFinish);
    for (const char* call = c.calls; *call; ++call) {
        switch (*call) {
        case 's': task.start(); break;
        case 'x': task.stop(); break;
        case 'e': task.execute(0.04f); break;
        }
    }
    EXPECT_EQ(task.steps, c.steps);
    EXPECT_EQ(task.stops, c.stops);
    EXPECT_EQ(task.getPhase(), c.phase);
}

using P = TimedTask::Phase;
const TaskCase kTaskCases[] = {
    {"FreshTaskIdles", 1, "eee", 0, 0, P::Idle},
    {"FirstFrameAfterStartOnlyMovesOn", 3, "se", 0, 0, P::Running},
    {"SecondFrameSteps", 3, "see", 1, 0, P::Running},
    {"StepsUntilDone", 3, "seeee", 3, 0, P::Finished},
    {"DoneOnFirstStepStopsNextFrameOnce", 1, "seeeeee", 1, 1, P::Finished},
    {"DirectStopGetsOneMoreFromExecute", 5, "sexeee", 0, 2, P::Finished},
    {"DirectStopOnFreshTaskToo", 5, "xee", 0, 2, P::Finished},
    {"RestartAfterTheEndRunsAgain", 1, "seeesee", 2, 1, P::Finished},
    {"RestartAfterTheEndStopsAgain", 1, "seeeseee", 2, 2, P::Finished},
    {"RestartWhileRunningBeginsAgain", 9, "seeese", 2, 0, P::Running},
};

INSTANTIATE_TEST_SUITE_P(Calls, TimedTaskPhasesTest, testing::ValuesIn(kTaskCases),
                         [](const testing::TestParamInfo<TaskCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
