// The game's frame is the same picture whether the engine draws it through
// its target, for a node that reads the target, or straight to the screen:
// the scene, the cursor over it and a POSTPROCESS box over both.
#include "app/Game.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/PreProcessZoom.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrCanvasResource.h"
#include "tests/testgame/TestGame.h"

#include <memory>

namespace {

int differingPixels(const testsupport::GamePicture& a, const testsupport::GamePicture& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const testsupport::Rgb p = a.at(x, y);
            const testsupport::Rgb q = b.at(x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
            if (++differing <= 5) {
                ADD_FAILURE() << "at " << x << ", " << y << ": (" << p.r << ", " << p.g << ", "
                              << p.b << ") against (" << q.r << ", " << q.g << ", " << q.b << ")";
            }
        }
    }
    return differing;
}

TEST(TargetReaderFrameTest, AReaderOfTheTargetChangesNoPixel)
{
    testsupport::GameHarness harness(TESTGAME_DIR);
    ASSERT_TRUE(harness.start());
    ASSERT_TRUE(harness.stepUntilLogged(testgame::onScreenLine("Departure"), 100)) << harness.log();
    KrNodeTree* tree = harness.game().getEngine()->Tree();
    harness.moveMouse(400, 300);
    harness.step();

    auto* over = new KrBox(30, 30, KrRGBA(0, 0, 255, 128), KrBoxResource::FILL);
    over->SetPos(405, 305, KR_ALL_WINDOWS);
    over->SetRenderLayer(KrImNode::POSTPROCESS);
    tree->AddNode(nullptr, over);
    const testsupport::GamePicture straight = harness.drawPicture();
    ASSERT_FALSE(straight.empty());
    EXPECT_TRUE(testgame::isColour(straight.at(402, 302), testgame::kWhite));
    EXPECT_TRUE(testgame::isColour(straight.at(410, 310), {127, 127, 255}));
    EXPECT_TRUE(testgame::isColour(straight.at(430, 330), {100, 40, 147}));

    auto* lens = new KrCanvas(new KrCanvasResource(true, "lens", 64, 64));
    lens->SetPreProcess(std::make_unique<PreProcessZoom>());
    lens->SetVisible(false, KR_ALL_WINDOWS);
    tree->AddNode(nullptr, lens);
    const testsupport::GamePicture through = harness.drawPicture();
    ASSERT_EQ(through.width(), straight.width());
    ASSERT_EQ(through.height(), straight.height());
    EXPECT_EQ(differingPixels(straight, through), 0);

    tree->DeleteNode(lens);
    EXPECT_EQ(differingPixels(straight, harness.drawPicture()), 0);
    harness.finish();
}

}  // namespace
