// The scene manager as scripts see it: making, finding and changing scenes.
#include "scenes/EmptyScene.h"
#include "scenes/GameScene.h"
#include "scenes/SceneManager.h"
#include "tests/scriptapi/ScriptNodeClasses.h"
#include "tests/scriptapi/ScriptSceneManagerTest.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using scenetest::nodeOf;

// A scene manager without a scene list, known to scripts as "scenes".
class SceneManagerBindingsTest : public ScriptSceneManagerTest {
protected:
    void writeData() override
    {
        writeFile("data/scenes/scenes.xml", "<Scenes><Scene id=\"Pause\" modal=\"1\"/></Scenes>");
    }

    // Runs frames until the running change has ended; scripts then see the
    // top of the active stack as "active".
    void finishChange()
    {
        for (int frame = 0; frame < 200 && m_manager->isChangeRunning(); ++frame) m_manager->update(0.05f);
        ASSERT_FALSE(m_manager->isChangeRunning());
        run("active = scenes:getActiveScene()");
    }

    Scene* sceneOf(const char* global)
    {
        return luabind::object_cast_nothrow<Scene*>(luabind::globals(state())[global]).get_value_or(nullptr);
    }
};

TEST_F(SceneManagerBindingsTest, FactoriesMakeEachSceneOnceAndLookUpsFindIt)
{
    run("hall = scenes:createScene('Hall')\n"
        "yard = scenes:createGameScene('Yard')\n"
        "hallAgain = scenes:createScene('Hall')\n"
        "hallAsGame = scenes:createGameScene('Hall')\n"
        "found = scenes:getScene('Yard')\n"
        "foundCut = scenes:getCutScene('Hall')");
    ASSERT_NE(sceneOf("hall"), nullptr);
    EXPECT_EQ(sceneOf("hall"), m_manager->getScene("Hall"));
    EXPECT_EQ(sceneOf("hallAgain"), sceneOf("hall"));
    EXPECT_EQ(evaluate("hallAsGame"), "nil");
    ASSERT_NE(dynamic_cast<GameScene*>(sceneOf("yard")), nullptr);
    EXPECT_EQ(sceneOf("found"), sceneOf("yard"));
    EXPECT_EQ(sceneOf("foundCut"), sceneOf("hall"));
    EXPECT_EQ(evaluate("scenes:getScene('Nowhere')"), "nil");
    EXPECT_EQ(evaluate("scenes:getCutScene('Nowhere')"), "nil");
    // A game scene carries the scene methods.
    EXPECT_EQ(evaluate("yard:getRoot() ~= nil"), "true");
}

TEST_F(SceneManagerBindingsTest, AddedScenesBelongToTheManager)
{
    luabind::globals(state())["made"] = static_cast<Scene*>(new Scene("Cellar"));
    run("scenes:addScene(made)");
    EXPECT_EQ(m_manager->getScene("Cellar"), sceneOf("made"));
}

TEST_F(SceneManagerBindingsTest, NodesLeadToTheirSceneAndItsClock)
{
    Scene* hall = m_manager->createScene("Hall");
    hall->update(0.5f);
    run("node = scenes:getScene('Hall'):getNodeByName('_common_root_')\n"
        "host = scenes:findHostScene(node)\n"
        "time = scenes:getSceneTime(node)\n"
        "stray = scenes:findHostScene(nil)");
    EXPECT_EQ(nodeOf(state(), "node"), hall->getCommonRoot());
    EXPECT_EQ(sceneOf("host"), hall);
    EXPECT_EQ(evaluate("time"), "0.5");
    EXPECT_EQ(evaluate("stray"), "nil");
    EXPECT_EQ(evaluate("scenes:getSceneTime(nil)"), "0");
}

// Nodes reach scripts as their most derived class (the scene's own
// expression nodes as ExpressionNode, a box as KrBox); each still finds its
// scene. Only a value that is no node at all fails, as the number 0 that
// the compile step's test call of generated code passes for its nodes.
TEST_F(SceneManagerBindingsTest, EveryNodeClassFindsItsHostScene)
{
    Scene* hall = m_manager->createScene("Hall");
    luabind::globals(state())["hall"] = hall;
    run("box = KrBox(2, 2, KrRGBA(), KrBoxResource.FILL)\n"
        "addNode(box, hall:getRoot())\n"
        "active = hall:getNodeByName('_scene_active_')\n"
        "hosts = {}\n"
        "for _, node in ipairs({active, box, hall:getRoot()}) do\n"
        "  hosts[#hosts + 1] = scenes:findHostScene(node) == hall\n"
        "end");
    EXPECT_EQ(evaluate("table.concat({tostring(hosts[1]), tostring(hosts[2]), tostring(hosts[3])}, ' ')"),
              "true true true");
    EXPECT_NE(errorOf("scenes:findHostScene(0)").find("No matching overload found"), std::string::npos);
}

// Non-modal changes go on from the blank scene through the game's own
// manager, so this manager's changes end there; a modal scene comes straight
// over the current one and returns.
TEST_F(SceneManagerBindingsTest, ChangesReachTheActiveStack)
{
    EXPECT_EQ(evaluate("scenes:getActiveScene()"), "nil");
    run("hall = scenes:createScene('Hall')\n"
        "scenes:changeSceneFromCurrent(hall)");
    EXPECT_TRUE(m_manager->isChangeRunning());
    EXPECT_EQ(EmptyScene::getInstance()->getPendingTarget(), m_manager->getScene("Hall"));
    // The blank scene goes on to the target once it is on screen.
    finishChange();
    EXPECT_EQ(sceneOf("active"), m_manager->getScene("Hall"));

    run("scenes:changeSceneFromCurrent(scenes:createScene('Pause'))");
    finishChange();
    EXPECT_EQ(sceneOf("active"), m_manager->getScene("Pause"));

    run("scenes:changeSceneFromCurrentToPrevious()");
    finishChange();
    EXPECT_EQ(sceneOf("active"), m_manager->getScene("Hall"));

    // A single non-modal scene has nothing to return to.
    run("scenes:changeSceneFromCurrentToPrevious()");
    EXPECT_EQ(linesOf("ERROR").back(), "SceneManager::changeSceneFromCurrentToPrevious: activeScenes.size()= 1");
}

TEST_F(SceneManagerBindingsTest, PreparingASceneWithNothingToLoadCallsBackAtOnce)
{
    run("loadedWith = 'not called'\n"
        "function sceneLoaded(done) loadedWith = done end\n"
        "scenes:setDiaryRange(2, 1, 0)\n"
        "scenes:prepareSceneCreation('Hall', false, 'sceneLoaded')");
    EXPECT_EQ(evaluate("loadedWith"), "true");
    int chapter = 0;
    int first = 0;
    int last = 0;
    m_manager->getDiaryRange(chapter, first, last);
    EXPECT_EQ(chapter, 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 0);
}

// The root of a scene that is off screen is the scene's: linked under a node
// of the script's, it would go when that node's value is collected and leave
// the scene with a root that is gone. Every linking call refuses it.
TEST_F(SceneManagerBindingsTest, TheRootOfASceneOffScreenStaysTheScenes)
{
    run("pause = scenes:createScene('Pause')\n"
        "holder = KrImNode(); button = XButton()\n"
        "addNode(pause:getRoot(), holder); addNodeAdopt(pause:getRoot(), holder)\n"
        "button:setIcon(pause:getRoot())\n"
        "holder = nil; button = nil");
    EXPECT_EQ(linesOf("WARNING"),
              (std::vector<std::string>{"addNode: the node belongs to a scene, refused",
                                        "addNodeAdopt: the node belongs to a scene, refused",
                                        "XButton.setIcon: the node belongs to a scene, refused"}));
    LuaManager::getInstance()->collectGarbage();
    EXPECT_EQ(evaluate("pause:getRoot():NodeName()"), "_scene_root_");
}

}  // namespace
