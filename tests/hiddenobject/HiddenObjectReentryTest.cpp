#include "tests/hiddenobject/HiddenObjectTestFixture.h"

namespace hiddenobjecttest {
namespace {

// Scripts run while an object walks its action lists; a forced switch of
// that object from inside them empties the lists under the walk.
class HiddenObjectReentryTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        run("function toB(scene, object) record('toB') object:setStateByName('b', true) end\n"
            "function mark(scene, object) record(object:getCurrentStateName()) end\n");
    }
};

TEST_F(HiddenObjectReentryTest, ForcedSwitchFromAStateActionStopsTheWalk)
{
    host->load(states(R"(<HiddenObject name="box"><States>
        <State name="a"><StateActions><Action type="runLua" funcName="toB"/><Action type="runLua" funcName="mark"/></StateActions></State>
        <State name="b"><StateActions><Action type="wait" time="1" backgroundExecution="1"/><Action type="runLua" funcName="mark"/></StateActions></State>
        </States></HiddenObject>)"));
    host->enterStates();
    EXPECT_EQ(takeTrace(), "");
    // a's first state action forces b, whose state actions replace a's: a's
    // second action never runs, and b's wait out the frame that made them.
    host->update(0.25f);
    EXPECT_EQ(takeTrace(), "toB");
    host->update(0.25f);
    EXPECT_EQ(takeTrace(), "b");
    host->update(0.25f);
    EXPECT_EQ(takeTrace(), "");
    EXPECT_EQ(host->object("box").getCurrentStateName(), "b");
}

TEST_F(HiddenObjectReentryTest, ForcedSwitchFromAnEnterActionDropsTheMoveAction)
{
    host->load(
        states(R"(<HiddenObject name="key"><States>
        <State name="hidden"/>
        <State name="found" placement="taskbar"><EnterActions><Action type="runLua" funcName="toB"/>
          <Action type="runLua" funcName="mark"/></EnterActions></State>
        <State name="b"><EnterActions><Action type="runLua" funcName="mark"/></EnterActions></State>
        </States></HiddenObject>)"),
        R"(<HOSceneSprites><Object name="key"><State name="hidden" sprite="BOX"/></Object></HOSceneSprites>)");
    host->enterStates();
    HiddenObject& key = host->object("key");
    key.setStateByName("found", false);
    EXPECT_EQ(takeTrace(), "toB");
    EXPECT_EQ(host->taskBar.calls, std::vector<std::string>{"put key"});
    // The flight never lands: the forced request alone decides what comes.
    host->update(0.25f);
    EXPECT_EQ(takeTrace(), "b");
    EXPECT_EQ(key.getCurrentStateName(), "b");
    EXPECT_TRUE(key.isStateSwitchFinished());
}

TEST_F(HiddenObjectReentryTest, ForcedSwitchDuringForceFinish)
{
    host->load(states(R"(<HiddenObject name="box"><States>
        <State name="a"/>
        <State name="c"><EnterActions><Action type="wait" time="1"/><Action type="runLua" funcName="toB"/>
          <Action type="runLua" funcName="mark"/></EnterActions></State>
        <State name="b"><EnterActions><Action type="runLua" funcName="mark"/></EnterActions></State>
        </States></HiddenObject>)"));
    host->enterStates();
    HiddenObject& box = host->object("box");
    box.setStateByName("c", false);
    EXPECT_TRUE(box.forceFinishStateSwitch());
    EXPECT_EQ(takeTrace(), "toB b");
    EXPECT_EQ(box.getCurrentStateName(), "b");
    EXPECT_TRUE(box.isStateSwitchFinished());
}

TEST_F(HiddenObjectReentryTest, StateChangeHandlerMayRequestTheNextSwitch)
{
    run("function room_stateChangeHandler(object, prev, cur)\n"
        "  record(prev .. '>' .. cur)\n"
        "  if object:getCurrentStateName() == 'c' then object:setStateByName('b', false) end\n"
        "end");
    host->load(states(R"(<HiddenObject name="box"><States>
        <State name="a"/><State name="c"/>
        <State name="b"><EnterActions><Action type="wait" time="0.5"/></EnterActions></State>
        </States></HiddenObject>)"));
    host->enterStates();
    HiddenObject& box = host->object("box");
    takeTrace();
    box.setStateByName("c", false);
    box.setStateByName("a", false);
    // c ends at once and its handler asks for b; the queued a waits for b.
    EXPECT_EQ(takeTrace(), "0>1");
    EXPECT_EQ(box.getCurrentStateName(), "b");
    host->update(0.5f);
    EXPECT_EQ(takeTrace(), "1>2 2>0");
    EXPECT_EQ(box.getCurrentStateName(), "a");
}

}  // namespace
}  // namespace hiddenobjecttest
