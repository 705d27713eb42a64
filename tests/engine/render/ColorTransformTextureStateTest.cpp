// A textured quad drawn with each kind of colour transform, read back from
// a real OpenGL window.
#include "engine/render/ColorTransformTextureState.h"
#include "tests/support/RenderWindowTest.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The one texel every case draws.
constexpr GLubyte TEXEL[4] = {200, 100, 50, 255};

class TextureStateWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        ASSERT_TRUE(startSdlVideo()) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(32, 32, 32, SDL_OPENGL), nullptr) << SDL_GetError();
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, TEXEL);
        glEnable(GL_TEXTURE_2D);
        // Over black, what reaches the screen is colour x alpha.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void TearDown() override
    {
        if (texture) glDeleteTextures(1, &texture);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::vector<int> drawAndRead()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glEnd();
        GLubyte pixel[4] = {};
        glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return {pixel[0], pixel[1], pixel[2]};
    }

    GLuint texture = 0;
};

struct TransformCase {
    const char* name;
    bool plain;
    std::uint32_t multipliers;      // 0x00RRGGBB
    std::uint32_t offsetsAndAlpha;  // 0xAARRGGBB
};

void PrintTo(const TransformCase& c, std::ostream* out)
{
    *out << c.name;
}

// What the transform makes of the texel, in bytes: (offset + multiplier x
// texel / 255) x alpha / 255 per channel, alpha scaling as the blend does.
std::vector<int> expectedColour(const TransformCase& c)
{
    if (c.plain) return {TEXEL[0], TEXEL[1], TEXEL[2]};
    const double alpha = ((c.offsetsAndAlpha >> 24) & 0xFF) / 255.0;
    std::vector<int> colour;
    for (int shift : {16, 8, 0}) {
        const double m = (c.multipliers >> shift) & 0xFF;
        const double o = (c.offsetsAndAlpha >> shift) & 0xFF;
        const double texel = TEXEL[(16 - shift) / 8];
        colour.push_back(static_cast<int>((o + m * texel / 255.0) * alpha + 0.5));
    }
    return colour;
}

class ColorTransformTextureStateTest : public TextureStateWindowTest,
                                   public testing::WithParamInterface<TransformCase> {};

TEST_P(ColorTransformTextureStateTest, GivesOffsetPlusMultiplierTimesTexel)
{
    const TransformCase& c = GetParam();
    setColorTransformTextureState(c.plain, c.multipliers, c.offsetsAndAlpha, false);

    const std::vector<int> actual = drawAndRead();
    const std::vector<int> expected = expectedColour(c);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTransformTextureStateTest,
    testing::Values(TransformCase{"Plain", true, 0x00112233, 0x00445566},
                    TransformCase{"MultipliersOnly", false, 0x0080FF00, 0xFF000000},
                    TransformCase{"WithOffsets", false, 0x0080FF00, 0xFF0A00C8},
                    TransformCase{"AlphaOnly", false, 0x00FFFFFF, 0x80000000},
                    TransformCase{"OffsetsAndAlpha", false, 0x00806040, 0x80204060},
                    TransformCase{"SolidColour", false, 0x00000000, 0xFF3366CC}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain draw after a tinted one must not keep the tint.
TEST_F(TextureStateWindowTest, PlainResetsTheColourOfAnEarlierTransform)
{
    setColorTransformTextureState(false, 0x00000000, 0x80FF0000, false);
    drawAndRead();
    setColorTransformTextureState(true, 0x00FFFFFF, 0xFF000000, false);

    const std::vector<int> actual = drawAndRead();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], TEXEL[i], 2) << "channel " << i;
}

TEST_F(TextureStateWindowTest, AddressingAndFiltering)
{
    GLint wrapS = 0, wrapT = 0, minFilter = 0, magFilter = 0;

    setColorTransformTextureState(true, 0, 0, true);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_REPEAT);

    setColorTransformTextureState(true, 0, 0, false);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(wrapS, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(wrapT, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(minFilter, GL_LINEAR);
    EXPECT_EQ(magFilter, GL_LINEAR);
}

}  // namespace
