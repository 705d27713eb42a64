#pragma once

#include "app/Game.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "tests/support/GameHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

// The tests of the demo's story scenes get there as a new player would:
// the splash plays, the start menu asks a name, and "Play" starts the story
// at the lake.
namespace demostart {

// The middle of the start menu's "Play" plank.
constexpr int kPlayX = 400;
constexpr int kPlayY = 280;

inline ::testing::AssertionResult playAsNewPlayer(testsupport::GameHarness& harness, const std::string& name)
{
    SceneManager* scenes = harness.game().getSceneManager();
    const auto settledOn = [scenes](const std::string& scene) {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == scene && !scenes->isChangeRunning();
    };
    if (!harness.stepUntil([&] { return settledOn("InputWindow"); }, 3000))
        return ::testing::AssertionFailure() << "no name was asked for\n" << harness.log();
    harness.typeText(name);
    harness.pressKey(SDLK_RETURN, '\r');
    harness.releaseKey(SDLK_RETURN);
    if (!harness.stepUntil([&] { return settledOn("StartMenu"); }, 200))
        return ::testing::AssertionFailure() << "the start menu did not come back\n" << harness.log();
    harness.pressMouse(1, kPlayX, kPlayY);
    harness.step();
    harness.releaseMouse(1, kPlayX, kPlayY);
    // The lake's vaults load on the loader thread in real time, however fast
    // the frames go.
    if (!harness.stepUntilLogged("scene Lake on screen", 5000))
        return ::testing::AssertionFailure() << "the lake did not come\n" << harness.log();
    return ::testing::AssertionSuccess();
}

}  // namespace demostart
