#include "tests/hiddenobject/HiddenObjectTestFixture.h"

#include <filesystem>
#include <fstream>

namespace hiddenobjecttest {
namespace {

const std::string kObjects = R"(
<HiddenObject name="lamp" stateSharedData="fresh"><States>
  <State name="off"><EnterActions><Action type="runLua" funcName="mark"/></EnterActions></State>
  <State name="on"><EnterActions><Action type="runLua" funcName="mark"/></EnterActions></State>
  <State name="swinging"><StateActions><Action type="playAnimation" animationId="swing" cycled="1"/></StateActions></State>
</States></HiddenObject>)";

const std::string kSprites = R"(<HOSceneSprites><Object name="lamp">
  <State name="off" sprite="BOX"/><State name="on" sprite="BOX"/><State name="swinging" sprite="BOX"/>
</Object></HOSceneSprites>)";

class HiddenObjectSaveTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        std::filesystem::create_directories("data/animations");
        std::ofstream("data/animations/swing.xml")
            << "<AnimationGroup name=\"swing\"><O object=\"lamp\">"
               "<K time=\"0\" x=\"0\" y=\"0\" scX=\"1\" rot=\"0\" alpha=\"255\"/>"
               "<K time=\"1\" x=\"8\" y=\"0\" scX=\"1\" rot=\"0\" "
               "alpha=\"255\"/></O></AnimationGroup>";
        host->animations.loadFile("swing.xml");
        run("function mark(scene, object) record(object:getCurrentStateName()) end");
        host->load(states(kObjects), kSprites);
    }

    HiddenObject& lamp() { return host->object("lamp"); }

    // The lamp saved, its scene loaded anew and the lamp restored from the
    // save, as a restart does.
    TiXmlElement saveAndReload()
    {
        TiXmlElement saved("HiddenObject");
        lamp().saveState(&saved);
        host->load(states(kObjects), kSprites);
        lamp().loadState(&saved);
        takeTrace();
        host->enterStates();
        return saved;
    }
};

TEST_F(HiddenObjectSaveTest, RoundTripRestoresTheObjectWithoutEnteringItsStateAgain)
{
    host->enterStates();
    lamp().setStateByName("on", false);
    lamp().setStateSharedData("a \"quoted\" <text>");
    lamp().setEnabled(false);
    lamp().setAttached(false);
    KrSprite* sprite = lamp().getCurrentState()->getSprite();
    sprite->SetPos(12.5f, -3.0f, KR_ALL_WINDOWS);
    sprite->SetScale(2.0f, 0.5f, KR_ALL_WINDOWS);
    sprite->SetRotZ(1.25f, KR_ALL_WINDOWS);
    KrColorTransform color;
    color.SetAlpha(100);
    sprite->SetColor(color, KR_ALL_WINDOWS);

    saveAndReload();
    EXPECT_EQ(takeTrace(), "") << "a valid saved state is not entered again";
    EXPECT_EQ(lamp().getCurrentStateName(), "on");
    EXPECT_TRUE(lamp().isCurrentStateValid());
    EXPECT_EQ(lamp().getPrevStateIndex(), 0);
    EXPECT_EQ(lamp().getStateSharedData(), "a \"quoted\" <text>");
    EXPECT_FALSE(lamp().isEnabled());
    EXPECT_FALSE(lamp().isAttached());
    const KrSprite* restored = lamp().getCurrentState()->getSprite();
    EXPECT_FALSE(restored->IsVisible(0));
    EXPECT_FLOAT_EQ(restored->X(0), 12.5f);
    EXPECT_FLOAT_EQ(restored->Y(0), -3.0f);
    EXPECT_FLOAT_EQ(restored->ScaleX(0), 2.0f);
    EXPECT_FLOAT_EQ(restored->ScaleY(0), 0.5f);
    EXPECT_FLOAT_EQ(restored->RotZ(0), 1.25f);
    EXPECT_EQ(restored->CTransform(0).Alpha(), 100);
}

TEST_F(HiddenObjectSaveTest, RunningAnimationIsSavedByKeyAndStartedAgain)
{
    host->enterStates();
    lamp().setStateByName("swinging", false);
    host->update(0.0f);
    TiXmlElement saved = saveAndReload();
    EXPECT_STREQ(saved.Attribute("animationRunning"), "swing_lamp");
    const HiddenObjectState* swinging = lamp().getCurrentState();
    EXPECT_EQ(swinging->getAnimationRunning(), "swing_lamp");
    EXPECT_NE(swinging->getSprite()->GetAnimation(), nullptr);

    // A leaving switch takes nothing off that it did not put on.
    lamp().setStateByName("off", false);
    EXPECT_EQ(lamp().getCurrentStateName(), "off");
}

TEST_F(HiddenObjectSaveTest, BadSavedValuesKeepTheObjectsOwn)
{
    struct Case {
        const char* name;
        const char* attribute;
        const char* value;
    };
    const Case cases[] = {
        {"index past the end", "currentStateIndex", "3"},
        {"negative index", "currentStateIndex", "-1"},
        {"not a number", "currentStateIndex", "two"},
        {"previous index past the end", "prevStateIndex", "5"},
        {"previous index below -1", "prevStateIndex", "-2"},
        {"animation of no name", "animationRunning", "nosuch_lamp"},
        {"position not a number", "x", "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->load(states(kObjects), kSprites);
        host->enterStates();
        TiXmlElement saved("HiddenObject");
        lamp().saveState(&saved);
        saved.SetAttribute(c.attribute, c.value);
        host->load(states(kObjects), kSprites);
        lamp().loadState(&saved);
        EXPECT_EQ(lamp().getCurrentStateIndex(), 0);
        EXPECT_GE(lamp().getPrevStateIndex(), -1);
        EXPECT_LT(lamp().getPrevStateIndex(), 3);
        EXPECT_EQ(lamp().getCurrentState()->getAnimationRunning(), "");
        EXPECT_FLOAT_EQ(lamp().getCurrentState()->getSprite()->X(0), 0.0f);
        takeTrace();
        host->enterStates();
        lamp().setStateByName("on", false);
        EXPECT_EQ(lamp().getCurrentStateName(), "on");
    }
}

TEST_F(HiddenObjectSaveTest, MissingAttributesKeepDefaultsAndFlagsLoadUnlocked)
{
    TiXmlElement saved("HiddenObject");
    saved.SetAttribute("currentStateIndex", 1);
    saved.SetAttribute("currentStateValid", 1);
    saved.SetAttribute("active", 1);
    saved.SetAttribute("waitLock", 1);
    lamp().loadState(&saved);
    EXPECT_EQ(lamp().getCurrentStateName(), "on");
    EXPECT_EQ(lamp().getStateSharedData(), "fresh");
    EXPECT_EQ(lamp().getPrevStateIndex(), -1);
    EXPECT_TRUE(lamp().isEnabled());
    EXPECT_TRUE(lamp().isAttached());
    EXPECT_FALSE(lamp().isActive()) << "no cursor is restored";
    EXPECT_FALSE(lamp().getWaitLock()) << "no flight is restored";
    EXPECT_FLOAT_EQ(lamp().getCurrentState()->getSprite()->ScaleX(0), 1.0f);
}

}  // namespace
}  // namespace hiddenobjecttest
