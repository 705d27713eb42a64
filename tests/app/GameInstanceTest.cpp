#include <gtest/gtest.h>

#include "app/Game.h"

namespace {

// Code that runs late in the process (exit-time destructors, a callback
// from a finishing thread) must not bring up a second, uninitialised game.
TEST(GameInstance, IsGoneForGoodAfterShutDown) {
    Game* game = Game::getInstance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Game::getInstance(), game);

    Game* returned = game->shutdown();
    EXPECT_EQ(returned, game);
    delete returned;

    EXPECT_EQ(Game::getInstance(), nullptr);
    EXPECT_EQ(Game::getInstance(), nullptr);
}

}  // namespace
