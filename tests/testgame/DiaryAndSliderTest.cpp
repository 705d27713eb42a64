// The diary and a slider in the running test game: pages turned by clicks on
// the diary's buttons, and a bar slider dragged and stepped by the mouse,
// all through the event pump, checked on the picture.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "app/ResourceManager.h"
#include "engine/KrWindows.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/BarTraveller.h"
#include "scenes/Diary.h"
#include "scenes/SceneManager.h"
#include "scenes/Slider.h"
#include "scenes/XButton.h"

#include <memory>

namespace {

// The pages' colours (art/make_art.py), shown at (200, 150), 400 x 300.
constexpr testsupport::Rgb kPageColours[] = {{230, 210, 160}, {160, 210, 230}, {210, 160, 230}};
// The loading bar's green.
constexpr testsupport::Rgb kBarColour{60, 200, 60};

void click(testsupport::GameHarness& harness, int x, int y)
{
    harness.moveMouse(x, y);
    harness.step();
    harness.pressMouse(1, x, y);
    harness.step();
    harness.releaseMouse(1, x, y);
    harness.step();
}

// The diary on screen over pages first to last of a chapter, from the
// arrival; null (and a failure) when it does not come.
Diary* openDiary(testsupport::GameHarness& harness, int chapter, int first, int last)
{
    testgame::givePlayerAtTheArrival(harness);
    if (!harness.start()) return nullptr;
    EXPECT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100)) << harness.log();

    SceneManager* manager = harness.game().getSceneManager();
    manager->setDiaryRange(chapter, first, last);
    manager->prepareSceneCreation(Diary::SCENE_NAME, false, "");
    Diary* diary = manager->createDiary();
    EXPECT_NE(diary, nullptr);
    if (!diary) return nullptr;
    manager->changeSceneFromCurrent(diary);
    if (!harness.stepUntil([&] { return diary->isActive() && !manager->isChangeRunning(); }, 200)) {
        ADD_FAILURE() << "the diary did not come";
        return nullptr;
    }
    harness.step();
    return diary;
}

TEST(DiaryAndSliderTest, DiaryPagesTurnWithItsButtons)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    Diary* diary = openDiary(harness, 1, 1, 3);
    ASSERT_NE(diary, nullptr);

    const auto pageShown = [&] { return harness.drawPicture().at(400, 300); };
    EXPECT_TRUE(testgame::isColour(pageShown(), kPageColours[2])) << "the diary opens at its last page";
    XButton* prev = diary->getButtonByName(Diary::PREV_BUTTON);
    XButton* next = diary->getButtonByName(Diary::NEXT_BUTTON);
    ASSERT_NE(prev, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->IsEnabled());

    const struct {
        const char* button;
        int page;
        bool prevEnabled, nextEnabled;
    } turns[] = {{"prev", 2, true, true}, {"prev", 1, false, true}, {"prev", 1, false, true},
                 {"next", 2, true, true}, {"next", 3, true, false}, {"next", 3, true, false}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(std::string(turn.button) + " to page " + std::to_string(turn.page));
        if (std::string(turn.button) == "prev") {
            click(harness, 100, 500);
        } else {
            click(harness, 700, 500);
        }
        EXPECT_EQ(diary->getCurrentPage(), turn.page);
        EXPECT_TRUE(testgame::isColour(pageShown(), kPageColours[turn.page - 1]));
        EXPECT_EQ(prev->IsEnabled(), turn.prevEnabled);
        EXPECT_EQ(next->IsEnabled(), turn.nextEnabled);
    }
    EXPECT_EQ(diary->pageCount(), 3u);

    harness.finish();
}

// The second chapter has no page 2: turning past it from page 3 to page 1
// and back must leave page 3 alone on the page, not under page 1.
TEST(DiaryAndSliderTest, TurningPastAMissingPageShowsOnlyTheCurrentOne)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    Diary* diary = openDiary(harness, 2, 1, 3);
    ASSERT_NE(diary, nullptr);

    const auto pageShown = [&] { return harness.drawPicture().at(400, 300); };
    EXPECT_TRUE(testgame::isColour(pageShown(), kPageColours[2]));
    const struct {
        const char* button;
        int page;
        int pageDrawn;
    } turns[] = {{"prev", 2, 3}, {"prev", 1, 1}, {"next", 2, 1},
                 {"next", 3, 3}, {"prev", 2, 3}, {"prev", 1, 1}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(std::string(turn.button) + " to page " + std::to_string(turn.page));
        click(harness, std::string(turn.button) == "prev" ? 100 : 700, 500);
        EXPECT_EQ(diary->getCurrentPage(), turn.page);
        EXPECT_TRUE(testgame::isColour(pageShown(), kPageColours[turn.pageDrawn - 1]));
    }
    EXPECT_NE(harness.log().find("Diary::showCurrentPage() page vault 2 not loaded"),
              std::string::npos);

    harness.finish();
}

TEST(DiaryAndSliderTest, ABarSliderFollowsDragsAndArrowClicks)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayerAtTheArrival(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 100)) << harness.log();

    KrResourceVault* loading = ResourceManager::getInstance()->getVault("loading.dat");
    ASSERT_NE(loading, nullptr);
    auto slider = std::make_unique<Slider>();
    for (int side = 0; side < 2; ++side) {
        auto* arrow = new XButton();
        arrow->setSensorSize(20, 16);
        if (side == 0) {
            slider->setLeftButton(arrow);
        } else {
            slider->setRightButton(arrow);
        }
    }
    slider->setSliderTraveller(new BarTraveller(loading->GetSpriteResource("LOADING_BAR"), 16));
    slider->setWidth(296);
    slider->setHeight(16);
    slider->setStep(0.25f);
    slider->init();
    // The track from x = 200 to 455, y = 400 to 415; the bar's end stands on
    // one of its 256 columns.
    slider->getRoot()->SetPos(200.0f, 400.0f, KR_ALL_WINDOWS);
    harness.step();
    EXPECT_EQ(slider->range(), 255);
    EXPECT_EQ(slider->value(), 0.0f);

    // The bar as the player sees it, with the pointer off the track: it ends
    // on column end.
    const auto barEndsAt = [&](int end) {
        harness.moveMouse(600, 500);
        harness.step();
        const testsupport::GamePicture picture = harness.drawPicture();
        return testgame::isColour(picture.at(200, 408), kBarColour) &&
               testgame::isColour(picture.at(end, 408), kBarColour) &&
               testgame::isColour(picture.at(end + 1, 408), testgame::kArrivalColour);
    };
    const auto drag = [&](int from, int to) {
        harness.moveMouse(from, 408);
        harness.step();
        harness.pressMouse(1, from, 408);
        harness.step();
        harness.moveMouse(to, 410);
        harness.step();
        harness.releaseMouse(1, to, 410);
        harness.step();
    };

    harness.moveMouse(210, 408);
    harness.step();
    harness.pressMouse(1, 210, 408);
    harness.step();
    EXPECT_EQ(slider->getTraveller()->x(), 10) << "the press put the bar's end under the pointer";
    harness.moveMouse(330, 408);
    harness.step();
    EXPECT_EQ(slider->getTraveller()->x(), 130);
    harness.moveMouse(328, 410);
    harness.step();
    harness.releaseMouse(1, 328, 410);
    harness.step();
    EXPECT_EQ(slider->getTraveller()->x(), 128);
    EXPECT_EQ(slider->value(), 128.0f / 255.0f);
    EXPECT_TRUE(barEndsAt(328));

    click(harness, 466, 408);
    EXPECT_NEAR(slider->value(), 128.0f / 255.0f + 0.25f, 1.0f / 255.0f);
    EXPECT_TRUE(barEndsAt(200 + slider->getTraveller()->x()));
    for (int clicks = 0; clicks < 4; ++clicks) click(harness, 190, 408);
    EXPECT_EQ(slider->value(), 0.0f) << "the left arrow stops at 0";
    EXPECT_TRUE(barEndsAt(200));

    drag(300, 455);
    EXPECT_EQ(slider->value(), 1.0f) << "dragged to the track's last column";
    EXPECT_TRUE(barEndsAt(455));
    drag(300, 200);
    EXPECT_EQ(slider->value(), 0.0f) << "dragged to the track's first column";
    EXPECT_TRUE(barEndsAt(200));

    slider.reset();
    harness.finish();
}

}  // namespace
