// The play time of one scene: start, stop, and their misuse.

#include "scenes/PlaySession.h"

#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step: 's' start, 'x' stop, 'a' addTime(value); at is the game time.
struct Step {
    char op;
    float at;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    float readAt;
    float expectedTime;
    bool running;
    std::vector<std::string> warnings;
};

const std::string startTwice = "PlaySession::start - can't start twice: already started!";
const std::string stopTwice = "PlaySession::stop - can't stop twice - already stopped!";
const std::string neverStarted = "PlaySession::stop - can't stop: never was not started";

TEST(PlaySessionTest, CountsTimeBetweenStartsAndStops)
{
    const std::vector<Case> cases = {
        {"new", {}, 9.0f, 0.0f, false, {}},
        {"running", {{'s', 2.0f}}, 5.0f, 3.0f, true, {}},
        // The game's clock starts at 0: a session started then is running.
        {"started at time 0", {{'s', 0.0f}}, 4.0f, 4.0f, true, {}},
        {"started at 0 and stopped", {{'s', 0.0f}, {'x', 1.5f}}, 9.0f, 1.5f, false, {}},
        {"stopped at time 0", {{'s', 0.0f}, {'x', 0.0f}, {'s', 2.0f}}, 3.0f, 1.0f, true, {}},
        {"two stretches", {{'s', 1.0f}, {'x', 3.0f}, {'s', 10.0f}, {'x', 10.5f}}, 20.0f, 2.5f, false, {}},
        {"stopped then running", {{'s', 1.0f}, {'x', 3.0f}, {'s', 10.0f}}, 11.0f, 3.0f, true, {}},
        {"added time", {{'a', 4.0f}, {'s', 1.0f}}, 2.0f, 5.0f, true, {}},
        {"second start keeps the first", {{'s', 1.0f}, {'s', 5.0f}}, 6.0f, 5.0f, true, {startTwice}},
        {"second stop keeps the total", {{'s', 1.0f}, {'x', 2.0f}, {'x', 8.0f}}, 9.0f, 1.0f, false, {stopTwice}},
        {"stop without start", {{'a', 2.0f}, {'x', 3.0f}}, 9.0f, 2.0f, false, {neverStarted}},
    };
    for (const Case& c : cases) {
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        PlaySession session;
        for (const Step& step : c.steps) {
            if (step.op == 's') session.start(step.at);
            if (step.op == 'x') session.stop(step.at);
            if (step.op == 'a') session.addTime(step.at);
        }
        EXPECT_FLOAT_EQ(session.playTime(c.readAt), c.expectedTime) << c.name;
        EXPECT_EQ(session.isStarted(), c.running) << c.name;
        EXPECT_EQ(log.linesOf("WARNING"), c.warnings) << c.name;
    }
}

}  // namespace
