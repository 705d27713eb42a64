#include "platform/X11Window.h"

#include "tests/support/Waits.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace {

bool haveDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Windows of a client connection of our own, standing for the running
// instance that a second start brings to the front.
class RaiseWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveDisplay()) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        connection = XOpenDisplay(nullptr);
        ASSERT_NE(connection, nullptr);
    }

    void TearDown() override
    {
        if (connection) XCloseDisplay(connection);
    }

    Window makeWindow()
    {
        return XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 64, 48, 0, 0, 0);
    }

    Display* connection = nullptr;
};

TEST_F(RaiseWindowTest, MapsTheWindowOfAnotherClient)
{
    const Window window = makeWindow();
    XSync(connection, False);

    EXPECT_TRUE(platform::raiseWindow(window));

    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(connection, window, &attributes), 0);
    EXPECT_NE(attributes.map_state, IsUnmapped);
}

// The window of a crashed instance is gone: the X error must not end the
// program that tries to raise it.
TEST_F(RaiseWindowTest, ReportsAWindowThatIsGone)
{
    const Window window = makeWindow();
    XDestroyWindow(connection, window);
    XSync(connection, False);

    EXPECT_FALSE(platform::raiseWindow(window));
}

TEST(GameWindowWithoutSdlTest, HasNoWindow)
{
    EXPECT_EQ(platform::gameWindowId(), 0ul);
    int width = -1;
    int height = -1;
    EXPECT_FALSE(platform::screenSize(width, height));
    EXPECT_FALSE(platform::moveGameWindow(10, 10));
    EXPECT_FALSE(platform::raiseGameWindow());
}

// The game's own window, opened by SDL as the game opens it.
class GameWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveDisplay()) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 0, SDL_SWSURFACE), nullptr) << SDL_GetError();
        connection = XOpenDisplay(nullptr);
        ASSERT_NE(connection, nullptr);
    }

    void TearDown() override
    {
        if (connection) XCloseDisplay(connection);
        SDL_Quit();
    }

    // The requests went out on SDL's connection; this one sees them once the
    // server has processed them.
    bool waitForGeometry(Window window, int x, int y, int width, int height)
    {
        return testsupport::waitUntil(
            [&] {
                XWindowAttributes attributes;
                return XGetWindowAttributes(connection, window, &attributes) != 0 &&
                       attributes.x == x && attributes.y == y && attributes.width == width &&
                       attributes.height == height;
            },
            testsupport::kGenerousWait, testsupport::kShortPollInterval);
    }

    Display* connection = nullptr;
};

TEST_F(GameWindowTest, IsPlacedThroughSdlsWindow)
{
    const Window window = platform::gameWindowId();
    ASSERT_NE(window, 0ul);

    int width = 0;
    int height = 0;
    ASSERT_TRUE(platform::screenSize(width, height));
    EXPECT_EQ(width, DisplayWidth(connection, DefaultScreen(connection)));
    EXPECT_EQ(height, DisplayHeight(connection, DefaultScreen(connection)));

    EXPECT_TRUE(platform::moveGameWindow(30, 40));
    EXPECT_TRUE(platform::resizeGameWindow(200, 100));
    EXPECT_TRUE(platform::raiseGameWindow());
    EXPECT_TRUE(waitForGeometry(window, 30, 40, 200, 100));
}

}  // namespace
