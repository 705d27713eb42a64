// A canvas drawn frame after frame by the engine in a real window, with
// either renderer: its picture goes to the card when its texture is made,
// and after that only what its writers changed, so that a picture that
// never changes (a splash screen's) costs no upload per frame, while every
// change still reaches the screen.
#include "engine/KrEngine.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/render/KrHWTexture.h"
#include "engine/resources/KrCanvasResource.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/ScreenGrab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr int kLeft = 100;
constexpr int kTop = 50;
constexpr int kPictureWidth = 200;
constexpr int kPictureHeight = 100;
constexpr int kPicturePixels = kPictureWidth * kPictureHeight;
const KrRGBA kPaper(20, 120, 220, 255);
const KrRGBA kInk(230, 40, 40, 255);

std::size_t indexOf(int x, int y)
{
    return static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(x);
}

// A change through one of the store's writers: it turns the pixel (x, y)
// to ink, and marks as changed an area of so many texels.
struct Change {
    const char* name;
    void (*write)(KrPixelStore&);
    int x, y;
    std::uint64_t texels;
};

const Change kChanges[] = {
    {"one pixel", [](KrPixelStore& s) { s.SetPixel(150, 60, kInk); }, 150, 60, 1},
    {"two pixels apart",
     [](KrPixelStore& s) {
         s.SetPixel(10, 5, kPaper);
         s.SetPixel(150, 60, kInk);
     },
     150, 60, 141 * 56},
    {"an area",
     [](KrPixelStore& s) { s.WritePixels(KrRect(140, 50, 159, 69))[indexOf(150, 60)] = kInk; }, 150,
     60, 20 * 20},
    {"an area reaching beyond the picture",
     [](KrPixelStore& s) { s.WritePixels(KrRect(190, 90, 260, 130))[indexOf(195, 95)] = kInk; },
     195, 95, 10 * 10},
    {"every pixel", [](KrPixelStore& s) { s.WritePixels()[indexOf(3, 97)] = kInk; }, 3, 97,
     kPicturePixels},
};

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
        paper();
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

    void paper()
    {
        KrRGBA* pixels = resource_->PixelStore().WritePixels();
        ASSERT_NE(pixels, nullptr);
        std::fill(pixels, pixels + kPicturePixels, kPaper);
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

// A change goes to the card with the next frame, only the area its writer
// marked, and is on screen; the frames after it upload nothing again.
TEST_P(KrPixelStoreUploadTest, EachWriterPutsItsAreaOnTheCardOnce)
{
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        paper();
        drawFrame();
        ASSERT_NE(resource_->PixelStore().Holder(), nullptr);
        c.write(resource_->PixelStore());
        EXPECT_EQ(drawFrame(), c.texels);
        EXPECT_TRUE(isRGB(shown(c.x, c.y), kInk.red, kInk.green, kInk.blue));
        EXPECT_TRUE(isRGB(shown(c.x + 1, c.y), kPaper.red, kPaper.green, kPaper.blue));
        EXPECT_EQ(drawFrame(), 0u);
        EXPECT_TRUE(isRGB(shown(c.x, c.y), kInk.red, kInk.green, kInk.blue));
    }
}

// Code that paints into a canvas refreshes its resource: the change is on
// the card at once, and the next frame has nothing left to upload.
TEST_P(KrPixelStoreUploadTest, RefreshPutsTheChangeOnTheCardAtOnce)
{
    drawFrame();
    resource_->PixelStore().SetPixel(150, 60, kInk);
    const std::uint64_t before = KrHWTexture::UpdatedTexels();
    resource_->Refresh();
    EXPECT_EQ(KrHWTexture::UpdatedTexels() - before, 1u);
    EXPECT_EQ(drawFrame(), 0u);
    EXPECT_TRUE(isRGB(shown(150, 60), kInk.red, kInk.green, kInk.blue));
}

INSTANTIATE_TEST_SUITE_P(Renderers, KrPixelStoreUploadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OpenGL" : "Direct3D");
                         });

}  // namespace
