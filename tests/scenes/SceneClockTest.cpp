// Timed events on the game's clock, and timers on the scene's own clock.

#include "tests/support/SceneTestFixture.h"

namespace {

using scenetest::SceneTest;
using scenetest::TestScene;

// Sends a follow-up event when it gets "first", as a handler that queues
// another event in the middle of the walk would.
class ChainingScene : public TestScene {
public:
    using TestScene::TestScene;
    void sendEvent(const std::string& event) override
    {
        TestScene::sendEvent(event);
        if (event == "first") onNodeEvent("later", 1.0f);
    }
};

class SceneClockTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene.init();
        scene.setActive(true);
    }

    void TearDown() override
    {
        scene.release();
        SceneTest::TearDown();
    }

    // One frame at game time now.
    void frameAt(float now, float dt = 0.04f)
    {
        scene.now = now;
        scene.update(dt);
    }

    ChainingScene scene{"Hall"};
};

TEST_F(SceneClockTest, NodeEventsAreSentAtOnceOrWhenTheirTimeHasCome)
{
    scene.now = 10.0f;
    scene.onNodeEvent("now", 0.0f);
    EXPECT_EQ(scene.sent, std::vector<std::string>{"now"});

    scene.onNodeEvent("b", 0.5f);
    scene.onNodeEvent("a", 0.25f);
    scene.onNodeEvent("c", 0.5f);
    frameAt(10.2f);
    EXPECT_EQ(scene.sent, std::vector<std::string>{"now"});
    frameAt(10.25f);
    EXPECT_EQ(scene.sent, (std::vector<std::string>{"now", "a"}));
    // Two events due in one frame go in the order they were queued.
    frameAt(10.6f);
    frameAt(11.0f);
    EXPECT_EQ(scene.sent, (std::vector<std::string>{"now", "a", "b", "c"}));
}

TEST_F(SceneClockTest, AnEventQueuedByAHandlerIsSentOnceInItsOwnTime)
{
    scene.now = 1.0f;
    scene.onNodeEvent("first", 1.0f);
    scene.onNodeEvent("second", 1.0f);
    frameAt(2.0f);
    EXPECT_EQ(scene.sent, (std::vector<std::string>{"first", "second"}));
    frameAt(2.5f);
    frameAt(3.0f);
    frameAt(4.0f);
    EXPECT_EQ(scene.sent, (std::vector<std::string>{"first", "second", "later"}));
}

TEST_F(SceneClockTest, ActivationAndDeactivationDropWaitingEvents)
{
    for (const bool active : {false, true}) {
        scene.sent.clear();
        scene.now = 1.0f;
        scene.onNodeEvent("dropped", 0.5f);
        scene.setActive(active);
        frameAt(2.0f);
        EXPECT_TRUE(scene.sent.empty()) << active;
    }
}

TEST_F(SceneClockTest, TimersFollowTheSceneClockWhichStandsWhileFrozen)
{
    addRecordingNode("n", scene.getCommonRoot());
    EXPECT_FLOAT_EQ(scene.timerGetTime(3), 0.0f);
    frameAt(1.0f, 2.0f);
    EXPECT_FLOAT_EQ(scene.getSceneTime(), 2.0f);
    // A timer never set reads the whole scene time.
    EXPECT_FLOAT_EQ(scene.timerGetTime(7), 2.0f);
    scene.timerSetTime(1, 10.0f);
    EXPECT_FLOAT_EQ(scene.timerGetTime(1), 10.0f);
    frameAt(2.0f, 0.5f);
    EXPECT_FLOAT_EQ(scene.timerGetTime(1), 10.5f);

    scene.freezeChildren(true);
    frameAt(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(scene.getSceneTime(), 2.5f);
    EXPECT_FLOAT_EQ(scene.timerGetTime(1), 10.5f);
    // Node animations go on while the scene is frozen.
    EXPECT_FLOAT_EQ(nodes.updated, 6.5f);

    scene.freezeChildren(false);
    frameAt(4.0f, 1.0f);
    EXPECT_FLOAT_EQ(scene.timerGetTime(1), 11.5f);
    EXPECT_FLOAT_EQ(scene.timerGetTime(7), 3.5f);
}

}  // namespace
