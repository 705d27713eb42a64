// The task bar and its hints as the scripts of hidden-object scenes reach
// them.
#include "tests/hiddenobject/TaskBarTestFixture.h"

#include <string>

namespace hiddenobjecttest {
namespace {

const std::string kObjects = R"(
<HiddenObject name="Cup"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Spoon"><States><State name="Hidden"/><State name="Found"/></States></HiddenObject>)";

const std::string kTasks = R"(<TaskBar>
  <Task id="cup" textId="T" type="PlaceObjectOnMatchingContour"><Object name="Cup" state="Found"/></Task>
  <Task id="spoon" textId="T" type="SimpleSprite"><Object name="Spoon" state="Found"/></Task>
</TaskBar>)";

using TaskBarBindingsTest = TaskBarTest;

TEST_F(TaskBarBindingsTest, ScriptsReadTheTasksAndTheirIcons)
{
    scene->addIcon("Task0~ContourIcon~Cup", 10, 20);
    scene->addIcon("Task0~ObjectIcon~Cup", 30, 40);
    scene->loadScene(sceneXml(kTasks, kObjects), "<HOSceneSprites/>");
    run("function inspect(bar)\n"
        "  local hint = bar:getTaskHint(0)\n"
        "  record(bar:getCurrentTaskIndex() .. '/' .. bar:getTasksQuantity())\n"
        "  record(hint:getContourIcon('Cup'):NodeName() .. '@' .. hint:getObjectIcon('Cup'):X(0))\n"
        "  record(tostring(hint:getContourIcon('Spoon')) .. ' ' .. tostring(hint:getObjectIcon('')))\n"
        "  record(tostring(bar:getTaskHint(1)) .. ' ' .. tostring(bar:getTaskHint(-1)))\n"
        "end\n");
    takeTrace();
    ASSERT_TRUE(LuaManager::getInstance()->call("inspect", scene->bar.get()));
    EXPECT_EQ(takeTrace(), "0/2 Task0~ContourIcon~Cup@30 nil nil nil nil");

    find("Cup", "Found", false);
    run("function index(bar) record(bar:getCurrentTaskIndex()) end");
    takeTrace();
    ASSERT_TRUE(LuaManager::getInstance()->call("index", scene->bar.get()));
    EXPECT_EQ(takeTrace(), "1");
}

}  // namespace
}  // namespace hiddenobjecttest
