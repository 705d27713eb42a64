// The game draws a frame when an update ran, the pointer moved or the
// window was exposed; a tick that only waits out the frame period leaves the
// picture on screen as it was.
#include "app/Game.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "tests/testgame/TestGame.h"

#include <string>

namespace {

// Every frame the engine draws sends "postprocess" through the tree once.
class DrawCounter : public KrImNode {
public:
    void HandleCommand(const std::string& command) override
    {
        if (command == "postprocess") ++m_draws;
    }
    int Draws() const { return m_draws; }

private:
    int m_draws = 0;
};

struct Case {
    const char* what;
    bool moveMouse;
    bool expose;
    int drawsPerRound;
};

TEST(FrameDrawTest, DrawsWhenSomethingCouldHaveChanged)
{
    const Case cases[] = {
        {"an update and a waiting tick", false, false, 1},
        {"the pointer moves before the waiting tick", true, false, 2},
        {"the window is exposed before the waiting tick", false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::GameHarness harness(TESTGAME_DIR);
        ASSERT_TRUE(harness.start());
        harness.step(5);
        DrawCounter* counter = new DrawCounter;
        harness.game().getEngine()->Tree()->AddNode(nullptr, counter);

        constexpr int kRounds = 10;
        for (int round = 0; round < kRounds; ++round) {
            harness.step();
            if (c.moveMouse) harness.moveMouse(100 + round, 200);
            if (c.expose) {
                SDL_Event event{};
                event.type = SDL_VIDEOEXPOSE;
                SDL_PushEvent(&event);
            }
            harness.stepEarly();
        }
        // Another test's window on the shared display may expose this one
        // now and then, which rightly draws; a waiting tick that drew would
        // add a draw to every round.
        EXPECT_GE(counter->Draws(), kRounds * c.drawsPerRound);
        EXPECT_LT(counter->Draws(), kRounds * c.drawsPerRound + kRounds / 2);
    }
}

}  // namespace
