// The attic's helps and guards: the hint shows over an object the player
// can click, the glint alternates between its group's current states, and
// too many presses on the bare background start a penalty that holds back
// the player's presses and events for three seconds, not the scene's own,
// and ends with the scene.
#include "tests/testgame/HiddenObjectSceneTest.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"

#include <set>
#include <utility>

namespace {

using attic::click;

TEST(HiddenObjectHelpTest, TheHintShowsOverAClickableObjectAndPassesOverOthers)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    KrImNode* effect = scene->getNodeByName("hintEffect");
    KrImNode* passiveEffect = scene->getNodeByName("hintEffectForPassiveObjects");
    ASSERT_NE(effect, nullptr);

    // Candidates with passive 0 that can be clicked: lamp, rug, key, vase.
    const std::set<std::pair<int, int>> clickable{{attic::kLampX, attic::kLampY},
                                                   {attic::kRugX, attic::kRugY},
                                                   {attic::kKeyX, attic::kKeyY},
                                                   {attic::kVaseX, attic::kVaseY}};
    for (int i = 0; i < 8; ++i) {
        scene->sendEvent("press_hint");
        const std::pair<int, int> at{static_cast<int>(effect->X(0)), static_cast<int>(effect->Y(0))};
        EXPECT_EQ(clickable.count(at), 1u) << at.first << ", " << at.second;
    }
    EXPECT_EQ(passiveEffect->X(0), 0.0f);

    // Once each is clicked, the lit lamp is the one clickable candidate
    // left; it comes before the rolled rug, hintable but not clickable.
    for (auto [x, y] : {std::pair<int, int>{attic::kLampX, attic::kLampY}, {attic::kRugX, attic::kRugY},
                        {attic::kVaseX, attic::kVaseY}, {attic::kKeyX, attic::kKeyY}})
        click(harness, x, y);
    harness.stepSeconds(1.0f);
    for (int i = 0; i < 4; ++i) {
        effect->SetPos(0.0f, 0.0f, -1);
        scene->sendEvent("press_hint");
        EXPECT_EQ(effect->X(0), attic::kLampX);
        EXPECT_EQ(effect->Y(0), attic::kLampY);
    }
    harness.finish();
}

TEST(HiddenObjectHelpTest, TheGlintAlternatesBetweenItsCurrentStatesEveryPeriod)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    KrImNode* glint = scene->getNodeByName("glintEffect");
    ASSERT_NE(glint, nullptr);

    std::vector<float> places;
    float last = glint->X(0);
    for (int frame = 0; frame < 6 * testgame::kFramesPerSecond; ++frame) {
        harness.step();
        if (glint->X(0) != last) places.push_back(last = glint->X(0));
    }
    // Two seconds apart from the scene's start: at least two glints, never
    // the same state twice in a row.
    ASSERT_GE(places.size(), 2u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_TRUE(places[i] == attic::kLampX || places[i] == attic::kRugX) << places[i];
        if (i > 0) {
            EXPECT_NE(places[i], places[i - 1]);
        }
    }
    harness.finish();
}

TEST(HiddenObjectHelpTest, FiveQuickBackgroundPressesStartAPenaltyThatBlocksOnlyThePlayer)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    scene->addSceneEventAction("tick", "Attic_onTick");
    const float playTime = scene->playTime();

    for (int i = 0; i < 4; ++i) click(harness, attic::kBareX, attic::kBareY);
    EXPECT_FALSE(scene->isPenaltyRunning());
    EXPECT_EQ(scene->getFalseClicks().size(), 4u);
    click(harness, attic::kBareX, attic::kBareY);
    ASSERT_TRUE(scene->isPenaltyRunning());
    EXPECT_TRUE(scene->getFalseClicks().empty());
    EXPECT_GE(scene->playTime() - playTime, 30.0f);
    EXPECT_TRUE(scene->isTooltipVisible());
    EXPECT_EQ(scene->getTooltipText(), "TOOLTIPS.RAPID_CLICKING_PROTECTION_MESSAGE");
    EXPECT_NE(harness.readSavedFile("profiles/profiles.xml").find("rapidClickingTooltipShown=\"1\""),
              std::string::npos);

    // Presses and the hint button are ignored, not even counted; the
    // scene's own events go on.
    click(harness, attic::kBareX, attic::kBareY);
    click(harness, attic::kLampX, attic::kLampY);
    scene->sendEvent("press_hint");
    scene->sendEvent("tick");
    EXPECT_TRUE(scene->getFalseClicks().empty());
    EXPECT_EQ(scene->getHiddenObject("lamp")->getCurrentStateName(), "off");
    EXPECT_FALSE(harness.logHas("Object to Hint"));
    EXPECT_TRUE(harness.logHas("trace: tick"));

    harness.stepSeconds(HiddenObjectScene::kPenaltySeconds);
    EXPECT_FALSE(scene->isPenaltyRunning());
    click(harness, attic::kLampX, attic::kLampY);
    EXPECT_EQ(scene->getHiddenObject("lamp")->getCurrentStateName(), "on");

    // The second penalty of the profile shows no message.
    scene->hideTooltip();
    for (int i = 0; i < 5; ++i) click(harness, attic::kBareX, attic::kBareY);
    EXPECT_TRUE(scene->isPenaltyRunning());
    EXPECT_FALSE(scene->isTooltipVisible());
    harness.finish();
}

TEST(HiddenObjectHelpTest, BackgroundPressesSpreadOverMoreThanTheLimitStartNoPenalty)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();

    // Five presses 7.75 s apart span 31 s, over the 30 s limit.
    for (int i = 0; i < 6; ++i) {
        if (i > 0) harness.stepSeconds(7.75f);
        click(harness, attic::kBareX, attic::kBareY);
        EXPECT_FALSE(scene->isPenaltyRunning()) << i;
    }
    EXPECT_EQ(scene->getFalseClicks().size(), 5u) << "only the newest five are kept";
    // A press that does something starts the count afresh.
    click(harness, attic::kLampX, attic::kLampY);
    EXPECT_TRUE(scene->getFalseClicks().empty());
    harness.finish();
}

// The penalty's cursor is a node of the attic: when the story takes the
// attic away during the penalty, the game's own square is the cursor again.
TEST(HiddenObjectHelpTest, APenaltyEndsWhenTheSceneGoesAndLeavesTheSquareCursor)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    HiddenObjectScene* scene = attic::open(harness);
    ASSERT_NE(scene, nullptr) << harness.log();
    for (int i = 0; i < 5; ++i) click(harness, attic::kBareX, attic::kBareY);
    ASSERT_TRUE(scene->isPenaltyRunning());
    EXPECT_EQ(harness.game().getCursor(), scene->getNodeByName("rapidClickingProtectionEffect"));

    ASSERT_TRUE(harness.callLua("showScene", "Arrival"));
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 150)) << harness.log();
    EXPECT_EQ(harness.game().getSceneManager()->getScene("Attic"), nullptr);
    EXPECT_FALSE(harness.logHas("has left the tree")) << "the attic gave the cursor back itself";

    harness.moveMouse(400, 300);
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_EQ(harness.game().getCursor(), harness.game().getDefaultCursor());
    EXPECT_TRUE(testgame::isColour(picture.at(405, 305), testgame::kWhite));
    EXPECT_TRUE(testgame::isColour(picture.at(399, 299), testgame::kArrivalColour));
    harness.finish();
}

}  // namespace
