#include "hiddenobject/StateActions.h"
#include "tests/hiddenobject/HiddenObjectTestFixture.h"

#include <filesystem>
#include <fstream>

namespace hiddenobjecttest {
namespace {

// The frames are stepped as the scene does: the objects, then the node tree
// with the sprites' animations.
class StateActionTimingTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        std::filesystem::create_directories("data/animations");
        std::ofstream("data/animations/moves.xml")
            << "<AnimationGroup name=\"spin\"><O object=\"lamp\">"
               "<K time=\"0\" x=\"0\" y=\"0\" scX=\"1\" rot=\"0\" alpha=\"255\"/>"
               "<K time=\"0.5\" x=\"8\" y=\"0\" scX=\"1\" rot=\"0\" "
               "alpha=\"255\"/></O></AnimationGroup>";
        host->animations.loadFile("moves.xml");
        run("function mark(scene, object) record(object:getName()) end");
    }

    void tick(float dt)
    {
        host->update(dt);
        gameRoot->UpdateAnimation(dt);
    }
};

const std::string kSprites = R"(<HOSceneSprites>
  <Object name="lamp"><State name="idle" sprite="BOX"/><State name="lit" sprite="BOX"/></Object>
</HOSceneSprites>)";

// lamp goes from idle to lit, whose enter actions are actions then a
// "runLua" that marks; "slow" is an object whose switch to "late" takes
// 0.5 s.
std::string lampWith(const std::string& enterActions)
{
    return R"(<HiddenObject name="lamp"><States><State name="idle"/><State name="lit"><EnterActions>)" +
           enterActions +
           R"(<Action type="runLua" funcName="mark"/></EnterActions></State></States></HiddenObject>
        <HiddenObject name="slow"><States><State name="early"/>
          <State name="late"><EnterActions><Action type="wait" time="0.5"/></EnterActions></State></States></HiddenObject>)";
}

struct TimingCase {
    const char* name;
    const char* actions;
    int markFrame;
    int finishFrame;
};

TEST_F(StateActionTimingTest, EachActionHoldsTheListUntilItIsDone)
{
    const TimingCase cases[] = {
        {"nothing before", "", 0, 0},
        {"wait 0.5", R"(<Action type="wait" time="0.5"/>)", 2, 2},
        {"wait 0 is done on its first step", R"(<Action type="wait" time="0"/>)", 0, 0},
        {"a background wait lets the next run",
         R"(<Action type="wait" time="0.5" backgroundExecution="1"/>)", 0, 2},
        {"animation of 0.5 s", R"(<Action type="playAnimation" animationId="spin"/>)", 3, 3},
        {"a background animation",
         R"(<Action type="playAnimation" animationId="spin" backgroundExecution="1"/>)", 0, 3},
        {"a looped background animation never ends the switch",
         R"(<Action type="playAnimation" animationId="spin" cycled="1" backgroundExecution="1"/>)",
         0, -1},
        {"an animation that does not exist", R"(<Action type="playAnimation" animationId="fly"/>)",
         0, 0},
        {"an effect list without effects",
         R"(<Action type="startEffect"/><Action type="stopEffect"/>)", 0, 0},
        {"a change of another object waits for its switch",
         R"(<Action type="changeState" objectName="slow" stateName="late"/>)", 3, 3},
        {"a change of its own object is done at once",
         R"(<Action type="changeState" stateName="idle"/>)", 0, 0},
        {"a change of an absent object is done at once",
         R"(<Action type="changeState" objectName="ghost" stateName="late"/>)", 0, 0},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        host->load(states(lampWith(c.actions)), kSprites);
        host->enterStates();
        HiddenObject& lamp = host->object("lamp");
        takeTrace();
        lamp.setStateByName("lit", false);
        int markFrame = -1;
        int finishFrame = -1;
        for (int frame = 0; frame <= 6; ++frame) {
            if (frame > 0) tick(0.25f);
            if (markFrame < 0 && takeTrace() == "lamp") markFrame = frame;
            if (finishFrame < 0 && lamp.isStateSwitchFinished()) finishFrame = frame;
        }
        EXPECT_EQ(markFrame, c.markFrame);
        EXPECT_EQ(finishFrame, c.finishFrame);
    }
}

TEST_F(StateActionTimingTest, AnimationRunsOnTheSpriteAndComesOffWhenStopped)
{
    host->load(
        states(lampWith(
            R"(<Action type="playAnimation" animationId="spin" cycled="1" backgroundExecution="1"/>)")),
        kSprites);
    host->enterStates();
    HiddenObject& lamp = host->object("lamp");
    lamp.setStateByName("lit", false);
    HiddenObjectState* lit = lamp.getStateByName("lit");
    EXPECT_EQ(lit->getAnimationRunning(), "spin_lamp");
    EXPECT_NE(lit->getSprite()->GetAnimation(), nullptr);
    lamp.setStateByName("idle", true);
    EXPECT_EQ(lit->getAnimationRunning(), "");
    EXPECT_EQ(lit->getSprite()->GetAnimation(), nullptr);
}

TEST_F(StateActionTimingTest, WaitCountsDownAgainAfterReset)
{
    TiXmlElement element("Action");
    element.SetAttribute("time", "0.5");
    WaitStateAction wait(host.get(), nullptr, nullptr);
    wait.loadFromXML(&element);
    for (int round = 0; round < 2; ++round) {
        wait.reset();
        EXPECT_FALSE(wait.execute(0.25f));
        EXPECT_TRUE(wait.execute(0.25f));
        EXPECT_TRUE(wait.execute(0.25f)) << "done stays done";
    }
}

TEST_F(StateActionTimingTest, SetEnabledShowAndHideWorkOnTheOwner)
{
    host->load(states(R"(<HiddenObject name="lamp"><States><State name="idle"/>
        <State name="lit"><EnterActions><Action type="hide"/><Action type="setEnabled" value="0"/></EnterActions></State>
        <State name="back"><EnterActions><Action type="show"/><Action type="setEnabled"/></EnterActions></State>
        </States></HiddenObject>)"),
               kSprites);
    host->enterStates();
    HiddenObject& lamp = host->object("lamp");
    lamp.setStateByName("lit", false);
    EXPECT_FALSE(lamp.isAttached());
    EXPECT_FALSE(lamp.isEnabled());
    EXPECT_FALSE(lamp.getStateByName("lit")->getSprite()->IsVisible(0));
    lamp.setStateByName("back", false);
    EXPECT_TRUE(lamp.isAttached());
    EXPECT_TRUE(lamp.isEnabled());
}

}  // namespace
}  // namespace hiddenobjecttest
