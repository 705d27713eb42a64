// The cut-scene: its extension file, the animations it plays on its nodes,
// and its completion by the last animation or by the mouse, once.

#include "tests/support/SceneTestFixture.h"

#include "app/Game.h"
#include "engine/animation/AnimationEvent.h"
#include "scenes/AnimationManager.h"
#include "scenes/CutScene.h"
#include "scenes/SceneManager.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using scenetest::ClockedScene;
using scenetest::SceneTest;

// The animations every cut-scene of a test plays: the fixture's manager.
AnimationManager* s_animations = nullptr;

class TestCutScene : public ClockedScene<CutScene> {
public:
    explicit TestCutScene(const std::string& name) : ClockedScene<CutScene>(name) {}

protected:
    AnimationManager* animationManager() const override { return s_animations; }
};

// Every scene plays the group "Intro" on the nodes a, b and c: 1, 2 and 3
// seconds long, a's passing the event "halfway" at 0.6 s. The descriptions
// differ in the two skip flags.
constexpr const char* kSceneList =
    "<Scenes>"
    "<Scene id='Intro' dataFolder='intro/' skipByAnimFinish='1' fadeInTime='0' fadeOutTime='0'>"
    "<Animations filename='intro.xml'/></Scene>"
    "<Scene id='Both' dataFolder='intro/' skipByAnimFinish='1'/>"
    "<Scene id='MouseOnly' dataFolder='intro/'/>"
    "<Scene id='AnimOnly' dataFolder='intro/' skipByAnimFinish='1' skipByMouseDisable='1'/>"
    "<Scene id='Neither' dataFolder='intro/' skipByMouseDisable='1'/>"
    "<Scene id='Again' dataFolder='intro/' skipByAnimFinish='1' persistent='1' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='Away' fadeInTime='0' fadeOutTime='0'/>"
    "</Scenes>";

constexpr const char* kGroup =
    "<AnimationGroup name='Intro'>"
    "<Object object='a'><Key time='0'/><Key time='0.6' event='halfway'/><Key time='1' x='10'/></Object>"
    "<Object object='b'><Key time='0'/><Key time='2' x='20'/></Object>"
    "<Object object='c'><Key time='0'/><Key time='3' y='30'/></Object>"
    "<Object object='ghost'><Key time='0'/><Key time='1' x='5'/></Object>"
    "</AnimationGroup>";

constexpr const char* kNodes = "<Scene><Node name='a'/><Node name='b'/><Node name='c'/><Node name='d'/></Scene>";

constexpr const char* kExtension =
    "<Scene skipButton='skip' finishEvent='halfway' animationName='Intro'>"
    "<Object name='a'/><Object name='b'/><Object name='c'/></Scene>";

// What the scene sends when one of its animations ends.
std::string finishedEvent()
{
    return "animation_" + AnimationEvent::ANIMATION_FINISHED;
}

class CutSceneTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start();
        std::filesystem::create_directories("data/scenes/intro");
        std::filesystem::create_directories("data/animations");
        writeFile("data/scenes/scenes.xml", kSceneList);
        writeFile("data/animations/intro.xml", kGroup);
        for (const char* name : {"Intro", "Both", "MouseOnly", "AnimOnly", "Neither", "Again"}) {
            writeScene(name, kExtension);
        }
        writeFile("data/scenes/init_Away.xml", "<Scene/>");
        animations.loadFile("intro.xml");
        s_animations = &animations;
        manager = std::make_unique<SceneManager>();
    }

    void TearDown() override
    {
        manager.reset();
        s_animations = nullptr;
        SceneTest::TearDown();
    }

    void writeScene(const std::string& name, const std::string& extension)
    {
        writeFile("data/scenes/intro/init_" + name + ".xml", kNodes);
        writeFile("data/scenes/intro/init_" + name + "_Ext.xml", extension);
    }

    // A cut-scene brought on screen as the scene manager does: active,
    // frozen for its fade-in, then unfrozen and coming.
    std::unique_ptr<TestCutScene> show(const std::string& name)
    {
        auto scene = std::make_unique<TestCutScene>(name);
        scene->init();
        scene->setActive(true);
        scene->freezeChildren(true);
        scene->freezeChildren(false);
        scene->startComing();
        return scene;
    }

    // Frames of a quarter second until seconds have passed.
    static void play(TestCutScene& scene, float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.25f) {
            scene.now += 0.25f;
            scene.update(0.25f);
        }
    }

    // A mouse button going up, through the game's input dispatch.
    static void mouseUp()
    {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONUP;
        event.button.type = SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 100;
        event.button.y = 100;
        Game::getInstance()->dispatchEvent(event, false);
    }

    int countOf(const std::string& channel, const std::string& line)
    {
        const std::vector<std::string> lines = linesOf(channel);
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // How often the scene told the story that it was done.
    int actionsCompleted(const std::string& name)
    {
        return countOf("DEBUG", "Scene::onActionCompleted(), scene " + name);
    }

    int scenesCompleted(const std::string& name) { return countOf("DEBUG", "Scene::onSceneCompleted(), scene " + name); }

    // Frames of 50 ms until the running change has ended.
    void settle()
    {
        for (int frame = 0; frame < 20 && (frame == 0 || manager->isChangeRunning()); ++frame) manager->update(0.05f);
    }

    static int count(const std::vector<std::string>& events, const std::string& event)
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    AnimationManager animations;
    std::unique_ptr<SceneManager> manager;
};

TEST_F(CutSceneTest, TheExtensionFileNamesTheObjectsTheGroupAndTheEvents)
{
    TestCutScene scene("Intro");
    scene.init();
    EXPECT_EQ(scene.getObjectNames(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(scene.getSkipButton(), "skip");
    EXPECT_EQ(scene.getFinishEvent(), "halfway");
    EXPECT_EQ(scene.getAnimationName(), "Intro");
    EXPECT_FALSE(scene.isAttached());
    scene.release();
    EXPECT_TRUE(scene.getObjectNames().empty());
}

TEST_F(CutSceneTest, AnExtensionFileThatCannotBeReadLeavesACutSceneWithoutObjects)
{
    struct Case {
        const char* text;  // null: no file
        const char* debug;
        const char* warning;
    };
    const Case cases[] = {
        {nullptr, "Error reading XML file: 'data/scenes/intro/init_Intro_Ext.xml' row = 1 col = 1",
         "CutScene: scene Intro can't read data/scenes/intro/init_Intro_Ext.xml, it plays no animations"},
        {"<Scene animationName='Intro'>\n<Object name='a'>\n</Scene>",
         "Error reading XML file: 'data/scenes/intro/init_Intro_Ext.xml' row = ",
         "CutScene: scene Intro can't read data/scenes/intro/init_Intro_Ext.xml, it plays no animations"},
        {"<Cut animationName='Intro'><Object name='a'/></Cut>", nullptr,
         "CutScene: data/scenes/intro/init_Intro_Ext.xml has no Scene element, scene Intro plays no animations"},
        {"<Scene skipButton='' finishEvent=''><Object name='a'/></Scene>", nullptr,
         "CutScene: data/scenes/intro/init_Intro_Ext.xml lacks the attribute animationName"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("data/scenes/intro/init_Intro_Ext.xml");
        if (c.text) writeFile("data/scenes/intro/init_Intro_Ext.xml", c.text);
        TestCutScene scene("Intro");
        scene.init();
        EXPECT_TRUE(scene.getObjectNames().empty()) << c.warning;
        if (c.debug) {
            const std::vector<std::string> debug = linesOf("DEBUG");
            EXPECT_TRUE(std::any_of(debug.begin(), debug.end(),
                                    [&](const std::string& line) { return line.rfind(c.debug, 0) == 0; }))
                << c.debug << "\n"
                << allLinesOf("DEBUG");
        }
        EXPECT_GE(countOf("WARNING", c.warning), 1) << allLinesOf("WARNING");

        // Without objects it still completes by the mouse.
        scene.setActive(true);
        scene.freezeChildren(true);
        EXPECT_EQ(scene.getRunningAnimations(), 0);
        scene.freezeChildren(false);
        scene.startComing();
        const int before = actionsCompleted("Intro");
        mouseUp();
        EXPECT_EQ(actionsCompleted("Intro"), before + 1);
        scene.release();
    }
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
}

TEST_F(CutSceneTest, ThreeAnimationsCompleteTheSceneAfterTheThirdEndsAndEveryEventReachesTheScene)
{
    auto scene = show("Intro");
    ASSERT_TRUE(scene->isAttached());
    EXPECT_EQ(scene->getRunningAnimations(), 3);
    ASSERT_EQ(scene->getObjectNodes().size(), 3u);
    EXPECT_EQ(scene->getObjectNodes()[1], scene->getNodeByName("b"));
    EXPECT_FALSE(scene->isFinishEventSeen());

    play(*scene, 1.0f);
    EXPECT_EQ(count(scene->sent, "animation_halfway"), 1);
    EXPECT_TRUE(scene->isFinishEventSeen());
    EXPECT_FLOAT_EQ(scene->getNodeByName("a")->X(0), 10.0f);

    play(*scene, 1.0f);
    EXPECT_EQ(count(scene->sent, finishedEvent()), 2);
    EXPECT_EQ(scene->getRunningAnimations(), 1);
    EXPECT_FALSE(scene->isCompleted());
    EXPECT_EQ(actionsCompleted("Intro"), 0);

    play(*scene, 1.0f);
    EXPECT_EQ(count(scene->sent, finishedEvent()), 3);
    EXPECT_EQ(scene->getRunningAnimations(), 0);
    EXPECT_TRUE(scene->isCompleted());
    EXPECT_EQ(actionsCompleted("Intro"), 1);
    EXPECT_EQ(scenesCompleted("Intro"), 1);
    EXPECT_FLOAT_EQ(scene->getNodeByName("c")->Y(0), 30.0f);
    scene->release();
}

TEST_F(CutSceneTest, TheSkipFlagsDecideWhatCompletesTheScene)
{
    struct Case {
        const char* name;
        bool byAnimation;
        bool byMouse;
    };
    const Case cases[] = {
        {"Both", true, true},
        {"MouseOnly", false, true},
        {"AnimOnly", true, false},
        {"Neither", false, false},
    };
    for (const Case& c : cases) {
        auto byMouse = show(c.name);
        mouseUp();
        EXPECT_EQ(actionsCompleted(c.name), c.byMouse ? 1 : 0) << c.name;
        EXPECT_EQ(byMouse->isCompleted(), c.byMouse) << c.name;
        byMouse->release();
        byMouse.reset();

        auto byAnimation = show(c.name);
        const int before = actionsCompleted(c.name);
        play(*byAnimation, 3.0f);
        EXPECT_EQ(byAnimation->getRunningAnimations(), 0) << c.name;
        EXPECT_EQ(actionsCompleted(c.name) - before, c.byAnimation ? 1 : 0) << c.name;
        EXPECT_EQ(byAnimation->isCompleted(), c.byAnimation) << c.name;
        byAnimation->release();
    }
}

TEST_F(CutSceneTest, TheStoryMovesOnOnceHoweverOftenTheMouseGoesUpUntilTheSceneIsRequestedAgain)
{
    auto scene = show("Both");
    mouseUp();
    mouseUp();
    play(*scene, 3.0f);
    mouseUp();
    EXPECT_EQ(actionsCompleted("Both"), 1);
    EXPECT_EQ(scenesCompleted("Both"), 1);

    // Requested again, it may complete once more.
    scene->resetCompleted();
    mouseUp();
    mouseUp();
    EXPECT_EQ(actionsCompleted("Both"), 2);
    EXPECT_EQ(scenesCompleted("Both"), 2);
    scene->release();
}

TEST_F(CutSceneTest, TheMouseCompletesOnlyWhileTheSceneIsOnScreenAndUnfrozenAndTheEventGoesOn)
{
    // A handler registered after the cut-scene still gets the button.
    struct Counter : MouseEventHandler {
        bool onMouseUp(Uint8, float, float, const Uint8*) override
        {
            ++ups;
            return false;
        }
        int ups = 0;
    } later;

    auto scene = show("MouseOnly");
    Game::getInstance()->addMouseHandler(&later);
    scene->freezeChildren(true);
    mouseUp();
    EXPECT_EQ(actionsCompleted("MouseOnly"), 0);
    scene->freezeChildren(false);
    scene->startLeaving();
    mouseUp();
    EXPECT_EQ(actionsCompleted("MouseOnly"), 0);
    scene->startComing();
    mouseUp();
    EXPECT_EQ(actionsCompleted("MouseOnly"), 1);
    EXPECT_EQ(later.ups, 3);

    // Released, the scene is off the dispatch before it is deleted.
    scene->resetCompleted();
    scene->release();
    mouseUp();
    EXPECT_EQ(actionsCompleted("MouseOnly"), 1);
    Game::getInstance()->removeMouseHandler(&later);
}

TEST_F(CutSceneTest, MissingAnimationsAndNodesAreLoggedAndSkipped)
{
    writeScene("Intro",
               "<Scene skipButton='' finishEvent='' animationName='Intro'>"
               "<Object name='a'/><Object name='ghost'/><Object name='d'/><Object name='a'/></Scene>");
    auto scene = show("Intro");
    EXPECT_EQ(scene->getRunningAnimations(), 1);
    EXPECT_EQ(scene->getObjectNodes(), std::vector<KrImNode*>{scene->getNodeByName("a")});
    EXPECT_EQ(linesOf("ERROR"), (std::vector<std::string>{
                                    "CutScene::startComing(): scene Intro, node ghost for animation Intro not found",
                                    "CutScene::startComing(): scene Intro, animation Intro of object d not found",
                                }));
    EXPECT_EQ(countOf("WARNING", "CutScene: scene Intro lists object a twice, animated once"), 1);

    // It completes when the one it found ends.
    play(*scene, 1.0f);
    EXPECT_EQ(actionsCompleted("Intro"), 1);
    scene->release();
}

TEST_F(CutSceneTest, ACutSceneEnteredAgainKeepsTheAnimationsItAttachedFirst)
{
    CutScene* cut = manager->create<TestCutScene>("Again");
    ASSERT_NE(cut, nullptr);
    manager->changeSceneFromCurrent(cut);
    settle();
    ASSERT_EQ(manager->getActiveScene(), cut);
    ASSERT_EQ(cut->getRunningAnimations(), 3);
    const Animation* running = cut->getNodeByName("c")->GetAnimation();
    ASSERT_NE(running, nullptr);

    manager->changeSceneFromCurrent(manager->createScene("Away"));
    settle();
    // Persistent: kept, and the same object comes back.
    EXPECT_EQ(manager->create<TestCutScene>("Again"), cut);
    manager->changeSceneFromCurrent(cut);
    settle();
    ASSERT_EQ(manager->getActiveScene(), cut);
    EXPECT_EQ(cut->getObjectNodes().size(), 3u);
    EXPECT_EQ(cut->getNodeByName("c")->GetAnimation(), running);
    EXPECT_TRUE(linesOf("ERROR").empty()) << allLinesOf("ERROR");
}

TEST_F(CutSceneTest, TheFactoryMakesACutSceneOnceAndFindsItByName)
{
    CutScene* cut = manager->createCutScene("Intro");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getObjectNames().size(), 3u);
    EXPECT_EQ(manager->createCutScene("Intro"), cut);
    EXPECT_EQ(manager->getCutScene("Intro"), cut);
    EXPECT_EQ(manager->createGameScene("Intro"), nullptr);
}

}  // namespace
