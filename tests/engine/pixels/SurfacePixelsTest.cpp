// Pixel access on SDL surfaces of each depth that pictures arrive in.
#include "engine/pixels/SurfacePixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

SurfacePtr makeSurface(int bits, Uint32 r, Uint32 g, Uint32 b, Uint32 a, int w = 4, int h = 3)
{
    SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, r, g, b, a));
    if (surface) std::memset(surface->pixels, 0, surface->pitch * surface->h);
    return surface;
}

std::vector<int> readPixel(SDL_Surface* surface, int x, int y)
{
    std::uint8_t r = 11, g = 22, b = 33, a = 44;
    getSurfacePixel(surface, x, y, r, g, b, a);
    return {r, g, b, a};
}

std::vector<int> bytesAt(SDL_Surface* surface, int x, int y)
{
    const int bpp = surface->format->BytesPerPixel;
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
    return std::vector<int>(p, p + bpp);
}

struct FormatCase {
    const char* name;
    int bits;
    Uint32 r, g, b, a;
    std::vector<int> bytes;  // of (200, 100, 50, 128) as stored, in memory order
    std::vector<int> read;   // what reading that pixel back gives
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class SurfacePixelTest : public testing::TestWithParam<FormatCase> {};

TEST_P(SurfacePixelTest, WritesAndReadsOneColour)
{
    const FormatCase& c = GetParam();
    SurfacePtr surface = makeSurface(c.bits, c.r, c.g, c.b, c.a);
    ASSERT_NE(surface, nullptr);

    setSurfacePixel(surface.get(), 2, 1, 200, 100, 50, 128);

    EXPECT_EQ(bytesAt(surface.get(), 2, 1), c.bytes);
    EXPECT_EQ(readPixel(surface.get(), 2, 1), c.read);
    EXPECT_EQ(readPixel(surface.get(), 1, 1), (std::vector<int>{0, 0, 0, c.a ? 0 : 255}));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SurfacePixelTest,
    testing::Values(
        // 200 >> 3 = 25, 100 >> 2 = 25, 50 >> 3 = 6: 11001 011001 00110 = 0xCB26.
        // Reading back fills the dropped low bits from the top ones:
        // 11001 110, 011001 01, 00110 001.
        FormatCase{"Rgb565", 16, 0xF800, 0x07E0, 0x001F, 0, {0x26, 0xCB}, {206, 101, 49, 255}},
        // Nibbles a=8 r=12 g=6 b=3: 0x8C63; each reads back as nibble x 17.
        FormatCase{"Argb4444", 16, 0x0F00, 0x00F0, 0x000F, 0xF000, {0x63, 0x8C}, {204, 102, 51, 136}},
        FormatCase{"Rgb24", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, {50, 100, 200}, {200, 100, 50, 255}},
        FormatCase{"Bgr24", 24, 0x0000FF, 0x00FF00, 0xFF0000, 0, {200, 100, 50}, {200, 100, 50, 255}},
        FormatCase{"Argb32", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000,
                   {50, 100, 200, 128}, {200, 100, 50, 128}},
        FormatCase{"Abgr32", 32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000,
                   {200, 100, 50, 128}, {200, 100, 50, 128}},
        FormatCase{"Xrgb32", 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0, {50, 100, 200, 0},
                   {200, 100, 50, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurfacePixelOtherTest, PalettedPixelsAreNotTouched)
{
    SurfacePtr surface = makeSurface(8, 0, 0, 0, 0);
    ASSERT_NE(surface, nullptr);

    setSurfacePixel(surface.get(), 1, 1, 200, 100, 50, 128);

    EXPECT_EQ(bytesAt(surface.get(), 1, 1), std::vector<int>{0});
    EXPECT_EQ(readPixel(surface.get(), 1, 1), (std::vector<int>{11, 22, 33, 44}));
}

// Past the end of a row is the start of the next one in memory.
TEST(SurfacePixelOtherTest, PositionsOutsideAreIgnored)
{
    SurfacePtr surface = makeSurface(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    ASSERT_NE(surface, nullptr);

    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{4, 0}, {-1, 1}, {0, 3}, {0, -1}})
        setSurfacePixel(surface.get(), x, y, 200, 100, 50, 128);

    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(readPixel(surface.get(), x, y), (std::vector<int>{0, 0, 0, 0})) << x << ',' << y;
    EXPECT_EQ(readPixel(surface.get(), 4, 0), (std::vector<int>{11, 22, 33, 44}));
    EXPECT_EQ(readPixel(nullptr, 0, 0), (std::vector<int>{11, 22, 33, 44}));
}

// Alpha of the 6 x 3 surface:
//   0   0   0 255   0   0
//   0   1   0   0   0   0
//   0   0   0   0   0   0
class ClearRunsTest : public testing::Test {
protected:
    void SetUp() override
    {
        surface = makeSurface(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 6, 3);
        ASSERT_NE(surface, nullptr);
        setSurfacePixel(surface.get(), 3, 0, 9, 9, 9, 255);
        setSurfacePixel(surface.get(), 1, 1, 9, 9, 9, 1);
    }

    SurfacePtr surface;
};

TEST_F(ClearRunsTest, CountRightToTheFirstVisiblePixelOrTheLastColumn)
{
    EXPECT_EQ(countClearRight(surface.get(), 0, 0, 5), 3);
    EXPECT_EQ(countClearRight(surface.get(), 3, 0, 5), 0);
    EXPECT_EQ(countClearRight(surface.get(), 4, 0, 5), 2);
    EXPECT_EQ(countClearRight(surface.get(), 0, 0, 1), 2);
    EXPECT_EQ(countClearRight(surface.get(), 2, 1, 100), 4);
    EXPECT_EQ(countClearRight(surface.get(), 0, 2, 5), 6);
    EXPECT_EQ(countClearRight(surface.get(), 0, 3, 5), 0);
}

TEST_F(ClearRunsTest, CountDownToTheFirstVisiblePixelOrTheLastRow)
{
    EXPECT_EQ(countClearDown(surface.get(), 1, 0, 2), 1);
    EXPECT_EQ(countClearDown(surface.get(), 3, 0, 2), 0);
    EXPECT_EQ(countClearDown(surface.get(), 3, 1, 2), 2);
    EXPECT_EQ(countClearDown(surface.get(), 0, 0, 1), 2);
    EXPECT_EQ(countClearDown(surface.get(), 5, 0, 100), 3);
}

TEST(ClearRunsWithoutAlphaTest, NothingIsClear)
{
    SurfacePtr rgb = makeSurface(24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    SurfacePtr paletted = makeSurface(8, 0, 0, 0, 0);
    ASSERT_NE(rgb, nullptr);
    ASSERT_NE(paletted, nullptr);

    EXPECT_EQ(countClearRight(rgb.get(), 0, 0, 3), 0);
    EXPECT_EQ(countClearDown(rgb.get(), 0, 0, 2), 0);
    EXPECT_EQ(countClearRight(paletted.get(), 0, 0, 3), 0);
}

}  // namespace
