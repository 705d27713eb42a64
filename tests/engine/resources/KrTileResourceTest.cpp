#include "engine/resources/KrTileResource.h"

#include "engine/KrStream.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A tile of width x height pixels of one colour, read from its record.
std::unique_ptr<KrTileResource> ReadTile(int width, int height, std::uint32_t colour, bool alpha)
{
    std::string payload;
    vaultwriter::EncodeTilePayload({"TILE", 4, vaultwriter::Picture(width, height, colour), alpha}, payload);
    KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    auto tile = std::make_unique<KrTileResource>(stream);
    EXPECT_FALSE(stream.Failed()) << stream.Error();
    EXPECT_EQ(stream.Remaining(), 0u);
    return tile;
}

// Tiles scale evenly by the second factor: asked for (2, 3) the tile files
// a copy three times its size under (3, 3).
TEST(KrTileResourceTest, ScaleCacheUsesTheSecondFactorForBothAxes)
{
    std::unique_ptr<KrTileResource> tile = ReadTile(4, 2, vaultwriter::Pixel(200, 100, 50), false);
    tile->BuildScaleCache(2.0f, 3.0f);

    EXPECT_FALSE(tile->HasScaleCache(2.0f, 3.0f));
    ASSERT_TRUE(tile->HasScaleCache(3.0f, 3.0f));
    const KrPixelStore* scaled = tile->ScaledPixels(3.0f, 3.0f);
    EXPECT_EQ(scaled->Width(), 12);
    EXPECT_EQ(scaled->Height(), 6);
    EXPECT_FALSE(scaled->HasAlpha());
    // The bilinear filter truncates each weighted term, so a flat colour may
    // lose a unit or two.
    const KrRGBA* middle = scaled->PixelAt(6, 3);
    EXPECT_NEAR(middle->red, 200, 2);
    EXPECT_NEAR(middle->green, 100, 2);
    EXPECT_NEAR(middle->blue, 50, 2);
}

TEST(KrTileResourceTest, ScaleCacheIsBuiltOnceAndFreedWhole)
{
    std::unique_ptr<KrTileResource> tile = ReadTile(8, 4, vaultwriter::Pixel(10, 20, 30, 40), true);
    tile->BuildScaleCache(0.5f, 0.5f);
    const KrPixelStore* first = tile->ScaledPixels(0.5f, 0.5f);
    tile->BuildScaleCache(0.5f, 0.5f);
    tile->BuildScaleCache(1.0f, 2.0f);

    EXPECT_EQ(tile->ScaledPixels(0.5f, 0.5f), first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 4);
    EXPECT_EQ(first->Height(), 2);
    EXPECT_TRUE(first->HasAlpha());
    EXPECT_TRUE(tile->HasScaleCache(2.0f, 2.0f));

    tile->FreeScaleCache();
    EXPECT_FALSE(tile->HasScaleCache(0.5f, 0.5f));
    EXPECT_FALSE(tile->HasScaleCache(2.0f, 2.0f));
}

} // namespace
