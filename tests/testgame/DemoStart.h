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

// Frames to wait for a scene whose vaults load on the loader thread: that
// takes real time, however fast the frames go, and longer on a loaded
// machine. The waits end as soon as the scene has come.
constexpr int kLoadFrames = 20000;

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
    if (!harness.stepUntilLogged("scene Lake on screen", kLoadFrames))
        return ::testing::AssertionFailure() << "the lake did not come\n" << harness.log();
    return ::testing::AssertionSuccess();
}

}  // namespace demostart
