// What the scene manager does to a scene's life outside the changes: the
// factories with their Lua initialisers and saved state, the list of
// created scenes, the host scene of a node and the shut-down.
#include "tests/scenes/SceneManagerTestFixture.h"

#include "app/Profile.h"
#include "scenes/GameScene.h"
#include "scenes/NodeTreeFunctions.h"

#include <gtest/gtest.h>

namespace scenemanagertest {
namespace {

using Strings = std::vector<std::string>;

TEST_F(SceneManagerTest, AFactoryMakesASceneOnceAndReusesIt)
{
    RecordingScene* first = scene("Keep");
    RecordingScene* again = scene("Keep");

    EXPECT_EQ(again, first);
    EXPECT_EQ(stepsOf("Keep"), Strings{"init"});
    EXPECT_EQ(manager->getScene("Keep"), first);
    EXPECT_EQ(manager->getScene("keep"), nullptr);
    EXPECT_EQ(manager->createGameScene("Keep"), nullptr);
    EXPECT_EQ(managerLines("ERROR"), Strings{"SceneManager: scene <Keep> exists as another kind of scene"});
}

TEST_F(SceneManagerTest, AddedScenesTakeTheirFlagsFromTheirDescriptions)
{
    EXPECT_TRUE(scene("Dialog")->isModal());
    EXPECT_FALSE(scene("Dialog")->isPersistent());
    EXPECT_TRUE(scene("Keep")->isPersistent());
    EXPECT_FALSE(scene("Keep")->isModal());
    auto* undescribed = new RecordingScene("Nowhere");
    undescribed->setModal(true);
    manager->addScene(undescribed);
    EXPECT_TRUE(undescribed->isModal());
}

// A scene added twice is listed, released and deleted once.
TEST_F(SceneManagerTest, ASceneIsListedOnce)
{
    RecordingScene* a = scene("A");
    manager->addScene(a);
    manager->addScene(EmptyScene::getInstance());
    manager->shutdown();

    EXPECT_EQ(managerLines("ERROR"), (Strings{"Scene already added to SceneManager: <A>",
                                              "Scene already added to SceneManager: <EmptyScene>"}));
    EXPECT_EQ(stepsOf("A"), (Strings{"init", "release", "saved", "deleted"}));
}

struct InitCase {
    const char* name;
    // Whether the profile holds the scene's state before it is made.
    bool saved;
    // Whether the scene exists already when it is asked for.
    bool existing;
    const char* calls;

    friend void PrintTo(const InitCase& c, std::ostream* out) { *out << c.name; }
};

class SceneManagerInitTest : public SceneManagerTest, public testing::WithParamInterface<InitCase> {};

// The Lua initialisers run by name, after the state is loaded from the
// profile where it holds one.
TEST_P(SceneManagerInitTest, InitialisersFollowTheSavedState)
{
    const std::string name = std::string("Lua") + GetParam().name;
    writeSceneList("<Scenes><Scene id='" + name + "' luaInit='1' persistent='1'/></Scenes>");
    manager = std::make_unique<SceneManager>();
    std::filesystem::create_directories("script/menu");
    writeFile("script/menu/init" + name + ".lua",
              "calls = calls or ''\n"
              "function init_" + name + "(scene) calls = calls .. 'init_ ' end\n"
              "function init_new_" + name + "(scene) calls = calls .. 'init_new_ ' end\n"
              "function init_after_loadstate_" + name + "(scene) calls = calls .. 'init_after_loadstate_ ' end\n");
    if (GetParam().saved) {
        RecordingScene earlier(name);
        profiles().saveObjectState(&earlier);
    }
    if (GetParam().existing) {
        scene(name);
        run("calls = ''");
        profiles().saveObjectState(manager->getScene(name));
    }
    scene(name);

    EXPECT_EQ(evaluate("calls"), GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Inits, SceneManagerInitTest,
                         testing::Values(InitCase{"New", false, false, "init_ init_new_ "},
                                         InitCase{"Saved", true, false, "init_ init_after_loadstate_ "},
                                         InitCase{"Existing", false, true, "init_after_loadstate_ "}),
                         [](const testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, DeactivationSavesTheSceneState)
{
    RecordingScene* a = showFirst("A");
    a->timerSetTime(3, 1.5f);
    manager->changeSceneFromCurrent(scene("C"));
    settle();

    const TiXmlElement* state = profiles().getActiveProfile()->findState("A");
    ASSERT_NE(state, nullptr);
    const TiXmlElement* timer = state->FirstChildElement("Scene")->FirstChildElement("Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_STREQ(timer->Attribute("index"), "3");
}

class SceneManagerHostTest : public SceneManagerTest {
protected:
    void SetUp() override
    {
        SceneManagerTest::SetUp();
        a = showFirst("A");
        popup = scene("Popup");
        manager->changeSceneFromCurrent(popup);
        settle();
    }

    // A node hung under parent (none: left out of every tree).
    KrImNode* node(KrImNode* parent)
    {
        auto* made = new KrImNode();
        if (parent) addNode(made, parent);
        return made;
    }

    RecordingScene* a = nullptr;
    RecordingScene* popup = nullptr;
};

TEST_F(SceneManagerHostTest, ANodeLeadsToTheSceneWhoseTreeHoldsIt)
{
    KrImNode* inA = node(node(a->getCommonRoot()));
    for (int frame = 0; frame < 4; ++frame) manager->update(kFrame);

    EXPECT_EQ(manager->findHostScene(inA), a);
    EXPECT_EQ(manager->findHostScene(a->getRoot()), a);
    EXPECT_EQ(manager->findHostScene(popup->getCommonRoot()), popup);
    EXPECT_EQ(manager->findHostScene(nullptr), nullptr);
    EXPECT_FLOAT_EQ(manager->getSceneTime(popup->getCommonRoot()), popup->getSceneTime());
    EXPECT_GT(popup->getSceneTime(), 0.0f);
}

// Neither a miss nor a node that moved to another scene leaves a stale
// answer behind.
TEST_F(SceneManagerHostTest, AnswersFollowNodesThatMove)
{
    KrImNode* loose = node(nullptr);
    EXPECT_EQ(manager->findHostScene(loose), nullptr);
    EXPECT_FLOAT_EQ(manager->getSceneTime(loose), 0.0f);
    addNode(loose, popup->getCommonRoot());
    EXPECT_EQ(manager->findHostScene(loose), popup);

    reparentNode(loose, a->getCommonRoot());
    EXPECT_EQ(manager->findHostScene(loose), a);
}

TEST_F(SceneManagerTest, ShutdownSavesTheActiveScenesAndReleasesEveryScene)
{
    showFirst("A");
    manager->changeSceneFromCurrent(scene("Popup"));
    settle();
    scene("B");
    journal().clear();
    run("function onShutdown() print('shut down with Lua') end\nmarker = 1");
    manager->getScene("B")->setShutdownActionName("onShutdown");
    manager->shutdown();

    EXPECT_EQ(journal(), (Strings{"A saved", "Popup saved", "A release", "A saved", "A deleted", "Popup release",
                                  "Popup saved", "Popup deleted", "B release", "B saved", "B deleted"}));
    EXPECT_EQ(linesOf("lua"), Strings{"shut down with Lua"});
    EXPECT_EQ(manager->getActiveScene(), nullptr);
    EXPECT_EQ(manager->getScene("B"), nullptr);
    EXPECT_FALSE(EmptyScene::getInstance()->isActive());
    // The Lua state is gone: a new one knows nothing of the old one's globals.
    EXPECT_EQ(evaluate("marker"), "nil");
}

TEST_F(SceneManagerTest, ShutdownDuringAChangeLeavesNoChangeBehind)
{
    showFirst("A");
    manager->changeSceneFromCurrent(scene("B"));
    manager->update(kFrame);
    manager->shutdown();

    EXPECT_FALSE(manager->isChangeRunning());
    EXPECT_FALSE(EmptyScene::getInstance()->isActive());
    EXPECT_EQ(EmptyScene::getInstance()->getPendingTarget(), nullptr);
    manager->update(kFrame);
    EXPECT_EQ(manager->getActiveScene(), nullptr);
}

struct ExitChangeCase {
    const char* name;
    // Lua run by scene A's shutdown action while the scenes are released
    // (scenes: the manager; a, b, popup: the scenes of those names).
    const char* action;
    // Shut down by destroying the manager instead of calling shutdown.
    bool destroyed;

    friend void PrintTo(const ExitChangeCase& c, std::ostream* out) { *out << c.name; }
};

class SceneManagerExitChangeTest : public SceneManagerTest, public testing::WithParamInterface<ExitChangeCase> {};

// A change that started during the release of the scenes would put the blank
// scene back in the tree over scenes that are then deleted (or leave it
// waiting for one): every change is refused once shut-down has begun.
TEST_P(SceneManagerExitChangeTest, ChangesAskedForDuringShutdownAreRefused)
{
    RecordingScene* a = showFirst("A");
    manager->changeSceneFromCurrent(scene("Popup"));
    settle();
    scene("B");
    run(std::string("local scenes = getGameInstance():getSceneManager()\n"
                    "local a, b, popup = scenes:getScene('A'), scenes:getScene('B'), scenes:getScene('Popup')\n"
                    "function onShutdown() ") +
        GetParam().action + " end");
    a->setShutdownActionName("onShutdown");
    journal().clear();

    if (GetParam().destroyed) {
        manager.reset();
    } else {
        manager->shutdown();
        EXPECT_FALSE(manager->isChangeRunning());
        EXPECT_EQ(manager->getActiveScene(), nullptr);
        manager->update(kFrame);
        EXPECT_EQ(manager->getActiveScene(), nullptr);
    }

    EXPECT_FALSE(EmptyScene::getInstance()->isActive());
    EXPECT_EQ(EmptyScene::getInstance()->getPendingTarget(), nullptr);
    EXPECT_EQ(gameRoot->FirstChild(), nullptr);
    EXPECT_EQ(stepsOf("EmptyScene"), Strings{});
    bool refused = false;
    for (const std::string& line : managerLines("WARNING")) {
        refused = refused || line.find("shut-down has begun") != std::string::npos;
    }
    EXPECT_TRUE(refused) << allLinesOf("WARNING");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneManagerExitChangeTest,
    testing::Values(
        ExitChangeCase{"ToALaterScene", "scenes:changeSceneFromCurrent(b)", false},
        ExitChangeCase{"ToAModalScene", "scenes:changeSceneFromCurrent(popup)", false},
        ExitChangeCase{"ToTheReleasedScene", "scenes:changeSceneFromCurrent(a)", false},
        ExitChangeCase{"Back", "scenes:changeSceneFromCurrentToPrevious()", false},
        ExitChangeCase{"WhileDestroyed", "scenes:changeSceneFromCurrent(b)", true}),
    [](const testing::TestParamInfo<ExitChangeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenemanagertest
