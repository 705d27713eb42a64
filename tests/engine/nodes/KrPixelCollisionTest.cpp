#include "engine/nodes/KrPixelCollision.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace {

using vaultwriter::Pixel;

// A texture sprite showing the 4 x 4 rectangle at (0, 0) of a 16 x 16
// picture at its position. The picture's alpha is alpha everywhere, or
// only at opaquePixel when one is given (the rest is 0).
struct TexSprite {
    explicit TexSprite(int alpha, int opaqueX = -1, int opaqueY = -1)
    {
        vaultwriter::Texture record;
        record.name = "T";
        record.number = 3;
        record.picture =
            vaultwriter::Picture(16, 16, Pixel(0, 0, 0, std::uint8_t(opaqueX < 0 ? alpha : 0)));
        if (opaqueX >= 0) record.picture.Set(opaqueX, opaqueY, Pixel(0, 0, 0, std::uint8_t(alpha)));
        texture = spritetest::readPayload<KrTextureResource>(spritetest::texturePayload(record));
        resource = spritetest::readPayload<KrTexSpriteResource>(spritetest::texSpritePayload(
            {"S", 0, {{"A", 0, {spritetest::rectFrame(3, 0, 0, 4, 4)}}}}));
        resource->Actions()[0]->GetFrame(0)->ToTex()->SetTexture(texture.get());
        sprite = std::make_unique<KrSprite>(resource.get());
    }

    KrSprite* place(float x, float y, float scale = 1.0f, float angle = 0.0f)
    {
        sprite->SetPos(x, y, KR_ALL_WINDOWS);
        sprite->SetUniformScale(scale);
        sprite->SetRotZ(angle, KR_ALL_WINDOWS);
        sprite->CalcTransform(0);
        return sprite.get();
    }

    std::unique_ptr<KrTextureResource> texture;
    std::unique_ptr<KrTexSpriteResource> resource;
    std::unique_ptr<KrSprite> sprite;
};

struct OverlapCase {
    std::string name;
    int alphaA;
    int alphaB;
    int dx;
    int dy;
    bool collides;
};

void PrintTo(const OverlapCase& c, std::ostream* out)
{
    *out << c.name;
}

class PixelOverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Both sprites stand at (10, 10); b is moved by the offset.
TEST_P(PixelOverlapTest, AlphasAddingUpToMoreThan255Collide)
{
    const OverlapCase& c = GetParam();
    TexSprite a(c.alphaA);
    TexSprite b(c.alphaB);
    EXPECT_EQ(spritePixelsOverlap(a.place(10, 10), b.place(10, 10), c.dx, c.dy), c.collides);
    EXPECT_EQ(spritePixelsOverlap(b.sprite.get(), a.sprite.get(), -c.dx, -c.dy), c.collides);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PixelOverlapTest,
    ::testing::Values(OverlapCase{"half_and_below_half", 127, 128, 0, 0, false},
                      OverlapCase{"two_halves", 128, 128, 0, 0, true},
                      OverlapCase{"opaque_on_clear", 255, 0, 0, 0, false},
                      OverlapCase{"last_column_and_row_only", 255, 255, 3, 3, true},
                      OverlapCase{"last_column_only", 255, 255, 3, -3, true},
                      OverlapCase{"side_by_side", 255, 255, 4, 0, false},
                      OverlapCase{"one_above_the_other", 255, 255, 0, -4, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(KrPixelCollisionTest, TheFramesLastRowAndColumnCount)
{
    // Only a's bottom-right pixel is opaque.
    TexSprite a(255, 3, 3);
    TexSprite b(255);
    EXPECT_TRUE(spritePixelsOverlap(a.place(0, 0), b.place(0, 0), 0, 0));
    EXPECT_TRUE(spritePixelsOverlap(a.sprite.get(), b.sprite.get(), 3, 3));
    EXPECT_FALSE(spritePixelsOverlap(a.sprite.get(), b.sprite.get(), 4, 3));
}

TEST(KrPixelCollisionTest, BeyondAScaledOrTurnedFrameIsTransparent)
{
    // The picture is opaque well beyond the frame's 4 x 4 rectangle: the
    // larger bounds of a scaled or turned sprite must not reach it.
    for (const auto& [scale, angle] : {std::pair{3.0f, 0.0f}, std::pair{2.0f, 0.785398f}}) {
        TexSprite a(255);
        TexSprite b(255);
        KrSprite* big = a.place(0, 0, scale, angle);
        const KrRect bounds = big->Bounds(0);
        ASSERT_GE(bounds.xmax - bounds.xmin, 8) << scale << " " << angle;
        ASSERT_GE(bounds.ymax - bounds.ymin, 8) << scale << " " << angle;
        // b covers the bounds' last two rows and columns only.
        KrSprite* small = b.place(0, 0);
        EXPECT_FALSE(spritePixelsOverlap(big, small, bounds.xmax - 1, bounds.ymax - 1))
            << scale << " " << angle;
        EXPECT_FALSE(spritePixelsOverlap(small, big, 1 - bounds.xmax, 1 - bounds.ymax));
        EXPECT_TRUE(spritePixelsOverlap(big, small, bounds.xmin, bounds.ymin));
    }
}

TEST(KrPixelCollisionTest, OnlyTextureSpritesCollide)
{
    TexSprite a(255);
    KrImNode plain;
    EXPECT_FALSE(spritePixelsOverlap(a.place(0, 0), &plain, 0, 0));
    EXPECT_FALSE(spritePixelsOverlap(&plain, a.sprite.get(), 0, 0));
    EXPECT_FALSE(spritePixelsOverlap(nullptr, a.sprite.get(), 0, 0));

    auto runs = spritetest::readSprite<KrSpriteResource>(
        {"R", 0, {spritetest::widthCodedAction("A", 0, 1)}});
    KrSprite rle(runs.get());
    rle.CalcTransform(0);
    EXPECT_FALSE(spritePixelsOverlap(a.sprite.get(), &rle, 0, 0));

    // A frame whose texture was never linked has no pixels.
    TexSprite unlinked(255);
    unlinked.resource->Actions()[0]->GetFrame(0)->ToTex()->SetTexture(nullptr);
    EXPECT_FALSE(spritePixelsOverlap(a.sprite.get(), unlinked.place(0, 0), 0, 0));
}

TEST(KrPixelCollisionTest, OffsetsNearTheIntRangeDoNotWrapRound)
{
    TexSprite a(255);
    TexSprite b(255);
    EXPECT_FALSE(spritePixelsOverlap(a.place(0, 0), b.place(0, 0), 2147483647, 2147483647));
    EXPECT_FALSE(spritePixelsOverlap(a.sprite.get(), b.sprite.get(), -2147483647 - 1, 0));
}

}  // namespace
