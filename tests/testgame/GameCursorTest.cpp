// The game draws its own cursor, a white square whose top-left corner is
// the hot spot, where the mouse is; when a node that was made the cursor is
// deleted, the square is back.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "scenes/NodeTreeFunctions.h"

namespace {

using testgame::isColour;

TEST(GameCursorTest, TheSpriteCursorFollowsTheMouse)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Departure"), 100)) << harness.log();

    struct Place {
        int x;
        int y;
    };
    const Place earlier{0, 0};
    for (const Place& place : {Place{400, 300}, Place{200, 450}, Place{0, 0}}) {
        harness.moveMouse(place.x, place.y);
        const testsupport::GamePicture picture = harness.drawPicture();
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(isColour(picture.at(place.x, place.y), testgame::kWhite)) << place.x << "," << place.y;
        EXPECT_TRUE(isColour(picture.at(place.x + 15, place.y + 15), testgame::kWhite));
        EXPECT_TRUE(isColour(picture.at(place.x + 16, place.y + 16), testgame::kDepartureColour));
        if (place.x > 0) {
            EXPECT_TRUE(isColour(picture.at(place.x - 1, place.y - 1), testgame::kDepartureColour));
        }
    }
    // Where the cursor was, the backdrop shows again.
    harness.moveMouse(600, 100);
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(isColour(picture.at(earlier.x + 5, earlier.y + 5), testgame::kDepartureColour));
    EXPECT_TRUE(isColour(picture.at(405, 305), testgame::kDepartureColour));
    EXPECT_TRUE(isColour(picture.at(605, 105), testgame::kWhite));
}

TEST(GameCursorTest, ADeletedCursorNodeGivesWayToTheSquare)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Departure"), 100)) << harness.log();
    harness.moveMouse(400, 300);
    harness.step();

    auto* node = new KrImNode();
    addNode(node, nullptr);
    harness.game().setCursor(node, false);
    EXPECT_FALSE(isColour(harness.drawPicture().at(405, 305), testgame::kWhite))
        << "the node draws nothing";

    deleteNode(node);
    testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_EQ(harness.game().getCursor(), harness.game().getDefaultCursor());
    EXPECT_TRUE(isColour(picture.at(405, 305), testgame::kWhite));

    harness.moveMouse(200, 450);
    picture = harness.drawPicture();
    EXPECT_TRUE(isColour(picture.at(205, 455), testgame::kWhite));
    EXPECT_TRUE(isColour(picture.at(405, 305), testgame::kDepartureColour));
    harness.finish();
}

}  // namespace
