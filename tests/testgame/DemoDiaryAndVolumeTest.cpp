// The demo's diary and music volume, opened from the lake by their signs:
// the diary turns its pages, each with lines of its own to read, and closes
// back to the lake; the volume window
// shows its panel and its slider's bar, which sets the music volume as it is
// dragged and goes with the window. While the diary is open the lake under
// it does not answer the pointer: the boat's hint stays hidden. A new player
// gets to the lake through the start menu.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

#include "app/Game.h"
#include "app/SoundManager.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrSprite.h"
#include "scenes/Diary.h"
#include "scenes/SceneManager.h"
#include "scenes/Slider.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace {

using demostart::kBarLeftColour;
using demostart::kBarLeftX;
using demostart::kBarMiddleColour;
using demostart::kBarMiddleX;
using demostart::kBarY;

// The heights of the bands of rows with ink in the page's writing column,
// left of each day's sketch, top to bottom: letters make bands as tall as
// they are, scribbles on the ruled lines none taller than a rule.
std::vector<int> inkBands(const testsupport::GamePicture& picture, const KrRect& page)
{
    std::vector<int> bands;
    int height = 0;
    for (int y = page.ymin; y <= page.ymax + 1; ++y) {
        int ink = 0;
        for (int x = page.xmin + 20; x <= page.xmin + 240 && y <= page.ymax; ++x) {
            const testsupport::Rgb c = picture.at(x, y);
            ink += c.r + c.g + c.b < 300 ? 1 : 0;
        }
        if (ink >= 2) {
            ++height;
        } else if (height > 0) {
            bands.push_back(height);
            height = 0;
        }
    }
    return bands;
}

void click(testsupport::GameHarness& harness, int x, int y)
{
    harness.moveMouse(x, y);
    harness.step();
    harness.pressMouse(1, x, y);
    harness.step();
    harness.releaseMouse(1, x, y);
    harness.step();
}

TEST(DemoDiaryAndVolumeTest, TheLakesSignsOpenTheDiaryAndTheVolume)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    SceneManager* manager = harness.game().getSceneManager();
    Scene* lake = manager->getActiveScene();
    ASSERT_NE(lake, nullptr);

    click(harness, 705, 560);
    Diary* diary = manager->getDiary();
    ASSERT_NE(diary, nullptr) << harness.log();
    ASSERT_TRUE(harness.stepUntil([&] { return diary->isActive() && !manager->isChangeRunning(); }, 200));
    EXPECT_EQ(diary->getCurrentPage(), 3);
    ASSERT_NE(diary->getPage(3), nullptr) << "the page vaults loaded with the lake";
    click(harness, 245, 460);
    EXPECT_EQ(diary->getCurrentPage(), 2);
    click(harness, 400, 510);
    ASSERT_TRUE(harness.stepUntil([&] { return !diary->isActive() && !manager->isChangeRunning(); }, 200));
    EXPECT_EQ(manager->getActiveScene(), lake);

    click(harness, 265, 560);
    ASSERT_TRUE(harness.stepUntilLogged("scene Volume made", 50)) << harness.log();
    ASSERT_TRUE(harness.stepUntil([&] { return !manager->isChangeRunning(); }, 200));
    // The track runs from x = 272 to 527: the bar's end on its first column
    // is silence, on its last full volume.
    const struct {
        int to;
        float volume;
        const char* logged;
    } drags[] = {{336, 64.0f / 255.0f, "music volume 0.25"},
                 {272, 0.0f, "music volume 0.00"},
                 {527, 1.0f, "music volume 1.00"}};
    for (const auto& drag : drags) {
        SCOPED_TRACE("dragged to x " + std::to_string(drag.to));
        harness.moveMouse(280, 308);
        harness.step();
        harness.pressMouse(1, 280, 308);
        harness.step();
        harness.moveMouse(drag.to, 308);
        harness.step();
        harness.releaseMouse(1, drag.to, 308);
        harness.step();
        EXPECT_EQ(harness.game().getSoundManager()->getVolumeMusic(), drag.volume);
        EXPECT_TRUE(harness.logHas(drag.logged));
    }
    click(harness, 400, 360);
    ASSERT_TRUE(harness.stepUntil([&] { return manager->getActiveScene() == lake && !manager->isChangeRunning(); },
                                  200));

    harness.finish();
}

TEST(DemoDiaryAndVolumeTest, EachPageOfTheDiaryHasLinesOfItsOwnToRead)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    SceneManager* manager = harness.game().getSceneManager();
    click(harness, 705, 560);
    Diary* diary = manager->getDiary();
    ASSERT_NE(diary, nullptr) << harness.log();
    ASSERT_TRUE(
        harness.stepUntil([&] { return diary->isActive() && !manager->isChangeRunning(); }, 200));

    std::vector<std::vector<int>> pages;
    for (int page = 3; page >= 1; --page) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_EQ(diary->getCurrentPage(), page);
        KrSprite* sprite = diary->getPage(page);
        ASSERT_NE(sprite, nullptr);
        const testsupport::GamePicture picture = harness.drawPicture();
        const std::vector<int> bands = inkBands(picture, sprite->Bounds(0));
        int lines = 0;
        for (const int height : bands) lines += height >= 9 ? 1 : 0;
        EXPECT_GE(lines, 3) << "a day's heading and a line or two under it";
        for (const std::vector<int>& other : pages) EXPECT_NE(bands, other) << "a page of its own";
        pages.push_back(bands);
        click(harness, 245, 460);
    }
    harness.finish();
}

// The pointer put at (x, y) as the player moves it: the scenes read where
// SDL has it, which pushed events do not move.
void pointAt(testsupport::GameHarness& harness, int x, int y)
{
    SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
    harness.moveMouse(x, y);
    harness.step(3);
}

// Pixels of the band above the boat where its hint shows that differ
// between two pictures.
int hintBandChanges(const testsupport::GamePicture& a, const testsupport::GamePicture& b)
{
    int changed = 0;
    for (int y = 380; y < 420; ++y) {
        for (int x = 140; x < 360; ++x)
            changed += testgame::nearColour(a.at(x, y), b.at(x, y), 8) ? 0 : 1;
    }
    return changed;
}

TEST(DemoDiaryAndVolumeTest, TheLakeUnderTheDiaryDoesNotAnswerThePointer)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    SceneManager* manager = harness.game().getSceneManager();
    Scene* lake = manager->getActiveScene();
    ASSERT_NE(lake, nullptr);
    KrImNode* boat = lake->getNodeByName("Boat");
    ASSERT_NE(boat, nullptr);
    // Above the middle of the keel, where the boat's hint shows on the lake.
    const auto overTheBoat = [&] {
        pointAt(harness, static_cast<int>(boat->X(0)), static_cast<int>(boat->Y(0)) - 20);
    };

    pointAt(harness, 600, 300);
    const testsupport::GamePicture away = harness.drawPicture();
    overTheBoat();
    EXPECT_GT(hintBandChanges(away, harness.drawPicture()), 500) << "the hint shows over the lake";

    pointAt(harness, 705, 560);
    harness.pressMouse(1, 705, 560);
    harness.releaseMouse(1, 705, 560);
    harness.step();
    Diary* diary = manager->getDiary();
    ASSERT_NE(diary, nullptr) << harness.log();
    ASSERT_TRUE(
        harness.stepUntil([&] { return diary->isActive() && !manager->isChangeRunning(); }, 200));
    pointAt(harness, 600, 300);
    const testsupport::GamePicture diaryAway = harness.drawPicture();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("over the boat, time " + std::to_string(i));
        overTheBoat();
        EXPECT_EQ(hintBandChanges(diaryAway, harness.drawPicture()), 0)
            << "no hint through the diary";
    }
    harness.finish();
}

TEST(DemoDiaryAndVolumeTest, TheVolumeWindowShowsItsBarAndTakesItAlongWhenItCloses)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    SceneManager* manager = harness.game().getSceneManager();
    Scene* lake = manager->getActiveScene();
    ASSERT_NE(lake, nullptr);
    const testsupport::GamePicture before = harness.drawPicture();
    ASSERT_FALSE(testgame::isColour(before.at(kBarLeftX, kBarY), kBarLeftColour, 20))
        << "no bar before the window";

    click(harness, 265, 560);
    ASSERT_TRUE(harness.stepUntilLogged("scene Volume made", 50)) << harness.log();
    ASSERT_TRUE(harness.stepUntil([&] { return !manager->isChangeRunning(); }, 200));
    ASSERT_NE(manager->getActiveScene(), lake);
    const testsupport::GamePicture open = harness.drawPicture();
    const testsupport::Rgb panel = open.at(demostart::kVolumePanelX, demostart::kVolumePanelY);
    EXPECT_GT(panel.b, panel.r + 15) << "the dusk-blue panel is drawn";
    EXPECT_FALSE(testgame::isColour(
        panel, before.at(demostart::kVolumePanelX, demostart::kVolumePanelY), 20));
    EXPECT_TRUE(testgame::isColour(open.at(kBarLeftX, kBarY), kBarLeftColour, 8))
        << "the bar is drawn";
    EXPECT_TRUE(testgame::isColour(open.at(kBarMiddleX, kBarY), kBarMiddleColour, 8));

    click(harness, 400, 360);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return manager->getActiveScene() == lake && !manager->isChangeRunning(); }, 200));
    harness.stepSeconds(1.0f);
    const testsupport::GamePicture closed = harness.drawPicture();
    for (const int x : {kBarLeftX, kBarMiddleX}) {
        SCOPED_TRACE("x " + std::to_string(x));
        EXPECT_FALSE(testgame::isColour(closed.at(x, kBarY), open.at(x, kBarY), 20))
            << "the bar went with its window";
    }

    harness.finish();
}

}  // namespace
