// An item that has no fly-out picture of its own, taken while another found
// thing is still on its way to the task bar: it flies to its inventory slot
// and no longer shows where it lay, as the saved inventory says.
#include "tests/testgame/HiddenObjectSceneTest.h"

#include <ostream>
#include <string>

namespace {

using attic::click;

// The attic with a task whose rug flies to its icon on the bar (0.9 s).
// The key, found into the inventory, has no "FlyOut_key" picture in the
// vault: its own picture flies.
struct Variant {
    const char* name;
    // The key's taken state keeps its hide and show actions; otherwise it
    // has none, as a game's author may leave them out.
    bool keyActions;
};

void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

class AtticWithATask : public attic::GameCopy {
public:
    explicit AtticWithATask(bool keyActions)
    {
        replace("data/scenes/attic/states.xml", "<TaskBar/>",
                R"(<TaskBar>
    <Task id="tidy" textId="HINTS.FIRST" type="PlaceObjectOnMatchingContour">
      <Object name="rug" state="rolled"/>
      <Object name="vase" state="tipped"/>
    </Task>
  </TaskBar>)");
        replace("data/scenes/attic/states.xml", R"(<State name="rolled" passive="0"/>)",
                R"(<State name="rolled" passive="0" placement="taskbar"/>)");
        replace("data/scenes/attic/init_Attic.xml", "</Scene>",
                R"(  <Node name="Task0~ContourIcon~rug" x="100" y="500"/>
  <Sprite name="Task0~ObjectIcon~rug" resource="MARKER" x="100" y="500"/>
</Scene>)");
        if (!keyActions)
            replace("data/scenes/attic/states.xml",
                    R"(<EnterActions><Action type="hide"/></EnterActions>
        <StateActions><Action type="show"/></StateActions>)",
                    "");
    }
};

bool markerAt(const testsupport::GamePicture& picture, int x, int y)
{
    return testgame::nearColour(picture.at(x, y), attic::kMarkerColour, 12);
}

class HiddenObjectInventoryFlightTest : public ::testing::TestWithParam<Variant> {};

TEST_P(HiddenObjectInventoryFlightTest, AnItemTakenWhileAnotherFliesLandsInItsSlot)
{
    const AtticWithATask game(GetParam().keyActions);
    for (int frames = 0; frames < 8; frames += 2) {
        SCOPED_TRACE("key taken " + std::to_string(frames) + " frames into the rug's flight");
        testsupport::GameHarness harness(game.folder());
        testgame::givePlayer(harness, "");
        ASSERT_TRUE(harness.start());
        HiddenObjectScene* scene = attic::open(harness);
        ASSERT_NE(scene, nullptr) << harness.log();
        click(harness, attic::kRugX, attic::kRugY);
        ASSERT_TRUE(scene->getHiddenObject("rug")->getWaitLock()) << "the rug flies";
        harness.step(frames);
        click(harness, attic::kKeyX, attic::kKeyY);
        harness.stepSeconds(2.0f);

        HiddenObject* key = scene->getHiddenObject("key");
        EXPECT_EQ(key->getCurrentStateName(), "taken");
        EXPECT_EQ(scene->getInventory()->getItemInSlot(0), key);
        const testsupport::GamePicture picture = harness.drawPicture();
        EXPECT_FALSE(markerAt(picture, attic::kKeyX, attic::kKeyY)) << "the key left its place";
        harness.finish();
        EXPECT_EQ(attic::SavedAttic(harness).inventory(), std::vector<std::string>{"key"});
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, HiddenObjectInventoryFlightTest,
                         ::testing::Values(Variant{"WithShowAndHide", true},
                                           Variant{"WithoutActions", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
