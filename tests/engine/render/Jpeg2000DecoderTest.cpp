#include "engine/render/Jpeg2000Decoder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <string>

namespace {

// Threads started by the thread that reads this counter: every thread the
// process starts, the decoder library's own included, is started through
// pthread_create below.
thread_local int t_threadsStarted = 0;

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept
{
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Create create = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    ++t_threadsStarted;
    return create(thread, attributes, start, argument);
}

namespace {

using vaultwriter::Jpeg2000Container;
using vaultwriter::Jpeg2000Plane;
using vaultwriter::Picture;
using vaultwriter::Pixel;

// Every channel differs from the others and from pixel to pixel, so a
// swapped channel or a shifted row shows.
Picture gradient(int width, int height)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Set(x, y, Pixel(std::uint8_t(x * 7 + y), std::uint8_t(200 - x - 3 * y),
                                    std::uint8_t(x * y), std::uint8_t(255 - 11 * x - y)));
        }
    }
    return picture;
}

std::string encode(const Picture& picture, Jpeg2000Plane plane, Jpeg2000Container container)
{
    std::string out;
    EXPECT_TRUE(vaultwriter::EncodeJpeg2000(picture, plane, container, out));
    return out;
}

const std::uint8_t* bytes(const std::string& s)
{
    return reinterpret_cast<const std::uint8_t*>(s.data());
}

// The larger picture spans many code blocks: every pixel must come back as
// it went in, in every one of them.
TEST(Jpeg2000DecoderTest, TexturePixelsComeBackLosslessFromCodestreamsAndJp2Files)
{
    struct Case {
        int width;
        int height;
        Jpeg2000Container container;
    };
    const Case cases[] = {
        {19, 13, Jpeg2000Container::Codestream},
        {19, 13, Jpeg2000Container::Jp2},
        {517, 301, Jpeg2000Container::Codestream},
    };
    for (const Case& c : cases) {
        const Jpeg2000Container container = c.container;
        const Picture picture = gradient(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (container == Jpeg2000Container::Jp2 ? " JP2" : " codestream"));
        const std::string colour = encode(picture, Jpeg2000Plane::Colour, container);
        const std::string alpha = encode(picture, Jpeg2000Plane::Alpha, container);
        int width = 0;
        int height = 0;
        std::string error;
        const auto pixels = Jpeg2000Decoder::DecodeTexturePixels(
            bytes(colour), colour.size(), bytes(alpha), alpha.size(), width, height, error);
        ASSERT_NE(pixels, nullptr) << error;
        ASSERT_EQ(width, c.width);
        ASSERT_EQ(height, c.height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const KrRGBA& got = pixels[y * width + x];
                const std::uint32_t want = picture.At(x, y);
                ASSERT_EQ(got.red, vaultwriter::RedOf(want)) << x << "," << y;
                ASSERT_EQ(got.green, vaultwriter::GreenOf(want)) << x << "," << y;
                ASSERT_EQ(got.blue, vaultwriter::BlueOf(want)) << x << "," << y;
                ASSERT_EQ(got.alpha, vaultwriter::AlphaOf(want)) << x << "," << y;
            }
        }
    }
}

// Textures decode on the loader, already a thread of its own: workers of the
// library would cost more than they save, small textures above all, where
// starting them took a hundred times the decode itself.
TEST(Jpeg2000DecoderTest, TexturesDecodeOnTheCallingThreadAlone)
{
    // The library starts the workers this asks for with every decoder it
    // makes, before the engine can choose.
    testsupport::ScopedEnvironment environment;
    environment.set("OPJ_NUM_THREADS", nullptr);
    const int sides[] = {32, 64, 517};
    for (const int side : sides) {
        SCOPED_TRACE(std::to_string(side) + "x" + std::to_string(side));
        const Picture picture = gradient(side, side);
        const std::string colour =
            encode(picture, Jpeg2000Plane::Colour, Jpeg2000Container::Codestream);
        const std::string alpha =
            encode(picture, Jpeg2000Plane::Alpha, Jpeg2000Container::Codestream);
        int width = 0;
        int height = 0;
        std::string error;
        const int startedBefore = t_threadsStarted;
        const auto pixels = Jpeg2000Decoder::DecodeTexturePixels(
            bytes(colour), colour.size(), bytes(alpha), alpha.size(), width, height, error);
        EXPECT_EQ(t_threadsStarted - startedBefore, 0);
        ASSERT_NE(pixels, nullptr) << error;
    }
}

TEST(Jpeg2000DecoderTest, ColourComesFromTheColourStreamAndAlphaFromTheAlphaStream)
{
    // Pictures that disagree everywhere: only the right stream's channels
    // may reach the result.
    const Picture colourPicture(4, 3, Pixel(10, 20, 30, 99));
    const Picture alphaPicture(4, 3, Pixel(1, 2, 3, 200));
    const std::string colour = encode(colourPicture, Jpeg2000Plane::Colour, Jpeg2000Container::Codestream);
    const std::string alpha = encode(alphaPicture, Jpeg2000Plane::Alpha, Jpeg2000Container::Codestream);
    int width = 0;
    int height = 0;
    std::string error;
    const auto pixels = Jpeg2000Decoder::DecodeTexturePixels(bytes(colour), colour.size(), bytes(alpha),
                                                             alpha.size(), width, height, error);
    ASSERT_NE(pixels, nullptr) << error;
    EXPECT_EQ(pixels[5], KrRGBA(10, 20, 30, 200));
}

struct BadStreamCase {
    const char* name;
    std::string colour;
    std::string alpha;
    const char* errorNames;
};

// The stream with a 32-bit field of the codestream's size marker replaced
// (offset from the start of the codestream, big-endian).
std::string withSizeField(std::string stream, std::size_t offset, std::uint32_t value)
{
    const std::size_t box = stream.find("jp2c");
    const std::size_t start = box == std::string::npos ? 0 : box + 4;
    for (int i = 0; i < 4; ++i) stream[start + offset + i] = char(value >> (24 - 8 * i));
    return stream;
}

TEST(Jpeg2000DecoderTest, BadStreamsGiveNoPictureAndSayWhy)
{
    const std::string good = encode(gradient(8, 8), Jpeg2000Plane::Colour, Jpeg2000Container::Codestream);
    const std::string goodAlpha = encode(gradient(8, 8), Jpeg2000Plane::Alpha, Jpeg2000Container::Codestream);
    const std::string otherSizeAlpha = encode(gradient(8, 9), Jpeg2000Plane::Alpha, Jpeg2000Container::Jp2);
    std::string damaged = good;
    for (std::size_t i = good.size() / 3; i < good.size(); ++i) damaged[i] = char(0x5A);
    const BadStreamCase cases[] = {
        {"garbage", "not a picture at all", goodAlpha, "colour"},
        {"empty alpha", good, "", "alpha"},
        {"truncated colour", good.substr(0, good.size() / 2), goodAlpha, "colour"},
        {"damaged colour data", damaged, goodAlpha, "colour"},
        {"alpha of another size", good, otherSizeAlpha, "differ in size"},
        {"grey picture as colour", goodAlpha, goodAlpha, "components"},
        // Damaged size markers are refused before the library sizes its
        // tables from them.
        {"huge picture", withSizeField(good, 8, 100000), goodAlpha, "out of range"},
        {"huge picture in a JP2 file", good,
         withSizeField(encode(gradient(8, 8), Jpeg2000Plane::Alpha, Jpeg2000Container::Jp2), 12, 0x7FFFFFFF),
         "out of range"},
        {"one-pixel tiles over a large grid",
         withSizeField(withSizeField(withSizeField(withSizeField(good, 8, 4096), 12, 4096), 24, 1), 28, 1),
         goodAlpha, "tiles"},
    };
    for (const BadStreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        int width = -1;
        int height = -1;
        std::string error;
        const auto pixels = Jpeg2000Decoder::DecodeTexturePixels(
            bytes(c.colour), c.colour.size(), bytes(c.alpha), c.alpha.size(), width, height, error);
        EXPECT_EQ(pixels, nullptr);
        EXPECT_EQ(width, 0);
        EXPECT_EQ(height, 0);
        EXPECT_NE(error.find(c.errorNames), std::string::npos) << error;
    }
}

TEST(Jpeg2000DecoderTest, NullDataIsNoStream)
{
    Jpeg2000Picture picture;
    std::string error;
    EXPECT_FALSE(Jpeg2000Decoder::Decode(nullptr, 100, 1, picture, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
