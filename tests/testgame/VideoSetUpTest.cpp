// The video set-up as a player meets it: a mode the screen does not have
// falls back to 800x600, the window is placed as configured, the switch
// between full screen and a window changes the mode and remembers the
// choice, and where no window fits on the screen the player is told so.
// Each case has an X server of its own: a full-screen game leaves and takes
// back the screen whenever another window takes the focus, and the display
// library then waits for the window's map and unmap events, so a window that
// another test opens on a shared display could hold such a case for good.
#include "tests/testgame/HiddenObjectSceneTest.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/nodes/KrTextBox.h"
#include "platform/X11Window.h"
#include "scenes/DialogWindow.h"
#include "scenes/SceneManager.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/Waits.h"
#include "tests/support/X11Driver.h"
#include "tests/support/XvfbDisplay.h"

#include <string>

namespace {

std::string topOf(const testsupport::GameHarness& harness)
{
    const Scene* scene = harness.game().getSceneManager()->getActiveScene();
    return scene ? scene->getName() : "";
}

bool settlesOn(testsupport::GameHarness& harness, const std::string& name)
{
    SceneManager* scenes = harness.game().getSceneManager();
    return harness.stepUntil([&] { return topOf(harness) == name && !scenes->isChangeRunning(); },
                             200);
}

// The test game with its arrival on screen.
::testing::AssertionResult showTheArrival(testsupport::GameHarness& harness)
{
    if (!harness.start()) return ::testing::AssertionFailure() << "no game";
    if (!harness.callLua("showScene", "Arrival"))
        return ::testing::AssertionFailure() << "no scene";
    if (!harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 150)) {
        return ::testing::AssertionFailure() << harness.log();
    }
    return ::testing::AssertionSuccess();
}

// Near-white pixels where the message window writes its text
// (data/scenes/menu/init_InfoWindow.xml).
int messagePixels(const testsupport::GamePicture& picture)
{
    int count = 0;
    for (int y = 200; y < 245; ++y) {
        for (int x = 200; x < 600; ++x) {
            const testsupport::Rgb c = picture.at(x, y);
            count += c.r > 220 && c.g > 220 && c.b > 220 ? 1 : 0;
        }
    }
    return count;
}

class VideoSetUpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(display_.name().empty());
        environment_.set("DISPLAY", display_.name().c_str());
    }

    testsupport::TempDir folder_;
    testsupport::XvfbDisplay display_{folder_.file("xvfb.log")};
    testsupport::ScopedEnvironment environment_;
};

bool fullScreenSurface()
{
    const SDL_Surface* screen = SDL_GetVideoSurface();
    return screen && (screen->flags & SDL_FULLSCREEN) != 0;
}

// The tests' screen is 1024x768: a game of that size cannot be shown in a
// window, so it runs full screen, and asking for a window shows the
// message window instead of only writing a line into the log.
TEST_F(VideoSetUpTest, AWindowRefusedAtASmallScreenIsToldInAMessage)
{
    const attic::GameCopy game;
    game.replace("data/config.ini", "Screen X=800", "Screen X=1024");
    game.replace("data/config.ini", "Screen Y=600", "Screen Y=768");
    testsupport::GameHarness harness(game.folder());
    ASSERT_TRUE(showTheArrival(harness));
    ASSERT_TRUE(harness.game().getFullscreen());
    EXPECT_TRUE(fullScreenSurface());
    const int before = messagePixels(harness.drawPicture());

    harness.game().setFullscreen(false);
    ASSERT_TRUE(settlesOn(harness, "InfoWindow")) << harness.log();
    auto* message = dynamic_cast<DialogWindow*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message->getTextBox(), nullptr);
    EXPECT_EQ(message->getTextBox()->GetLineText(0), "No window at this screen size");
    EXPECT_GT(messagePixels(harness.drawPicture()), before + 100) << "the message is shown";
    EXPECT_TRUE(harness.game().getFullscreen());
    EXPECT_TRUE(fullScreenSurface());
    EXPECT_EQ(harness.readSavedFile("settings.ini").find("FullScreen"), std::string::npos)
        << "the player's own choice is kept for a larger screen";
    harness.finish();
}

// A full-screen mode larger than the screen is not to be had: the game
// says so and opens 800x600 instead.
TEST_F(VideoSetUpTest, AModeTheScreenDoesNotHaveFallsBackTo800x600)
{
    const attic::GameCopy game;
    game.replace("data/config.ini", "Screen X=800", "Screen X=2048");
    game.replace("data/config.ini", "Screen Y=600", "Screen Y=1536");
    testsupport::GameHarness harness(game.folder());
    ASSERT_TRUE(showTheArrival(harness));
    EXPECT_TRUE(harness.logHas("Can't init 2048x1536x32xFullscreen. Trying 800x600..."))
        << harness.log();
    const testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_EQ(picture.width(), 800);
    EXPECT_EQ(picture.height(), 600);
    harness.finish();
}

// "Align Window Mode" 1 centres the window on the screen, any other value
// but 0 puts it at the top-left corner.
TEST_F(VideoSetUpTest, TheWindowIsPlacedAsConfigured)
{
    testsupport::X11Driver x11(display_.name());
    ASSERT_TRUE(x11.connected());
    const struct {
        const char* mode;
        bool centred;
    } cases[] = {{"1", true}, {"2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const attic::GameCopy game;
        game.replace("data/config.ini", "Align Window Mode=1",
                     std::string("Align Window Mode=") + c.mode);
        testsupport::GameHarness harness(game.folder());
        ASSERT_TRUE(showTheArrival(harness));
        int screenWidth = 0;
        int screenHeight = 0;
        ASSERT_TRUE(platform::screenSize(screenWidth, screenHeight));
        const int wantX = c.centred ? (screenWidth - 800) / 2 : 0;
        const int wantY = c.centred ? (screenHeight - 600) / 2 : 0;
        const testsupport::WindowId window = harness.game().getWindow();
        int x = -1;
        int y = -1;
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return x11.windowPosition(window, x, y) && x == wantX && y == wantY; },
            testsupport::kGenerousWait, testsupport::kShortPollInterval))
            << x << "," << y;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(x11.windowSize(window, width, height));
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        harness.finish();
    }
}

// The switch at run time changes the mode and keeps the player's choice in
// the settings; asking for the mode in use changes nothing and writes
// nothing. The scene is drawn in either mode.
TEST_F(VideoSetUpTest, TheSwitchAtRunTimeChangesTheModeAndKeepsTheChoice)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(showTheArrival(harness));
    ASSERT_FALSE(harness.game().getFullscreen());
    ASSERT_FALSE(fullScreenSurface());
    const testsupport::Rgb middle = harness.drawPicture().at(400, 300);

    harness.game().setFullscreen(true);
    EXPECT_TRUE(fullScreenSurface());
    EXPECT_TRUE(harness.game().getFullscreen());
    EXPECT_NE(harness.readSavedFile("settings.ini").find("FullScreen=true"), std::string::npos)
        << harness.readSavedFile("settings.ini");
    EXPECT_TRUE(testgame::isColour(harness.drawPicture().at(400, 300), middle));

    harness.writeSavedFile("settings.ini", "[Config]\nFullScreen=1\n");
    harness.game().setFullscreen(true);
    EXPECT_TRUE(fullScreenSurface());
    EXPECT_EQ(harness.readSavedFile("settings.ini"), "[Config]\nFullScreen=1\n");

    harness.game().setFullscreen(false);
    EXPECT_FALSE(fullScreenSurface());
    EXPECT_FALSE(harness.game().getFullscreen());
    EXPECT_NE(harness.readSavedFile("settings.ini").find("FullScreen=false"), std::string::npos)
        << harness.readSavedFile("settings.ini");
    EXPECT_TRUE(testgame::isColour(harness.drawPicture().at(400, 300), middle));
    harness.finish();
}

}  // namespace
