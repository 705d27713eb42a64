// A scene's tree through init, activation, freezing and release.

#include "tests/support/SceneTestFixture.h"

#include "app/Profile.h"
#include "scenes/NodePath.h"
#include "scenes/SceneManager.h"

#include <algorithm>
#include <filesystem>

namespace {

using scenetest::SceneTest;
using scenetest::TestScene;

class SceneLifeCycleTest : public SceneTest {
protected:
    void writeNodeFile(const std::string& scene, const std::string& xml)
    {
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/init_" + scene + ".xml", xml);
    }

    int completions()
    {
        const std::vector<std::string> debug = linesOf("DEBUG");
        return static_cast<int>(std::count(debug.begin(), debug.end(), "Scene::onSceneCompleted(), scene Hall"));
    }

    const std::string twoNodes = "<Scene><Node name='a'><Node name='x'/></Node><Node name='b'/></Scene>";
};

TEST_F(SceneLifeCycleTest, InitBuildsTheRootsAndLoadsTheNodeFileUnderTheCommonRoot)
{
    writeNodeFile("Hall", twoNodes);
    TestScene scene("Hall");
    scene.init();

    KrImNode* root = scene.getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->NodeName(), "_scene_root_");
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"_background_root_", "_common_root_", "_scene_init_",
                                                          "_scene_quant_", "_scene_active_"}));
    EXPECT_EQ(scene.getBackgroundRoot(), root->ChildAt(0));
    EXPECT_EQ(scene.getCommonRoot(), root->ChildAt(1));
    EXPECT_EQ(childNames(scene.getCommonRoot()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(scene.getNodeByName("a:x"), scene.getCommonRoot()->FirstChild()->FirstChild());
    // Not on screen before activation.
    EXPECT_EQ(gameRoot->FirstChild(), nullptr);
    EXPECT_EQ(linesOf("WARNING"), (std::vector<std::string>{"Can't find SceneInfo for creation of Hall"}));
    scene.release();
}

// The description from the scene list names the data folder, also when the
// scene is built again.
TEST_F(SceneLifeCycleTest, TheDescriptionGivesTheDataFolder)
{
    writeNodeFile("Other", "<Scene><Node name='wrong'/></Scene>");
    std::filesystem::create_directories("data/scenes/hall");
    writeFile("data/scenes/scenes.xml", "<Scenes><Scene id='Hall' dataFolder='hall/'/></Scenes>");
    writeFile("data/scenes/hall/init_Hall.xml", twoNodes);
    SceneManager manager;
    TestScene scene("Hall");
    for (int round = 0; round < 2; ++round) {
        scene.init();
        EXPECT_EQ(scene.getSceneInfo(), manager.getSceneInfo("Hall"));
        EXPECT_EQ(childNames(scene.getCommonRoot()), (std::vector<std::string>{"a", "b"})) << round;
    }
    EXPECT_TRUE(linesOf("WARNING").empty());
    EXPECT_EQ(linesOf("ERROR"), std::vector<std::string>{"Scene::init()Hall already inited!"});
    scene.release();
}

TEST_F(SceneLifeCycleTest, WithoutANodeFileTheSceneHasOnlyItsRoots)
{
    TestScene scene("Nowhere");
    scene.init();

    ASSERT_NE(scene.getCommonRoot(), nullptr);
    EXPECT_EQ(scene.getCommonRoot()->FirstChild(), nullptr);
    EXPECT_EQ(childNames(scene.getRoot()).size(), 5u);
    EXPECT_EQ(linesOf("ERROR"),
              std::vector<std::string>{"Can't find file data/scenes/init_Nowhere.xml while loading scene Nowhere"});
    scene.release();
}

// During init the scene is in no tree: a path that climbs above the scene
// root goes on from the common root instead of ending in nothing.
TEST_F(SceneLifeCycleTest, PathsClimbingToTheSceneRootDuringInitResolveFromTheCommonRoot)
{
    writeNodeFile("Hall", twoNodes);
    TestScene scene("Hall");
    scene.init();

    KrImNode* b = scene.getNodeByName("b");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(scene.getRoot()->Parent(), nullptr);
    EXPECT_EQ(findByName(b, b, "::a"), scene.getCommonRoot()->FirstChild());
    EXPECT_EQ(findByName(b, b, "::::a:x"), scene.getNodeByName("a:x"));
    EXPECT_EQ(findByName(b, b, "::::::a"), scene.getCommonRoot()->FirstChild());
    scene.release();
}

TEST_F(SceneLifeCycleTest, ASecondInitDeletesTheFirstTreeAndKeepsTheSceneOnScreen)
{
    writeNodeFile("Hall", twoNodes);
    TestScene scene("Hall");
    scene.init();
    addRecordingNode("old", scene.getCommonRoot());
    scene.setActive(true);

    scene.init();

    EXPECT_EQ(nodes.deleted, 1);
    EXPECT_NE(scene.getRoot(), nullptr);
    EXPECT_EQ(childNames(gameRoot), std::vector<std::string>{"_scene_root_"});
    EXPECT_EQ(gameRoot->FirstChild(), scene.getRoot());
    EXPECT_EQ(scene.getCommonRoot()->Parent(), scene.getRoot());
    EXPECT_EQ(childNames(scene.getCommonRoot()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(linesOf("ERROR"), std::vector<std::string>{"Scene::init()Hall already inited!"});
    scene.release();
}

TEST_F(SceneLifeCycleTest, ActivationHangsTheRootInTheGameTreeAndTellsEveryNode)
{
    TestScene scene("Activated");
    scene.init();
    addRecordingNode("n", scene.getCommonRoot());
    auto* watcher = addRecordingNode("w", scene.getCommonRoot());
    KrImNode::AddDependent(watcher, scene.getNodeByName("_scene_active_"));

    scene.setActive(true);
    scene.setActive(true);
    EXPECT_TRUE(scene.isActive());
    EXPECT_EQ(gameRoot->FirstChild(), scene.getRoot());
    EXPECT_EQ(nodes.commands,
              (std::vector<std::string>{"n scene_active", "w scene_active", "w saw _scene_active_"}));

    nodes.commands.clear();
    scene.setActive(false);
    EXPECT_FALSE(scene.isActive());
    EXPECT_EQ(gameRoot->FirstChild(), nullptr);
    EXPECT_EQ(scene.getRoot()->Parent(), nullptr);
    EXPECT_EQ(nodes.deleted, 0);
    EXPECT_EQ(nodes.commands, (std::vector<std::string>{"n scene_deactive", "w scene_deactive"}));

    // Deactivation saved the scene's state in the active profile.
    TestScene reader("Activated");
    EXPECT_TRUE(profiles().loadObjectState(&reader));
    scene.release();
}

TEST_F(SceneLifeCycleTest, FreezingTellsTheNodesAndStopsInputAndPlayTime)
{
    struct Case {
        bool freeze;
        const char* command;
        bool traceable;
        bool playing;
        const char* debug;
    };
    const Case cases[] = {
        {true, "n scene_freeze", false, false, "[SCM] Scene::freezeChildren - scene <Hall>, freeze = <1>, playTime = 2"},
        {false, "n scene_defreeze", true, true, "[SCM] Scene::freezeChildren - scene <Hall>, freeze = <0>, playTime = 2"},
    };
    TestScene scene("Hall");
    scene.init();
    scene.setActive(true);
    addRecordingNode("n", scene.getCommonRoot());
    scene.now = 1.0f;
    scene.startComing();
    scene.now = 3.0f;
    for (const Case& c : cases) {
        nodes.commands.clear();
        scene.freezeChildren(c.freeze);
        EXPECT_EQ(scene.isFrozen(), c.freeze);
        EXPECT_EQ(nodes.commands, std::vector<std::string>{c.command});
        EXPECT_EQ(scene.getRoot()->IsTraceable(0), c.traceable);
        scene.now += 5.0f;
        EXPECT_FLOAT_EQ(scene.playTime(), c.playing ? 7.0f : 2.0f) << c.command;
        EXPECT_EQ(linesOf("DEBUG").back(), c.debug);
        scene.now -= 5.0f;
    }
    EXPECT_TRUE(linesOf("WARNING").size() == 1u) << "only the missing description";
    scene.release();
}

TEST_F(SceneLifeCycleTest, ComingAndLeavingRunThePlaySessionOnce)
{
    TestScene scene("Hall");
    scene.now = 0.0f;
    scene.startComing();
    scene.now = 2.0f;
    scene.freezeChildren(true);
    scene.startLeaving();
    scene.now = 5.0f;
    EXPECT_FLOAT_EQ(scene.playTime(), 2.0f);
    scene.freezeChildren(false);
    scene.startComing();
    scene.now = 6.0f;
    EXPECT_FLOAT_EQ(scene.playTime(), 3.0f);
    EXPECT_TRUE(linesOf("WARNING").empty());
    EXPECT_EQ(linesOf("DEBUG").back(), "Scene::startComing - scene <Hall> playTime = 2");
}

TEST_F(SceneLifeCycleTest, ReleaseDeletesTheTreeForgetsEventActionsAndRunsTheShutdownAction)
{
    start("function loadLuaFromString() end\nfunction init() end\n"
          "calls = ''\nfunction bye() calls = calls .. 'bye ' end\nfunction onX() calls = calls .. 'x ' end\n");
    TestScene scene("Released");
    scene.init();
    addRecordingNode("n", scene.getCommonRoot());
    scene.setActive(true);
    scene.addSceneEventAction("press_x", "onX");
    scene.setShutdownActionName("bye");

    scene.release();

    EXPECT_EQ(nodes.deleted, 1);
    EXPECT_EQ(scene.getRoot(), nullptr);
    EXPECT_EQ(scene.getCommonRoot(), nullptr);
    EXPECT_EQ(gameRoot->FirstChild(), nullptr);
    scene.sendEvent("press_x");
    EXPECT_EQ(evaluate("calls"), "bye ");
    TestScene reader("Released");
    EXPECT_TRUE(profiles().loadObjectState(&reader));
}

TEST_F(SceneLifeCycleTest, LookupsSearchTheWholeSceneAndSetNodeEnabledOnlyTheContent)
{
    writeNodeFile("Hall", twoNodes);
    TestScene scene("Hall");
    scene.init();

    EXPECT_EQ(scene.getNodeByName("x"), scene.getNodeByName("a:x"));
    EXPECT_EQ(scene.getNodeByName("_scene_quant_"), scene.getRoot()->ChildAt(3));
    EXPECT_EQ(scene.getNodeByName("missing"), nullptr);
    EXPECT_EQ(scene.getTextBoxByName("a"), nullptr);

    EXPECT_TRUE(scene.setNodeEnabled("a", false));
    EXPECT_FALSE(scene.getNodeByName("a")->IsEnabled());
    EXPECT_TRUE(scene.setNodeEnabled("a:x", false));
    EXPECT_FALSE(scene.getNodeByName("x")->IsEnabled());
    // Only paths from the common root's own children.
    EXPECT_FALSE(scene.setNodeEnabled("_scene_init_", false));
    EXPECT_TRUE(scene.getNodeByName("_scene_init_")->IsEnabled());
    scene.release();
    EXPECT_EQ(scene.getNodeByName("a"), nullptr);
    EXPECT_FALSE(scene.setNodeEnabled("a", true));
}

TEST_F(SceneLifeCycleTest, AStartDialogHidesTheContentUntilItWasShown)
{
    TestScene scene("Dialog");
    scene.init();
    scene.setStartDialog("intro");
    EXPECT_EQ(linesOf("DEBUG").back(), "[SCM] Scene::setStartDialog - for scene <Dialog>, dialogName = <intro>");

    scene.setActive(true);
    EXPECT_FALSE(scene.getCommonRoot()->IsVisible(0));
    EXPECT_FALSE(scene.getCommonRoot()->IsTraceable(0));
    scene.startComing();
    EXPECT_TRUE(scene.getCommonRoot()->IsVisible(0));
    EXPECT_TRUE(scene.getCommonRoot()->IsTraceable(0));

    scene.release();

    // Shown once per profile: a saved state that says so keeps the content visible.
    TiXmlElement* state = profiles().getActiveProfile()->createState("Dialog");
    TiXmlElement shown("Scene");
    shown.SetAttribute("startDialogShown", 1);
    state->InsertEndChild(shown);
    TestScene again("Dialog");
    again.init();
    again.setStartDialog("intro");
    ASSERT_TRUE(profiles().loadObjectState(&again));
    again.setActive(true);
    EXPECT_TRUE(again.getCommonRoot()->IsVisible(0));
    again.release();
}

// Until a dialog can be put on screen the scene goes on without it, and the
// profile must not claim it was seen: it is to be shown once it can be.
TEST_F(SceneLifeCycleTest, ADialogThatCouldNotBeShownIsNotRecordedAsShown)
{
    TestScene scene("Unseen");
    scene.init();
    scene.setStartDialog("intro");
    scene.setFinishDialog("outro");
    scene.setActive(true);
    scene.startComing();
    EXPECT_TRUE(scene.getCommonRoot()->IsVisible(0));
    scene.onSceneCompleted();
    EXPECT_TRUE(scene.getCommonRoot()->IsVisible(0));
    scene.setActive(false);

    const TiXmlElement* state = profiles().getActiveProfile()->findState("Unseen");
    ASSERT_NE(state, nullptr);
    const TiXmlElement* saved = state->FirstChildElement("Scene");
    ASSERT_NE(saved, nullptr);
    EXPECT_STREQ(saved->Attribute("startDialogShown"), "0");
    EXPECT_STREQ(saved->Attribute("finishDialogShown"), "0");

    TestScene again("Unseen");
    again.init();
    again.setStartDialog("intro");
    ASSERT_TRUE(profiles().loadObjectState(&again));
    again.setActive(true);
    EXPECT_FALSE(again.getCommonRoot()->IsVisible(0));
    again.release();
    scene.release();
}

TEST_F(SceneLifeCycleTest, ACompletedSceneCompletesOnceUntilReset)
{
    TestScene scene("Hall");
    scene.onSceneCompleted();
    scene.onSceneCompleted();
    EXPECT_TRUE(scene.isCompleted());
    EXPECT_EQ(completions(), 1);
    scene.resetCompleted();
    EXPECT_FALSE(scene.isCompleted());
    scene.onSceneCompleted();
    EXPECT_EQ(completions(), 2);
}

}  // namespace
