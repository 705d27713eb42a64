// What a scene calls in Lua: its init functions and its event actions.

#include "tests/support/SceneTestFixture.h"

#include <filesystem>

namespace {

using scenetest::SceneTest;
using scenetest::TestScene;

class SceneLuaTest : public SceneTest {
protected:
    // A start-up script whose functions record their calls in the global
    // calls; functions called with a scene record its root's name.
    void startRecording(const std::string& extra = "")
    {
        start(std::string(plainStartup) + "calls = ''\n"
                                          "function record(what) calls = calls .. what .. ' ' end\n" +
              extra);
    }

    std::string calls() { return evaluate("calls"); }
};

// The scene's script runs before every init call, so each call sees what
// the script defines at that moment.
TEST_F(SceneLuaTest, InitFunctionsAreCalledByNameAfterTheScriptRunsAgain)
{
    struct Case {
        const char* prefix;
        bool luaInit;
        const char* expected;
    };
    const Case cases[] = {
        {"init_", true, "script init_ "},
        {"init_after_loadstate_", true, "script after_loadstate "},
        {"init_new_", true, "script new "},
        // A function the script does not define is not called, and that is
        // no error.
        {"init_missing_", true, "script "},
        {"init_", false, ""},
    };
    startRecording();
    std::filesystem::create_directories("script/menu");
    writeFile("script/menu/initHall.lua",
              "record('script')\n"
              "function init_Hall(scene) record(scene and 'init_' or 'nil') end\n"
              "function init_after_loadstate_Hall(scene) record('after_loadstate') end\n"
              "function init_new_Hall(scene) record('new') end\n");
    for (const Case& c : cases) {
        run("calls = ''");
        TestScene scene("Hall");
        if (c.luaInit) scene.enableLua();
        scene.callLuaInitFunction(c.prefix);
        EXPECT_EQ(calls(), c.expected) << c.prefix;
    }
    EXPECT_TRUE(linesOf("lua").empty()) << allLinesOf("lua");
}

TEST_F(SceneLuaTest, EventActionsCallTheirFunctionWhileRegistered)
{
    startRecording("function onA() record('a') end\n"
                   "function onB() record('b') end\n");
    TestScene scene("Hall");
    scene.init();
    scene.addSceneEventAction("press_a", "onA");
    scene.addSceneEventAction("press_b", "onA");
    scene.addSceneEventAction("press_b", "onB");

    scene.sendEvent("press_a");
    scene.sendEvent("press_b");
    scene.sendEvent("press_c");
    scene.removeSceneEventAction("press_a");
    scene.removeSceneEventAction("press_never");
    scene.sendEvent("press_a");
    EXPECT_EQ(calls(), "a b ");
    EXPECT_TRUE(linesOf("lua").empty()) << allLinesOf("lua");

    // A function that is missing or fails is reported; the scene goes on.
    run("function broken() error('boom') end");
    scene.addSceneEventAction("press_x", "nothing");
    scene.addSceneEventAction("press_y", "broken");
    scene.sendEvent("press_x");
    scene.sendEvent("press_y");
    scene.sendEvent("press_b");
    EXPECT_EQ(calls(), "a b b ");
    EXPECT_GE(linesOf("lua").size(), 2u) << allLinesOf("lua");
    scene.release();
}

TEST_F(SceneLuaTest, AnEventAlsoNotifiesTheWatchersOfItsEventNode)
{
    TestScene scene("Hall");
    scene.init();
    KrImNode* eventNode = addRecordingNode("_scene_on_event_press_a", scene.getCommonRoot());
    auto* watcher = addRecordingNode("w", scene.getCommonRoot());
    KrImNode::AddDependent(watcher, eventNode);
    KrImNode::AddDependent(watcher, scene.getNodeByName("_scene_init_"));

    scene.sendEvent("press_b");
    EXPECT_TRUE(nodes.commands.empty());
    scene.sendEvent("press_a");
    EXPECT_EQ(nodes.commands, std::vector<std::string>{"w saw _scene_on_event_press_a"});
    nodes.commands.clear();
    scene.runInitExpressions();
    EXPECT_EQ(nodes.commands, std::vector<std::string>{"w saw _scene_init_"});
    scene.release();
}

}  // namespace
