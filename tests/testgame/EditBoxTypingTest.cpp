// The edit box of a scene file in the running game: it has the keys as soon
// as its scene is on screen, takes what the player types through the game's
// event pump up to its capacity, edits at the cursor a click placed, refuses
// characters 8-bit text cannot hold, and draws its plate and its text. A
// narrow box refuses the characters it has no room for and shows what it
// holds.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/resources/KrFontResource.h"
#include "engine/tarnsel/Strings.h"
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

// Starts the test game and brings the Notebook on screen.
bool showNotebook(testsupport::GameHarness& harness)
{
    testgame::givePlayerAtTheArrival(harness);
    if (!harness.start()) return false;
    if (!harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100)) return false;
    if (!harness.callLua("showScene", "Notebook")) return false;
    SceneManager* scenes = harness.game().getSceneManager();
    return harness.stepUntil(
        [scenes]() {
            Scene* scene = scenes->getActiveScene();
            return scene && scene->getName() == "Notebook" && !scene->isFrozen();
        },
        200);
}

// The Notebook's narrow field: 50 x 30 at (200, 320), its text 1 pixel in.
constexpr int kCodeLeft = 200;
constexpr int kCodeTop = 320;
constexpr int kCodeWidth = 50;
constexpr int kCodeHeight = 30;

bool isBright(const testsupport::Rgb& c)
{
    return c.r > 220 && c.g > 220 && c.b > 220;
}

// The rightmost column inside the narrow field's frame with a near-white
// pixel (a glyph or the cursor); -1 for none.
int rightmostInk(const testsupport::GamePicture& picture)
{
    for (int x = kCodeLeft + kCodeWidth - 2; x > kCodeLeft; --x)
        for (int y = kCodeTop + 1; y < kCodeTop + kCodeHeight - 1; ++y)
            if (isBright(picture.at(x, y))) return x;
    return -1;
}

// Pixels of the narrow field that differ between two pictures.
int changedPixels(const testsupport::GamePicture& before, const testsupport::GamePicture& after)
{
    int count = 0;
    for (int y = kCodeTop; y < kCodeTop + kCodeHeight; ++y) {
        for (int x = kCodeLeft; x < kCodeLeft + kCodeWidth; ++x) {
            const testsupport::Rgb a = before.at(x, y);
            const testsupport::Rgb b = after.at(x, y);
            count += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
    }
    return count;
}

int textWidth(const KrFontResource& font, const std::string& text)
{
    return font.TextWidth(tarnsel::toWideString(text).c_str());
}

TEST(EditBoxTypingTest, APlayerTypesIntoTheEditBoxOfAScene)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(showNotebook(harness)) << harness.log();
    XKrTextWidget* field =
        harness.game().getSceneManager()->getActiveScene()->getEditBoxByName("Name");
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

TEST(EditBoxTypingTest, ANarrowEditBoxRefusesWhatWouldNotFitAndShowsWhatItHolds)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(showNotebook(harness)) << harness.log();
    XKrTextWidget* field =
        harness.game().getSceneManager()->getActiveScene()->getEditBoxByName("Code");
    ASSERT_NE(field, nullptr);
    const KrFontResource* font = field->Scheme().font;
    ASSERT_NE(font, nullptr);

    harness.pressMouse(1, kCodeLeft + 5, kCodeTop + 15);
    harness.releaseMouse(1, kCodeLeft + 5, kCodeTop + 15);
    // Off the field, which tints its content while the pointer is inside.
    harness.moveMouse(700, 500);
    harness.step();
    ASSERT_EQ(KrEventManager::GetInstance()->KeyFocus(), field);

    const std::string typed = "abcdef";
    std::string fits;
    while (fits.size() < typed.size() &&
           textWidth(*font, typed.substr(0, fits.size() + 1)) <= kCodeWidth - 2)
        fits = typed.substr(0, fits.size() + 1);
    ASSERT_GE(fits.size(), 2u);
    ASSERT_LT(fits.size(), typed.size()) << "the field is narrower than the letters typed";

    harness.typeText(typed);
    harness.step();
    EXPECT_EQ(field->GetText(), fits) << "the letters past the edge were refused";

    // With the cursor at the start, the last ink is the held text's last
    // glyph, which ends within that character's advance.
    typeKey(harness, SDLK_HOME, 0);
    const testsupport::GamePicture held = harness.drawPicture();
    const int textEnd = kCodeLeft + 1 + textWidth(*font, fits);
    const int lastStart = kCodeLeft + 1 + textWidth(*font, fits.substr(0, fits.size() - 1));
    const int ink = rightmostInk(held);
    EXPECT_GT(ink, lastStart) << "what is drawn is what is held";
    EXPECT_LE(ink, textEnd) << "what is drawn is what is held";

    harness.typeText("X");
    harness.step();
    EXPECT_EQ(field->GetText(), fits) << "a letter with no room changes nothing";
    EXPECT_EQ(field->Cursor(), 0);
    EXPECT_EQ(changedPixels(held, harness.drawPicture()), 0) << "nor what the field shows";

    harness.finish();
}

}  // namespace
