// Image files become canvas resources through SDL_image: palettised and
// 24-bit pictures are converted to 32-bit, pictures without alpha are opaque.
#include "engine/resources/KrCanvasResource.h"
#include "tests/support/ScopedWorkingFolder.h"
#include "tests/support/TempDir.h"
#include "tests/tools/PngFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

// Column x, row y of the test pictures: every pixel differs.
KrRGBA expectedColour(int x, int y) { return KrRGBA(std::uint8_t(40 * x + 10), std::uint8_t(60 * y + 20), 200, 255); }

// A bmp of 3 x 2 pixels saved from a surface of that depth.
bool saveBmp(const std::string& path, int bitsPerPixel)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 2, bitsPerPixel, 0, 0, 0, 0);
    if (!surface) return false;
    if (bitsPerPixel == 8) {
        SDL_Color colours[6];
        for (int i = 0; i < 6; ++i) {
            const KrRGBA c = expectedColour(i % 3, i / 3);
            colours[i] = SDL_Color{c.red, c.green, c.blue, 0};
        }
        SDL_SetColors(surface, colours, 0, 6);
    }
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const KrRGBA c = expectedColour(x, y);
            const Uint32 value = bitsPerPixel == 8 ? Uint32(y * 3 + x) : SDL_MapRGB(surface->format, c.red, c.green, c.blue);
            auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
            for (int b = 0; b < surface->format->BytesPerPixel; ++b) p[b] = Uint8(value >> (8 * b));
        }
    }
    const bool saved = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

// The same picture as an RGBA png whose right column is half transparent.
bool savePng(const std::string& path)
{
    vaultwriter::Picture picture(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            const KrRGBA c = expectedColour(x, y);
            picture.Set(x, y, vaultwriter::Pixel(c.red, c.green, c.blue, x == 2 ? 128 : 255));
        }
    }
    toolstest::SavePng(picture, path);
    return true;
}

TEST(CanvasImageLoadTest, EveryDepthBecomesThirtyTwoBitPixels)
{
    testsupport::TempDir folder;
    struct Case {
        const char* file;
        std::function<bool(const std::string&)> save;
        std::uint8_t rightAlpha;
    };
    const Case cases[] = {
        {"palette.bmp", [](const std::string& p) { return saveBmp(p, 8); }, 255},
        {"true.bmp", [](const std::string& p) { return saveBmp(p, 24); }, 255},
        {"alpha.png", savePng, 128},
    };
    for (const Case& c : cases) {
        const std::string path = folder.file(c.file);
        ASSERT_TRUE(c.save(path)) << c.file << ": " << SDL_GetError();
        std::string error;
        std::unique_ptr<KrCanvasResource> canvas = createCanvasResourceFromImage(path, error);
        ASSERT_NE(canvas, nullptr) << c.file << ": " << error;
        EXPECT_EQ(canvas->ResourceName(), "encoder");
        EXPECT_FALSE(canvas->IsRenderTarget());
        ASSERT_EQ(canvas->Width(), 3) << c.file;
        ASSERT_EQ(canvas->Height(), 2) << c.file;
        EXPECT_TRUE(canvas->PixelStore().HasAlpha());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                KrRGBA expected = expectedColour(x, y);
                if (x == 2) expected.alpha = c.rightAlpha;
                EXPECT_EQ(*canvas->PixelStore().PixelAt(x, y), expected) << c.file << " at " << x << ", " << y;
            }
        }
    }
}

// Data written on Windows names files with '\' and in any letter case.
TEST(CanvasImageLoadTest, PathsGoThroughTheDataResolver)
{
    testsupport::TempDir folder;
    folder.makeFolder("splash");
    ASSERT_TRUE(saveBmp(folder.file("splash/logo.bmp"), 24));
    testsupport::ScopedWorkingFolder working(folder.path());
    ASSERT_TRUE(working.entered());
    std::string error;
    std::unique_ptr<KrCanvasResource> canvas = createCanvasResourceFromImage("Splash\\LOGO.bmp", error);
    ASSERT_NE(canvas, nullptr) << error;
    EXPECT_EQ(*canvas->PixelStore().PixelAt(1, 1), expectedColour(1, 1));
}

TEST(CanvasImageLoadTest, FailuresGiveNullAndTheirText)
{
    testsupport::TempDir folder;
    std::ofstream(folder.file("text.png")) << "not a picture";
    struct Case {
        std::string path;
        std::string error;
    };
    for (const Case& c : {Case{"", "No filename for a surface specified"},
                          Case{folder.file("missing.png"), "Failed to load surface '" + folder.file("missing.png") + "'."},
                          Case{folder.file("text.png"), "Failed to load surface '" + folder.file("text.png") + "'."}}) {
        std::string error;
        EXPECT_EQ(createCanvasResourceFromImage(c.path, error), nullptr) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
