// The demo's hidden-object scene played to its end in the real program: a
// player whose story stands at the boathouse finds the things of both tasks
// with the mouse, the closing message is clicked away, and the story goes on
// to the laboratory, as the profile keeps.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/e2e/RunningGameTest.h"

namespace {

constexpr const char* kProfilesFolder = "data/Velto Productions/Orrelind/profiles";

class DemoHiddenObjectTest : public RunningGameTest {
protected:
    std::string profileFile(const std::string& name) const {
        return folder_.path() + "/" + kProfilesFolder + "/" + name;
    }

    std::string readProfile() const {
        std::ifstream in(profileFile("profile0.xml"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A player in the first slot whose story stands at the boathouse.
    void givePlayerAtTheBoathouse() const {
        folder_.makeFolder(kProfilesFolder);
        std::ofstream(profileFile("profiles.xml"), std::ios::binary)
            << "<Profiles activeProfileIndex=\"0\">\n"
               "    <Profile name=\"Ada\" initialized=\"1\" hasSavedState=\"1\" />\n"
               "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
               "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
               "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
               "</Profiles>\n";
        std::ofstream(profileFile("profile0.xml"), std::ios::binary)
            << "<SavedState>\n"
               "    <State name=\"Stories\" currentStory=\"1\">\n"
               "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
               "        <Evening action=\"showBoathouse\" nextAction=\"showLake\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
               "    </State>\n"
               "</SavedState>\n";
    }

    // A click at (x, y), then the scene's word that the thing changed: the
    // scene says so once the change has run, a thing found once it has
    // landed on the task bar or in the inventory.
    bool take(testsupport::WindowId window, int x, int y, const std::string& change) {
        return x11_.movePointer(window, x, y) && x11_.click(window, x, y) &&
               logShows("scene Boathouse: " + change);
    }
};

TEST_F(DemoHiddenObjectTest, TheBoathouseIsPlayedToItsEndAndTheStoryGoesOnToTheLaboratory)
{
    givePlayerAtTheBoathouse();
    testsupport::ProgramProcess game;
    const testsupport::WindowId window = startGame(game, demo_);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(playFromTheStartMenu(window)) << demo_.readLog();
    ASSERT_TRUE(logShows("Scene::startComing - scene <Boathouse>")) << demo_.readLog();

    // The lantern lights up under the pointer.
    EXPECT_TRUE(x11_.movePointer(window, 76, 144));
    EXPECT_TRUE(logShows("scene Boathouse: lantern is now lit")) << demo_.readLog();

    // The oar and the net's three pieces, which make up the net.
    ASSERT_TRUE(take(window, 140, 395, "oar is now found")) << demo_.readLog();
    ASSERT_TRUE(take(window, 230, 310, "pieceA is now found")) << demo_.readLog();
    ASSERT_TRUE(take(window, 470, 450, "pieceB is now found")) << demo_.readLog();
    ASSERT_TRUE(take(window, 690, 370, "pieceC is now found")) << demo_.readLog();
    EXPECT_TRUE(logShows("scene Boathouse: net is now built")) << demo_.readLog();
    EXPECT_TRUE(logShows("scene Boathouse: task 0 done")) << demo_.readLog();

    // The key from the inventory opens the chest; the chart inside and the
    // buoy end the second task.
    ASSERT_TRUE(take(window, 520, 258, "key is now taken")) << demo_.readLog();
    EXPECT_TRUE(x11_.movePointer(window, 692, 552));
    EXPECT_TRUE(x11_.click(window, 692, 552));
    ASSERT_TRUE(take(window, 378, 420, "chest is now open")) << demo_.readLog();
    ASSERT_TRUE(take(window, 378, 350, "chart is now found")) << demo_.readLog();
    ASSERT_TRUE(take(window, 740, 230, "buoy is now found")) << demo_.readLog();
    ASSERT_TRUE(logShows("scene Boathouse: task 1 done")) << demo_.readLog();

    // The closing message takes a click, and the story goes on.
    EXPECT_TRUE(clickAtUntil(window, 400, 300, "story: showLaboratory shows scene Laboratory"))
        << demo_.readLog();
    EXPECT_TRUE(logShows("Scene::startComing - scene <Laboratory>")) << demo_.readLog();
    EXPECT_TRUE(gameGetsThere([&] {
        return readProfile().find("<Evening action=\"showLaboratory\" nextAction=\"showEnding\"") !=
               std::string::npos;
    })) << readProfile();
    const std::string saved = readProfile();
    EXPECT_NE(saved.find("<HiddenObject name=\"buoy\" currentStateIndex=\"1\""), std::string::npos) << saved;

    EXPECT_TRUE(x11_.sendDeleteWindow(window));
    const std::optional<int> exitCode = game.waitForExit();
    ASSERT_TRUE(exitCode.has_value()) << demo_.readLog();
    EXPECT_EQ(*exitCode, 0);
    EXPECT_EQ(demo_.readLog().find("[ERROR]"), std::string::npos) << demo_.readLog();
}

}  // namespace
