#pragma once

#include "app/LuaManager.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "tests/support/GameHarness.h"
#include "tests/testgame/HiddenObjectSceneTest.h"

#include <benchmark/benchmark.h>

// The real game in the benchmark's process, started as the program starts
// it (tests/support/GameHarness.h), with the test game's hidden-object scene
// "Attic" on screen.
namespace benchgame {

// Starts the game and opens the attic; null, with the benchmark skipped,
// when either fails (the game needs an X display).
inline HiddenObjectScene* startInAttic(testsupport::GameHarness& harness, benchmark::State& state)
{
    // A benchmark before this one may have opened a Lua state in a folder
    // without the game's scripts; the game must open its own.
    LuaManager::destroyInstance();
    if (!harness.start()) {
        state.SkipWithError("the game did not start (it needs an X display: run under xvfb-run)");
        return nullptr;
    }
    HiddenObjectScene* scene = attic::open(harness);
    if (!scene) state.SkipWithError("the attic did not come on screen");
    return scene;
}

}  // namespace benchgame
