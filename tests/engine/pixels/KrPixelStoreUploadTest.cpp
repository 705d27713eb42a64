// A canvas drawn frame after frame by the engine in a real window, with
// either renderer: its picture goes to the card when its texture is made,
// and after that only what changed, so that a picture that never changes
// (a splash screen's) costs no upload per frame.
#include "engine/KrEngine.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/render/KrHWTexture.h"
#include "engine/resources/KrCanvasResource.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/ScreenGrab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 100;
const KrRGBA kPaper(20, 120, 220, 255);

// The parameter picks the renderer: OpenGL, or Direct3D over its device.
class KrPixelStoreUploadTest : public RenderWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine_ = std::make_unique<KrEngine>(screen_, GetParam());
        ASSERT_TRUE(engine_->initedSuccessFully());
        resource_ = new KrCanvasResource(false, "picture", kPictureWidth, kPictureHeight);
        KrRGBA* pixels = resource_->PixelStore().Pixels();
        ASSERT_NE(pixels, nullptr);
        for (int i = 0; i < kPictureWidth * kPictureHeight; ++i) pixels[i] = kPaper;
        auto* canvas = new KrCanvas(resource_);
        canvas->SetPos(kLeft, kTop, KR_ALL_WINDOWS);
        engine_->Tree()->AddNode(nullptr, canvas);
        grab_ = new ScreenGrab;
        engine_->Tree()->AddNode(nullptr, grab_);
    }
    void TearDown() override
    {
        engine_.reset();
        RenderWindowTest::TearDown();
    }

    // Draws one frame; the texels it put into existing textures.
    std::uint64_t drawFrame()
    {
        const std::uint64_t before = KrHWTexture::UpdatedTexels();
        engine_->Draw();
        return KrHWTexture::UpdatedTexels() - before;
    }
    // The picture's pixel (x, y) as the last frame showed it.
    Pixel shown(int x, int y) const { return grab_->At(kLeft + x, kTop + y); }

    std::unique_ptr<KrEngine> engine_;
    KrCanvasResource* resource_ = nullptr;
    ScreenGrab* grab_ = nullptr;
};

TEST_P(KrPixelStoreUploadTest, AnUnchangedPictureGoesToTheCardOnlyOnce)
{
    drawFrame();
    ASSERT_NE(resource_->PixelStore().Holder(), nullptr);
    for (int frame = 1; frame <= 3; ++frame) {
        EXPECT_EQ(drawFrame(), 0u) << "frame " << frame;
        EXPECT_TRUE(isRGB(shown(0, 0), kPaper.red, kPaper.green, kPaper.blue)) << "frame " << frame;
        EXPECT_TRUE(isRGB(shown(kPictureWidth - 1, kPictureHeight - 1), kPaper.red, kPaper.green,
                          kPaper.blue))
            << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, KrPixelStoreUploadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OpenGL" : "Direct3D");
                         });

}  // namespace
