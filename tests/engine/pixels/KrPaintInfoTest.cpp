// Software targets over pixel memory and the choice of blitter.
#include "engine/KrColorTransform.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/SurfacePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(PaintInfoFromPixelsTest, DescribesTheMemoryAsBgraPixels)
{
    std::vector<KrRGBA> pixels(3 * 2);
    pixels[4] = KrRGBA(1, 2, 3, 4);

    const auto info = KrPaintInfo::FromPixels(3, 2, pixels.data());

    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Width(), 3);
    EXPECT_EQ(info->Height(), 2);
    EXPECT_EQ(info->Pitch(), 12);
    EXPECT_EQ(info->BytesPerPixel(), 4);
    EXPECT_EQ(info->Pixels(), pixels.data());
    EXPECT_EQ(info->GetRenderMode(), KrPaintInfo::SOFTWARE);
    EXPECT_EQ(info->Red().shift, 16);
    EXPECT_EQ(info->Red().mask, 0x00FF0000u);
    EXPECT_EQ(info->Red().byteIndex, 2);
    EXPECT_EQ(info->Green().byteIndex, 1);
    EXPECT_EQ(info->Blue().byteIndex, 0);
    EXPECT_EQ(info->Alpha().mask, 0xFF000000u);
    EXPECT_EQ(info->Red().loss, 0);
    for (int i = 0; i < KR_BLITTER_COUNT; ++i)
        EXPECT_EQ(info->Blitter(KrBlitterIndex(i)), KR_STORE_BLITTERS[i]) << i;

    // The surface reads the same memory the same way.
    ASSERT_NE(info->Surface(), nullptr);
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    getSurfacePixel(info->Surface(), 1, 1, r, g, b, a);
    EXPECT_EQ((std::vector<int>{r, g, b, a}), (std::vector<int>{1, 2, 3, 4}));
}

TEST(PaintInfoFromPixelsTest, RefusesUnusableTargets)
{
    std::vector<KrRGBA> pixels(16384);
    EXPECT_EQ(KrPaintInfo::FromPixels(0, 1, pixels.data()), nullptr);
    EXPECT_EQ(KrPaintInfo::FromPixels(1, -1, pixels.data()), nullptr);
    EXPECT_EQ(KrPaintInfo::FromPixels(1, 1, nullptr), nullptr);
    // Wider rows than a 16-bit pitch can hold would be read with a wrong pitch.
    EXPECT_EQ(KrPaintInfo::FromPixels(16384, 1, pixels.data()), nullptr);
    EXPECT_NE(KrPaintInfo::FromPixels(16383, 1, pixels.data()), nullptr);
}

// The screen belongs to the engine's caller; its paint info only describes it.
TEST(PaintInfoScreenTest, TakesTheFormatAndLeavesTheSurface)
{
    SDL_Surface* screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 4, 16, 0xF800, 0x07E0, 0x001F, 0);
    ASSERT_NE(screen, nullptr);
    {
        const KrPaintInfo info(screen, KrPaintInfo::DIRECT3D);
        EXPECT_EQ(info.Width(), 8);
        EXPECT_EQ(info.BytesPerPixel(), 2);
        EXPECT_EQ(info.Red().shift, 11);
        EXPECT_EQ(info.Red().loss, 3);
        EXPECT_EQ(info.Red().byteIndex, 1);
        EXPECT_EQ(info.Green().loss, 2);
        EXPECT_EQ(info.GetRenderMode(), KrPaintInfo::DIRECT3D);
        EXPECT_EQ(info.SelectBlitter(false, KrColorTransform()), nullptr);
        EXPECT_EQ(info.SelectBlitter(true, KrColorTransform()), nullptr);
        EXPECT_EQ(info.Blitter(KR_BLIT_STRIDED_COPY), nullptr);
    }
    EXPECT_EQ(screen->refcount, 1);
    SDL_FreeSurface(screen);
}

// Both renderers draw into an OpenGL window: the engine's choice decides.
TEST(PaintInfoScreenTest, AnOpenGLWindowIsDrawnByTheRendererChosen)
{
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Surface* screen = SDL_SetVideoMode(64, 48, 32, SDL_OPENGL);
    ASSERT_NE(screen, nullptr) << SDL_GetError();

    const KrPaintInfo info(screen, KrPaintInfo::OPENGL);
    const KrPaintInfo direct3D(screen, KrPaintInfo::DIRECT3D);

    EXPECT_EQ(info.GetRenderMode(), KrPaintInfo::OPENGL);
    EXPECT_EQ(direct3D.GetRenderMode(), KrPaintInfo::DIRECT3D);
    EXPECT_EQ(info.Width(), 64);
    EXPECT_EQ(info.Height(), 48);
    EXPECT_EQ(info.Surface(), screen);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(PaintInfoScreenTest, NoSurfaceGivesAnEmptyTarget)
{
    const KrPaintInfo info(nullptr, KrPaintInfo::OPENGL);
    EXPECT_EQ(info.Width(), 0);
    EXPECT_EQ(info.Pixels(), nullptr);
    EXPECT_EQ(info.SelectBlitter(false, KrColorTransform()), nullptr);
}

// What a software draw may touch: bounds within the clip and the 4 x 3 pixels.
TEST(PaintInfoVisiblePartTest, KeepsBoundsInsideTheClipAndThePixels)
{
    std::vector<KrRGBA> pixels(4 * 3);
    const auto info = KrPaintInfo::FromPixels(4, 3, pixels.data());
    ASSERT_NE(info, nullptr);
    const KrRect everywhere(-100, -100, 100, 100);
    const struct {
        KrRect bounds;
        KrRect clip;
        KrRect visible;
    } cases[] = {
        {KrRect(1, 1, 2, 2), everywhere, KrRect(1, 1, 2, 2)},
        {KrRect(-5, -5, 10, 10), everywhere, KrRect(0, 0, 3, 2)},
        {KrRect(-5, -5, 10, 10), KrRect(1, 0, 2, 1), KrRect(1, 0, 2, 1)},
        {KrRect(2, 1, 10, 10), KrRect(0, 0, 2, 2), KrRect(2, 1, 2, 2)},
    };
    for (const auto& c : cases) {
        const KrRect visible = info->VisiblePart(c.bounds, c.clip);
        EXPECT_EQ(visible, c.visible) << visible.xmin << "," << visible.ymin << " " << visible.xmax << ","
                                      << visible.ymax;
    }
    // Past the last column, outside the clip, and the empty rectangle.
    EXPECT_FALSE(info->VisiblePart(KrRect(4, 0, 9, 2), everywhere).IsValid());
    EXPECT_FALSE(info->VisiblePart(KrRect(0, 0, 3, 2), KrRect(0, 3, 3, 9)).IsValid());
    EXPECT_FALSE(info->VisiblePart(KrRect::Empty(), everywhere).IsValid());
}

struct SelectCase {
    const char* name;
    std::function<KrColorTransform()> transform;
    KrBlitterIndex opaque;
    KrBlitterIndex translucent;
};

void PrintTo(const SelectCase& c, std::ostream* out)
{
    *out << c.name;
}

class SelectBlitterTest : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectBlitterTest, FollowsTheTransformFlags)
{
    std::vector<KrRGBA> pixels(4);
    const auto info = KrPaintInfo::FromPixels(2, 2, pixels.data());
    ASSERT_NE(info, nullptr);
    const KrColorTransform t = GetParam().transform();

    EXPECT_EQ(info->SelectBlitter(false, t), KR_STORE_BLITTERS[GetParam().opaque]);
    EXPECT_EQ(info->SelectBlitter(true, t), KR_STORE_BLITTERS[GetParam().translucent]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectBlitterTest,
    testing::Values(
        SelectCase{"Identity", [] { return KrColorTransform(); }, KR_BLIT_OPAQUE,
                   KR_BLIT_TRANSLUCENT},
        // Additive blending exists only on the graphics card.
        SelectCase{"AdditiveOnly",
                   [] {
                       KrColorTransform t;
                       t.SetAdditive(true);
                       return t;
                   },
                   KR_BLIT_OPAQUE, KR_BLIT_TRANSLUCENT},
        SelectCase{"ColourOnly",
                   [] {
                       KrColorTransform t;
                       t.Brighten(100);
                       return t;
                   },
                   KR_BLIT_OPAQUE_COLOR, KR_BLIT_TRANSLUCENT_COLOR},
        SelectCase{"AlphaOnly",
                   [] {
                       KrColorTransform t;
                       t.SetAlpha(128);
                       return t;
                   },
                   KR_BLIT_OPAQUE_ALPHA, KR_BLIT_TRANSLUCENT_ALPHA},
        SelectCase{"AlphaAndColour",
                   [] {
                       KrColorTransform t;
                       t.SetAlpha(128);
                       t.Darken(50);
                       return t;
                   },
                   KR_BLIT_OPAQUE_ALPHA_COLOR, KR_BLIT_TRANSLUCENT_ALPHA_COLOR}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
