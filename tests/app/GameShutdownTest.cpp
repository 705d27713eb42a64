// The game's shut-down in its real order: scenes released, Lua closed, then
// the engine's tree freed with every node still in it.
#include "tests/support/LuaManagerTestFixture.h"

#include "app/Game.h"
#include "engine/nodes/KrImNode.h"
#include "scenes/EmptyScene.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace {

using GameShutdownTest = LuaManagerTestFixture;

// A scene whose shutdown action asks for a change while the game exits must
// not bring the blank scene back into the engine's tree: the tree is freed
// right after, and the blank scene outlives it. Runs in a child process: the
// game is gone for good after its shut-down.
TEST_F(GameShutdownTest, AChangeAskedForByAShutdownActionLeavesTheBlankSceneOutOfTheFreedTree)
{
    writeFile("script/init.lua",
              "function init() end\n"
              "function onShutdown() game:getSceneManager():changeSceneFromCurrent(target) end\n");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (SDL_Init(SDL_INIT_VIDEO) == -1) std::exit(10);
            Game* game = Game::getInstance();
            if (!game->init()) std::exit(11);
            SceneManager* scenes = game->getSceneManager();
            Scene* first = scenes->createScene("First");
            scenes->createScene("Later");
            first->setShutdownActionName("onShutdown");
            run("target = game:getSceneManager():getScene('Later')");

            delete game->shutdown();
            EmptyScene* blank = EmptyScene::getInstance();
            if (blank->isActive() || blank->getPendingTarget()) std::exit(12);
            std::exit(blank->getRoot()->Parent() ? 13 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
