#include "app/TextManager.h"
#include "hiddenobject/Task.h"
#include "tests/hiddenobject/TaskBarTestFixture.h"
#include "tests/support/RecordedLog.h"
#include "tools/texttable/TextTableWriter.h"

#include <utility>

namespace hiddenobjecttest {
namespace {

const std::string kObjects = R"(
<HiddenObject name="Cup"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Saucer"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Spoon"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>)";

const std::string kSprites = R"(<HOSceneSprites>
  <Object name="Cup"><State name="Hidden" sprite="BOX"/></Object>
  <Object name="Saucer"><State name="Hidden" sprite="BOX"/></Object>
  <Object name="Spoon"><State name="Hidden" sprite="BOX"/></Object>
</HOSceneSprites>)";

// Cups first, then the spoon.
const std::string kTwoTasks = R"(<TaskBar>
  <Task id="cups" textId="TASK.CUPS" type="PlaceObjectOnMatchingContour">
    <Object name="Cup" state="Found"/><Object name="Saucer" state="Found"/></Task>
  <Task id="spoon" textId="TASK.SPOON" type="RemoveMatchingContour"><Object name="Spoon" state="Found"/></Task>
</TaskBar>)";

std::string print(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element.Accept(&printer);
    return printer.CStr();
}

class TaskBarPlayTest : public TaskBarTest {
protected:
    void SetUp() override
    {
        TaskBarTest::SetUp();
        texttable::TextTableWriter table;
        table.Add("TASK.CUPS", "Find the cup and its saucer");
        table.Add("TASK.SPOON", "Find the spoon");
        std::string error;
        ASSERT_TRUE(table.WriteFile("text.dat", error)) << error;
        ASSERT_TRUE(TextManager::getInstance()->load("text.dat"));
    }

    void loadTwoTasks()
    {
        for (const char* name : {"Task0~ContourIcon~Cup", "Task0~ObjectIcon~Cup", "Task0~ContourIcon~Saucer",
                                 "Task0~ObjectIcon~Saucer", "Task1~ContourIcon~Spoon"})
            scene->addIcon(name);
        scene->loadScene(sceneXml(kTwoTasks, kObjects), kSprites);
        takeTrace();
    }

    std::string saved() const
    {
        TiXmlElement sceneElement("HiddenObjectScene");
        scene->bar->saveState(sceneElement);
        return print(*sceneElement.FirstChildElement());
    }
};

TEST_F(TaskBarPlayTest, PlaysTheTasksInOrderAndFinishesTheSceneOnce)
{
    loadTwoTasks();
    EXPECT_EQ(scene->description->Text(), "Find the cup and its saucer") << "the text id is looked up";
    EXPECT_TRUE(scene->shown("Task0~ContourIcon~Cup"));
    EXPECT_FALSE(scene->shown("Task0~ObjectIcon~Cup"));
    EXPECT_FALSE(scene->shown("Task1~ContourIcon~Spoon"));

    find("Cup", "Found");
    EXPECT_EQ(takeTrace(), "");
    find("Saucer", "Found");
    EXPECT_EQ(takeTrace(), "finished 0/2 started 1 at 1");
    EXPECT_EQ(scene->description->Text(), "Find the spoon");
    EXPECT_FALSE(scene->shown("Task0~ContourIcon~Cup"));
    EXPECT_FALSE(scene->shown("Task0~ObjectIcon~Saucer"));
    EXPECT_TRUE(scene->shown("Task1~ContourIcon~Spoon"));

    find("Spoon", "Found");
    EXPECT_EQ(takeTrace(), "finished 1/2 sceneFinished");
    EXPECT_EQ(scene->bar->getCurrentTaskIndex(), 1);
    EXPECT_EQ(scene->description->Text(), "") << "no task is left to name";
    scene->bar->checkCurrentTask();
    scene->bar->checkCurrentTask();
    EXPECT_EQ(takeTrace(), "") << "the last task finishes once";

    // A scene made anew from the save finishes nothing again when it comes
    // on screen.
    TiXmlElement sceneElement("HiddenObjectScene");
    scene->bar->saveState(sceneElement);
    scene->makeBar(sceneXml(kTwoTasks, kObjects));
    scene->bar->startTask();
    scene->bar->loadState(sceneElement);
    scene->bar->checkCurrentTask();
    EXPECT_EQ(takeTrace(), "");
    EXPECT_TRUE(scene->bar->isFinished());
    EXPECT_EQ(scene->description->Text(), "");
}

struct EmptyCase {
    const char* taskBar;
    const char* saved;
};

class TaskBarEmptyTest : public TaskBarTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(TaskBarEmptyTest, DoesNothingWithoutTasks)
{
    scene->addIcon("Task0~ContourIcon~Cup");
    scene->loadScene(sceneXml(GetParam().taskBar, kObjects), kSprites);
    EXPECT_EQ(scene->bar->getTasksQuantity(), 0);
    EXPECT_EQ(scene->bar->getTaskHint(0), nullptr);

    find("Cup", "Found", false);
    EXPECT_TRUE(host->object("Cup").isStateSwitchFinished()) << "the move completes at once";
    EXPECT_TRUE(scene->flights.empty());
    scene->bar->forceFinish(&host->object("Cup"));
    scene->bar->finishTask();
    EXPECT_EQ(takeTrace(), "");

    TiXmlElement sceneElement("HiddenObjectScene");
    scene->bar->saveState(sceneElement);
    EXPECT_EQ(print(*sceneElement.FirstChildElement()), GetParam().saved);
    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    scene->bar->loadState(sceneElement);
    EXPECT_EQ(scene->bar->getCurrentTaskIndex(), 0);
    for (const char* channel : {"WARNING", "ERROR"})
        EXPECT_EQ(log.linesOf(channel), std::vector<std::string>{}) << "an empty bar reloads quietly";
}

INSTANTIATE_TEST_SUITE_P(TaskBars, TaskBarEmptyTest,
                         ::testing::Values(EmptyCase{"", "<TaskBar currentTaskIndex=\"0\" />"},
                                           EmptyCase{"<TaskBar/>", "<TaskBar currentTaskIndex=\"0\" />"}));

TEST_F(TaskBarPlayTest, HintsAreIndexedByTaskWhenATaskHasNoIcons)
{
    const std::string taskBar = R"(<TaskBar>
      <Task id="spoon" textId="TASK.SPOON" type="SimpleSprite"><Object name="Spoon" state="Found"/></Task>
      <Task id="cup" textId="TASK.CUPS" type="PlaceObjectOnMatchingContour"><Object name="Cup" state="Found"/></Task>
    </TaskBar>)";
    scene->addIcon("Task1~ContourIcon~Cup", 10, 20);
    scene->addIcon("Task1~ObjectIcon~Cup", 30, 40);
    scene->loadScene(sceneXml(taskBar, kObjects), kSprites);
    takeTrace();
    ASSERT_EQ(scene->bar->getTaskHint(0), nullptr);
    ASSERT_NE(scene->bar->getTaskHint(1), nullptr);
    EXPECT_EQ(scene->bar->getTaskHint(1)->getContourIcon("Cup"), scene->icon("Task1~ContourIcon~Cup"));
    EXPECT_FALSE(scene->shown("Task1~ContourIcon~Cup"));

    find("Spoon", "Found", false);
    EXPECT_TRUE(scene->shown("Task1~ContourIcon~Cup")) << "the second task shows its own icons";
    find("Cup", "Found");
    EXPECT_EQ(takeTrace(), "finished 0/2 started 1 at 1 finished 1/2 sceneFinished");
    EXPECT_TRUE(scene->shown("Task1~ObjectIcon~Cup"));

    const std::string save = saved();
    EXPECT_EQ(save,
              "<TaskBar currentTaskIndex=\"1\" finished=\"1\"><Task /><TaskHint /><Task /><TaskHint>"
              "<ContourIcon name=\"Cup\" visible=\"1\" x=\"10\" y=\"20\" />"
              "<ObjectIcon name=\"Cup\" visible=\"1\" x=\"30\" y=\"40\" /></TaskHint></TaskBar>");

    // The new scene starts at task 0 and then reads the save.
    scene->icon("Task1~ObjectIcon~Cup")->SetPos(0, 0, KR_ALL_WINDOWS);
    scene->makeBar(sceneXml(taskBar, kObjects));
    scene->bar->startTask();
    EXPECT_EQ(scene->description->Text(), "Find the spoon");
    const std::string finished = " finished=\"1\"";
    for (const auto& [mark, text] :
         {std::pair<std::string, const char*>{"", "Find the cup and its saucer"}, {finished, ""}}) {
        std::string loaded = save;
        loaded.replace(loaded.find(finished), finished.size(), mark);
        TiXmlDocument document;
        document.Parse(("<HiddenObjectScene>" + loaded + "</HiddenObjectScene>").c_str());
        scene->bar->loadState(*document.RootElement());
        EXPECT_EQ(scene->description->Text(), text)
            << "the text follows the task, none once all are done";
    }
    EXPECT_EQ(saved(), save);
}

const std::string kGroupObjects = R"(
<HiddenObject name="Wheel"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Axle"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Cart"><States><State name="Hidden"/><State name="Built"/></States></HiddenObject>)";

const std::string kGroupSprites = R"(<HOSceneSprites>
  <Object name="Wheel"><State name="Hidden" sprite="BOX"/></Object>
  <Object name="Axle"><State name="Hidden" sprite="BOX"/></Object>
</HOSceneSprites>)";

const std::string kGroupTask = R"(<TaskBar>
  <Task id="cart" textId="TASK.CART" type="PlaceObjectOnMatchingContour">
    <Object name="Wheel" state="Found"/><Object name="Axle" state="Found"/><Object name="Cart" state="Built"/></Task>
</TaskBar>)";

TEST_F(TaskBarPlayTest, SaveAndLoadKeepIconsAndGroups)
{
    scene->addIcon("Task0~ContourIcon~Wheel~Cart~action=@Built@", 5, 6);
    scene->addIcon("Task0~ContourIcon~Axle~Cart~action=@Built@", 7, 8.5f);
    scene->addIcon("Task0~ObjectIcon~Wheel", 1, 2);
    scene->addIcon("Task0~ObjectIcon~Axle", 3, 4);
    scene->loadScene(sceneXml(kGroupTask, kGroupObjects), kGroupSprites);
    find("Wheel", "Found");
    const std::string save = saved();
    EXPECT_EQ(save,
              "<TaskBar currentTaskIndex=\"0\"><Task /><TaskHint>"
              "<ContourIcon name=\"Axle\" visible=\"1\" x=\"7\" y=\"8.5\" />"
              "<ContourIcon name=\"Wheel\" visible=\"1\" x=\"5\" y=\"6\" />"
              "<ObjectIcon name=\"Axle\" visible=\"0\" x=\"3\" y=\"4\" />"
              "<ObjectIcon name=\"Wheel\" visible=\"1\" x=\"1\" y=\"2\" />"
              "<ObjectGroup name=\"Cart\" action=\"@Built@\"><Component name=\"Axle\" gathered=\"0\" />"
              "<Component name=\"Wheel\" gathered=\"1\" /></ObjectGroup></TaskHint></TaskBar>");

    scene->makeBar(sceneXml(kGroupTask, kGroupObjects));
    scene->bar->startTask();
    TiXmlDocument document;
    document.Parse(("<HiddenObjectScene>" + save + "</HiddenObjectScene>").c_str());
    scene->bar->loadState(*document.RootElement());
    EXPECT_EQ(saved(), save);

    find("Axle", "Found");
    EXPECT_EQ(host->object("Cart").getCurrentStateName(), "Built")
        << "the wheel gathered before the save counts";
    EXPECT_EQ(std::count(host->sounds.begin(), host->sounds.end(), HiddenObjectSound::ObjectConstructed), 1);
}

struct BadSaveCase {
    const char* save;
    int index;
    bool cupContourShown;
};

class TaskBarBadSaveTest : public TaskBarPlayTest, public ::testing::WithParamInterface<BadSaveCase> {};

TEST_P(TaskBarBadSaveTest, SkipsWhatTheSceneLacks)
{
    loadTwoTasks();
    TiXmlDocument document;
    document.Parse((std::string("<HiddenObjectScene>") + GetParam().save + "</HiddenObjectScene>").c_str());
    ASSERT_FALSE(document.Error()) << GetParam().save;
    scene->bar->loadState(*document.RootElement());
    EXPECT_EQ(scene->bar->getCurrentTaskIndex(), GetParam().index);
    EXPECT_EQ(scene->shown("Task0~ContourIcon~Cup"), GetParam().cupContourShown);
    EXPECT_FALSE(scene->bar->isFinished());
    find("Cup", "Found");
    find("Saucer", "Found");
    find("Spoon", "Found");
    EXPECT_EQ(scene->bar->getCurrentTaskIndex(), 1) << "play goes on";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, TaskBarBadSaveTest,
    ::testing::Values(
        BadSaveCase{"", 0, true}, BadSaveCase{"<TaskBar currentTaskIndex=\"-1\"/>", 0, true},
        BadSaveCase{"<TaskBar currentTaskIndex=\"2\" finished=\"1\"/>", 0, true},
        BadSaveCase{"<TaskBar currentTaskIndex=\"one\"/>", 0, true},
        BadSaveCase{"<TaskBar currentTaskIndex=\"0\" finished=\"1\"/>", 0, true},
        BadSaveCase{"<TaskBar currentTaskIndex=\"0\"><Task/><TaskHint>"
                    "<ContourIcon name=\"Teapot\" visible=\"1\"/><ContourIcon visible=\"1\"/>"
                    "<ContourIcon name=\"Cup\" visible=\"0\" x=\"oops\"/><ObjectIcon name=\"Spoon\"/>"
                    "<ObjectGroup name=\"Cart\"><Component name=\"Cup\" gathered=\"1\"/></ObjectGroup>"
                    "</TaskHint><Task/><TaskHint/><Task/><TaskHint><ContourIcon name=\"Cup\"/></TaskHint>"
                    "</TaskBar>",
                    0, false}));

}  // namespace
}  // namespace hiddenobjecttest
