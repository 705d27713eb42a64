// A tooltip as the player sees it: the Hints scene shows a speech bubble
// half a second after it has come on screen and hides it a second later;
// the bubble's background is as wide as its text, also after a new text.
#include "tests/testgame/TestGame.h"

#include "app/Game.h"
#include "engine/nodes/KrTextBox.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "scenes/Tooltip.h"

#include <string>

namespace {

constexpr testsupport::Rgb kBubbleColour{250, 240, 190};
constexpr testsupport::Rgb kArrivalColour = testgame::kArrivalColour;
// The tooltip's top-left corner, and a row of the bubble above its text.
constexpr int kLeft = 200;
constexpr int kBubbleRow = 202;

// The columns of the bubble on its row: where it covers the backdrop more
// than half (its scaled picture's edges are blended over a few pixels).
struct Span {
    int left = -1;
    int right = -1;
    int width() const { return left < 0 ? 0 : right - left + 1; }
};

Span bubbleSpan(const testsupport::GamePicture& picture)
{
    Span span;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.at(x, kBubbleRow).r <= (kBubbleColour.r + kArrivalColour.r) / 2) continue;
        if (span.left < 0) span.left = x;
        span.right = x;
    }
    return span;
}

Tooltip* findBubble(testsupport::GameHarness& harness)
{
    Scene* scene = harness.game().getSceneManager()->getActiveScene();
    return scene ? dynamic_cast<Tooltip*>(scene->getNodeByName("Bubble")) : nullptr;
}

TEST(GameTooltipTest, ABubbleShowsOnTimeAsWideAsEachTextAndHidesAgain)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.callLua("showScene", "Hints"));
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Hints"), 150)) << harness.log();
    const Uint32 onScreen = harness.clockMs();

    Tooltip* bubble = findBubble(harness);
    ASSERT_NE(bubble, nullptr);
    KrTextBox* text = bubble->getTextBox();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bubble->getBackground(), nullptr);
    EXPECT_EQ(text->GetLineText(0), "Mind the gap");
    EXPECT_FALSE(bubble->IsVisible(0));
    EXPECT_EQ(bubbleSpan(harness.drawPicture()).width(), 0);

    // Half a second of the scene's clock later the bubble is there, at the
    // tooltip and as wide as its text.
    ASSERT_TRUE(harness.stepUntil([&] { return bubble->IsVisible(0); }, 100));
    EXPECT_NEAR(static_cast<double>(harness.clockMs() - onScreen), 500.0, 2.0 * harness.frameMs());
    const int firstWidth = text->Width();
    EXPECT_GT(firstWidth, 40);
    Span span = bubbleSpan(harness.drawPicture());
    EXPECT_NEAR(span.width(), firstWidth, 2);
    EXPECT_GE(span.left, kLeft);
    EXPECT_LE(span.left, kLeft + 12);

    // Other texts, as the bubble's users give them: the bubble follows each.
    bubble->setText("HINTS.SECOND");
    EXPECT_EQ(text->GetLineText(0), "All aboard for the harbour");
    const int secondWidth = text->Width();
    EXPECT_GT(secondWidth, firstWidth + 40);
    EXPECT_NEAR(bubbleSpan(harness.drawPicture()).width(), secondWidth, 2);
    bubble->setText("HINTS.FIRST");
    span = bubbleSpan(harness.drawPicture());
    EXPECT_NEAR(span.width(), firstWidth, 2);
    EXPECT_LE(span.left, kLeft + 12);

    // A second after it showed, it is gone.
    const Uint32 shown = harness.clockMs() - 3 * harness.frameMs();
    ASSERT_TRUE(harness.stepUntil([&] { return !bubble->IsVisible(0); }, 100));
    EXPECT_NEAR(static_cast<double>(harness.clockMs() - shown), 1000.0, 2.0 * harness.frameMs());
    EXPECT_EQ(bubbleSpan(harness.drawPicture()).width(), 0);

    harness.finish();
    const std::string log = harness.log();
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    EXPECT_EQ(log.find("Tooltip <"), std::string::npos) << log;
}

}  // namespace
