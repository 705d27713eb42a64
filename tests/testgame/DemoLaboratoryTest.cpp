// The demo's laboratory, after the boathouse, played with the mouse: the
// ferryman asks which tool brings the chart's route back; a tool under the
// pointer lights up and shows its name below it, a wrong one makes the
// ferryman say why not and which would do, the question stays below the
// tools, and the reagent brings the chart's route back, which the player
// sees before the laboratory leads to the dawn.
#include "tests/testgame/TestGame.h"
#include "tests/testgame/DemoStart.h"

#include "app/Game.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrAction.h"
#include "hiddenobject/Laboratory.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneManager.h"
#include "scenes/XButton.h"

#include <cstdlib>
#include <string>

namespace {

using demostart::Area;
using testsupport::Rgb;

// The middle of the lamp on the table.
constexpr int kLampX = 170, kLampY = 460;
// A point of the panel of the lamp's name, below the lamp, and one of the
// ferryman's speech panel, left of his words.
constexpr int kLampNameX = 70, kLampNameY = 524;
constexpr int kSpeechX = 152, kSpeechY = 160;
// The middle of the ferryman's face.
constexpr int kFaceX = 76, kFaceY = 110;
// The line below the tools, where the question stands, and the chart on
// the table.
constexpr Area kQuestionArea{20, 560, 779, 590};
constexpr Area kChartArea{300, 240, 499, 375};
constexpr Rgb kQuestionColour{255, 244, 214};
// The ink of the route that the reagent brings back.
constexpr Rgb kRouteColour{150, 40, 30};

int pixelsOf(const testsupport::GamePicture& picture, const Area& area, const Rgb& colour)
{
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (testgame::nearColour(picture.at(x, y), colour, 12)) ++count;
    return count;
}

std::string questionText(Laboratory* laboratory)
{
    KrTextBox* box = laboratory->getTextBoxByName("Question");
    return box ? box->Text() : "no question";
}

// The dusk-blue panels of the names and the speech; the wall and the table
// behind them are wood.
bool isPanel(const Rgb& rgb)
{
    return rgb.r < 80 && rgb.b > rgb.r;
}

bool isSkin(const Rgb& rgb)
{
    return testgame::isColour(rgb, Rgb{206, 160, 126}, 8);
}

std::string iconAction(XButton* button)
{
    KrSprite* sprite = button ? findFirstSprite(button->getIcon()) : nullptr;
    return sprite && sprite->GetAction() ? sprite->GetAction()->Name() : "none";
}

std::string headText(Laboratory* laboratory)
{
    KrTextBox* box = laboratory->getTextBoxByName(Laboratory::HEAD_TOOLTIP_TEXT);
    return box ? box->Text() : "no text box";
}

TEST(DemoLaboratoryTest, TheWrongToolIsExplainedAndTheReagentBringsTheDawn)
{
    testsupport::GameHarness harness(DEMO_DIR);
    demostart::givePlayerAt(harness, "showLaboratory");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForScene(harness, "Laboratory"));
    auto* laboratory =
        dynamic_cast<Laboratory*>(harness.game().getSceneManager()->getActiveScene());
    ASSERT_NE(laboratory, nullptr);
    ASSERT_EQ(laboratory->getTable()->getItems().size(), 1u);
    EXPECT_EQ(laboratory->getTable()->getActiveItemName(), "chart");
    EXPECT_EQ(laboratory->getTable()->getActiveTool(), LaboratoryTable::CHEMICAL);

    // The ferryman asks.
    testsupport::GamePicture picture = harness.drawPicture();
    EXPECT_TRUE(isSkin(picture.at(kFaceX, kFaceY)));
    EXPECT_TRUE(isPanel(picture.at(kSpeechX, kSpeechY)));
    EXPECT_NE(headText(laboratory).find("faded"), std::string::npos) << headText(laboratory);
    EXPECT_FALSE(isPanel(picture.at(kLampNameX, kLampNameY))) << "no tool's name yet";

    // The lamp under the pointer.
    harness.moveMouse(kLampX, kLampY);
    harness.step();
    XButton* lamp = laboratory->getButtonByName("btnProjector");
    EXPECT_EQ(iconAction(lamp), "NORMAL_HIGHLIGHTED");
    picture = harness.drawPicture();
    EXPECT_TRUE(isPanel(picture.at(kLampNameX, kLampNameY))) << "the lamp's name shows below it";

    // The lamp is not the tool: the ferryman says so and names the right one.
    demostart::click(harness, kLampX, kLampY);
    EXPECT_NE(headText(laboratory).find("lamp"), std::string::npos) << headText(laboratory);
    EXPECT_NE(headText(laboratory).find("reagent"), std::string::npos) << headText(laboratory);
    picture = harness.drawPicture();
    EXPECT_TRUE(isSkin(picture.at(kFaceX, kFaceY)));
    EXPECT_TRUE(isPanel(picture.at(kSpeechX, kSpeechY)));

    // Away from the tools, his words and the name go.
    harness.moveMouse(400, 300);
    harness.step();
    picture = harness.drawPicture();
    EXPECT_FALSE(isSkin(picture.at(kFaceX, kFaceY)));
    EXPECT_FALSE(isPanel(picture.at(kSpeechX, kSpeechY)));
    EXPECT_FALSE(isPanel(picture.at(kLampNameX, kLampNameY)));
    EXPECT_FALSE(harness.logHas("story: showEnding")) << "a wrong tool does not end the laboratory";
    // The question stays to be read again, below the tools.
    EXPECT_NE(questionText(laboratory).find('?'), std::string::npos) << questionText(laboratory);
    EXPECT_GT(pixelsOf(picture, kQuestionArea, kQuestionColour), 100);
    EXPECT_EQ(pixelsOf(picture, kChartArea, kRouteColour), 0) << "the route has faded";

    // The reagent: the route comes back on the chart, and the player sees it
    // before the dawn comes.
    demostart::click(harness, demostart::kReagentX, demostart::kReagentY);
    harness.moveMouse(400, 300);
    harness.stepSeconds(2.0f);
    ASSERT_EQ(harness.game().getSceneManager()->getActiveScene(), laboratory)
        << "the laboratory stays while the route shows";
    EXPECT_FALSE(harness.game().getSceneManager()->isChangeRunning());
    picture = harness.drawPicture();
    EXPECT_GT(pixelsOf(picture, kChartArea, kRouteColour), 150) << "the route shows on the chart";
    EXPECT_NE(questionText(laboratory).find("reagent"), std::string::npos)
        << questionText(laboratory);
    EXPECT_GT(pixelsOf(picture, kQuestionArea, kQuestionColour), 100) << "what the reagent did";
    EXPECT_TRUE(harness.stepUntilLogged("story: showEnding shows scene Ending", 200))
        << harness.log();
    EXPECT_TRUE(demostart::waitForScene(harness, "Ending"));
    EXPECT_NE(harness.readSavedFile("profiles/profile0.xml")
                  .find("<Evening action=\"showEnding\" nextAction=\"showLake\""),
              std::string::npos)
        << harness.readSavedFile("profiles/profile0.xml");
    harness.finish();
}

// Pixels of the area around (x, y) that differ from the same pixels of
// another picture by more than a little.
int changedAround(const testsupport::GamePicture& a, const testsupport::GamePicture& b, int x,
                  int y, int reach)
{
    int changed = 0;
    for (int py = y - reach; py <= y + reach; ++py) {
        for (int px = x - reach; px <= x + reach; ++px) {
            const Rgb p = a.at(px, py);
            const Rgb q = b.at(px, py);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++changed;
        }
    }
    return changed;
}

// The sparkles over the expected tool, once their effect is told to stop or
// hide: none are born, and those alive fade out within their lives (1.4 s
// at most), rather than staying on the table for good.
TEST(DemoLaboratoryTest, StoppedSparklesDieOut)
{
    for (const char* command : {"stop", "hide"}) {
        SCOPED_TRACE(command);
        testsupport::GameHarness harness(DEMO_DIR);
        demostart::givePlayerAt(harness, "showLaboratory");
        ASSERT_TRUE(harness.start());
        ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
        ASSERT_TRUE(demostart::waitForScene(harness, "Laboratory"));
        Scene* laboratory = harness.game().getSceneManager()->getActiveScene();
        KrImNode* sparkles = laboratory->getNodeByName("ToolSparkles");
        ASSERT_NE(sparkles, nullptr);
        harness.moveMouse(400, 300);
        harness.stepSeconds(2.0f);
        const int x = static_cast<int>(sparkles->CompositeXForm(0).x);
        const int y = static_cast<int>(sparkles->CompositeXForm(0).y);

        // The table as it is without them.
        sparkles->SetVisible(false, KR_ALL_WINDOWS);
        const testsupport::GamePicture bare = harness.drawPicture();
        sparkles->SetVisible(true, KR_ALL_WINDOWS);
        EXPECT_GT(changedAround(harness.drawPicture(), bare, x, y, 40), 0) << "they sparkle";

        sparkles->HandleCommand(command);
        harness.stepSeconds(2.0f);
        EXPECT_EQ(changedAround(harness.drawPicture(), bare, x, y, 40), 0) << "they are gone";
        harness.finish();
    }
}

}  // namespace
