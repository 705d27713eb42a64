// A player's saved state nested tens of thousands of levels deep, as a
// damaged disk or a broken tool leaves it, used to freeze the game at every
// start and then crash it before any window. The game now starts, tells the
// player once that the files were damaged, keeps the file aside and gives
// that player a fresh state, and the other player is kept as before.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "app/ProfileManager.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/DialogWindow.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <filesystem>
#include <string>

namespace {

TEST(ProfileNestingStartTest, AStateNestedTooDeepIsKeptAsideAndThePlayerIsToldOnce)
{
    testsupport::GameHarness harness{TESTGAME_DIR};
    harness.writeSavedFile(
        "profiles/profiles.xml",
        "<Profiles activeProfileIndex=\"1\">\n"
        "    <Profile name=\"Ada\" initialized=\"1\" hasSavedState=\"1\" />\n"
        "    <Profile name=\"Bo\" initialized=\"1\" hasSavedState=\"1\" />\n"
        "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
        "    <Profile name=\"Empty slot\" initialized=\"0\" hasSavedState=\"0\" />\n"
        "</Profiles>\n");
    std::string deep = "<SavedState><State name=\"Stories\">";
    for (int level = 0; level < 50000; ++level) deep += "<Trip>";
    harness.writeSavedFile("profiles/profile0.xml", deep);
    const std::string kept =
        "<SavedState>\n"
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Trip action=\"showDeparture\" nextAction=\"showArrival\" diffLevel=\"0\" "
        "tutorialLevel=\"1\" />\n"
        "    </State>\n"
        "</SavedState>\n";
    harness.writeSavedFile("profiles/profile1.xml", kept);

    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.callLua("showStartMenu", ""));
    SceneManager* scenes = harness.game().getSceneManager();
    const auto top = [scenes] {
        const Scene* scene = scenes->getActiveScene();
        return scene ? scene->getName() : std::string();
    };
    ASSERT_TRUE(harness.stepUntil(
        [&] { return top() == "InfoWindow" && !scenes->isChangeRunning(); }, 3000))
        << harness.log();
    auto* message = dynamic_cast<DialogWindow*>(scenes->getActiveScene());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getTextBox()->GetLineText(0), "The players' files were damaged");

    const std::string log = harness.log();
    EXPECT_NE(log.find("profile0.xml> nests elements 50002 deep, more than 256, not read"),
              std::string::npos)
        << log;
    EXPECT_EQ(harness.readSavedFile("profiles/profile0.xml.damaged"), deep);
    // The other player's story goes on from where it was.
    const std::string other = harness.readSavedFile("profiles/profile1.xml");
    EXPECT_NE(other.find("<Trip action=\"showDeparture\" nextAction=\"showArrival\""),
              std::string::npos)
        << other;
    EXPECT_FALSE(std::filesystem::exists(harness.saveFolder() + "profiles/profile1.xml.damaged"));
    ProfileManager* profiles = ProfileManager::getInstance();
    EXPECT_EQ(profiles->getProfile(0)->getName(), "Ada");
    EXPECT_EQ(profiles->getProfile(1)->getName(), "Bo");
    EXPECT_EQ(profiles->getActiveProfile()->getIndex(), 1);
    EXPECT_EQ(profiles->getProfile(0)->findState("Stories"), nullptr);
    EXPECT_NE(profiles->getProfile(1)->findState("Stories"), nullptr);
    harness.finish();
}

}  // namespace
