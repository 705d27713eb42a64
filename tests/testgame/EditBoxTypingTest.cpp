// The edit box of a scene file in the running game: it has the keys as soon
// as its scene is on screen, takes what the player types through the game's
// event pump up to its capacity, edits at the cursor a click placed, refuses
// characters 8-bit text cannot hold, and draws its plate and its text.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/XKrTextWidget.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

namespace {

// The Notebook's field (data/scenes/notebook/): 300 x 30 at (200, 250).
constexpr int kFieldLeft = 200;
constexpr int kFieldTop = 250;
constexpr int kFieldWidth = 300;
constexpr int kFieldHeight = 30;
constexpr testsupport::Rgb kPlate{170, 170, 170};

// Pixels inside the field's frame that are near white: the glyphs and the
// cursor.
int brightPixels(const testsupport::GamePicture& picture)
{
    int count = 0;
    for (int y = kFieldTop + 1; y < kFieldTop + kFieldHeight - 1; ++y) {
        for (int x = kFieldLeft + 1; x < kFieldLeft + kFieldWidth - 1; ++x) {
            const testsupport::Rgb c = picture.at(x, y);
            count += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
        }
    }
    return count;
}

void typeKey(testsupport::GameHarness& harness, SDLKey key, Uint16 unicode)
{
    harness.pressKey(key, unicode);
    harness.releaseKey(key);
    harness.step();
}

TEST(EditBoxTypingTest, APlayerTypesIntoTheEditBoxOfAScene)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayerAtTheArrival(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100)) << harness.log();
    ASSERT_TRUE(harness.callLua("showScene", "Notebook"));
    SceneManager* scenes = harness.game().getSceneManager();
    ASSERT_TRUE(harness.stepUntil(
        [scenes]() {
            Scene* scene = scenes->getActiveScene();
            return scene && scene->getName() == "Notebook" && !scene->isFrozen();
        },
        200))
        << harness.log();
    XKrTextWidget* field = scenes->getActiveScene()->getEditBoxByName("Name");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(KrEventManager::GetInstance()->KeyFocus(), field);

    harness.moveMouse(700, 500);
    testsupport::GamePicture empty = harness.drawPicture();
    EXPECT_TRUE(testgame::isColour(empty.at(kFieldLeft + kFieldWidth - 10, kFieldTop + 15), kPlate));
    EXPECT_TRUE(testgame::isColour(empty.at(kFieldLeft - 10, kFieldTop + 15), testgame::kDepartureColour));
    const int cursorOnly = brightPixels(empty);

    harness.typeText("Ada");
    harness.step();
    EXPECT_EQ(field->GetText(), "Ada");
    EXPECT_GT(brightPixels(harness.drawPicture()), cursorOnly + 50) << "the text is drawn";

    typeKey(harness, SDLK_BACKSPACE, 8);
    EXPECT_EQ(field->GetText(), "Ad");
    typeKey(harness, SDLK_WORLD_1, 0x101);
    EXPECT_EQ(field->GetText(), "Ad") << "no byte for U+0101: refused, the text kept";

    // A click at the left edge puts the cursor before the first character.
    harness.pressMouse(1, kFieldLeft + 1, kFieldTop + 15);
    harness.releaseMouse(1, kFieldLeft + 1, kFieldTop + 15);
    harness.step();
    EXPECT_EQ(field->Cursor(), 0);
    harness.typeText("\xC9t\xE9 1234567890");
    harness.step();
    EXPECT_EQ(field->GetText(), "\xC9t\xE9 123456Ad") << "twelve characters at most";

    harness.finish();
}

}  // namespace
