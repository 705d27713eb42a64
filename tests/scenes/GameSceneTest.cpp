// The game scene: the menu button and completion after being solved.

#include "tests/support/SceneTestFixture.h"

#include "app/Profile.h"
#include "scenes/GameScene.h"

#include <algorithm>
#include <filesystem>

namespace {

using scenetest::ClockedScene;
using scenetest::SceneTest;

using TestGameScene = ClockedScene<GameScene>;

class GameSceneTest : public SceneTest {
protected:
    int completions()
    {
        const std::vector<std::string> debug = linesOf("DEBUG");
        return static_cast<int>(std::count(debug.begin(), debug.end(), "Scene::onSceneCompleted(), scene Puzzle"));
    }

    // Frames of dt from..to game time.
    void run(TestGameScene& scene, float from, float to, float dt = 0.25f)
    {
        for (scene.now = from; scene.now <= to; scene.now += dt) scene.update(dt);
    }
};

TEST_F(GameSceneTest, TheMenuButtonCallsTheReturnToTheStartMenu)
{
    start(std::string(plainStartup) + "called = 0\nfunction i_returnToStartMenu() called = called + 1 end\n");
    TestGameScene scene("Puzzle");
    scene.init();
    scene.sendEvent("press_menu");
    EXPECT_EQ(evaluate("called"), "1");
    scene.release();
}

// A timeout beyond a minute is taken as one, so that the story always goes
// on; the configuration is read once per solving, not every frame.
TEST_F(GameSceneTest, ASolvedSceneCompletesOnceAfterTheTimeout)
{
    struct Case {
        const char* config;
        float timeout;
        int warnings;
    };
    const Case cases[] = {
        {nullptr, 3.0f, 0},
        {"[Config]\ngamesceneSolvedTimeout=1.5\n", 1.5f, 0},
        {"[Config]\ngamesceneSolvedTimeout=soon\n", 3.0f, 1},
        {"[Config]\ngamesceneSolvedTimeout=1e20\n", 60.0f, 1},
        {"[Config]\ngamesceneSolvedTimeout=-4\n", 0.0f, 1},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("data/config.ini");
        if (c.config) {
            std::filesystem::create_directories("data");
            writeFile("data/config.ini", c.config);
        }
        const auto warnings = [this] {
            const std::vector<std::string> lines = linesOf("WARNING");
            return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.rfind("Config: <gamesceneSolvedTimeout>", 0) == 0;
            });
        };
        const auto warningsBefore = warnings();
        TestGameScene scene("Puzzle");
        scene.init();
        scene.setActive(true);
        const int before = completions();
        scene.now = 10.0f;
        scene.startComing();
        scene.sendEvent("scene_solved");
        EXPECT_TRUE(scene.isSolved());
        EXPECT_TRUE(scene.isFrozen());

        const float due = 10.0f + c.timeout;
        run(scene, 10.0f, due);
        EXPECT_FALSE(scene.isCompleted()) << c.timeout;
        run(scene, due + 0.25f, due + 10.0f);
        EXPECT_TRUE(scene.isCompleted()) << c.timeout;
        EXPECT_EQ(completions() - before, 1) << c.timeout;

        scene.resetCompleted();
        run(scene, due + 10.0f, due + 11.0f);
        EXPECT_EQ(completions() - before, 2) << c.timeout;
        EXPECT_EQ(warnings() - warningsBefore, c.warnings) << c.timeout;
        scene.release();
    }
}

TEST_F(GameSceneTest, SolvingRecordsThePlayTimeInTheProfile)
{
    TestGameScene scene("Solved");
    scene.init();
    scene.now = 4.0f;
    scene.startComing();
    scene.now = 6.5f;
    scene.sendEvent("scene_solved");
    EXPECT_EQ(linesOf("DEBUG").back(), "Scene::onActionCompleted(), scene Solved");
    const TiXmlElement* state = profiles().getActiveProfile()->findState("Solved");
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->Attribute("playTime"), "2.5");
    scene.release();
}

}  // namespace
