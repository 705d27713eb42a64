// A player comes back to the attic: every object is in its saved state
// without running its enter actions again, the item that was in hand lies
// unselected in its slot, the professor's message is back, and play goes on
// from there.
#include "tests/testgame/HiddenObjectSceneTest.h"

#include "engine/nodes/KrSprite.h"
#include "hiddenobject/HiddenObjectState.h"

namespace {

using attic::click;

// What the game saved after the lamp was lit, the rug rolled, the vase
// tipped and the key picked up and taken in hand at (50, 50).
const char* const kSaved =
    "    <State name=\"Attic\">\n"
    "        <Scene startDialogShown=\"0\" finishDialogShown=\"0\" sceneTime=\"12\" />\n"
    "        <HiddenObjectScene professorTooltip=\"HINTS.SECOND\">\n"
    "            <HiddenObject name=\"lamp\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\""
    " stateSharedData=\"\" nonActiveZDepth=\"2147483647\" active=\"0\" enabled=\"1\" waitLock=\"0\" attached=\"1\""
    " x=\"100\" y=\"100\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"rug\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\""
    " x=\"200\" y=\"130\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"key\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\""
    " active=\"1\" x=\"50\" y=\"50\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"chest\" currentStateIndex=\"0\" currentStateValid=\"1\" prevStateIndex=\"0\""
    " x=\"400\" y=\"100\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <HiddenObject name=\"vase\" currentStateIndex=\"1\" currentStateValid=\"1\" prevStateIndex=\"0\""
    " x=\"500\" y=\"130\" rot=\"0\" scX=\"1\" scY=\"1\" alpha=\"255\" />\n"
    "            <Inventory activeSlotIndex=\"0\"><Object name=\"key\" /></Inventory>\n"
    "            <TaskBar />\n"
    "        </HiddenObjectScene>\n"
    "    </State>\n";

TEST(HiddenObjectRestartTest, TheAtticComesBackAsSavedAndPlayGoesOn)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, kSaved);
    ASSERT_TRUE(harness.start());
    attic::Trace trace(harness);
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    EXPECT_EQ(trace.take(), std::vector<std::string>{}) << "no switch and no enter action runs again";

    const std::pair<const char*, const char*> states[] = {
        {"lamp", "on"}, {"rug", "rolled"}, {"key", "taken"}, {"chest", "locked"}, {"vase", "tipped"}};
    for (const auto& [name, state] : states) {
        HiddenObject* object = scene->getHiddenObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_EQ(object->getCurrentStateName(), state) << name;
        for (int i = 0; i < object->getStatesQuantity(); ++i) {
            KrSprite* sprite = object->getStateByIndex(i)->getOwnSprite();
            if (sprite) {
                EXPECT_EQ(sprite->IsVisible(0), i == object->getCurrentStateIndex()) << name << " " << i;
            }
        }
    }

    HiddenObject* key = scene->getHiddenObject("key");
    EXPECT_EQ(scene->getInventory()->getItemInSlot(0), key);
    EXPECT_EQ(scene->getInventory()->getActiveItem(), nullptr);
    EXPECT_FALSE(key->isActive());
    KrSprite* keySprite = key->getCurrentState()->getSprite();
    EXPECT_NE(harness.game().getCursor(), keySprite);
    EXPECT_EQ(keySprite->X(0), 620.0f) << "on its slot, not at the saved mouse position";
    EXPECT_EQ(keySprite->Y(0), 530.0f);
    EXPECT_TRUE(scene->isTooltipVisible());
    EXPECT_EQ(scene->getTooltipText(), "HINTS.SECOND");

    click(harness, attic::kSlotX, attic::kSlotY);
    click(harness, attic::kChestX, attic::kChestY);
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"pressed key by default", "used key on chest", "key 1>2",
                                                      "chest 0>1"}));
    harness.step();
    const attic::SavedAttic saved(harness);
    for (const auto& [name, index] :
         {std::pair<const char*, int>{"lamp", 1}, {"rug", 1}, {"key", 2}, {"chest", 1}, {"vase", 1}})
        EXPECT_EQ(saved.stateOf(name), index) << name;
    EXPECT_TRUE(saved.inventory().empty());
    harness.finish();
}

}  // namespace
