// Cut-scenes as a player meets them: one shown over the trip ends when its
// animation ends, or when the player clicks, and the story then moves on
// by one step, once.
#include "tests/testgame/TestGame.h"

#include "scenes/CutScene.h"
#include "scenes/SceneManager.h"

#include <SDL.h>

#include <string>

namespace {

using testgame::comingLine;
using testgame::isColour;
using testgame::onScreenLine;

constexpr int kMiddleX = 400, kMiddleY = 200;
constexpr testsupport::Rgb kInterludeColour{40, 160, 60};

// The story's step after the arrival, as the story script logs it.
const std::string kStoryMovesOn = "[lua] story: showDeparture shows scene Departure";

std::size_t occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A click of the left button in the middle of the window, for the next
// frame's pump.
void click()
{
    for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = kMiddleX;
        event.button.y = kMiddleY;
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
}

// A game whose player was last at the arrival (its story's next step is the
// departure), with the cut-scene of that name shown over it.
class CutScenePlayTest : public ::testing::Test {
protected:
    void show(const std::string& name)
    {
        testgame::givePlayerAtTheArrival(harness);
        ASSERT_TRUE(harness.start());
        ASSERT_TRUE(harness.stepUntilLogged(onScreenLine("Arrival"), 100)) << harness.log();
        SceneManager* manager = SceneManager::getInstance();
        ASSERT_NE(manager, nullptr);
        CutScene* cut = manager->createCutScene(name);
        ASSERT_NE(cut, nullptr);
        manager->changeSceneFromCurrent(cut);
        ASSERT_TRUE(harness.stepUntilLogged(comingLine(name), 100)) << harness.log();
        shownAt = harness.clockMs();
        EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), kInterludeColour));
    }

    // The story has moved on to the departure exactly once, and the profile
    // keeps that step.
    void expectStoryMovedOnOnce(const std::string& name)
    {
        ASSERT_TRUE(harness.stepUntilLogged(onScreenLine("Departure"), 150)) << harness.log();
        // More clicks once the cut-scene has gone change nothing.
        click();
        harness.step(2);
        const std::string log = harness.log();
        EXPECT_EQ(occurrences(log, "[DEBUG] Scene::onActionCompleted(), scene " + name), 1u) << log;
        EXPECT_EQ(occurrences(log, "[DEBUG] Scene::onSceneCompleted(), scene " + name), 1u) << log;
        EXPECT_EQ(occurrences(log, kStoryMovesOn), 1u) << log;
        EXPECT_EQ(occurrences(log, "[lua] scene " + name + ": animation_halfway"), 1u) << log;
        const std::string profile = harness.readSavedFile("profiles/profile0.xml");
        EXPECT_NE(profile.find("<Trip action=\"showDeparture\" nextAction=\"showArrival\""), std::string::npos)
            << profile;

        harness.finish();
        EXPECT_EQ(harness.log().find("[ERROR]"), std::string::npos) << harness.log();
    }

    testsupport::GameHarness harness{TESTGAME_DIR};
    Uint32 shownAt = 0;
};

TEST_F(CutScenePlayTest, ACutSceneThatEndsByItsAnimationIgnoresClicksAndMovesTheStoryOnOnce)
{
    show("Prologue");
    click();
    click();
    harness.step(2);
    EXPECT_FALSE(harness.logHas("Scene::onActionCompleted(), scene Prologue")) << harness.log();

    // The animation began with the fade-in, a fifth of a second before.
    ASSERT_TRUE(harness.stepUntilLogged("Scene::onSceneCompleted(), scene Prologue", 100)) << harness.log();
    EXPECT_LE(harness.clockMs() - shownAt, 1000u);
    EXPECT_GE(harness.clockMs() - shownAt, 600u);
    expectStoryMovedOnOnce("Prologue");
}

TEST_F(CutScenePlayTest, ACutSceneThatEndsByTheMouseWaitsForAClickAndMovesTheStoryOnOnce)
{
    show("Interlude");
    harness.stepSeconds(2.0f);
    EXPECT_FALSE(harness.logHas("Scene::onActionCompleted(), scene Interlude")) << harness.log();
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), kInterludeColour));

    // Two clicks in one frame.
    click();
    click();
    harness.step(1);
    EXPECT_TRUE(harness.logHas("Scene::onActionCompleted(), scene Interlude")) << harness.log();
    expectStoryMovedOnOnce("Interlude");
}

}  // namespace
