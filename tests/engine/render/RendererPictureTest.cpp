#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/PreProcessZoom.h"
#include "engine/render/IRender.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrCanvasResource.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/ScreenGrab.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class RendererPictureTest : public RenderWindowTest {
protected:
    // A picture of colour ramps whose left part is translucent and whose
    // corner is transparent.
    static KrCanvas* picture()
    {
        auto* resource = new KrCanvasResource(false, "ramps", 40, 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                KrRGBA pixel;
                pixel.red = static_cast<std::uint8_t>(x * 6);
                pixel.green = static_cast<std::uint8_t>(y * 8);
                pixel.blue = static_cast<std::uint8_t>(200 - x * 3);
                pixel.alpha = x < 10 ? 128 : (x > 34 && y > 24 ? 0 : 255);
                resource->PixelStore().SetPixel(x, y, pixel);
            }
        }
        return new KrCanvas(resource);
    }

    // Draws one frame of the same tree with the renderer asked for; the
    // screen as read back. withReader adds a hidden magnifying canvas, which
    // makes the engine draw the DEFAULT layer through its target; over
    // the picture lie a POSTPROCESS box and a cursor of the game's depth.
    std::vector<Pixel> drawTree(bool useOpenGL, bool withReader = false)
    {
        KrEngine engine(screen_, useOpenGL);
        EXPECT_TRUE(engine.initedSuccessFully());
        if (!engine.initedSuccessFully()) return {};
        engine.ResetWindows();
        KrNodeTree* tree = engine.Tree();

        const auto add = [tree](KrImNode* node, float x, float y) {
            node->SetPos(x, y, KR_ALL_WINDOWS);
            tree->AddNode(nullptr, node);
            return node;
        };
        add(new KrBox(700, 500, KrRGBA(40, 60, 90, 255), KrBoxResource::FILL), 50, 50);
        add(picture(), 100, 100);
        add(picture(), 200, 100)->SetScale(2.0f, 3.0f, KR_ALL_WINDOWS);
        KrColorTransform faded;
        faded.SetAlpha(128);
        faded.SetRed(128, 0);
        add(picture(), 320, 100)->SetColor(faded, KR_ALL_WINDOWS);
        KrColorTransform brightened;
        brightened.Brighten(60);
        brightened.SetAlpha(160);
        add(picture(), 400, 100)->SetColor(brightened, KR_ALL_WINDOWS);
        KrColorTransform additive;
        additive.SetAdditive(true);
        add(picture(), 460, 100)->SetColor(additive, KR_ALL_WINDOWS);
        add(new KrBox(30, 20, KrRGBA(255, 255, 0, 255), KrBoxResource::OUTLINE), 100, 300);
        add(new KrBox(31, 21, KrRGBA(0, 255, 255, 200), KrBoxResource::CROSSHAIR), 200, 300);
        add(new KrBox(30, 20, KrRGBA(255, 0, 255, 100), KrBoxResource::FILL), 300, 300);
        add(picture(), 600, 400)->SetZDepth(100000);
        KrImNode* over = add(new KrBox(80, 60, KrRGBA(0, 200, 0, 120), KrBoxResource::FILL), 580, 380);
        over->SetRenderLayer(KrImNode::POSTPROCESS);
        if (withReader) {
            auto* lens = new KrCanvas(new KrCanvasResource(true, "lens", 64, 64));
            lens->SetPreProcess(std::make_unique<PreProcessZoom>());
            add(lens, 120, 120)->SetVisible(false, KR_ALL_WINDOWS);
        }
        auto* grab = new ScreenGrab;
        tree->AddNode(nullptr, grab);
        engine.Draw();
        return grab->Pixels();
    }
};

TEST_F(RendererPictureTest, BothRenderersDrawTheSamePicture)
{
    const std::vector<Pixel> openGL = drawTree(true);
    const std::vector<Pixel> direct3D = drawTree(false);
    ASSERT_EQ(openGL.size(), static_cast<std::size_t>(kWidth) * kHeight);
    ASSERT_EQ(direct3D.size(), openGL.size());

    // The picture is not empty: the background box is there, and the ramp's
    // pixel (30, 10) lies on (130, 110).
    EXPECT_TRUE(isRGB(openGL[(kHeight - 1 - 60) * kWidth + 60], 40, 60, 90));
    EXPECT_TRUE(isRGB(openGL[(kHeight - 1 - 110) * kWidth + 130], 180, 80, 110, 3));

    int differing = 0;
    for (std::size_t i = 0; i < openGL.size(); ++i) {
        const Pixel& a = openGL[i];
        const Pixel& b = direct3D[i];
        if (std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3)
            continue;
        if (++differing <= 10) {
            ADD_FAILURE() << "at " << i % kWidth << ", "
                          << kHeight - 1 - static_cast<int>(i / kWidth) << ": OpenGL "
                          << ::testing::PrintToString(a) << ", Direct3D "
                          << ::testing::PrintToString(b);
        }
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace

namespace {

// Whether the DEFAULT layer goes through the engine's target or straight to
// the screen changes no pixel, with either renderer.
TEST_F(RendererPictureTest, TheTargetChangesNoPixel)
{
    for (const bool useOpenGL : {true, false}) {
        SCOPED_TRACE(useOpenGL ? "OpenGL" : "Direct3D");
        const std::vector<Pixel> straight = drawTree(useOpenGL, false);
        const std::vector<Pixel> through = drawTree(useOpenGL, true);
        ASSERT_EQ(straight.size(), static_cast<std::size_t>(kWidth) * kHeight);
        ASSERT_EQ(through.size(), straight.size());
        EXPECT_TRUE(isRGB(straight[(kHeight - 1 - 390) * kWidth + 590], 21, 126, 48, 3));
        int differing = 0;
        for (std::size_t i = 0; i < straight.size(); ++i) {
            const Pixel& a = straight[i];
            const Pixel& b = through[i];
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            if (++differing <= 10) {
                ADD_FAILURE() << "at " << i % kWidth << ", "
                              << kHeight - 1 - static_cast<int>(i / kWidth) << ": straight "
                              << ::testing::PrintToString(a) << ", through the target "
                              << ::testing::PrintToString(b);
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
