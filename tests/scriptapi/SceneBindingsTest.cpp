// The scene as scripts see it: its nodes, event actions, dialogs and timers.
#include "engine/nodes/KrTextBox.h"
#include "engine/widgets/KrScheme.h"
#include "engine/widgets/XKrTextWidget.h"
#include "puzzles/DragWidget.h"
#include "puzzles/DragWidgetDraw.h"
#include "scenes/GameScene.h"
#include "scenes/XButton.h"
#include "tests/scriptapi/ScriptNodeClasses.h"
#include "tests/support/SceneTestFixture.h"

#include <luabind/object.hpp>

#include <string>
#include <vector>

namespace {

using scenetest::nodeOf;

// Shows the names that scripts set and records the calls of the overridable
// operations scripts reach.
class ScriptedScene : public scenetest::TestScene {
    using Base = scenetest::TestScene;

public:
    explicit ScriptedScene(const std::string& name) : Base(name) {}

    KrImNode* getNodeByName(const std::string& path) override
    {
        lookups.push_back(path);
        return Base::getNodeByName(path);
    }
    void addSceneEventAction(const std::string& event, const std::string& function) override
    {
        calls.push_back("addSceneEventAction " + event + " " + function);
        Base::addSceneEventAction(event, function);
    }
    void removeSceneEventAction(const std::string& event) override
    {
        calls.push_back("removeSceneEventAction " + event);
        Base::removeSceneEventAction(event);
    }

    const std::string& startDialog() const { return m_startDialogName; }
    const std::string& finishDialog() const { return m_finishDialogName; }

    std::vector<std::string> lookups;
    std::vector<std::string> calls;
};

// An initialised scene known to scripts as the global "scene".
class SceneBindingsTest : public scenetest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start(std::string(plainStartup) + "pressed = 0\nfunction onPress() pressed = pressed + 1 end\n");
        m_scene.init();
        luabind::globals(state())["scene"] = static_cast<Scene*>(&m_scene);
    }

    // Released as the scene manager would before deleting it: its root,
    // never put on screen, is not in the tree that deletes the rest.
    void TearDown() override
    {
        m_scene.release();
        SceneTest::TearDown();
    }

    ScriptedScene m_scene{"Hall"};
};

TEST_F(SceneBindingsTest, NodesAreFoundFromTheScenesRoot)
{
    run("root = scene:getRoot()\n"
        "common = scene:getNodeByName('_common_root_')\n"
        "missing = scene:getNodeByName('no_such_node')");
    EXPECT_EQ(nodeOf(state(), "root"), m_scene.getRoot());
    EXPECT_EQ(nodeOf(state(), "common"), m_scene.getCommonRoot());
    EXPECT_EQ(evaluate("missing"), "nil");
    // The scene's own override answered.
    EXPECT_EQ(m_scene.lookups, (std::vector<std::string>{"_common_root_", "no_such_node"}));
}

// Each look-up finds a node of its own class and nil for any other node: a
// button arrives as an XButton, a text box and an edit box with their
// classes' methods.
TEST_F(SceneBindingsTest, ButtonsTextBoxesAndEditBoxesAreFoundByName)
{
    auto* button = new XButton;
    button->SetNodeName("ok");
    tree.AddNode(m_scene.getRoot(), button);
    auto* title = new KrTextBox(nullptr, 40, 10, 0, KrTextBox::LEFT);
    title->SetNodeName("title");
    tree.AddNode(m_scene.getRoot(), title);
    auto* field = new XKrTextWidget(40, 10, false, false, true, KrScheme());
    field->SetNodeName("name");
    tree.AddNode(m_scene.getRoot(), field);

    run("ok = scene:getButtonByName('ok'); ok:setID(12)\n"
        "title = scene:getTextBoxByName('title'); title:SetText('hello', 0)\n"
        "field = scene:getEditBoxByName('name'); field:SetPos(3, 4, -1)");
    EXPECT_EQ(nodeOf(state(), "ok"), button);
    EXPECT_EQ(button->getID(), 12);
    EXPECT_EQ(nodeOf(state(), "title"), title);
    EXPECT_EQ(title->GetLineText(0), "hello");
    EXPECT_EQ(nodeOf(state(), "field"), field);
    EXPECT_FLOAT_EQ(field->X(0), 3);
    EXPECT_EQ(evaluate("scene:getButtonByName('title')"), "nil");
    EXPECT_EQ(evaluate("scene:getTextBoxByName('ok')"), "nil");
    EXPECT_EQ(evaluate("scene:getEditBoxByName('missing')"), "nil");
}

TEST_F(SceneBindingsTest, EventActionsCallTheNamedFunctionUntilRemoved)
{
    run("scene:addSceneEventAction('press_ok', 'onPress')");
    m_scene.sendEvent("press_ok");
    run("scene:removeSceneEventAction('press_ok')");
    m_scene.sendEvent("press_ok");

    EXPECT_EQ(evaluate("pressed"), "1");
    EXPECT_EQ(m_scene.calls,
              (std::vector<std::string>{"addSceneEventAction press_ok onPress", "removeSceneEventAction press_ok"}));
}

TEST_F(SceneBindingsTest, DialogNamesAndTheShutdownActionAreKept)
{
    run("scene:setStartDialog('intro')\n"
        "scene:setFinishDialog('outro')\n"
        "scene:setShutdownActionName('onPress')");
    EXPECT_EQ(m_scene.startDialog(), "intro");
    EXPECT_EQ(m_scene.finishDialog(), "outro");
    EXPECT_EQ(linesOf("DEBUG").back(), "[SCM] Scene::setStartDialog - for scene <Hall>, dialogName = <intro>");

    m_scene.release();
    EXPECT_EQ(evaluate("pressed"), "1");
}

TEST_F(SceneBindingsTest, TimersRunOnTheSceneClock)
{
    run("scene:timerSetTime(2, 1.5)");
    EXPECT_EQ(evaluate("scene:timerGetTime(2)"), "1.5");
    m_scene.update(0.25f);
    EXPECT_EQ(evaluate("scene:timerGetTime(2)"), "1.75");
    // A timer never set reads the whole scene time.
    EXPECT_EQ(evaluate("scene:timerGetTime(7)"), "0.25");
}

TEST_F(SceneBindingsTest, AGameSceneCarriesTheSceneMethods)
{
    GameScene game("Yard");
    game.init();
    luabind::globals(state())["yard"] = &game;
    run("yardRoot = yard:getRoot()\nyard:timerSetTime(1, 3)");
    EXPECT_EQ(nodeOf(state(), "yardRoot"), game.getRoot());
    EXPECT_EQ(game.timerGetTime(1), 3.0f);
    EXPECT_EQ(evaluate("yard").rfind("GameScene object", 0), 0u);
    game.release();
}

// A script asks a scene before it offers it: a puzzle that cannot be solved,
// however deep in the scene, makes the answer false.
TEST_F(SceneBindingsTest, TheSceneSaysWhetherItsPuzzlesCanBeSolved)
{
    EXPECT_EQ(evaluate("scene:puzzlesCanBeSolved()"), "true") << "no puzzle";
    auto* dial = new DragWidget;
    dial->SetNodeName("Dial");
    tree.AddNode(m_scene.getRoot(), dial);
    EXPECT_EQ(evaluate("scene:puzzlesCanBeSolved()"), "true") << "a puzzle that lacks nothing";
    auto* shelf = new KrImNode;
    tree.AddNode(m_scene.getCommonRoot(), shelf);
    auto* chart = new DragWidgetDraw;
    chart->SetNodeName("Chart");
    tree.AddNode(shelf, chart);
    EXPECT_EQ(evaluate("scene:puzzlesCanBeSolved()"), "false") << "a chart without canvas or brush";
}

}  // namespace
