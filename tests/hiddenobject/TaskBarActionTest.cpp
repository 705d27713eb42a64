#include "tests/hiddenobject/TaskBarTestFixture.h"

#include <algorithm>

namespace hiddenobjecttest {
namespace {

const std::string kObjects = R"(
<HiddenObject name="Cup"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Saucer"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Wheel"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Axle"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Frame"><States><State name="Hidden"/><State name="Found" placement="taskbar"/></States></HiddenObject>
<HiddenObject name="Cart"><States><State name="Hidden"/><State name="Built"/><State name="Shown"/></States></HiddenObject>)";

const std::string kSprites = R"(<HOSceneSprites>
  <Object name="Cup"><State name="Hidden" sprite="BOX"/></Object>
  <Object name="Saucer"><State name="Hidden" sprite="BOX"/></Object>
  <Object name="Wheel"><State name="Hidden" sprite="BOX"/></Object>
  <Object name="Axle"><State name="Hidden" sprite="BOX"/></Object>
  <Object name="Frame"><State name="Hidden" sprite="BOX"/></Object>
</HOSceneSprites>)";

std::string task(const std::string& type, const std::string& objects)
{
    std::string text = "<Task id=\"t\" textId=\"T\" type=\"" + type + "\">";
    std::string::size_type start = 0;
    while (start < objects.size()) {
        const std::string::size_type end = std::min(objects.find(' ', start), objects.size());
        text += "<Object name=\"" + objects.substr(start, end - start) + "\" state=\"Found\"/>";
        start = end + 1;
    }
    return text + "</Task>";
}

class TaskBarActionTest : public TaskBarTest {
protected:
    void SetUp() override
    {
        TaskBarTest::SetUp();
        run("function room_stateChangeHandler(object, prev, cur) "
            "if object:getName() == 'Cart' then record('Cart ' .. object:getCurrentStateName()) end end\n");
    }

    void play(const std::string& tasks, const std::string& sprites = kSprites)
    {
        scene->loadScene(sceneXml("<TaskBar>" + tasks + "</TaskBar>", kObjects), sprites);
        takeTrace();
    }

    // Icons of a group of components built into Cart.
    void addCartIcons(const std::vector<std::string>& components)
    {
        for (const std::string& name : components) {
            scene->addIcon("Task0~ContourIcon~" + name + "~Cart~action=@Built@Shown");
            scene->addIcon("Task0~ObjectIcon~" + name);
        }
    }

    long constructedSounds() const
    {
        return std::count(host->sounds.begin(), host->sounds.end(), HiddenObjectSound::ObjectConstructed);
    }
};

struct TypeCase {
    const char* type;
    bool flies;
    float targetX;
    bool contourShown;
    bool objectShown;
};

class TaskBarActionTypeTest : public TaskBarActionTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TaskBarActionTypeTest, FlightAndLandingFollowTheTaskType)
{
    scene->addIcon("Task0~ContourIcon~Cup", 10, 20);
    scene->addIcon("Task0~ObjectIcon~Cup", 30, 20);
    scene->addIcon("Task0~ContourIcon~Saucer");
    play(task(GetParam().type, "Cup Saucer"));
    HiddenObject& cup = host->object("Cup");

    cup.setStateByName("Found", false);
    host->update(0.5f);
    ASSERT_EQ(scene->flights.size(), GetParam().flies ? 1u : 0u);
    EXPECT_EQ(cup.getWaitLock(), GetParam().flies);
    EXPECT_EQ(cup.isStateSwitchFinished(), !GetParam().flies);
    if (GetParam().flies) {
        EXPECT_EQ(scene->flights[0].x, GetParam().targetX);
        EXPECT_EQ(scene->flights[0].y, 20.0f);
        scene->land("Cup");
        host->update(0.0f);
    }
    EXPECT_TRUE(cup.isStateSwitchFinished());
    EXPECT_EQ(cup.isEnabled(), !GetParam().flies) << "a landed object is disabled";
    EXPECT_EQ(scene->shown("Task0~ContourIcon~Cup"), GetParam().contourShown);
    EXPECT_EQ(scene->shown("Task0~ObjectIcon~Cup"), GetParam().objectShown);
    EXPECT_EQ(scene->bar->getTaskHint(0)->getPendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Types, TaskBarActionTypeTest,
                         ::testing::Values(TypeCase{"SimpleSprite", false, 0, true, false},
                                           TypeCase{"PlaceObjectOnMatchingContour", true, 30, true, true},
                                           TypeCase{"PlaceObjectInsteadOfMatchingConrour", true, 30, false, true},
                                           TypeCase{"RemoveMatchingContour", true, 10, false, false}));

TEST_F(TaskBarActionTest, TheLastComponentBuildsTheGroupObject)
{
    addCartIcons({"Wheel", "Axle", "Frame"});
    scene->addIcon("Task0~ContourIcon~Cup");
    play(task("PlaceObjectOnMatchingContour", "Wheel Axle Frame Cup"));

    find("Wheel", "Found");
    find("Axle", "Found");
    EXPECT_TRUE(scene->shown("Task0~ObjectIcon~Wheel"));
    EXPECT_TRUE(scene->shown("Task0~ObjectIcon~Axle"));
    EXPECT_EQ(constructedSounds(), 0);
    EXPECT_EQ(takeTrace(), "");

    find("Frame", "Found");
    EXPECT_EQ(constructedSounds(), 1);
    for (const char* name : {"Wheel", "Axle", "Frame"}) {
        EXPECT_FALSE(scene->shown(std::string("Task0~ObjectIcon~") + name)) << name;
        EXPECT_FALSE(scene->shown(std::string("Task0~ContourIcon~") + name + "~Cart~action=@Built@Shown")) << name;
    }
    host->update(0.0f);
    EXPECT_EQ(takeTrace(), "Cart Built Cart Shown") << "the second state follows the first switch";
    EXPECT_TRUE(scene->shown("Task0~ContourIcon~Cup"));
}

TEST_F(TaskBarActionTest, AnObjectThatEndsATaskShowsItsIconOnlyOnTheLastTask)
{
    scene->addIcon("Task0~ContourIcon~Cup");
    scene->addIcon("Task0~ObjectIcon~Cup");
    scene->addIcon("Task1~ContourIcon~Saucer");
    scene->addIcon("Task1~ObjectIcon~Saucer");
    play(task("PlaceObjectOnMatchingContour", "Cup") + task("PlaceObjectOnMatchingContour", "Saucer"));

    host->object("Cup").setStateByName("Found", false);
    scene->land("Cup");
    EXPECT_FALSE(scene->shown("Task0~ObjectIcon~Cup")) << "its task is done and another follows";
    host->update(0.0f);
    EXPECT_EQ(takeTrace(), "finished 0/2 started 1 at 1");

    find("Saucer", "Found");
    EXPECT_EQ(takeTrace(), "finished 1/2 sceneFinished");
    EXPECT_TRUE(scene->shown("Task1~ObjectIcon~Saucer"));
    EXPECT_TRUE(scene->shown("Task1~ContourIcon~Saucer")) << "the last task's icons stay";
}

TEST_F(TaskBarActionTest, AForcedFinishAndTheLandingApplyOnce)
{
    addCartIcons({"Wheel", "Axle"});
    scene->addIcon("Task0~ContourIcon~Cup");
    play(task("PlaceObjectOnMatchingContour", "Wheel Axle Cup"));

    for (const char* name : {"Wheel", "Axle"}) {
        HiddenObject& object = host->object(name);
        object.setStateByName("Found", false);
        EXPECT_TRUE(object.forceFinishStateSwitch());
        EXPECT_FALSE(object.getWaitLock()) << name;
        EXPECT_FALSE(object.isEnabled()) << name;
    }
    EXPECT_EQ(constructedSounds(), 1);
    host->update(0.0f);
    EXPECT_EQ(takeTrace(), "Cart Built Cart Shown");

    scene->land("Wheel");
    scene->land("Axle");
    host->update(0.0f);
    host->update(0.0f);
    EXPECT_EQ(constructedSounds(), 1) << "the landings apply nothing again";
    EXPECT_EQ(takeTrace(), "");
    EXPECT_EQ(scene->bar->getTaskHint(0)->getPendingCount(), 0u);
    EXPECT_TRUE(scene->flights.empty());
}

TEST_F(TaskBarActionTest, AForcedFinishReachesAFlightToAnEndedTask)
{
    scene->addIcon("Task0~ContourIcon~Cup");
    scene->addIcon("Task0~ObjectIcon~Cup");
    scene->addIcon("Task1~ContourIcon~Saucer");
    play(task("PlaceObjectOnMatchingContour", "Cup") + task("PlaceObjectOnMatchingContour", "Saucer"));

    HiddenObject& cup = host->object("Cup");
    cup.setStateByName("Found", false);
    scene->bar->checkCurrentTask();
    EXPECT_EQ(takeTrace(), "finished 0/2 started 1 at 1") << "the cup is in its state while it flies";

    EXPECT_TRUE(cup.forceFinishStateSwitch());
    EXPECT_FALSE(cup.getWaitLock());
    EXPECT_FALSE(cup.isEnabled());
}

struct GroundedCase {
    const char* name;
    bool withObjectIcon;
    bool withSprite;
};

class TaskBarGroundedTest : public TaskBarActionTest, public ::testing::WithParamInterface<GroundedCase> {};

TEST_P(TaskBarGroundedTest, AMoveThatCannotFlyLandsAtOnce)
{
    scene->addIcon("Task0~ContourIcon~Cup");
    scene->addIcon("Task0~ContourIcon~Saucer");
    if (GetParam().withObjectIcon) scene->addIcon("Task0~ObjectIcon~Cup");
    play(task("PlaceObjectOnMatchingContour", "Cup Saucer"),
         GetParam().withSprite ? kSprites : std::string("<HOSceneSprites/>"));

    HiddenObject& cup = host->object("Cup");
    cup.setStateByName("Found", false);
    host->update(0.0f);
    EXPECT_TRUE(scene->flights.empty());
    EXPECT_FALSE(cup.getWaitLock());
    EXPECT_TRUE(cup.isStateSwitchFinished());
    EXPECT_FALSE(cup.isEnabled());
    EXPECT_EQ(scene->bar->getTaskHint(0)->getPendingCount(), 0u);
    if (GetParam().withObjectIcon) {
        EXPECT_TRUE(scene->shown("Task0~ObjectIcon~Cup"));
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, TaskBarGroundedTest,
                         ::testing::Values(GroundedCase{"no object icon", false, true},
                                           GroundedCase{"no sprite", true, false}),
                         [](const auto& info) { return info.param.withSprite ? "NoIcon" : "NoSprite"; });

}  // namespace
}  // namespace hiddenobjecttest
