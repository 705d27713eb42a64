// The demo's diary and music volume, opened from the lake by their signs:
// the diary turns its pages, each with lines of its own to read, and closes
// back to the lake; the volume window
// shows its panel and its slider's bar, which sets the music volume as it is
// dragged and goes with the window. A new player gets to the lake through
// the start menu.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

#include "app/Game.h"
#include "app/SoundManager.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrSprite.h"
#include "scenes/Diary.h"
#include "scenes/SceneManager.h"
#include "scenes/Slider.h"

#include <string>
#include <utility>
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

// The track is 16 rows high: a player dragging to either end leaves it on
// the way, above or below, or beyond its end in one motion. The bar still
// goes all the way, as far as a drag that ends on the track's end column.
TEST(DemoDiaryAndVolumeTest, ADragPastEitherEndOfTheVolumeTrackTakesTheBarAllTheWay)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    SceneManager* manager = harness.game().getSceneManager();
    click(harness, demostart::kVolumeX, demostart::kVolumeY);
    ASSERT_TRUE(harness.stepUntilLogged("scene Volume made", 50)) << harness.log();
    ASSERT_TRUE(harness.stepUntil([&] { return !manager->isChangeRunning(); }, 200));

    // A press at 400 on the track, the pointer through the points with a
    // frame after each, the release at the last.
    using Path = std::vector<std::pair<int, int>>;
    const auto dragThrough = [&](const Path& path) {
        harness.moveMouse(400, kBarY);
        harness.step();
        harness.pressMouse(1, 400, kBarY);
        harness.step();
        for (const auto& [x, y] : path) {
            harness.moveMouse(x, y);
            harness.step();
        }
        harness.releaseMouse(1, path.back().first, path.back().second);
        harness.step();
    };
    // The bar's row across the track, x = 272 to 527, with the pointer and
    // the game's cursor away from it.
    const auto barRow = [&] {
        harness.moveMouse(400, 450);
        harness.step();
        const testsupport::GamePicture picture = harness.drawPicture();
        std::vector<int> row;
        for (int x = 272; x <= 527; ++x) {
            const testsupport::Rgb c = picture.at(x, kBarY);
            row.push_back(c.r << 16 | c.g << 8 | c.b);
        }
        return row;
    };
    const auto slowly = [](int fromX, int fromY, int toX, int toY) {
        Path path;
        for (int i = 1; i <= 12; ++i)
            path.emplace_back(fromX + (toX - fromX) * i / 12, fromY + (toY - fromY) * i / 12);
        return path;
    };
    dragThrough({{527, kBarY}});
    ASSERT_EQ(harness.game().getSoundManager()->getVolumeMusic(), 1.0f);
    const std::vector<int> full = barRow();
    dragThrough({{272, kBarY}});
    ASSERT_EQ(harness.game().getSoundManager()->getVolumeMusic(), 0.0f);
    const std::vector<int> silent = barRow();
    ASSERT_NE(full, silent);

    const struct {
        const char* gesture;
        Path path;
        float volume;
    } drags[] = {
        {"right, off the track below on the way", slowly(400, kBarY, 560, kBarY + 40), 1.0f},
        {"left, off the track above on the way", slowly(400, kBarY, 240, kBarY - 40), 0.0f},
        {"right past the end in one motion", {{700, kBarY}}, 1.0f},
        {"left past the end in one motion", {{100, kBarY}}, 0.0f},
        {"right along the track and on past its end", slowly(400, kBarY, 650, kBarY), 1.0f},
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.gesture);
        dragThrough({{kBarMiddleX, kBarY}});
        dragThrough(drag.path);
        EXPECT_EQ(harness.game().getSoundManager()->getVolumeMusic(), drag.volume);
        EXPECT_TRUE(barRow() == (drag.volume == 1.0f ? full : silent))
            << "the bar as far as the end";
    }
    // The drag ended with the button: motion after it moves nothing.
    harness.moveMouse(300, kBarY);
    harness.step();
    EXPECT_EQ(harness.game().getSoundManager()->getVolumeMusic(), 1.0f);
    EXPECT_TRUE(barRow() == full);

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
