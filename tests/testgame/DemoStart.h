#pragma once

#include "app/Game.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "tests/support/GameHarness.h"
#include "tests/testgame/TestGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

// The tests of the demo's story scenes get there as a new player would:
// the splash plays, the start menu asks a name, and "Play" starts the story
// at the lake.
namespace demostart {

// Steps frames until done holds. What the frames wait for may load on the
// loader thread, which runs at the lowest priority and takes real time
// however fast the frames go: each frame yields a millisecond to it, and
// the wait is bounded by the clock, so a loaded machine only slows it.
template <class Done>
bool waitForLoaded(testsupport::GameHarness& harness, const Done& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline || !harness.isAlive()) return false;
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Steps frames until the log holds line (see waitForLoaded).
inline bool waitForLoadedLine(testsupport::GameHarness& harness, const std::string& line)
{
    return waitForLoaded(harness, [&] { return harness.logHas(line); });
}

// A click as a player makes it: the pointer goes there, the button goes
// down and comes up.
inline void click(testsupport::GameHarness& harness, int x, int y)
{
    harness.moveMouse(x, y);
    harness.step();
    harness.pressMouse(1, x, y);
    harness.step();
    harness.releaseMouse(1, x, y);
    harness.step();
}

// A player whose story stands at action; saved is what the profile keeps
// of the scenes besides.
inline void givePlayerAt(const testsupport::GameHarness& harness, const std::string& action,
                         const std::string& saved = "")
{
    testgame::givePlayer(
        harness,
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Evening action=\"" +
            action +
            "\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
            "    </State>\n" +
            saved);
}

// Steps until the scene is the one on top and no change runs: its fade-in
// is over. Its vaults may load on the loader thread first (see
// waitForLoaded).
inline ::testing::AssertionResult waitForScene(testsupport::GameHarness& harness,
                                               const std::string& name)
{
    SceneManager* scenes = harness.game().getSceneManager();
    const auto settled = [&] {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == name && !scenes->isChangeRunning();
    };
    if (!waitForLoaded(harness, settled))
        return ::testing::AssertionFailure() << name << " did not come\n" << harness.log();
    return ::testing::AssertionSuccess();
}

// The "Go on" sign of the lake and the night, in the top right corner.
constexpr int kGoOnX = 705;
constexpr int kGoOnY = 36;

// The middle of the laboratory's reagent, the tool its chart wants, and of
// the dawn's "To the menu" sign.
constexpr int kReagentX = 320, kReagentY = 460;
constexpr int kToMenuX = 400, kToMenuY = 520;

// The middle of the start menu's "Play" plank.
constexpr int kPlayX = 400;
constexpr int kPlayY = 280;

// A player the profile already knows: after the splash the start menu
// comes, and "Play" goes on with the story where the player left it.
inline ::testing::AssertionResult playFromTheStartMenu(testsupport::GameHarness& harness)
{
    SceneManager* scenes = harness.game().getSceneManager();
    const auto onStartMenu = [scenes] {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == "StartMenu" && !scenes->isChangeRunning();
    };
    if (!harness.stepUntil(onStartMenu, 3000))
        return ::testing::AssertionFailure() << "the start menu did not come\n" << harness.log();
    harness.pressMouse(1, kPlayX, kPlayY);
    harness.step();
    harness.releaseMouse(1, kPlayX, kPlayY);
    harness.step();
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playAsNewPlayer(testsupport::GameHarness& harness, const std::string& name)
{
    SceneManager* scenes = harness.game().getSceneManager();
    const auto onNameEntry = [scenes] {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == "InputWindow" && !scenes->isChangeRunning();
    };
    if (!harness.stepUntil(onNameEntry, 3000))
        return ::testing::AssertionFailure() << "no name was asked for\n" << harness.log();
    harness.typeText(name);
    harness.pressKey(SDLK_RETURN, '\r');
    harness.releaseKey(SDLK_RETURN);
    const ::testing::AssertionResult played = playFromTheStartMenu(harness);
    if (!played) return played;
    // The lake's vaults load on the loader thread in real time, however fast
    // the frames go.
    if (!waitForLoadedLine(harness, "scene Lake on screen"))
        return ::testing::AssertionFailure() << "the lake did not come\n" << harness.log();
    return ::testing::AssertionSuccess();
}

}  // namespace demostart
