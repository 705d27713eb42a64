#include "tests/hiddenobject/HiddenObjectTestFixture.h"

#include <sstream>

namespace hiddenobjecttest {
namespace {

// "lamp": off (enter runs at once), on (enter waits 0.5 s), broken (its
// leave action records). Scripts record enters, leaves and the scene's
// state-change reports.
const std::string kLamp = R"(
<HiddenObject name="lamp">
  <States>
    <State name="off"><EnterActions><Action type="runLua" funcName="entered"/></EnterActions></State>
    <State name="on"><EnterActions><Action type="wait" time="0.5"/><Action type="runLua" funcName="entered"/></EnterActions></State>
    <State name="broken">
      <EnterActions><Action type="runLua" funcName="entered"/></EnterActions>
      <LeaveActions><Action type="runLua" funcName="left"/></LeaveActions>
    </State>
  </States>
</HiddenObject>)";

class StateMachineTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        run("function entered(scene, object) record('enter:' .. object:getCurrentStateName()) end\n"
            "function left(scene, object) record('leave') end\n"
            "function room_stateChangeHandler(object, prev, cur) record('changed:' .. prev .. '>' "
            ".. cur) end\n");
        host->load(states(kLamp));
        host->enterStates();
        EXPECT_EQ(takeTrace(), "enter:off changed:0>0");
    }

    // Runs a script of operations on the lamp: "req NAME", "force NAME",
    // "index N", "next", "prev", "tick SECONDS".
    void perform(const std::string& script)
    {
        HiddenObject& lamp = host->object("lamp");
        std::istringstream in(script);
        std::string op;
        while (in >> op) {
            std::string arg;
            if (op == "next") {
                lamp.switchToNextState();
            } else if (op == "prev") {
                lamp.switchToPrevState();
            } else if (in >> arg; op == "req") {
                lamp.setStateByName(arg, false);
            } else if (op == "force") {
                lamp.setStateByName(arg, true);
            } else if (op == "index") {
                lamp.setState(std::stoi(arg), false);
            } else if (op == "tick") {
                host->update(std::stof(arg));
            } else {
                FAIL() << "unknown operation " << op;
            }
        }
    }
};

struct MachineCase {
    const char* name;
    const char* script;
    const char* trace;
    const char* finalState;
    bool finished;
};

TEST_F(StateMachineTest, RequestsRunInOrderThroughTheirSwitches)
{
    const MachineCase cases[] = {
        {"a switch with a wait ends when it runs out", "req on tick 0.25", "", "on", false},
        {"", "req on tick 0.25 tick 0.25", "enter:on changed:0>1", "on", true},
        {"requests during a switch queue in order", "req on req broken req off tick 0.5",
         "enter:on changed:0>1 enter:broken changed:1>2 leave enter:off changed:2>0", "off", true},
        {"the current valid state is not requested again", "req off", "", "off", true},
        {"the state being entered is not requested again", "req on req on tick 0.5",
         "enter:on changed:0>1", "on", true},
        {"force drops the queue and the running actions", "req on req broken force off", "", "on",
         false},
        {"", "req on req broken force off tick 0", "changed:1>1 enter:off changed:1>0", "off",
         true},
        {"next goes round", "next tick 0.5 next next",
         "enter:on changed:0>1 enter:broken changed:1>2 leave enter:off changed:2>0", "off", true},
        {"prev from the first wraps to the last", "prev", "enter:broken changed:0>2", "broken",
         true},
        {"a bad index changes nothing", "index 3 index -1", "", "off", true},
        {"an unknown name changes nothing", "req lit", "", "off", true},
    };
    for (const MachineCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.script);
        TearDown();
        SetUp();
        perform(c.script);
        EXPECT_EQ(takeTrace(), c.trace);
        EXPECT_EQ(host->object("lamp").getCurrentStateName(), c.finalState);
        EXPECT_EQ(host->object("lamp").isStateSwitchFinished(), c.finished);
    }
}

TEST_F(StateMachineTest, BadIndexIsLoggedAndUndefinedStateNamed)
{
    HiddenObject& lamp = host->object("lamp");
    lamp.setState(7, false);
    EXPECT_NE(
        allLinesOf("ERROR").find("HiddenObject::setState() for hidden object lamp bad index 7"),
        std::string::npos);

    TiXmlElement saved("HiddenObject");
    saved.SetAttribute("currentStateIndex", 9);
    lamp.loadState(&saved);
    EXPECT_EQ(lamp.getCurrentStateName(), "off") << "a saved index outside the states is not taken";

    host->load(states("<HiddenObject name=\"empty\"/>"));
    HiddenObject& empty = host->object("empty");
    empty.setState(0, false);
    EXPECT_TRUE(empty.isStateSwitchFinished());
    EXPECT_EQ(empty.getCurrentStateName(), "undefined");
    EXPECT_EQ(empty.switchToNextState(), "");
    EXPECT_FALSE(empty.isClickable());
}

TEST_F(StateMachineTest, ForceFinishRunsTheSwitchAndTheQueue)
{
    HiddenObject& lamp = host->object("lamp");
    EXPECT_FALSE(lamp.forceFinishStateSwitch()) << "no switch runs";
    perform("req on req broken");
    EXPECT_TRUE(lamp.forceFinishStateSwitch());
    EXPECT_EQ(takeTrace(), "enter:on changed:0>1 enter:broken changed:1>2");
    EXPECT_EQ(lamp.getCurrentStateName(), "broken");
    EXPECT_TRUE(lamp.isStateSwitchFinished());
}

// An enter action that asks for its own object's next state keeps every
// switch starting a new one.
TEST_F(StateMachineTest, ForceFinishGivesUpOnASwitchThatNeverSettles)
{
    run("function again(scene, object) object:setStateByName(object:getCurrentStateName() == 'a' "
        "and 'b' or 'a', false) end");
    host->load(states(R"(<HiddenObject name="spinner"><States>
        <State name="a"><EnterActions><Action type="wait" time="1"/><Action type="runLua" funcName="again"/></EnterActions></State>
        <State name="b"><EnterActions><Action type="wait" time="1"/><Action type="runLua" funcName="again"/></EnterActions></State>
        </States></HiddenObject>)"));
    host->enterStates();
    HiddenObject& spinner = host->object("spinner");
    EXPECT_TRUE(spinner.forceFinishStateSwitch());
    EXPECT_TRUE(spinner.isStateSwitchFinished());
    EXPECT_NE(allLinesOf("ERROR").find("HiddenObject::forceFinishStateSwitch() dead loop detected"),
              std::string::npos);
}

// States whose enter actions ask for each other; "start" is the state of
// the first object that a request sets going.
TEST_F(StateMachineTest, StateChangesThatNeverEndAreStoppedWithinTheirEvent)
{
    const struct {
        const char* name;
        const char* objects;
        const char* start;
        const char* named;
    } cases[] = {
        {"two states of one object", R"(
            <HiddenObject name="spinner"><States>
              <State name="rest"/>
              <State name="a"><EnterActions><Action type="changeState" stateName="b"/></EnterActions></State>
              <State name="b"><EnterActions><Action type="changeState" stateName="a"/></EnterActions></State>
            </States></HiddenObject>)",
         "a", "<spinner>"},
        {"a cycle another object sets going", R"(
            <HiddenObject name="spinner"><States>
              <State name="rest"/>
              <State name="a"><EnterActions><Action type="changeState" objectName="other" stateName="c"/></EnterActions></State>
            </States></HiddenObject>
            <HiddenObject name="other"><States>
              <State name="rest"/>
              <State name="c"><EnterActions><Action type="changeState" stateName="d"/></EnterActions></State>
              <State name="d"><EnterActions><Action type="changeState" stateName="c"/></EnterActions></State>
            </States></HiddenObject>)",
         "a", "<spinner>, <other>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host->load(states(c.objects));
        host->enterStates();
        takeTrace();
        const std::size_t before = linesOf("ERROR").size();
        for (int event = 1; event <= 2; ++event) {
            host->object("spinner").setStateByName(c.start, false);
            const std::vector<std::string> errors = linesOf("ERROR");
            ASSERT_EQ(errors.size(), before + event) << "one line for each event";
            EXPECT_NE(errors.back().find("state changes of one event stopped"), std::string::npos)
                << errors.back();
            EXPECT_NE(errors.back().find(c.named), std::string::npos) << errors.back();
            for (const auto& object : host->objects) {
                EXPECT_TRUE(object->isStateSwitchFinished()) << object->getName();
                EXPECT_NE(object->getCurrentStateName(), "rest") << object->getName();
            }
            host->update(0.1f);
            host->update(0.1f);
            EXPECT_EQ(linesOf("ERROR").size(), before + event) << "the next frames change nothing";
            host->object("spinner").setStateByName("rest", false);
            for (const auto& object : host->objects) object->setStateByName("rest", false);
        }
    }
}

TEST_F(StateMachineTest, ClickabilityNeedsAnEnabledObjectOutsideTheInventoryWithAClickState)
{
    host->load(states(R"(
        <HiddenObject name="plain"><States><State name="s"/></States></HiddenObject>
        <HiddenObject name="own" ><States><State name="s" onclickState="t"/><State name="t"/></States></HiddenObject>
        <HiddenObject name="objectLevel" onclickState="t"><States><State name="s"/><State name="t"/></States></HiddenObject>
        <HiddenObject name="disabled" onclickState="t"><States><State name="s"/><State name="t"/></States></HiddenObject>
        <HiddenObject name="carried" onclickState="t"><States><State name="s"/><State name="t"/></States></HiddenObject>)"));
    host->object("disabled").setEnabled(false);
    host->inventory.items.push_back(&host->object("carried"));
    EXPECT_FALSE(host->object("plain").isClickable());
    EXPECT_TRUE(host->object("own").isClickable());
    EXPECT_TRUE(host->object("objectLevel").isClickable());
    EXPECT_FALSE(host->object("disabled").isClickable());
    EXPECT_FALSE(host->object("carried").isClickable());
}

}  // namespace
}  // namespace hiddenobjecttest
