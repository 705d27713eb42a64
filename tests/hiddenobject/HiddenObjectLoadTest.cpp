#include "engine/nodes/KrSprite.h"
#include "scenes/PolySensorShape.h"
#include "tests/hiddenobject/HiddenObjectTestFixture.h"

namespace hiddenobjecttest {
namespace {

using HiddenObjectLoadTest = HiddenObjectTest;

TEST_F(HiddenObjectLoadTest, StateAttributesAndTheirDefaults)
{
    host->load(states(R"(<HiddenObject name="box" onclickState="" stateSharedData="s1"><States>
        <State name="plain"/>
        <State name="" passive="3" placement="taskbar" glint="shine"/>
        <State name="clickable" onclickState="plain" placement="inventory" targetObject="door" targetObjectState="open"/>
        <State name="quiet" onclickState="plain" hintable="0" placement="shelf"/>
        <State name="marked" hintable="1" passive="many"/>
        </States></HiddenObject>
        <HiddenObject><States><State name="nameless"/></States></HiddenObject>)"));
    ASSERT_EQ(host->objects.size(), 1u) << "an object without a name is skipped";
    HiddenObject& box = host->object("box");
    EXPECT_EQ(box.getStateSharedData(), "s1");
    EXPECT_EQ(box.getOnclickState(), "");
    ASSERT_EQ(box.getStatesQuantity(), 5);

    struct Expected {
        const char* name;
        HiddenObjectState::Placement placement;
        int passive;
        bool hintable;
    };
    const Expected expected[] = {
        {"plain", HiddenObjectState::PLACEMENT_NONE, 0, false},
        {"1", HiddenObjectState::PLACEMENT_TASKBAR, 3, true},
        {"clickable", HiddenObjectState::PLACEMENT_INVENTORY, 0, true},
        {"quiet", HiddenObjectState::PLACEMENT_NONE, 0, false},
        {"marked", HiddenObjectState::PLACEMENT_NONE, 0, true},
    };
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const HiddenObjectState* state = box.getStateByIndex(i);
        EXPECT_EQ(state->getName(), expected[i].name);
        EXPECT_EQ(state->getPlacement(), expected[i].placement);
        EXPECT_EQ(state->getPassive(), expected[i].passive);
        EXPECT_EQ(state->isHintable(), expected[i].hintable);
        EXPECT_EQ(state->getSprite(), nullptr);
        EXPECT_NE(state->getEffectsNode(), nullptr);
    }
    EXPECT_EQ(box.getStateByName("clickable")->getTargetObject(), "door");
    EXPECT_EQ(box.getStateByName("clickable")->getTargetObjectState(), "open");
    EXPECT_EQ(host->glints, std::vector<std::string>{"shine:1"});
    EXPECT_NE(allLinesOf("DEBUG").find("Illegal value for <placement> attribute: shelf"),
              std::string::npos);
}

TEST_F(HiddenObjectLoadTest, SpritesShapesAndTooltipsFromSpritesXml)
{
    host->load(states(R"(<HiddenObject name="box"><States>
        <State name="a"><TooltipDesc textId="OWN"/></State>
        <State name="b" useSpriteFromState="a" useHittest="1"/>
        <State name="c"/>
        <State name="d" useHittest="1"/>
        </States></HiddenObject>)"),
               R"(<HOSceneSprites><Object name="box">
        <State name="a" sprite="BOX" x="10" y="20" alpha="128" blend="ADD" points="0,0, 10,0, 10,10"><TooltipDesc textId="SPRITES"/></State>
        <State name="c" sprite="NOSUCH"><TooltipDesc textId="FROM_SPRITES"/></State>
        <State name="d" sprite="HALF" vaultId="other.dat"/>
        <State name="ghost" sprite="BOX"/>
        </Object><Object name="nobody"><State name="a" sprite="BOX"/></Object></HOSceneSprites>)");
    HiddenObject& box = host->object("box");
    const HiddenObjectState* a = box.getStateByName("a");
    ASSERT_NE(a->getSprite(), nullptr);
    EXPECT_EQ(a->getSprite()->NodeName(), "box:a");
    EXPECT_EQ(a->getSprite()->X(0), 10.0f);
    EXPECT_EQ(a->getSprite()->CTransform(0).Alpha(), 128);
    EXPECT_TRUE(a->getSprite()->CTransform(0).IsAdditive());
    EXPECT_EQ(a->getEffectsNode()->Parent(), a->getSprite());
    EXPECT_EQ(a->getTooltipDescription()->textId, "OWN");
    ASSERT_NE(a->getSensorShape(), nullptr);

    const HiddenObjectState* b = box.getStateByName("b");
    EXPECT_EQ(b->getSprite(), a->getSprite()) << "borrowed";
    EXPECT_TRUE(b->isUseHittest()) << "b has no shape of its own or borrowed";

    const HiddenObjectState* c = box.getStateByName("c");
    EXPECT_EQ(c->getSprite(), nullptr) << "a sprite the vault lacks";
    EXPECT_EQ(c->getTooltipDescription()->textId, "FROM_SPRITES");
    EXPECT_EQ(box.getStateByName("d")->getSprite(), nullptr) << "a vault that is not loaded";
    EXPECT_EQ(host->getHiddenObjectsNode()->FirstChild()->NodeName(), "box:a");
}

// Names that refer to each other in a circle end the look-up with nothing.
TEST_F(HiddenObjectLoadTest, BorrowingInACircleEnds)
{
    host->load(states(R"(<HiddenObject name="box"><States>
        <State name="a" useSpriteFromState="b" useShapeFromState="b"/>
        <State name="b" useSpriteFromState="c" useShapeFromState="c"/>
        <State name="c" useSpriteFromState="a" useShapeFromState="a"/>
        <State name="d" useSpriteFromState="d" useShapeFromState="nosuch"/>
        </States></HiddenObject>)"));
    HiddenObject& box = host->object("box");
    for (const char* name : {"a", "b", "c", "d"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(box.getStateByName(name)->getSprite(), nullptr);
        EXPECT_EQ(box.getStateByName(name)->getSensorShape(), nullptr);
        EXPECT_FALSE(box.getStateByName(name)->hitTest(1, 1));
    }
    host->enterStates();
    box.setStateByName("c", false);
    EXPECT_EQ(box.getCurrentStateName(), "c");
}

TEST_F(HiddenObjectLoadTest, UnknownAndIncompleteActionsAreSkippedOrHarmless)
{
    host->load(states(R"(<HiddenObject name="box"><States><State name="a"/>
        <State name="b"><EnterActions>
          <Action type="dance"/><Action/><Action type="changeState"/><Action type="runLua"/>
          <Action type="playAnimation"/><Action type="wait" time="soon"/>
        </EnterActions></State></States></HiddenObject>)"));
    HiddenObject& box = host->object("box");
    EXPECT_EQ(box.getStateByName("b")->getEnterActions().size(), 4u);
    EXPECT_NE(allLinesOf("ERROR").find(
                  "ChangeStateAction::loadFromXML - <stateName> is required attribute"),
              std::string::npos);
    host->enterStates();
    box.setStateByName("b", false);
    EXPECT_TRUE(box.isStateSwitchFinished());
    EXPECT_EQ(box.getCurrentStateName(), "b");
}

}  // namespace
}  // namespace hiddenobjecttest
