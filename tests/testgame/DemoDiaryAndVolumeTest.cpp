// The demo's diary and music volume, opened from the story's scenes by their
// signs: the diary opens on the day the story has reached and turns back
// through the days before, each with lines of its own to read, and closes
// back to the scene; the volume window shows its panel and its slider's bar
// in a track with a handle on the bar's end, which sets the music volume as
// it is dragged and goes with the window. While the diary is open the lake
// under it does not answer the pointer: the boat's hint stays hidden. A new
// player gets to the lake through the start menu.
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

#include <cstdlib>
#include <ostream>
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
    EXPECT_EQ(diary->getCurrentPage(), 1) << "the lake is the first day";
    ASSERT_NE(diary->getPage(1), nullptr) << "the page vault loaded with the lake";
    click(harness, 245, 460);
    EXPECT_EQ(diary->getCurrentPage(), 1);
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

// The dawn, whose diary holds every day of the round.
TEST(DemoDiaryAndVolumeTest, EachPageOfTheDiaryHasLinesOfItsOwnToRead)
{
    testsupport::GameHarness harness(DEMO_DIR);
    demostart::givePlayerAt(harness, "showEnding");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForScene(harness, "Ending"));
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

// Where the story stands, the scene the player is in there, and the day of
// the diary it has reached.
struct DiaryDay {
    const char* action;
    const char* scene;
    int day;
    // What the profile keeps of the scenes besides the story.
    const char* saved;
};

void PrintTo(const DiaryDay& day, std::ostream* out)
{
    *out << day.scene;
}

class DemoDiaryDayTest : public ::testing::TestWithParam<DiaryDay> {};

// The words of the diary's turning signs in their colour, as they stand and
// under the pointer; greyed, a sign has none.
int signWordPixels(const testsupport::GamePicture& picture, int left)
{
    int count = 0;
    for (int y = 450; y <= 472; ++y)
        for (int x = left; x < left + 150; ++x)
            if (testgame::nearColour(picture.at(x, y), testsupport::Rgb{255, 244, 214}, 12) ||
                testgame::nearColour(picture.at(x, y), testsupport::Rgb{255, 255, 160}, 12))
                ++count;
    return count;
}

// The diary opens on the day the story has reached, and holds no page of
// the days still to come: its "Later" sign is greyed.
TEST_P(DemoDiaryDayTest, TheDiaryOpensOnTheDayTheStoryHasReached)
{
    const DiaryDay& day = GetParam();
    testsupport::GameHarness harness(DEMO_DIR);
    demostart::givePlayerAt(harness, day.action, day.saved);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForScene(harness, day.scene));
    SceneManager* manager = harness.game().getSceneManager();
    click(harness, 705, 560);
    Diary* diary = manager->getDiary();
    ASSERT_NE(diary, nullptr) << harness.log();
    ASSERT_TRUE(
        harness.stepUntil([&] { return diary->isActive() && !manager->isChangeRunning(); }, 200));
    harness.moveMouse(400, 300);
    harness.step();
    EXPECT_EQ(diary->getCurrentPage(), day.day);
    KrSprite* page = diary->getPage(day.day);
    ASSERT_NE(page, nullptr);
    const testsupport::GamePicture picture = harness.drawPicture();
    int lines = 0;
    for (const int height : inkBands(picture, page->Bounds(0))) lines += height >= 9 ? 1 : 0;
    EXPECT_GE(lines, 3) << "the day's page shows";
    EXPECT_EQ(signWordPixels(picture, 480), 0) << "no later day to turn to";
    if (day.day > 1) {
        EXPECT_GT(signWordPixels(picture, 170), 20) << "the days before";
    }
    harness.finish();
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoDiaryDayTest,
    ::testing::Values(DiaryDay{"showLake", "Lake", 1, ""},
                      DiaryDay{"showNight", "Night", 2,
                               "    <State name=\"Night\">\n"
                               "        <Scene startDialogShown=\"1\" finishDialogShown=\"0\" "
                               "sceneTime=\"3\" />\n"
                               "    </State>\n"},
                      DiaryDay{"showEnding", "Ending", 3, ""}),
    [](const auto& info) { return std::string(info.param.scene); });

// The volume's track and handle: a brass rim round the bar whose right end
// is full volume, and a pale handle on the bar's end.
constexpr testsupport::Rgb kTrackColour{200, 160, 90};
constexpr int kTrackLeftX = 268, kTrackRightX = 531, kTrackTopY = 296, kTrackBottomY = 319;

bool isHandle(const testsupport::Rgb& rgb)
{
    return rgb.r >= 210 && rgb.g >= 185 && rgb.b >= 138 && rgb.r - rgb.b >= 15;
}

int handlePixelsAround(const testsupport::GamePicture& picture, int x)
{
    int count = 0;
    for (int y = 288; y <= 328; ++y)
        for (int column = x - 8; column <= x + 8; ++column)
            if (isHandle(picture.at(column, y))) ++count;
    return count;
}

TEST(DemoDiaryAndVolumeTest, TheVolumeShowsItsTrackToFullVolumeAndAHandleOnTheBarsEnd)
{
    testsupport::GameHarness harness(DEMO_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playAsNewPlayer(harness, "Ada"));
    SceneManager* manager = harness.game().getSceneManager();
    click(harness, 265, 560);
    ASSERT_TRUE(harness.stepUntilLogged("scene Volume made", 50)) << harness.log();
    ASSERT_TRUE(harness.stepUntil([&] { return !manager->isChangeRunning(); }, 200));

    // At half volume, silence and full volume: the track shows whole, the
    // handle stands on the bar's end and nowhere else.
    const struct {
        int to;
        int handleX;
    } drags[] = {{400, 400}, {272, 272}, {527, 527}};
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
        harness.moveMouse(400, 200);
        harness.step();
        const testsupport::GamePicture picture = harness.drawPicture();
        int rim = 0;
        for (int x = kTrackLeftX; x <= kTrackRightX; ++x)
            for (const int y : {kTrackTopY + 2, kTrackBottomY - 2})
                if (testgame::nearColour(picture.at(x, y), kTrackColour, 12)) ++rim;
        for (int y = kTrackTopY; y <= kTrackBottomY; ++y)
            for (const int x : {kTrackLeftX + 2, kTrackRightX - 2})
                if (testgame::nearColour(picture.at(x, y), kTrackColour, 12)) ++rim;
        EXPECT_GT(rim, 400) << "the track's rim, both ends and all along";
        EXPECT_GT(handlePixelsAround(picture, drag.handleX), 150) << "the handle on the bar's end";
        for (const int elsewhere : {272, 400, 527}) {
            if (std::abs(elsewhere - drag.handleX) > 40) {
                EXPECT_LT(handlePixelsAround(picture, elsewhere), 20)
                    << "no handle at " << elsewhere;
            }
        }
    }
    harness.finish();
}

// The pointer put at (x, y) as the player moves it.
void pointAt(testsupport::GameHarness& harness, int x, int y)
{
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
