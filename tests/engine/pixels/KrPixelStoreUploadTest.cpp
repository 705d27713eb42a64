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
// to ink, and marks as changed an area of so many texels (with the border
// texels beside the picture's edges that the area reaches).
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
     195, 95, 11 * 11},
    {"every pixel", [](KrPixelStore& s) { s.WritePixels()[indexOf(3, 97)] = kInk; }, 3, 97,
     (kPictureWidth + 2) * (kPictureHeight + 2)},
};

// A small picture drawn at scale 8, so that the fade at its edge covers
// several pixels of the window.
constexpr int kTileSide = 8;
constexpr int kTileScale = 8;

// Inks the area's pixels inside the tile and marks only the area changed.
void inkTileArea(KrPixelStore& s, const KrRect& area)
{
    KrRGBA* pixels = s.WritePixels(area);
    for (int y = area.ymin; y <= std::min(area.ymax, kTileSide - 1); ++y)
        for (int x = area.xmin; x <= std::min(area.xmax, kTileSide - 1); ++x)
            pixels[y * kTileSide + x] = kInk;
}

// A change of the tile that reaches one or more of its edges.
struct EdgeChange {
    const char* name;
    void (*write)(KrPixelStore&);
};

const EdgeChange kEdgeChanges[] = {
    {"every pixel",
     [](KrPixelStore& s) { inkTileArea(s, KrRect(0, 0, kTileSide - 1, kTileSide - 1)); }},
    {"the right column",
     [](KrPixelStore& s) {
         inkTileArea(s, KrRect(kTileSide - 1, 0, kTileSide - 1, kTileSide - 1));
     }},
    {"an area over the bottom edge", [](KrPixelStore& s) { inkTileArea(s, KrRect(2, 5, 5, 20)); }},
    {"the top left pixel", [](KrPixelStore& s) { s.SetPixel(0, 0, kInk); }},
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
    // A canvas of a tile of paper at (left, top), scaled, over the window.
    KrCanvas* addTile(int left, int top)
    {
        auto* resource = new KrCanvasResource(false, "tile", kTileSide, kTileSide);
        KrRGBA* pixels = resource->PixelStore().WritePixels();
        std::fill(pixels, pixels + kTileSide * kTileSide, kPaper);
        auto* canvas = new KrCanvas(resource);
        canvas->SetPos(static_cast<float>(left), static_cast<float>(top), KR_ALL_WINDOWS);
        canvas->SetScale(kTileScale, kTileScale, KR_ALL_WINDOWS);
        engine_->Tree()->AddNode(nullptr, canvas);
        return canvas;
    }
    static KrPixelStore& tileStore(KrCanvas* canvas)
    {
        return canvas->GetCanvasResource()->PixelStore();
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

// A picture drawn scaled fades out at its edge into its texture's
// transparent border, which repeats the edge's colour. A change that
// reaches the edge fades out in its own colour, as the same picture does
// from a texture of its own, never in the old edge's colour.
TEST_P(KrPixelStoreUploadTest, AScaledChangeAtTheEdgeFadesOutInItsOwnColour)
{
    constexpr int kUpdatedLeft = 200;
    constexpr int kFreshLeft = 400;
    constexpr int kTileTop = 300;
    // Half a texel at scale 8, and as much again.
    constexpr int kFade = 8;
    constexpr int kShown = kTileSide * kTileScale + 2 * kFade;
    for (const EdgeChange& c : kEdgeChanges) {
        SCOPED_TRACE(c.name);
        KrCanvas* updated = addTile(kUpdatedLeft, kTileTop);
        drawFrame();
        ASSERT_NE(tileStore(updated).Holder(), nullptr);
        c.write(tileStore(updated));
        KrCanvas* fresh = addTile(kFreshLeft, kTileTop);
        c.write(tileStore(fresh));
        drawFrame();

        int differing = 0;
        for (int y = -kFade; y < kShown - kFade; ++y) {
            for (int x = -kFade; x < kShown - kFade; ++x) {
                const Pixel want = grab_->At(kFreshLeft + x, kTileTop + y);
                const ::testing::AssertionResult same =
                    isRGB(grab_->At(kUpdatedLeft + x, kTileTop + y), want.r, want.g, want.b);
                if (!same && ++differing <= 3)
                    ADD_FAILURE() << "at " << x << ", " << y
                                  << " of the picture: " << same.message();
            }
        }
        EXPECT_EQ(differing, 0);
        engine_->Tree()->DeleteNode(updated);
        engine_->Tree()->DeleteNode(fresh);
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, KrPixelStoreUploadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "OpenGL" : "Direct3D");
                         });

}  // namespace
