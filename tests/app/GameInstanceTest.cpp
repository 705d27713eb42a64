#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Game.h"

namespace {

// Code that runs late in the process (exit-time destructors, a callback
// from a finishing thread) must not bring up a second, uninitialised game.
// The shut-down runs in a child process: the game is gone for good after it,
// and the other tests of this program still need theirs.
TEST(GameInstanceTest, IsGoneForGoodAfterShutDown) {
    EXPECT_EXIT(
        {
            Game* game = Game::getInstance();
            if (game == nullptr || Game::getInstance() != game) std::exit(1);
            Game* returned = game->shutdown();
            if (returned != game) std::exit(2);
            delete returned;
            if (Game::getInstance() != nullptr || Game::getInstance() != nullptr) std::exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
