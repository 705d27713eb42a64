#include "engine/KrEngine.h"
#include "engine/render/KrHWTexture.h"
#include "engine/render/RenderTarget.h"
#include "tests/support/RenderWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Red and green tell a pixel's column and row (times step); blue and alpha
// are fixed, so a swapped channel order shows.
std::vector<KrRGBA> gridPicture(int width, int height, int step = 1, int blue = 77, int alpha = 200)
{
    std::vector<KrRGBA> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.emplace_back((x * step) & 255, (y * step) & 255, blue, alpha);
    return pixels;
}

// The prepared texel at (x, y) as red, green, blue, alpha.
struct Texel {
    int r, g, b, a;
    bool operator==(const Texel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

std::ostream& operator<<(std::ostream& out, const Texel& t)
{
    return out << "(" << t.r << ", " << t.g << ", " << t.b << ", " << t.a << ")";
}

Texel texelAt(const KrPreparedTexture& prepared, int x, int y)
{
    const std::uint8_t* p = &prepared.rgba[(static_cast<std::size_t>(y) * prepared.textureWidth + x) * 4];
    return Texel{p[0], p[1], p[2], p[3]};
}

TEST(KrTexturePreparationTest, PictureSitsInsideATransparentBorderRepeatingItsEdge)
{
    const std::vector<KrRGBA> picture = gridPicture(100, 50);
    KrPreparedTexture prepared;
    ASSERT_TRUE(PrepareTexturePixels(picture.data(), 100, 50, false, 4096, prepared));
    EXPECT_EQ(prepared.textureWidth, 128);
    EXPECT_EQ(prepared.textureHeight, 64);
    EXPECT_FALSE(prepared.resampled);
    EXPECT_FLOAT_EQ(prepared.placement.left, 0.5f / 128);
    EXPECT_FLOAT_EQ(prepared.placement.top, 0.5f / 64);
    EXPECT_FLOAT_EQ(prepared.placement.right, 101.5f / 128);
    EXPECT_FLOAT_EQ(prepared.placement.bottom, 51.5f / 64);
    EXPECT_EQ(prepared.placement.picture, KrRect(1, 1, 100, 50));

    struct Probe {
        int x, y;
        Texel expected;
    };
    for (const Probe& p : {Probe{1, 1, {0, 0, 77, 200}},      // picture (0, 0), channels RGBA
                           Probe{100, 50, {99, 49, 77, 200}},  // its last pixel
                           Probe{0, 0, {0, 0, 77, 0}},         // corners repeat the edge, alpha 0
                           Probe{101, 51, {99, 49, 77, 0}},
                           Probe{0, 20, {0, 19, 77, 0}},        // left and right edges
                           Probe{101, 20, {99, 19, 77, 0}},
                           Probe{40, 0, {39, 0, 77, 0}},        // top and bottom edges
                           Probe{40, 51, {39, 49, 77, 0}},
                           Probe{102, 10, {0, 0, 0, 0}},        // padding beyond the border
                           Probe{10, 52, {0, 0, 0, 0}}}) {
        EXPECT_EQ(texelAt(prepared, p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    }
}

struct SizeCase {
    int width, height;
    bool wrap;
    int textureWidth, textureHeight;
    KrRect picture;
    float right, bottom;
};

class KrTextureSizeTest : public ::testing::TestWithParam<SizeCase> {};

// A repeating texture keeps its pixels where they are, without a border:
// its rectangle and coordinates start at the texture's corner.
TEST_P(KrTextureSizeTest, SizeAndPlacement)
{
    const SizeCase& c = GetParam();
    const std::vector<KrRGBA> picture = gridPicture(c.width, c.height);
    KrPreparedTexture prepared;
    ASSERT_TRUE(PrepareTexturePixels(picture.data(), c.width, c.height, c.wrap, 4096, prepared));
    EXPECT_EQ(prepared.textureWidth, c.textureWidth);
    EXPECT_EQ(prepared.textureHeight, c.textureHeight);
    EXPECT_EQ(prepared.placement.picture, c.picture);
    EXPECT_FLOAT_EQ(prepared.placement.right, c.right);
    EXPECT_FLOAT_EQ(prepared.placement.bottom, c.bottom);
    const int x0 = c.picture.xmin;
    const int y0 = c.picture.ymin;
    EXPECT_EQ(texelAt(prepared, x0, y0), (Texel{0, 0, 77, 200}));
    EXPECT_EQ(texelAt(prepared, x0 + c.width - 1, y0 + c.height - 1),
              (Texel{(c.width - 1) & 255, (c.height - 1) & 255, 77, 200}));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KrTextureSizeTest,
    ::testing::Values(SizeCase{64, 64, true, 64, 64, KrRect(0, 0, 63, 63), 1.0f, 1.0f},
                      SizeCase{64, 64, false, 128, 128, KrRect(1, 1, 64, 64), 65.5f / 128, 65.5f / 128},
                      SizeCase{100, 50, true, 128, 64, KrRect(0, 0, 99, 49), 100.0f / 128, 50.0f / 64},
                      SizeCase{1, 1, false, 4, 4, KrRect(1, 1, 1, 1), 2.5f / 4, 2.5f / 4},
                      SizeCase{62, 30, false, 64, 32, KrRect(1, 1, 62, 30), 63.5f / 64, 31.5f / 32}));

TEST(KrTexturePreparationTest, TextureSidesArePowersOfTwo)
{
    const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {1024, 1024}, {1025, 2048}, {1 << 30, 1 << 30}};
    for (const auto& c : cases) EXPECT_EQ(PowerOfTwoAtLeast(c[0]), c[1]) << c[0];
}

// Too large for the card: stretched over the largest texture by 16.16 steps
// rounded to the nearest 1/65536 (10/6 rounds up, so texel 3 samples
// column 5, not 4).
TEST(KrTexturePreparationTest, TooLargeIsResampledToTheMaximum)
{
    const std::vector<KrRGBA> picture = gridPicture(10, 10, 20);
    for (bool wrap : {false, true}) {
        KrPreparedTexture prepared;
        ASSERT_TRUE(PrepareTexturePixels(picture.data(), 10, 10, wrap, 6, prepared));
        EXPECT_TRUE(prepared.resampled);
        EXPECT_EQ(prepared.textureWidth, 6);
        EXPECT_EQ(prepared.textureHeight, 6);
        EXPECT_EQ(prepared.placement.picture, KrRect(0, 0, 5, 5));
        EXPECT_FLOAT_EQ(prepared.placement.left, 0.0f);
        EXPECT_FLOAT_EQ(prepared.placement.right, 1.0f);
        EXPECT_FLOAT_EQ(prepared.placement.bottom, 1.0f);
        EXPECT_EQ(texelAt(prepared, 0, 0), (Texel{0, 0, 77, 200}));
        EXPECT_EQ(texelAt(prepared, 3, 3), (Texel{100, 100, 77, 200}));
        EXPECT_EQ(texelAt(prepared, 5, 1), (Texel{160, 20, 77, 200}));
    }
    // Only just too large: the border alone does not fit.
    KrPreparedTexture prepared;
    ASSERT_TRUE(PrepareTexturePixels(picture.data(), 10, 10, false, 11, prepared));
    EXPECT_TRUE(prepared.resampled);
    ASSERT_TRUE(PrepareTexturePixels(picture.data(), 10, 10, true, 10, prepared));
    EXPECT_FALSE(prepared.resampled);
}

TEST(KrTexturePreparationTest, UnusableInputIsRefused)
{
    const std::vector<KrRGBA> picture = gridPicture(2, 2);
    KrPreparedTexture prepared;
    EXPECT_FALSE(PrepareTexturePixels(nullptr, 2, 2, false, 64, prepared));
    EXPECT_FALSE(PrepareTexturePixels(picture.data(), 0, 2, false, 64, prepared));
    EXPECT_FALSE(PrepareTexturePixels(picture.data(), 2, -1, false, 64, prepared));
    EXPECT_FALSE(PrepareTexturePixels(picture.data(), 2, 2, false, 0, prepared));
}

class KrHWTextureTest : public RenderWindowTest {
protected:
    // The texture's texels, read back from the card, as a prepared texture.
    static KrPreparedTexture textureTexels(KrHWTexture& texture)
    {
        KrPreparedTexture read;
        read.textureWidth = texture.GetWidth();
        read.textureHeight = texture.GetHeight();
        read.rgba.resize(static_cast<std::size_t>(texture.GetWidth()) * texture.GetHeight() * 4);
        glBindTexture(GL_TEXTURE_2D, texture.GetHandle());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read.rgba.data());
        return read;
    }
    // The texture's texel at (x, y), read back from the card.
    static Texel textureTexel(KrHWTexture& texture, int x, int y)
    {
        return texelAt(textureTexels(texture), x, y);
    }
};

TEST_F(KrHWTextureTest, UploadsThePreparedPixels)
{
    const std::vector<KrRGBA> picture = gridPicture(100, 50);
    KrTexturePlacement placement;
    std::unique_ptr<KrHWTexture> texture = MakeTexture(picture.data(), 100, 50, false, placement);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 64);
    EXPECT_FALSE(texture->IsResampled());
    EXPECT_EQ(placement.picture, KrRect(1, 1, 100, 50));
    EXPECT_EQ(textureTexel(*texture, 1, 1), (Texel{0, 0, 77, 200}));
    EXPECT_EQ(textureTexel(*texture, 31, 21), (Texel{30, 20, 77, 200}));
    EXPECT_EQ(textureTexel(*texture, 0, 0).a, 0);
}

// Updates land on the picture's rectangle, inside the border, or at the
// corner of a repeating texture; the border takes the new edge (with alpha
// 0), and a repeating texture keeps what lies beyond the picture.
TEST_F(KrHWTextureTest, HolderUpdatesReplaceThePictureAndItsBorder)
{
    for (bool wrap : {false, true}) {
        const std::vector<KrRGBA> picture = gridPicture(100, 50);
        std::unique_ptr<KrTextureHolder> holder = MakeTextureHolder(false, picture.data(), 100, 50, wrap);
        ASSERT_NE(holder, nullptr);
        const std::vector<KrRGBA> changed(100 * 50, KrRGBA(9, 8, 7, 255));
        UpdateHolder(*holder, changed.data(), 100, 50, KrRect(0, 0, 99, 49));
        KrHWTexture& texture = *holder->Texture();
        const int x0 = wrap ? 0 : 1;
        EXPECT_EQ(textureTexel(texture, x0, x0), (Texel{9, 8, 7, 255})) << "wrap " << wrap;
        EXPECT_EQ(textureTexel(texture, x0 + 99, x0 + 49), (Texel{9, 8, 7, 255})) << "wrap " << wrap;
        EXPECT_EQ(textureTexel(texture, x0 + 100, x0 + 10),
                  (wrap ? Texel{0, 0, 0, 0} : Texel{9, 8, 7, 0}))
            << "wrap " << wrap;
        EXPECT_EQ(textureTexel(texture, 10, x0 + 50),
                  (wrap ? Texel{0, 0, 0, 0} : Texel{9, 8, 7, 0}))
            << "wrap " << wrap;
    }
}

// An area of the picture lands on its own place in the texture, whether its
// rows are whole (one after the other in the picture) or a narrower part of
// them, and so does the border beside it where it reaches an edge; the
// texels around them keep the old picture, and only theirs are written.
TEST_F(KrHWTextureTest, HolderUpdatesOfAnAreaReplaceOnlyThatArea)
{
    struct Case {
        KrRect area;
        bool wrap;
    };
    for (const Case& c :
         {Case{KrRect(10, 5, 29, 14), false}, Case{KrRect(10, 5, 29, 14), true},
          Case{KrRect(0, 20, 99, 24), false}, Case{KrRect(95, 45, 120, 60), false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.area.xmin << ", " << c.area.ymin << " to " << c.area.xmax << ", "
                     << c.area.ymax << " wrap " << c.wrap);
        const std::vector<KrRGBA> picture = gridPicture(100, 50);
        std::unique_ptr<KrTextureHolder> holder =
            MakeTextureHolder(false, picture.data(), 100, 50, c.wrap);
        ASSERT_NE(holder, nullptr);
        std::vector<KrRGBA> changed = picture;
        for (KrRGBA& pixel : changed) pixel.blue = 9;
        const std::uint64_t before = KrHWTexture::UpdatedTexels();
        UpdateHolder(*holder, changed.data(), 100, 50, c.area);
        const KrRect inside = c.area.Intersection(KrRect(0, 0, 99, 49));
        // With the border texels beside the edges the area reaches.
        const int border = c.wrap ? 0 : 1;
        const int written =
            (inside.Width() + (inside.xmin == 0 ? border : 0) + (inside.xmax == 99 ? border : 0)) *
            (inside.Height() + (inside.ymin == 0 ? border : 0) + (inside.ymax == 49 ? border : 0));
        EXPECT_EQ(KrHWTexture::UpdatedTexels() - before, static_cast<std::uint64_t>(written));
        const KrPreparedTexture texels = textureTexels(*holder->Texture());
        const int at = c.wrap ? 0 : 1;
        for (int y = -border; y < 50 + border; ++y) {
            for (int x = -border; x < 100 + border; ++x) {
                // A border texel repeats the edge pixel next to it.
                const int px = std::clamp(x, 0, 99);
                const int py = std::clamp(y, 0, 49);
                const int blue = inside.Contains(px, py) ? 9 : 77;
                const int alpha = px == x && py == y ? 200 : 0;
                const Texel texel = texelAt(texels, at + x, at + y);
                if (texel == Texel{px, py, blue, alpha}) continue;
                ADD_FAILURE() << "texel of picture pixel " << x << ", " << y << " is " << texel;
                return;
            }
        }
    }
}

TEST_F(KrHWTextureTest, CountFollowsTheLastHolder)
{
    ASSERT_EQ(KrHWTexture::TextureCount(), 0);
    EXPECT_FALSE(KrHWTexture::TextureCountExists());
    const std::vector<KrRGBA> picture = gridPicture(8, 8);
    std::unique_ptr<KrTextureHolder> first = MakeTextureHolder(false, picture.data(), 8, 8, false);
    ASSERT_NE(first, nullptr);
    std::unique_ptr<KrTextureHolder> other = MakeTextureHolder(false, picture.data(), 8, 8, true);
    auto second = std::make_unique<KrTextureHolder>(*first);
    EXPECT_EQ(KrHWTexture::TextureCount(), 2);
    EXPECT_EQ(first->Texture()->RefCount(), 2);
    EXPECT_EQ(second->Placement().picture, first->Placement().picture);

    first.reset();
    EXPECT_EQ(KrHWTexture::TextureCount(), 2);
    EXPECT_EQ(second->Texture()->RefCount(), 1);
    second.reset();
    EXPECT_EQ(KrHWTexture::TextureCount(), 1);
    other.reset();
    EXPECT_EQ(KrHWTexture::TextureCount(), 0);
    EXPECT_FALSE(KrHWTexture::TextureCountExists());
}

TEST_F(KrHWTextureTest, RenderTargetTextureIsTheRenderersTargetHoldingThePicture)
{
    KrEngine engine(screen_);
    ASSERT_TRUE(engine.initedSuccessFully());
    const std::vector<KrRGBA> picture = gridPicture(20, 10);
    std::unique_ptr<KrTextureHolder> holder = MakeTextureHolder(true, picture.data(), 20, 10, false);
    ASSERT_NE(holder, nullptr);
    KrHWTexture& texture = *holder->Texture();
    RenderTarget* target = texture.GetTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->texture, texture.GetHandle());
    EXPECT_NE(target->framebuffer, 0u);
    EXPECT_EQ(target->textureWidth, 32);
    EXPECT_EQ(target->textureHeight, 16);
    EXPECT_TRUE(texture.PixelsUploaded());
    EXPECT_EQ(textureTexel(texture, 6, 4), (Texel{5, 3, 77, 200}));
    holder.reset();
    EXPECT_EQ(KrHWTexture::TextureCount(), 0);
}

TEST_F(KrHWTextureTest, NoRenderTargetWithoutTheRenderer)
{
    const std::vector<KrRGBA> picture = gridPicture(4, 4);
    EXPECT_EQ(MakeTextureHolder(true, picture.data(), 4, 4, false), nullptr);
    EXPECT_EQ(KrHWTexture::TextureCount(), 0);
}

}  // namespace
