// The splash and the loading screen as a player meets them: the splash
// plays at start, a click shortens its pictures, and the story goes on to
// the harbour, whose pictures load behind the loading screen while its bar
// fills; a run that ends during the splash leaves the story's place as it
// was.
#include "tests/testgame/EndedRun.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/render/KrHWTexture.h"
#include "scenes/SceneManager.h"
#include "scenes/SplashScene.h"
#include "tests/support/FileText.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

using testgame::isColour;
using testgame::onScreenLine;

constexpr int kMiddleX = 400, kMiddleY = 200;
// The loading bar: from x 200, 400 pixels at full length, rows 400 to 415.
constexpr int kBarStartX = 205, kBarEndX = 590, kBarY = 408;
constexpr testsupport::Rgb kBarColour{60, 200, 60};
constexpr testsupport::Rgb kLoadingBackdrop{20, 20, 20};
constexpr testsupport::Rgb kHarbourColour{40, 160, 120};
constexpr testsupport::Rgb kSecondSplashColour{250, 200, 40};

// A player whose last run ended during the splash, with the trip at the
// harbour.
void givePlayerAtTheSplash(const testsupport::GameHarness& harness)
{
    testgame::givePlayer(
        harness,
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Opening action=\"showSplash\" nextAction=\"resumeTrip\" diffLevel=\"0\" "
        "tutorialLevel=\"1\" />\n"
        "        <Trip action=\"showHarbour\" nextAction=\"showDeparture\" diffLevel=\"0\" "
        "tutorialLevel=\"1\" />\n"
        "    </State>\n");
}

// A left click at (x, y): the button goes down and up.
void click(int x, int y)
{
    for (Uint8 type : {Uint8(SDL_MOUSEBUTTONDOWN), Uint8(SDL_MOUSEBUTTONUP)}) {
        SDL_Event event{};
        event.type = type;
        event.button.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Uint16>(x);
        event.button.y = static_cast<Uint16>(y);
        ASSERT_EQ(SDL_PushEvent(&event), 0);
    }
}

int red(const testsupport::GamePicture& picture)
{
    return picture.at(kMiddleX, kMiddleY).r;
}

TEST(SplashAndLoadingTest, TheSplashPlaysAtStartAClickShortensItAndTheHarbourLoadsBehindTheBar)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    givePlayerAtTheSplash(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.logHas("story: showSplash shows the splash")) << harness.log();
    SceneManager* scenes = harness.game().getSceneManager();
    auto* splash = dynamic_cast<SplashScene*>(scenes->getScene("Splash"));
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->imageCount(), 2u);

    // The first picture fades in over half a second, then holds.
    const int early = red(harness.drawPicture());
    harness.stepSeconds(0.2f);
    const int later = red(harness.drawPicture());
    EXPECT_LT(early, later) << "the first picture fades in from black";
    harness.stepSeconds(0.5f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), {240, 240, 240}));

    // A click during the hold starts the fade-out at once.
    click(kMiddleX, kMiddleY);
    harness.stepSeconds(0.2f);
    EXPECT_LT(red(harness.drawPicture()), 200) << "the hold was cut short";
    EXPECT_EQ(splash->currentIndex(), 0u);

    // The second picture follows half a second after the click.
    ASSERT_TRUE(harness.stepUntil([&] { return splash->currentIndex() == 1; }, 25));
    harness.stepSeconds(0.6f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), kSecondSplashColour));
    click(kMiddleX, kMiddleY);

    // Then the story goes on, once, to the harbour behind the loading screen.
    ASSERT_TRUE(harness.stepUntilLogged("story: showHarbour shows scene Harbour", 60))
        << harness.log();
    bool partlyFilled = false;
    bool filled = false;
    ASSERT_TRUE(harness.stepUntil(
        [&] {
            const testsupport::GamePicture picture = harness.drawPicture();
            if (isColour(picture.at(kMiddleX, kMiddleY), kLoadingBackdrop)) {
                const bool start = isColour(picture.at(kBarStartX, kBarY), kBarColour);
                const bool end = isColour(picture.at(kBarEndX, kBarY), kBarColour);
                if (start && !end && !filled) partlyFilled = true;
                if (start && end) filled = true;
            }
            return harness.logHas(onScreenLine("Harbour"));
        },
        400))
        << harness.log();
    EXPECT_TRUE(partlyFilled) << "the bar grows from its left end";
    EXPECT_TRUE(filled) << "the bar is full before the harbour comes";
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), kHarbourColour));

    harness.finish();
    const std::string log = harness.log();
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    EXPECT_EQ(log.find("LUA ERROR in showSplash"), std::string::npos) << log;
    EXPECT_NE(log.find("LoadingScreen::startComing - GrandTotalSize = "), std::string::npos) << log;
    EXPECT_EQ(log.find("LoadingScreen::startComing - GrandTotalSize = 0"), std::string::npos)
        << log;
    const std::string showHarbour = "story: showHarbour shows scene Harbour";
    EXPECT_EQ(log.find(showHarbour, log.find(showHarbour) + 1), std::string::npos)
        << "the splash completed once";
    const std::string profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<Trip action=\"showHarbour\" nextAction=\"showDeparture\""),
              std::string::npos)
        << profile;
}

// The splash's pictures stay as they were loaded while they fade in, hold
// and fade out: once each is on the card, its frames upload nothing.
TEST(SplashAndLoadingTest, TheSplashPicturesGoToTheCardOnlyOnce)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    givePlayerAtTheSplash(harness);
    ASSERT_TRUE(harness.start());
    auto* splash = dynamic_cast<SplashScene*>(harness.game().getSceneManager()->getScene("Splash"));
    ASSERT_NE(splash, nullptr);
    const std::uint64_t before = KrHWTexture::UpdatedTexels();

    harness.stepSeconds(1.0f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), {240, 240, 240}));
    ASSERT_TRUE(harness.stepUntil([&] { return splash->currentIndex() == 1; }, 100));
    harness.stepSeconds(1.0f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), kSecondSplashColour));
    ASSERT_TRUE(harness.stepUntilLogged("story: showHarbour shows scene Harbour", 100))
        << harness.log();

    EXPECT_EQ(KrHWTexture::UpdatedTexels() - before, 0u);
    harness.finish();
}

// A splash file whose pictures would hold for some three billion years: at
// that size elapsed time plus a frame is elapsed time again. A click still
// moves on from each picture, and the story goes on.
TEST(SplashAndLoadingTest, AClickMovesOnFromAHoldTooLongToEverEnd)
{
    testsupport::TempDir copy;
    const std::string game = copy.file("game");
    std::filesystem::copy(TESTGAME_DIR, game, std::filesystem::copy_options::recursive);
    testsupport::putFileText(
        game + "/data/splash/splash.xml",
        "<Splash hold=\"1e17\" in=\"0.5\" out=\"0.5\" firstIn=\"0.5\" lastOut=\"0.5\">\n"
        "  <Image filename=\"first.png\"/>\n"
        "  <Image filename=\"second.png\"/>\n"
        "</Splash>\n");
    testsupport::GameHarness harness(game);
    givePlayerAtTheSplash(harness);
    ASSERT_TRUE(harness.start());
    SceneManager* scenes = harness.game().getSceneManager();
    auto* splash = dynamic_cast<SplashScene*>(scenes->getScene("Splash"));
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->imageCount(), 2u);

    harness.stepSeconds(1.0f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), {240, 240, 240}));
    click(kMiddleX, kMiddleY);
    harness.stepSeconds(1.2f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), kSecondSplashColour))
        << "the click ended the first picture";
    EXPECT_EQ(splash->currentIndex(), 1u);

    click(kMiddleX, kMiddleY);
    ASSERT_TRUE(harness.stepUntilLogged("story: showHarbour shows scene Harbour", 60))
        << harness.log();
    EXPECT_NE(harness.log().find("attribute <hold> = <1e17> is outside 0 to 60, 60 taken"),
              std::string::npos)
        << harness.log();
    harness.finish();
}

// Fades of a minute each: a click during a fade-in turns it into the
// fade-out, and a click during a fade-out ends the picture, the last one
// too, so two clicks are never more than a frame from the next picture.
TEST(SplashAndLoadingTest, AClickEndsALongFade)
{
    testsupport::TempDir copy;
    const std::string game = copy.file("game");
    std::filesystem::copy(TESTGAME_DIR, game, std::filesystem::copy_options::recursive);
    testsupport::putFileText(
        game + "/data/splash/splash.xml",
        "<Splash hold=\"60\" in=\"0\" out=\"60\" firstIn=\"60\" lastOut=\"60\">\n"
        "  <Image filename=\"first.png\"/>\n"
        "  <Image filename=\"second.png\"/>\n"
        "</Splash>\n");
    testsupport::GameHarness harness(game);
    givePlayerAtTheSplash(harness);
    ASSERT_TRUE(harness.start());
    SceneManager* scenes = harness.game().getSceneManager();
    auto* splash = dynamic_cast<SplashScene*>(scenes->getScene("Splash"));
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(splash->imageCount(), 2u);

    // Five seconds into the first picture's fade-in, then out of it: five
    // seconds of fade-out are left.
    harness.stepSeconds(5.0f);
    click(kMiddleX, kMiddleY);
    harness.stepSeconds(1.0f);
    EXPECT_EQ(splash->currentIndex(), 0u);
    EXPECT_LT(red(harness.drawPicture()), 20) << "the fade-out from where the fade-in was";
    click(kMiddleX, kMiddleY);
    harness.step(2);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), kSecondSplashColour))
        << "the click ended the first picture";

    // The last picture held, then faded out for a few seconds, then ended.
    click(kMiddleX, kMiddleY);
    harness.stepSeconds(3.0f);
    EXPECT_EQ(splash->currentIndex(), 1u);
    EXPECT_LT(red(harness.drawPicture()), 245) << "the last picture fades out";
    click(kMiddleX, kMiddleY);
    ASSERT_TRUE(harness.stepUntilLogged("story: showHarbour shows scene Harbour", 25))
        << harness.log();
    harness.finish();
}

// The player was at the arrival when the game showed its splash again.
std::string showTheSplashFromTheArrival(testsupport::GameHarness& harness)
{
    if (!harness.stepUntilLogged(onScreenLine("Arrival"), 200)) return "the arrival did not come";
    if (!harness.callLua("showSplash", "")) return "showSplash failed";
    for (int frame = 0; frame < 200; ++frame) {
        if (isColour(harness.drawPicture().at(kMiddleX, kMiddleY), {240, 240, 240})) return "";
    }
    return "the splash's first picture did not come";
}

class SplashRunEndTest : public ::testing::TestWithParam<testgame::RunEnd> {};

// However a run ends during the splash, the player's trip stays at the
// arrival, and the next run comes back to the splash and then to the
// arrival.
TEST_P(SplashRunEndTest, TheStoryKeepsItsPlaceAndTheNextRunGoesOnThere)
{
    const testgame::LeftProfiles left = testgame::runThatEnds(
        TESTGAME_DIR, testgame::givePlayerAtTheArrival, showTheSplashFromTheArrival, GetParam());
    ASSERT_EQ(left.failure, "");
    EXPECT_NE(left.state.find("<Trip action=\"showArrival\" nextAction=\"showDeparture\""),
              std::string::npos)
        << left.state;

    testsupport::GameHarness harness(TESTGAME_DIR);
    left.carryInto(harness);
    ASSERT_TRUE(harness.start());
    SceneManager* scenes = harness.game().getSceneManager();
    auto* splash = dynamic_cast<SplashScene*>(scenes->getScene("Splash"));
    ASSERT_NE(splash, nullptr) << "the splash comes again\n" << harness.log();
    harness.stepSeconds(1.0f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), {240, 240, 240}));

    ASSERT_TRUE(harness.stepUntilLogged(onScreenLine("Arrival"), 500)) << harness.log();
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMiddleX, kMiddleY), testgame::kArrivalColour));
    harness.finish();
    const std::string log = harness.log();
    EXPECT_TRUE(harness.logHas("story: Trip resumes with showArrival")) << log;
    for (const char* scene : {"Harbour", "Departure"})
        EXPECT_EQ(log.find(testgame::comingLine(scene)), std::string::npos)
            << "the arrival comes first\n"
            << log;
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    const std::string profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<Trip action=\"showArrival\" nextAction=\"showDeparture\""),
              std::string::npos)
        << profile;
}

INSTANTIATE_TEST_SUITE_P(QuitOrKilled, SplashRunEndTest,
                         ::testing::Values(testgame::RunEnd::Quit, testgame::RunEnd::Killed),
                         ::testing::PrintToStringParamName());

}  // namespace
