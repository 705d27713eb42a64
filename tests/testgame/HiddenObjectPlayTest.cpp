// The attic played with the mouse: objects switch by presses, their
// handlers are found by the state's, the object's and the scene's default
// name, a found key flies into the inventory and opens the chest, and the
// profile holds every change once the switches have settled.
#include "tests/testgame/HiddenObjectSceneTest.h"

#include "engine/nodes/KrSprite.h"
#include "hiddenobject/HiddenObjectState.h"

namespace {

using attic::click;

TEST(HiddenObjectPlayTest, PressesSwitchTheObjectsAndCallTheirHandlersByName)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    attic::Trace trace(harness);
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    trace.take();

    click(harness, attic::kLampX, attic::kLampY);
    // The switch runs before the handler, which is then the "on" state's:
    // it has none, so the object's answers.
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"lit in Attic", "lamp 0>1", "pressed lamp by the lamp"}));
    harness.step();
    EXPECT_EQ(attic::SavedAttic(harness).stateOf("lamp"), 1);

    click(harness, attic::kLampX, attic::kLampY);
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"lamp 1>0", "pressed lamp by its off state"}));
    click(harness, attic::kRugX, attic::kRugY);
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"rug 0>1", "pressed rug by default"}));
    harness.step();
    const attic::SavedAttic saved(harness);
    EXPECT_EQ(saved.stateOf("lamp"), 0);
    EXPECT_EQ(saved.stateOf("rug"), 1);

    // The vase takes presses by its picture only.
    click(harness, attic::kVaseX, attic::kVaseY);
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"vase 0>1", "pressed vase by default"}));
    EXPECT_TRUE(scene->getFalseClicks().empty());
    harness.finish();
}

TEST(HiddenObjectPlayTest, AFoundKeyFliesToItsSlotAndOpensTheChestWhenUsedOnIt)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    attic::Trace trace(harness);
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    HiddenObject* key = scene->getHiddenObject("key");
    ASSERT_NE(key, nullptr);
    trace.take();

    click(harness, attic::kKeyX, attic::kKeyY);
    EXPECT_TRUE(key->getWaitLock());
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"pressed key by default"}));
    // The flight lasts 0.9 s; the switch ends when it has landed.
    harness.stepSeconds(0.8f);
    EXPECT_FALSE(key->isStateSwitchFinished());
    harness.stepSeconds(0.2f);
    EXPECT_TRUE(key->isStateSwitchFinished());
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"key 0>1"}));
    harness.step();
    // Hidden while it flew, it then shows on its slot.
    KrSprite* held = key->getCurrentState()->getSprite();
    EXPECT_TRUE(held->IsVisible(0));
    EXPECT_EQ(held->X(0), 620.0f);
    EXPECT_EQ(held->Y(0), 530.0f);
    EXPECT_EQ(attic::SavedAttic(harness).inventory(), std::vector<std::string>{"key"});
    KrImNode* fly = scene->getNodeByName("FlyOut_key");
    ASSERT_NE(fly, nullptr);
    EXPECT_NEAR(fly->X(0), attic::kSlotX, 0.5);
    EXPECT_NEAR(fly->Y(0), attic::kSlotY, 0.5);

    // Picked from its slot, the key is the cursor until it is used.
    click(harness, attic::kSlotX, attic::kSlotY);
    EXPECT_EQ(scene->getInventory()->getActiveItem(), key);
    EXPECT_EQ(harness.game().getCursor(), key->getCurrentState()->getSprite());
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"pressed key by default"}));
    click(harness, attic::kChestX, attic::kChestY);
    EXPECT_EQ(trace.take(), (std::vector<std::string>{"used key on chest", "key 1>2", "chest 0>1"}));
    EXPECT_EQ(scene->getInventory()->getActiveItem(), nullptr);
    EXPECT_EQ(scene->getInventory()->getItemsQuantity(), 0);
    harness.step();
    const attic::SavedAttic saved(harness);
    EXPECT_EQ(saved.stateOf("chest"), 1);
    EXPECT_EQ(saved.stateOf("key"), 2);
    EXPECT_TRUE(saved.inventory().empty());
    harness.finish();
}

TEST(HiddenObjectPlayTest, ABackgroundPressWithAnItemInHandPutsItBackAndIsNoFalseClick)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    click(harness, attic::kKeyX, attic::kKeyY);
    harness.stepSeconds(1.0f);
    click(harness, attic::kSlotX, attic::kSlotY);
    ASSERT_NE(scene->getInventory()->getActiveItem(), nullptr);

    click(harness, attic::kBareX, attic::kBareY);
    EXPECT_EQ(scene->getInventory()->getActiveItem(), nullptr);
    EXPECT_TRUE(scene->getFalseClicks().empty());
    click(harness, attic::kBareX, attic::kBareY);
    EXPECT_EQ(scene->getFalseClicks().size(), 1u);
    harness.finish();
}

}  // namespace
