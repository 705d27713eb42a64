#include "tests/hiddenobject/HiddenObjectTestFixture.h"

namespace hiddenobjecttest {
namespace {

const std::string kObjects = R"(
<HiddenObject name="key"><States>
  <State name="hidden" onclickState="found"/>
  <State name="found" placement="taskbar"><EnterActions><Action type="runLua" funcName="mark"/></EnterActions></State>
</States></HiddenObject>
<HiddenObject name="coin"><States>
  <State name="lying" onclickState="taken"/>
  <State name="taken" placement="inventory" targetObject="box" targetObjectState="full"/>
  <State name="held" placement="inventory"/>
  <State name="spent"/>
  <State name="lost" placement="inventory" targetObject="nobody" targetObjectState="full"/>
</States></HiddenObject>
<HiddenObject name="box"><States><State name="empty"/><State name="full"/></States></HiddenObject>
<HiddenObject name="ring"><States><State name="carried" placement="inventory"/><State name="gone"/></States></HiddenObject>)";

const std::string kSprites = R"(<HOSceneSprites>
  <Object name="key"><State name="hidden" sprite="BOX"/><State name="found" sprite="BOX"/></Object>
  <Object name="coin"><State name="lying" sprite="BOX"/><State name="taken" sprite="BOX"/><State name="held" sprite="BOX"/></Object>
  <Object name="ring"><State name="carried" sprite="BOX"/></Object>
</HOSceneSprites>)";

class HiddenObjectPlacementTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        run("function mark(scene, object) record('mark') end\n"
            "function room_stateChangeHandler(object, prev, cur) record(object:getName() .. ' ' .. "
            "prev .. '>' .. cur) end\n");
        host->load(states(kObjects), kSprites);
        host->enterStates();
        takeTrace();
        host->taskChecks = 0;
        host->inventory.calls.clear();
    }
};

TEST_F(HiddenObjectPlacementTest, FoundObjectReportsOnlyAfterLandingOnTheTaskBar)
{
    HiddenObject& key = host->object("key");
    key.setStateByName("found", false);
    EXPECT_EQ(host->taskBar.calls, std::vector<std::string>{"put key"});
    EXPECT_EQ(host->sounds, std::vector<HiddenObjectSound>{HiddenObjectSound::GrabObject});
    EXPECT_EQ(takeTrace(), "mark") << "the enter actions run before the flight ends";
    host->update(1.0f);
    EXPECT_FALSE(key.isStateSwitchFinished());
    EXPECT_EQ(takeTrace(), "");

    key.setWaitLock(false);
    host->update(0.0f);
    EXPECT_TRUE(key.isStateSwitchFinished());
    EXPECT_EQ(takeTrace(), "key 0>1");
    EXPECT_EQ(host->taskChecks, 1);
}

TEST_F(HiddenObjectPlacementTest, ForceFinishLandsTheFlight)
{
    HiddenObject& key = host->object("key");
    key.setStateByName("found", false);
    EXPECT_TRUE(key.forceFinishStateSwitch());
    EXPECT_EQ(host->taskBar.calls, (std::vector<std::string>{"put key", "finish key"}));
    EXPECT_FALSE(key.getWaitLock());
    EXPECT_EQ(takeTrace(), "mark key 0>1");
}

TEST_F(HiddenObjectPlacementTest, InventoryPlacementsByTheStateLeft)
{
    HiddenObject& coin = host->object("coin");
    HiddenObject& ring = host->object("ring");
    EXPECT_TRUE(ring.isAtInventory())
        << "a first switch into the inventory puts the object there at once";

    coin.setStateByName("taken", false);
    EXPECT_EQ(host->inventory.calls, std::vector<std::string>{"add coin target=box fly"});
    EXPECT_FALSE(coin.isStateSwitchFinished());
    coin.setWaitLock(false);
    host->update(0.0f);
    EXPECT_EQ(host->object("box").getCurrentStateName(), "full")
        << "the target object's state after landing";

    // Within the inventory: only the selection of this object is put back,
    // and its sprite goes onto its slot.
    host->inventory.active = &coin;
    coin.setStateByName("held", false);
    EXPECT_EQ(host->inventory.calls.back(), "deselect back");
    const KrSprite* held = coin.getCurrentState()->getSprite();
    host->getHiddenObjectsNode()->CalcTransformChain();
    EXPECT_EQ(held->X(0), 710.0f);
    EXPECT_EQ(held->Y(0), 505.0f);

    // Leaving the inventory with another item selected keeps that item.
    host->inventory.calls.clear();
    host->inventory.active = &ring;
    coin.setStateByName("spent", false);
    EXPECT_EQ(host->inventory.calls, std::vector<std::string>{"remove coin"});
    EXPECT_EQ(host->inventory.active, &ring);
    EXPECT_FALSE(coin.isAtInventory());
}

// A saved state may scale a sprite past what an int spans: wider than its
// slot, it stands at the slot's corner.
TEST_F(HiddenObjectPlacementTest, ASpriteWiderThanAnIntStandsAtTheSlotsCorner)
{
    HiddenObject& ring = host->object("ring");
    KrSprite* sprite = ring.getCurrentState()->getSprite();
    ASSERT_NE(sprite, nullptr);
    sprite->SetPos(0.0f, 0.0f, KR_ALL_WINDOWS);
    sprite->SetScale(2147483647.0f, 2147483647.0f, KR_ALL_WINDOWS);
    sprite->CalcTransformChain();
    ASSERT_EQ(sprite->Bounds(0), KrRect(0, 0, 2147483647, 2147483647));
    ring.placeOnInventorySlot(700.0f, 500.0f, 40, 30);
    EXPECT_EQ(sprite->X(0), 700.0f);
    EXPECT_EQ(sprite->Y(0), 500.0f);
}

TEST_F(HiddenObjectPlacementTest, AFoundObjectTakesItsNameAlongWhenItStartsToFly)
{
    const TooltipDescription name{"A_NAME"};
    host->showObjectHint(&name, host->object("box").getCurrentState());
    host->object("key").setStateByName("found", false);
    EXPECT_EQ(host->hintOwner, host->object("box").getCurrentState())
        << "another object's name stays";

    host->load(states(kObjects), kSprites);
    host->enterStates();
    for (const auto& [object, found] :
         {std::pair<const char*, const char*>{"key", "found"}, {"coin", "taken"}}) {
        SCOPED_TRACE(object);
        host->showObjectHint(&name, host->object(object).getCurrentState());
        host->object(object).setStateByName(found, false);
        EXPECT_EQ(host->hintOwner, nullptr);
        EXPECT_FALSE(host->object(object).isStateSwitchFinished()) << "while it is still flying";
    }
}

TEST_F(HiddenObjectPlacementTest, TargetObjectThatDoesNotExistIsLogged)
{
    HiddenObject& coin = host->object("coin");
    coin.setStateByName("lost", false);
    EXPECT_EQ(host->inventory.calls, std::vector<std::string>{"add coin target=nobody fly"});
    coin.setWaitLock(false);
    host->update(0.0f);
    EXPECT_TRUE(coin.isStateSwitchFinished());
    EXPECT_NE(allLinesOf("ERROR").find(
                  "MoveToInventoryStateAction::stop - targetObject specified, but there is no "
                  "such HiddenObject, name = <nobody>"),
              std::string::npos);
}

}  // namespace
}  // namespace hiddenobjecttest
