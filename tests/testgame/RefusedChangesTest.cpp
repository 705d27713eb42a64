// Calls that the game refuses leave the picture as it was: a refusal is
// decided before anything moves, so a node is neither shifted nor lost on
// the way to being refused, and a script's number past an int is no
// constant of the call.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "app/LuaManager.h"
#include "app/ResourceManager.h"
#include "engine/KrEngine.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <string>

namespace {

// The loading bar's green.
constexpr testsupport::Rgb kBarColour{60, 200, 60};

// Whether two pictures agree in a rectangle, bounds included; the first
// pixel that differs otherwise.
::testing::AssertionResult sameArea(const testsupport::GamePicture& got,
                                    const testsupport::GamePicture& want, int x0, int y0, int x1,
                                    int y1)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!testgame::nearColour(got.at(x, y), want.at(x, y), 0))
                return ::testing::AssertionFailure()
                       << "at (" << x << ", " << y
                       << "): " << testgame::isColour(got.at(x, y), want.at(x, y), 0).message();
        }
    }
    return ::testing::AssertionSuccess();
}

bool runScript(const std::string& source)
{
    return LuaManager::getInstance()->call("loadLuaFromString", std::string("RefusedChangesTest"),
                                           source);
}

// The test game at its arrival, on screen.
class RefusedChangesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testgame::givePlayerAtTheArrival(harness);
        ASSERT_TRUE(harness.start());
        ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100))
            << harness.log();
        scene = harness.game().getSceneManager()->getActiveScene();
        ASSERT_NE(scene, nullptr);
    }

    void TearDown() override { harness.finish(); }

    // A sprite of a vault's resource, hung under the scene at (x, y).
    KrSprite* showSprite(const std::string& vault, const std::string& resource,
                         const std::string& name, float x, float y)
    {
        KrResourceVault* pictures = ResourceManager::getInstance()->getVault(vault);
        EXPECT_NE(pictures, nullptr) << vault;
        if (!pictures) return nullptr;
        auto* sprite = new KrSprite(pictures->GetSpriteResource(resource));
        sprite->SetNodeName(name);
        sprite->SetPos(x, y, KR_ALL_WINDOWS);
        harness.game().getEngine()->Tree()->AddNode(scene->getRoot(), sprite);
        harness.step();
        return sprite;
    }

    testsupport::GameHarness harness{TESTGAME_DIR};
    Scene* scene = nullptr;
};

// A texture sprite of the scene is already in the tree: the scroller takes
// it neither under its node nor far enough to shift its texture frame,
// which every sprite of the resource shares.
TEST_F(RefusedChangesTest, AScrollerRefusesASpriteOfTheSceneAndLeavesItWhereItIs)
{
    KrSprite* bar = showSprite("loading.dat", "LOADING_BAR", "Bar", 200.0f, 450.0f);
    ASSERT_NE(bar, nullptr);
    const testsupport::GamePicture before = harness.drawPicture();
    ASSERT_TRUE(testgame::isColour(before.at(210, 458), kBarColour)) << "the bar is drawn";

    ASSERT_TRUE(
        runScript("local bar = game:getSceneManager():getActiveScene():getNodeByName('Bar')\n"
                  "scroll = UVScroll(nil, 1)\n"
                  "print('scroller took the bar: ', tostring(scroll:setSprite(bar, 5)))\n"));
    harness.step();
    EXPECT_TRUE(harness.logHas("scroller took the bar: false")) << harness.log();
    EXPECT_TRUE(harness.logHas("UVScroll.setSprite: the node belongs to a scene, refused"));
    const testsupport::GamePicture after = harness.drawPicture();
    // The bar where it was, and nothing of it at the top left, where the
    // scroller would put it; the marker slides between the two.
    EXPECT_TRUE(sameArea(after, before, 190, 440, 470, 475)) << "the bar stays as it was";
    EXPECT_TRUE(sameArea(after, before, 0, 0, 260, 15));
    EXPECT_EQ(bar->X(0), 200.0f);
    EXPECT_EQ(bar->Y(0), 450.0f);
}

// Under a node of its own subtree the node would leave its place and find
// none: it stays where it is, drawn as before.
TEST_F(RefusedChangesTest, ANodeMovedUnderItsOwnChildStaysWhereItIs)
{
    KrSprite* marker = showSprite("trip.dat", "MARKER", "Moved", 600.0f, 460.0f);
    ASSERT_NE(marker, nullptr);
    auto* child = new KrImNode();
    harness.game().getEngine()->Tree()->AddNode(marker, child);
    auto* grandchild = new KrImNode();
    harness.game().getEngine()->Tree()->AddNode(child, grandchild);
    harness.step();
    const testsupport::GamePicture before = harness.drawPicture();
    ASSERT_FALSE(testgame::isColour(before.at(600, 460), testgame::kArrivalColour))
        << "the marker is drawn";

    for (KrImNode* below : {static_cast<KrImNode*>(marker), child, grandchild}) {
        reparentNode(marker, below);
        harness.step();
        EXPECT_EQ(marker->Parent(), scene->getRoot());
        EXPECT_TRUE(sameArea(harness.drawPicture(), before, 560, 420, 640, 500))
            << "the marker is drawn where it was";
    }
    EXPECT_TRUE(harness.logHas("reparentNode: Moved cannot go under"));
}

// 2^32 is no button state, though cut to an int it is NORMAL: the label
// keeps its white.
TEST_F(RefusedChangesTest, AButtonStatePastAnIntChangesNoLabel)
{
    ASSERT_TRUE(harness.callLua("showScene", "Buttons"));
    ASSERT_TRUE(harness.stepUntilLogged(testgame::comingLine("Buttons"), 200)) << harness.log();
    harness.stepSeconds(1.0f);
    const testsupport::GamePicture before = harness.drawPicture();

    ASSERT_TRUE(
        runScript("local ring = game:getSceneManager():getActiveScene():getButtonByName('Ring')\n"
                  "ring:setTextColorBType(2^32, 255, 0, 0, 255)\n"
                  "ring:setTextColorBType(-2^32 + 1, 255, 0, 0, 255)\n"
                  "ring:setTextColorBType(0.5, 255, 0, 0, 255)\n"));
    harness.step();
    EXPECT_TRUE(sameArea(harness.drawPicture(), before, 100, 100, 160, 120))
        << "the label as it was";
    EXPECT_TRUE(harness.logHas("XButton.setTextColorBType: no button state 4294967296, ignored"))
        << harness.log();
    EXPECT_TRUE(harness.logHas("XButton.setTextColorBType: no button state -4294967295, ignored"));
    EXPECT_TRUE(harness.logHas("XButton.setTextColorBType: no button state 0.5, ignored"));
}

}  // namespace
