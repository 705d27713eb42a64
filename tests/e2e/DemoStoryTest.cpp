// The demo's story as a player meets it: its scenes come on screen with
// their pictures, the lake hands the story on to the next with a fade once
// the player takes its "Go on" sign, and the story's place is kept in the
// player's profile from one run to the next.
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <X11/keysym.h>

#include "tests/e2e/RunningGameTest.h"

namespace {

constexpr const char* kProfilesFolder = "data/Velto Productions/Orrelind/profiles";

// The scene manager's line for a scene whose fade-in has ended.
std::string onScreenLine(const std::string& scene) {
    return "Scene::startComing - scene <" + scene + ">";
}

class DemoStoryTest : public RunningGameTest {
protected:
    std::string profileFile(const std::string& name) const {
        return folder_.path() + "/" + kProfilesFolder + "/" + name;
    }

    std::string readProfileFile(const std::string& name) const {
        std::ifstream in(profileFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A player who has made a profile in the first slot; saved is the body
    // of its saved state.
    void givePlayer(const std::string& saved) const {
        folder_.makeFolder(kProfilesFolder);
        std::ofstream(profileFile("profiles.xml"), std::ios::binary)
            << "<Profiles activeProfileIndex=\"0\">\n"
               "    <Profile name=\"Ada\" initialized=\"1\" hasSavedState=\"1\" />\n"
               "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
               "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
               "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
               "</Profiles>\n";
        std::ofstream(profileFile("profile0.xml"), std::ios::binary)
            << "<SavedState>\n" << saved << "</SavedState>\n";
    }

    bool profileShows(const std::string& text) {
        return gameGetsThere(
            [&] { return readProfileFile("profile0.xml").find(text) != std::string::npos; });
    }

    // Waits until the pixel at (x, y) of the window passes check.
    bool pixelBecomes(testsupport::WindowId window, int x, int y, bool (*check)(unsigned long)) {
        return gameGetsThere([&] {
            unsigned long rgb = 0;
            return x11_.windowPixel(window, x, y, rgb) && check(rgb);
        });
    }

    // Waits until some pixel of row y between x0 and x1 passes check: for
    // things that move.
    bool rowShows(testsupport::WindowId window, int y, int x0, int x1, bool (*check)(unsigned long)) {
        return gameGetsThere([&] {
            for (int x = x0; x <= x1; x += 2) {
                unsigned long rgb = 0;
                if (x11_.windowPixel(window, x, y, rgb) && check(rgb)) {
                    return true;
                }
            }
            return false;
        });
    }

    // Closes the window and expects a clean end; returns the run's log.
    std::string quit(testsupport::ProgramProcess& game, testsupport::WindowId window) {
        EXPECT_TRUE(x11_.sendDeleteWindow(window));
        const std::optional<int> exitCode = game.waitForExit();
        const std::string log = demo_.readLog();
        EXPECT_TRUE(exitCode.has_value()) << log;
        if (exitCode) {
            EXPECT_EQ(*exitCode, 0) << log;
        }
        EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
        return log;
    }
};

int red(unsigned long rgb) {
    return static_cast<int>((rgb >> 16) & 0xff);
}

int blue(unsigned long rgb) {
    return static_cast<int>(rgb & 0xff);
}

// The boat's sail is pale on the blue water; the moon is pale in the dark sky.
bool isPale(unsigned long rgb) {
    return red(rgb) > 180 && blue(rgb) > 150;
}

// The dusk sky (red 142, blue 109 in full light) on its way to black: still
// warm, but neither in full light nor gone.
bool isFadingDuskSky(unsigned long rgb) {
    return red(rgb) >= 30 && red(rgb) <= 115 && red(rgb) >= blue(rgb);
}

// Points of the two scenes' pictures: the row the boat's sail crosses as the
// boat drifts, the dusk sky and the moon's middle.
constexpr int kSailY = 456, kSailMinX = 200, kSailMaxX = 360;
constexpr int kDuskSkyX = 400, kDuskSkyY = 200;
constexpr int kMoonX = 600, kMoonY = 118;
// The middle of the lake's "Go on" sign.
constexpr int kGoOnX = 705, kGoOnY = 36;

TEST_F(DemoStoryTest, ANewGameBeginsAtTheLakeAndFadesIntoTheNightSavingItsPlace) {
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);

    // A new game: after the splash the start menu asks for the first
    // player's name, and "Play" starts the story.
    EXPECT_TRUE(logShows("story: the splash plays, then the start menu")) << demo_.readLog();
    ASSERT_TRUE(passTheSplash(window)) << demo_.readLog();
    ASSERT_TRUE(logShows(onScreenLine("InputWindow"))) << demo_.readLog();
    EXPECT_TRUE(x11_.typeKeys(window, {XK_a, XK_d, XK_a, XK_Return}));
    ASSERT_TRUE(logShows("Scene::startLeaving - scene <InputWindow>")) << demo_.readLog();
    ASSERT_TRUE(playFromTheStartMenu(window)) << demo_.readLog();
    EXPECT_TRUE(logShows("story: Evening resumes with showLake")) << demo_.readLog();
    EXPECT_TRUE(logShows(onScreenLine("Lake"))) << demo_.readLog();
    EXPECT_TRUE(rowShows(window, kSailY, kSailMinX, kSailMaxX, isPale)) << "the boat sails on the lake";
    EXPECT_TRUE(logShows("scene Lake on screen: the lake at dusk")) << demo_.readLog();
    EXPECT_TRUE(profileShows("<Evening action=\"showLake\" nextAction=\"showNightfall\""))
        << readProfileFile("profile0.xml");

    // The player goes on: the lake fades out and the night fades in.
    EXPECT_TRUE(x11_.movePointer(window, kGoOnX, kGoOnY));
    EXPECT_TRUE(x11_.click(window, kGoOnX, kGoOnY));
    EXPECT_TRUE(pixelBecomes(window, kDuskSkyX, kDuskSkyY, isFadingDuskSky)) << "the dusk fades";
    EXPECT_TRUE(logShows(onScreenLine("Night"))) << demo_.readLog();
    // The first night opens with a talk on the jetty, clicked through line
    // by line; the night goes on once it is over. A line takes no click in
    // its first moments, so the clicks come often.
    EXPECT_TRUE(logShows(onScreenLine("SceneDialog"))) << demo_.readLog();
    EXPECT_TRUE(clickAtUntil(window, 400, 300, "scene Night: the talk on the jetty is over",
                             std::chrono::milliseconds(200)))
        << demo_.readLog();
    EXPECT_TRUE(pixelBecomes(window, kMoonX, kMoonY, isPale)) << "the moon shines";
    EXPECT_TRUE(logShows("scene Night on screen: the lake at night")) << demo_.readLog();
    EXPECT_TRUE(profileShows("<Evening action=\"showNight\" nextAction=\"showBoathouse\""))
        << readProfileFile("profile0.xml");

    const std::string log = quit(game, window);
    EXPECT_NE(log.find("scene Lake: first visit"), std::string::npos) << log;
    EXPECT_NE(log.find("scene Night: first visit"), std::string::npos) << log;
    const std::size_t lakeLeaves = log.find("Scene::startLeaving - scene <Lake>");
    ASSERT_NE(lakeLeaves, std::string::npos) << log;
    EXPECT_LT(log.find(onScreenLine("Lake")), lakeLeaves) << log;
    EXPECT_LT(lakeLeaves, log.find(onScreenLine("Night"))) << log;

    const std::string saved = readProfileFile("profile0.xml");
    EXPECT_NE(saved.find("<State name=\"Stories\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<Evening action=\"showNight\" nextAction=\"showBoathouse\""), std::string::npos) << saved;
    EXPECT_NE(saved.find("<State name=\"Lake\""), std::string::npos) << saved;
    const std::size_t night = saved.find("<State name=\"Night\">");
    ASSERT_NE(night, std::string::npos) << saved;
    EXPECT_EQ(saved.find("<Scene startDialogShown=\"1\"", night), saved.find("<Scene ", night)) << saved;
}

TEST_F(DemoStoryTest, APlayerComesBackToTheLakeOnTheNextRun) {
    givePlayer("");
    {
        testsupport::ProgramProcess game;
        const testsupport::WindowId window = startGame(game, demo_);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(playFromTheStartMenu(window)) << demo_.readLog();
        ASSERT_TRUE(logShows(onScreenLine("Lake"))) << demo_.readLog();
        quit(game, window);
    }

    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(playFromTheStartMenu(window)) << demo_.readLog();
    EXPECT_TRUE(logShows(onScreenLine("Lake"))) << demo_.readLog();
    const std::string log = quit(game, window);
    EXPECT_NE(log.find("story: Evening resumes with showLake"), std::string::npos) << log;
    EXPECT_NE(log.find("scene Lake: visited before, its state restored"), std::string::npos) << log;
}

}  // namespace
