#include "tests/hiddenobject/HiddenObjectTestFixture.h"

namespace hiddenobjecttest {
namespace {

// "cup" at (100, 100) with a 20x20 shape; "vase" on the same place with a
// pixel-tested sprite whose right half is transparent.
const std::string kSprites = R"(<HOSceneSprites>
  <Object name="cup">
    <State name="full" sprite="BOX" x="100" y="100" points="100,100, 120,100, 120,120, 100,120"/>
    <State name="empty" sprite="BOX" x="100" y="100"/>
  </Object>
  <Object name="vase"><State name="whole" sprite="HALF" x="300" y="300"/></Object>
</HOSceneSprites>)";

const std::string kObjects = R"(
<HiddenObject name="cup" mouseEnterState="empty">
  <States>
    <State name="full" onclickState="empty" tooltipOnClick="CUP_FULL"><TooltipDesc textId="A_CUP"/></State>
    <State name="empty" useShapeFromState="full" mouseLeaveState="full"/>
  </States>
</HiddenObject>
<HiddenObject name="vase"><States><State name="whole" useHittest="1"/></States></HiddenObject>)";

class HiddenObjectMouseTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        host->load(states(kObjects), kSprites);
        host->enterStates();
        takeTrace();
    }

    HiddenObject& cup() { return host->object("cup"); }
};

TEST_F(HiddenObjectMouseTest, HandlerNamesFallBackFromStateToObjectToScene)
{
    struct Case {
        const char* defined;
        const char* expected;
    };
    const Case cases[] = {
        {"room_cup_full_mouseEnterHandler room_cup_mouseEnterHandler "
         "room_default_mouseEnterHandler",
         "room_cup_full_mouseEnterHandler"},
        {"room_cup_mouseEnterHandler room_default_mouseEnterHandler", "room_cup_mouseEnterHandler"},
        {"room_default_mouseEnterHandler room_cup_empty_mouseEnterHandler",
         "room_default_mouseEnterHandler"},
        {"room_vase_mouseEnterHandler", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defined);
        run("for name, value in pairs(_G) do if name:find('Handler$') then _G[name] = nil end end");
        std::string names = c.defined;
        for (std::size_t start = 0; start < names.size();) {
            std::size_t end = names.find(' ', start);
            if (end == std::string::npos) end = names.size();
            run("function " + names.substr(start, end - start) + "() end");
            start = end + 1;
        }
        EXPECT_EQ(cup().findMouseHandler("Enter"), c.expected);
    }
}

TEST_F(HiddenObjectMouseTest, EnterAndLeaveRequestStatesAndReturnTheHandlersAnswer)
{
    run("function room_cup_mouseEnterHandler(object, x, y, k) record('enter ' .. x .. ',' .. y .. "
        "' ' .. k) return true end\n"
        "function room_cup_mouseLeaveHandler(object) record('leave') return 'yes' end\n");
    const std::uint8_t keys[] = {1, 0};
    EXPECT_FALSE(cup().onMouseMove(110, 110, keys, nullptr))
        << "only the object the scene chose is entered";
    EXPECT_TRUE(cup().onMouseMove(110, 110, keys, &cup()));
    EXPECT_TRUE(cup().isHovered());
    EXPECT_EQ(takeTrace(), "enter 110,110 1");
    EXPECT_EQ(host->hintText, "A_CUP");
    EXPECT_EQ(host->sounds, std::vector<HiddenObjectSound>{HiddenObjectSound::MouseEnter});
    EXPECT_EQ(cup().getCurrentStateName(), "empty") << "the object's enter state";
    EXPECT_FALSE(cup().onMouseMove(112, 112, keys, &cup())) << "moving inside";

    EXPECT_FALSE(cup().onMouseMove(10, 10, keys, nullptr))
        << "a non-boolean answer counts as false";
    EXPECT_EQ(takeTrace(), "leave");
    EXPECT_FALSE(cup().isHovered());
    EXPECT_EQ(host->hintText, "");
    EXPECT_EQ(cup().getCurrentStateName(), "full") << "the state's own leave state";
}

TEST_F(HiddenObjectMouseTest, FailingHandlerIsLoggedAndCountsAsFalse)
{
    run("function room_default_mouseEnterHandler() error('broken handler') end");
    EXPECT_FALSE(cup().onMouseMove(110, 110, nullptr, &cup()));
    EXPECT_NE(allLinesOf("lua").find("broken handler"), std::string::npos);
}

TEST_F(HiddenObjectMouseTest, PressOutsideTheShapeIsNotTakenEvenOverTheSprite)
{
    int code = -1;
    EXPECT_FALSE(cup().onMousePress(121, 110, nullptr, code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(cup().onMousePress(119, 110, nullptr, code));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(cup().getCurrentStateName(), "empty");
    EXPECT_EQ(host->tooltipText, "CUP_FULL");
    EXPECT_TRUE(host->tooltipShown);

    // The empty cup borrows the full cup's shape and has no click state.
    EXPECT_TRUE(cup().onMousePress(110, 110, nullptr, code));
    EXPECT_EQ(code, 0);

    cup().setEnabled(false);
    EXPECT_FALSE(cup().onMousePress(110, 110, nullptr, code));
}

TEST_F(HiddenObjectMouseTest, PixelTestTakesOnlyTheSpritesOpaquePixels)
{
    HiddenObject& vase = host->object("vase");
    EXPECT_TRUE(vase.hitTest(305, 310));
    EXPECT_FALSE(vase.hitTest(315, 310)) << "transparent half";
    EXPECT_FALSE(vase.hitTest(325, 310)) << "outside";
    vase.setAttached(false);
    EXPECT_FALSE(vase.hitTest(305, 310)) << "a detached sprite is not traceable";
}

TEST_F(HiddenObjectMouseTest, ItemUsedOnAnObject)
{
    HiddenObject& vase = host->object("vase");
    host->inventory.items.push_back(&vase);
    host->inventory.active = &vase;
    int code = -1;
    EXPECT_TRUE(cup().onMousePress(110, 110, nullptr, code));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(host->inventory.active, &vase)
        << "without objectUsedHandler_ the item stays selected";
    EXPECT_EQ(cup().getCurrentStateName(), "full") << "a use is not a click";

    run("function objectUsedHandler_room(scene, object, item) record(item:getName() .. ' on ' .. "
        "object:getName()) return true end");
    EXPECT_TRUE(cup().onMousePress(110, 110, nullptr, code));
    EXPECT_EQ(takeTrace(), "vase on cup");
    EXPECT_EQ(host->sounds, std::vector<HiddenObjectSound>{HiddenObjectSound::UseObject});
    EXPECT_EQ(host->inventory.active, nullptr);
    EXPECT_EQ(host->inventory.calls.back(), "deselect back");
}

TEST_F(HiddenObjectMouseTest, PressOnAnItemInTheInventorySelectsIt)
{
    HiddenObject& vase = host->object("vase");
    host->inventory.items.push_back(&vase);
    int code = -1;
    EXPECT_FALSE(vase.onMousePress(305, 310, nullptr, code)) << "the object is on its slot now";
    EXPECT_TRUE(vase.onMousePress(710, 510, nullptr, code));
    EXPECT_EQ(code, 2);
    EXPECT_EQ(host->inventory.active, &vase);
}

TEST_F(HiddenObjectMouseTest, ActiveObjectIsTheCursorAndGoesBackToItsDepth)
{
    HiddenObject& vase = host->object("vase");
    KrSprite* sprite = vase.getCurrentState()->getSprite();
    sprite->SetZDepth(7);
    vase.setActive(true);
    EXPECT_EQ(host->cursor, sprite);
    EXPECT_EQ(vase.getNonActiveZDepth(), 7);
    EXPECT_FALSE(vase.onMouseMove(305, 310, nullptr, &vase)) << "an active object is not entered";
    sprite->SetZDepth(1000);
    vase.setActive(false);
    EXPECT_EQ(host->cursor, nullptr);
    EXPECT_EQ(sprite->ZDepth(), 7);
    EXPECT_TRUE(sprite->IsVisible(0));
}

}  // namespace
}  // namespace hiddenobjecttest
