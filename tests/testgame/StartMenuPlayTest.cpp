// The frame of the test game as a player goes through it: the opening
// splash, the start menu with the player's name, the profiles window where a
// player is created, chosen and deleted through the dialog and input
// windows, the first scene of the trip, and back to the start menu; a run
// that ends at the menu leaves the story's place as it was.
#include "tests/testgame/EndedRun.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "app/ProfileManager.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/DialogWindow.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <string>

namespace {

// A player whose trip has not begun, at the opening: the splash, then the
// menu.
void givePlayerAtTheOpening(const testsupport::GameHarness& harness)
{
    testgame::givePlayer(
        harness,
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Opening action=\"showOpening\" nextAction=\"showStartMenu\" diffLevel=\"0\" "
        "tutorialLevel=\"1\" />\n"
        "    </State>\n");
}

// The middles of the buttons of data/scenes/menu/ and of the departure.
struct Place {
    int x;
    int y;
};
constexpr Place kPlay{400, 220};
constexpr Place kProfiles{400, 320};
constexpr Place kSlot1{225, 120};
constexpr Place kNew{550, 120};
constexpr Place kDelete{550, 180};
constexpr Place kDone{550, 300};
constexpr Place kYes{300, 370};
constexpr Place kMenu{745, 570};

std::string topOf(const testsupport::GameHarness& harness)
{
    const Scene* scene = harness.game().getSceneManager()->getActiveScene();
    return scene ? scene->getName() : "";
}

// Frames until the scene of that name is on top and no change runs.
bool settlesOn(testsupport::GameHarness& harness, const std::string& name, int frames = 200)
{
    SceneManager* scenes = harness.game().getSceneManager();
    return harness.stepUntil([&] { return topOf(harness) == name && !scenes->isChangeRunning(); },
                             frames);
}

class StartMenuPlayTest : public ::testing::Test {
protected:
    void click(Place place)
    {
        harness.moveMouse(place.x, place.y);
        harness.step();
        harness.pressMouse(1, place.x, place.y);
        harness.step();
        harness.releaseMouse(1, place.x, place.y);
        harness.step(3);
    }

    std::string top() const { return topOf(harness); }

    bool settlesOn(const std::string& name, int frames = 200)
    {
        return ::settlesOn(harness, name, frames);
    }

    std::string shownName()
    {
        Scene* menu = harness.game().getSceneManager()->getScene("StartMenu");
        KrTextBox* box = menu ? menu->getTextBoxByName("txtCurrentProfileName") : nullptr;
        return box ? box->GetLineText(0) : "<no name box>";
    }

    // Near-white pixels where the message window writes its text
    // (data/scenes/menu/init_InfoWindow.xml), clear of every text below it.
    static int messagePixels(const testsupport::GamePicture& picture)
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

    // Types into the input window, presses Return and lets the windows settle.
    void typeAndReturn(const std::string& text)
    {
        harness.typeText(text);
        harness.pressKey(SDLK_RETURN, '\r');
        harness.releaseKey(SDLK_RETURN);
        harness.step(5);
    }

    testsupport::GameHarness harness{TESTGAME_DIR};
};

TEST_F(StartMenuPlayTest, FromTheSplashThroughTheProfilesWindowToTheTripAndBackToTheMenu)
{
    givePlayerAtTheOpening(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged("story: showOpening shows the splash", 10)) << harness.log();
    ASSERT_TRUE(settlesOn("StartMenu", 3000)) << harness.log();
    EXPECT_EQ(shownName(), "Ada");

    click(kProfiles);
    ASSERT_TRUE(settlesOn("Profiles")) << harness.log();

    // A new player: the input window takes the name and Return.
    click(kNew);
    ASSERT_TRUE(settlesOn("InputWindow")) << harness.log();
    harness.typeText("Bo");
    harness.pressKey(SDLK_RETURN, '\r');
    harness.releaseKey(SDLK_RETURN);
    ASSERT_TRUE(settlesOn("Profiles")) << harness.log();
    ProfileManager* profiles = ProfileManager::getInstance();
    EXPECT_EQ(profiles->getProfile(1)->getName(), "Bo");
    EXPECT_EQ(profiles->getActiveProfile()->getIndex(), 1);

    // Ada again, then deleted after the question: Bo takes over.
    click(kSlot1);
    EXPECT_EQ(profiles->getActiveProfile()->getIndex(), 0);
    click(kDelete);
    ASSERT_TRUE(settlesOn("DialogWindow")) << harness.log();
    auto* question = dynamic_cast<DialogWindow*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->getTextBox(), nullptr);
    EXPECT_EQ(question->getTextBox()->GetLineText(0), "Delete the player Ada?");
    click(kYes);
    ASSERT_TRUE(settlesOn("Profiles")) << harness.log();
    EXPECT_FALSE(profiles->getProfile(0)->isInitialized());
    EXPECT_EQ(profiles->getActiveProfile()->getIndex(), 1);

    click(kDone);
    ASSERT_TRUE(settlesOn("StartMenu")) << harness.log();
    EXPECT_EQ(shownName(), "Bo");

    // Bo's story is new: play begins the trip.
    click(kPlay);
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Departure"), 300)) << harness.log();
    EXPECT_TRUE(harness.logHas("start menu: play showDeparture"));
    click(kMenu);
    ASSERT_TRUE(harness.stepUntilLogged("back to the start menu", 10)) << harness.log();
    ASSERT_TRUE(settlesOn("StartMenu")) << harness.log();
    EXPECT_EQ(shownName(), "Bo");

    harness.finish();
    const std::string list = harness.readSavedFile("profiles/profiles.xml");
    EXPECT_NE(list.find("activeProfileIndex=\"1\""), std::string::npos) << list;
    EXPECT_NE(list.find("name=\"Bo\" initialized=\"1\""), std::string::npos) << list;
    EXPECT_EQ(list.find("Ada"), std::string::npos) << list;
    EXPECT_EQ(harness.log().find("[ERROR]"), std::string::npos) << harness.log();
}

// A name of blanks is no name; the free slots' own label is only a label,
// and a player may take it as their name.
TEST_F(StartMenuPlayTest, ANameOfBlanksIsRefusedAndTheFreeSlotsLabelIsANameLikeAnyOther)
{
    givePlayerAtTheOpening(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(settlesOn("StartMenu", 3000)) << harness.log();
    click(kProfiles);
    ASSERT_TRUE(settlesOn("Profiles")) << harness.log();
    click(kNew);
    ASSERT_TRUE(settlesOn("InputWindow")) << harness.log();
    const int withoutMessage = messagePixels(harness.drawPicture());

    typeAndReturn("   ");
    ASSERT_TRUE(settlesOn("InfoWindow")) << harness.log();
    auto* message = dynamic_cast<DialogWindow*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getTextBox()->GetLineText(0), "That name cannot be used");
    EXPECT_GT(messagePixels(harness.drawPicture()), withoutMessage + 100) << "the message is shown";
    ProfileManager* profiles = ProfileManager::getInstance();
    EXPECT_FALSE(profiles->getProfile(1)->isInitialized());
    click(kYes);
    ASSERT_TRUE(settlesOn("InputWindow")) << "the name window stays for another try";

    for (int blank = 0; blank < 3; ++blank) {
        harness.pressKey(SDLK_BACKSPACE, 8);
        harness.releaseKey(SDLK_BACKSPACE);
    }
    typeAndReturn("Empty slot");
    ASSERT_TRUE(settlesOn("Profiles")) << harness.log();
    EXPECT_LT(messagePixels(harness.drawPicture()), withoutMessage + 20) << "no message this time";
    EXPECT_TRUE(profiles->getProfile(1)->isInitialized());
    EXPECT_EQ(profiles->getActiveProfile()->getIndex(), 1);
    click(kDone);
    ASSERT_TRUE(settlesOn("StartMenu")) << harness.log();
    EXPECT_EQ(shownName(), "Empty slot");

    harness.finish();
    const std::string list = harness.readSavedFile("profiles/profiles.xml");
    EXPECT_NE(list.find("name=\"Empty slot\" initialized=\"1\""), std::string::npos) << list;
}

TEST_F(StartMenuPlayTest, DamagedProfilesAreToldOnceAndThenTheFirstPlayerIsAskedFor)
{
    harness.writeSavedFile("profiles/profiles.xml", "<Profiles><Profile name=");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.callLua("showStartMenu", ""));
    ASSERT_TRUE(settlesOn("InfoWindow", 3000)) << harness.log();
    auto* message = dynamic_cast<DialogWindow*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getTextBox()->GetLineText(0), "The players' files were damaged");
    click(kYes);

    ASSERT_TRUE(settlesOn("InputWindow")) << harness.log();
    harness.typeText("Cy");
    harness.pressKey(SDLK_RETURN, '\r');
    harness.releaseKey(SDLK_RETURN);
    ASSERT_TRUE(settlesOn("StartMenu")) << harness.log();
    EXPECT_EQ(shownName(), "Cy");
    EXPECT_EQ(ProfileManager::getInstance()->getActiveProfile()->getName(), "Cy");
    // Told once: back on top, the menu stays.
    harness.step(20);
    EXPECT_EQ(top(), "StartMenu");
    harness.finish();
}

// The player was at the arrival and went to the start menu.
std::string goToTheMenuFromTheArrival(testsupport::GameHarness& harness)
{
    if (!harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 200))
        return "the arrival did not come";
    if (!harness.callLua("i_returnToStartMenu", "")) return "i_returnToStartMenu failed";
    return settlesOn(harness, "StartMenu") ? "" : "the start menu did not come";
}

class StartMenuRunEndTest : public StartMenuPlayTest,
                            public ::testing::WithParamInterface<testgame::RunEnd> {};

// However a run ends at the start menu, the player's trip stays at the
// arrival: the next run comes back to the menu, and "play" to the arrival.
TEST_P(StartMenuRunEndTest, TheStoryKeepsItsPlaceAndPlayGoesOnThere)
{
    const testgame::LeftProfiles left = testgame::runThatEnds(
        TESTGAME_DIR, testgame::givePlayerAtTheArrival, goToTheMenuFromTheArrival, GetParam());
    ASSERT_EQ(left.failure, "");
    EXPECT_NE(left.state.find("<Trip action=\"showArrival\" nextAction=\"showDeparture\""),
              std::string::npos)
        << left.state;

    left.carryInto(harness);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(settlesOn("StartMenu", 3000)) << harness.log();
    EXPECT_EQ(shownName(), "Ada");
    click(kPlay);
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Arrival"), 300)) << harness.log();
    EXPECT_TRUE(testgame::isColour(harness.drawPicture().at(400, 200), testgame::kArrivalColour));
    EXPECT_TRUE(harness.logHas("start menu: play showArrival")) << harness.log();
    EXPECT_FALSE(harness.logHas(testgame::comingLine("Departure"))) << "the arrival comes first\n"
                                                                    << harness.log();

    harness.finish();
    EXPECT_EQ(harness.log().find("[ERROR]"), std::string::npos) << harness.log();
    const std::string profile = harness.readSavedFile("profiles/profile0.xml");
    EXPECT_NE(profile.find("<Trip action=\"showArrival\" nextAction=\"showDeparture\""),
              std::string::npos)
        << profile;
}

INSTANTIATE_TEST_SUITE_P(QuitOrKilled, StartMenuRunEndTest,
                         ::testing::Values(testgame::RunEnd::Quit, testgame::RunEnd::Killed),
                         ::testing::PrintToStringParamName());

}  // namespace
