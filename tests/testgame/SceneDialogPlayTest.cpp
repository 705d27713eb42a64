// A start dialog as a player meets it: the first time the Meeting scene
// comes, its content waits behind a two-person dialog that clicks take line
// by line (a quick double click does not skip the first line unread); the
// profile then keeps the dialog as shown, so the next run goes straight to
// the scene.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"

#include <SDL.h>

#include <string>

namespace {

using testgame::comingLine;
using testgame::isColour;

constexpr testsupport::Rgb kMarkerColour{240, 220, 20};
constexpr testsupport::Rgb kBubbleColour{250, 240, 190};
// The Meeting's marker; a point of each speech bubble below its text (the
// tooltips' top-left corners are at (60, 420) and (440, 420)); the left
// portrait.
constexpr int kMarkerX = 400, kMarkerY = 100;
constexpr int kLeftBubbleX = 80, kRightBubbleX = 470, kBubbleY = 446;
constexpr int kPortraitX = 100, kPortraitY = 500;

const std::string kDialogOver = "[lua] scene Meeting: its start dialog is over";

void click(testsupport::GameHarness& harness)
{
    harness.pressMouse(SDL_BUTTON_LEFT, 400, 300);
    harness.releaseMouse(SDL_BUTTON_LEFT, 400, 300);
    harness.step(1);
}

// The text in the speech bubble of that side; empty when it is hidden.
std::string spoken(SceneDialog& dialog, const char* tooltipName)
{
    auto* tooltip = dynamic_cast<Tooltip*>(dialog.getNodeByName(tooltipName));
    if (!tooltip || !tooltip->IsVisible(0) || !tooltip->getTextBox()) return "";
    return tooltip->getTextBox()->GetLineText(0);
}

TEST(SceneDialogPlayTest, AStartDialogIsClickedThroughLineByLineAndSavedAsShown)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness, "");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.callLua("showScene", "Meeting"));
    ASSERT_TRUE(harness.stepUntilLogged(comingLine("SceneDialog"), 200)) << harness.log();
    auto* dialog = dynamic_cast<SceneDialog*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(dialog, nullptr);

    // The scene's content waits (its backdrop dimmed under the dialog shows
    // where the marker would be); Ada speaks first, on the left.
    testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(isColour(picture.at(kMarkerX, kMarkerY), picture.at(kMarkerX, kMarkerY - 40), 0));
    EXPECT_TRUE(isColour(picture.at(kPortraitX, kPortraitY), kMarkerColour));
    EXPECT_TRUE(isColour(picture.at(kLeftBubbleX, kBubbleY), kBubbleColour));
    EXPECT_FALSE(isColour(picture.at(kRightBubbleX, kBubbleY), kBubbleColour));
    EXPECT_EQ(spoken(*dialog, "tooltipLeft"), "Good morning, Bo");

    // A click at once is taken for the second of a double click.
    click(harness);
    EXPECT_EQ(spoken(*dialog, "tooltipLeft"), "Good morning, Bo");
    harness.stepSeconds(0.8f);

    click(harness);
    EXPECT_EQ(spoken(*dialog, "tooltipLeft"), "");
    EXPECT_EQ(spoken(*dialog, "tooltipRight"), "Morning, Ada. Off to the harbour?");
    picture = harness.drawPicture();
    EXPECT_TRUE(isColour(picture.at(kRightBubbleX, kBubbleY), kBubbleColour));
    EXPECT_FALSE(isColour(picture.at(kLeftBubbleX, kBubbleY), kBubbleColour));
    // Two lines read: every click counts.
    click(harness);
    EXPECT_EQ(spoken(*dialog, "tooltipLeft"), "Yes, the ferry leaves at nine");
    EXPECT_FALSE(harness.logHas(kDialogOver));

    click(harness);
    ASSERT_TRUE(harness.stepUntilLogged(kDialogOver, 100)) << harness.log();
    harness.step(2);
    picture = harness.drawPicture();
    EXPECT_TRUE(isColour(picture.at(kMarkerX, kMarkerY), kMarkerColour));
    EXPECT_FALSE(isColour(picture.at(kLeftBubbleX, kBubbleY), kBubbleColour));
    EXPECT_NE(harness.game().getSceneManager()->getActiveScene(), dialog);

    harness.finish();
    const std::string log = harness.log();
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    const std::string profile = harness.readSavedFile("profiles/profile0.xml");
    const std::size_t meeting = profile.find("<State name=\"Meeting\">");
    ASSERT_NE(meeting, std::string::npos) << profile;
    EXPECT_EQ(profile.find("<Scene startDialogShown=\"1\"", meeting), profile.find("<Scene ", meeting)) << profile;
}

TEST(SceneDialogPlayTest, APlayerWhoHasSeenTheStartDialogGoesStraightToTheScene)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    testgame::givePlayer(harness,
                         "    <State name=\"Meeting\">\n"
                         "        <Scene startDialogShown=\"1\" finishDialogShown=\"0\" sceneTime=\"3\" />\n"
                         "    </State>\n");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.callLua("showScene", "Meeting"));
    ASSERT_TRUE(harness.stepUntilLogged(comingLine("Meeting"), 200)) << harness.log();
    harness.stepSeconds(1.0f);
    EXPECT_TRUE(isColour(harness.drawPicture().at(kMarkerX, kMarkerY), kMarkerColour));
    EXPECT_FALSE(harness.logHas(comingLine("SceneDialog"))) << harness.log();
    EXPECT_FALSE(harness.logHas(kDialogOver)) << harness.log();

    harness.finish();
    EXPECT_EQ(harness.log().find("[ERROR]"), std::string::npos) << harness.log();
}

}  // namespace
