// The talk on the jetty that opens a player's first night, read line by
// line: each line is drawn whole on its speech strip, and the strip stands
// over the one who speaks, so the player can tell who says what.
#include "tests/testgame/DemoStart.h"
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/KrColorTransform.h"
#include "engine/KrRect.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneDialog.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"

#include <cstdlib>
#include <string>

namespace {

using testsupport::GamePicture;
using testsupport::Rgb;

// The strip's light body (art/make_art.py) below its dark top rim, at
// least half covering what lies under it.
bool isStrip(const Rgb& c)
{
    return c.r > 120 && c.g > 115 && c.b > 105;
}

bool differ(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) >= 60;
}

struct Line {
    const char* text;
    const char* tooltip;
    const char* speaker;
    const char* listener;
};

constexpr Line kLines[] = {
    {"Is there still a ferry tonight?", "tooltipRight", "pers_right_Traveller",
     "pers_left_Ferryman"},
    {"Not under this moon. The lake is too bright to steer by.", "tooltipLeft",
     "pers_left_Ferryman", "pers_right_Traveller"},
    {"Then I will wait on the jetty.", "tooltipRight", "pers_right_Traveller",
     "pers_left_Ferryman"},
    {"The first crossing is at dawn. Listen for the bell.", "tooltipLeft", "pers_left_Ferryman",
     "pers_right_Traveller"},
};

// The lines keep a blank at either end, which holds the letters off the
// strip's ends.
std::string withoutEndBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Where a sprite, or the first sprite under a node, is drawn.
KrRect spriteBounds(KrImNode* node)
{
    KrSprite* sprite = node && node->ToSprite() ? node->ToSprite() : findFirstSprite(node);
    return sprite ? sprite->Bounds(0) : KrRect{0, 0, -1, -1};
}

TEST(DemoDialogTest, EveryLineIsDrawnOnItsStripOverTheOneWhoSpeaks)
{
    testsupport::GameHarness harness(DEMO_DIR);
    testgame::givePlayer(
        harness,
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Evening action=\"showNight\" nextAction=\"showBoathouse\" diffLevel=\"0\""
        " tutorialLevel=\"1\" />\n"
        "    </State>\n");
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(demostart::playFromTheStartMenu(harness));
    ASSERT_TRUE(demostart::waitForLoadedLine(harness, testgame::comingLine("SceneDialog")))
        << harness.log();
    SceneManager* scenes = harness.game().getSceneManager();
    ASSERT_TRUE(harness.stepUntil([&] { return !scenes->isChangeRunning(); }, 200));
    auto* dialog = dynamic_cast<SceneDialog*>(scenes->getActiveScene());
    ASSERT_NE(dialog, nullptr);

    for (const Line& line : kLines) {
        SCOPED_TRACE(line.text);
        auto* tooltip = dynamic_cast<Tooltip*>(dialog->getNodeByName(line.tooltip));
        ASSERT_NE(tooltip, nullptr);
        ASSERT_TRUE(tooltip->IsVisible(0));
        KrTextBox* text = tooltip->getTextBox();
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(withoutEndBlanks(text->GetLineText(0)), line.text);
        // Where the line's glyphs lie: what changes when the line is hidden
        // for a frame, and when it is drawn for a frame in a colour that
        // stands out from the strip and from the scene under it alike.
        const KrRect glyphs = text->CompositeBounds(0);
        ASSERT_TRUE(glyphs.IsValid());
        const GamePicture picture = harness.drawPicture();
        text->SetVisible(false, KR_ALL_WINDOWS);
        const GamePicture bare = harness.drawPicture();
        text->SetVisible(true, KR_ALL_WINDOWS);
        const KrColorTransform ink = text->CTransform(0);
        KrColorTransform red;
        red.Set(255, 0, 0, 0, 0, 0, 255);
        text->SetColor(red, KR_ALL_WINDOWS);
        const GamePicture loud = harness.drawPicture();
        text->SetColor(ink, KR_ALL_WINDOWS);

        // The strip: the run of its body along the row under its top rim
        // through the middle of the line.
        const int row = static_cast<int>(tooltip->CompositeXForm(0).y) + 3;
        int left = (glyphs.xmin + glyphs.xmax) / 2;
        ASSERT_TRUE(isStrip(bare.at(left, row))) << "the strip is drawn";
        int right = left;
        while (left > 0 && isStrip(bare.at(left - 1, row))) --left;
        while (right < bare.width() - 1 && isStrip(bare.at(right + 1, row))) ++right;
        int drawn = 0;
        int outside = 0;
        for (int y = glyphs.ymin; y <= glyphs.ymax; ++y) {
            for (int x = glyphs.xmin - 2; x <= glyphs.xmax + 2; ++x) {
                drawn += differ(bare.at(x, y), picture.at(x, y)) ? 1 : 0;
                outside += differ(bare.at(x, y), loud.at(x, y)) && (x < left || x > right) ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 100) << "the line is drawn";
        EXPECT_EQ(outside, 0) << "pixels of the line beyond its strip " << left << ".." << right;

        const KrRect speaker = spriteBounds(dialog->getNodeByName(line.speaker));
        const KrRect listener = spriteBounds(dialog->getNodeByName(line.listener));
        ASSERT_TRUE(speaker.IsValid() && listener.IsValid());
        EXPECT_TRUE(left <= speaker.xmax && right >= speaker.xmin)
            << "the strip " << left << ".." << right << " stands over the speaker " << speaker.xmin
            << ".." << speaker.xmax;
        EXPECT_FALSE(left <= listener.xmax && right >= listener.xmin) << "nor over the listener";
        EXPECT_LT(row, speaker.ymin);
        EXPECT_GT(row, speaker.ymin - 60) << "just above the speaker";

        harness.stepSeconds(0.8f);
        harness.pressMouse(1, 400, 200);
        harness.releaseMouse(1, 400, 200);
        harness.step(2);
    }
    ASSERT_TRUE(harness.stepUntilLogged("scene Night: the talk on the jetty is over", 200))
        << harness.log();
    harness.finish();
}

}  // namespace
