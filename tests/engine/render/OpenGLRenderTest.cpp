#include "engine/KrColorTransform.h"
#include "engine/render/OpenGLRender.h"
#include "engine/render/QuadRecord.h"
#include "engine/render/RenderTarget.h"
#include "tests/support/RenderWindowTest.h"

#include <vector>

namespace {

class OpenGLRenderTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render_.SetUp(4, kWidth, kHeight, true);
        ASSERT_TRUE(render_.HasFramebufferObjects());
    }

    // A texture of 2 x 2 pixels of one colour.
    GLuint makeTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
    {
        const std::uint8_t texel[4] = {r, g, b, a};
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), texel, texel + 4);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
        return texture;
    }

    static void placeQuad(QuadRecord& quad, float left, float top, float right, float bottom)
    {
        const float corners[4][4] = {
            {left, top, 0.0f, 0.0f},
            {right, top, 1.0f, 0.0f},
            {right, bottom, 1.0f, 1.0f},
            {left, bottom, 0.0f, 1.0f},
        };
        for (int i = 0; i < 4; ++i) {
            quad.vertices[i].x = corners[i][0];
            quad.vertices[i].y = corners[i][1];
            quad.vertices[i].u = corners[i][2];
            quad.vertices[i].v = corners[i][3];
        }
    }

    OpenGLRender render_;
};

struct TargetSizeCase {
    int width;
    int height;
    int textureWidth;
    int textureHeight;
};

TEST_F(OpenGLRenderTest, TargetTexturesArePowersOfTwoAndTheViewportTheSizeAskedFor)
{
    const TargetSizeCase cases[] = {
        {800, 600, 1024, 1024},
        {1, 1, 1, 1},
        {1024, 768, 1024, 1024},
        {1025, 513, 2048, 1024},
    };
    for (const TargetSizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        RenderTarget* target = render_.CreateRenderTarget(c.width, c.height, false);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->textureWidth, c.textureWidth);
        EXPECT_EQ(target->textureHeight, c.textureHeight);
        EXPECT_EQ(target->width, c.width);
        EXPECT_EQ(target->height, c.height);

        GLint size[2] = {0, 0};
        glBindTexture(GL_TEXTURE_2D, target->texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &size[0]);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &size[1]);
        EXPECT_EQ(size[0], c.textureWidth);
        EXPECT_EQ(size[1], c.textureHeight);

        GLint viewport[4] = {};
        render_.SetRenderTarget(target, false);
        EXPECT_EQ(render_.CurrentTarget(), target);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.height);

        render_.SetRenderTarget(nullptr, false);
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], kWidth);
        EXPECT_EQ(viewport[3], kHeight);
        render_.DeleteRenderTarget(target);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLRenderTest, UnusableSizesGiveNoTarget)
{
    EXPECT_EQ(render_.CreateRenderTarget(0, 600, false), nullptr);
    EXPECT_EQ(render_.CreateRenderTarget(800, -1, true), nullptr);
}

TEST_F(OpenGLRenderTest, WithoutSetUpThereAreNoTargets)
{
    OpenGLRender fresh;
    EXPECT_EQ(fresh.CreateRenderTarget(64, 64, false), nullptr);
}

TEST_F(OpenGLRenderTest, DeletingATargetTwiceLeavesTheOthersWorking)
{
    RenderTarget* first = render_.CreateRenderTarget(32, 32, false);
    RenderTarget* middle = render_.CreateRenderTarget(32, 32, true);
    RenderTarget* last = render_.CreateRenderTarget(32, 32, false);
    ASSERT_TRUE(first && middle && last);
    const GLuint firstTexture = first->texture;
    const GLuint lastTexture = last->texture;

    render_.DeleteRenderTarget(middle);
    render_.DeleteRenderTarget(middle);
    render_.DeleteRenderTarget(last);
    render_.DeleteRenderTarget(last);

    EXPECT_EQ(glIsTexture(firstTexture), GL_TRUE);
    EXPECT_EQ(glIsTexture(lastTexture), GL_FALSE);
    render_.BeginFrame(first, true);
    fillRect(0.0f, 0.0f, 32.0f, 32.0f, 0, 255, 0);
    EXPECT_TRUE(isRGB(rowPixel(5, 5), 0, 255, 0));
    render_.DeleteRenderTarget(first);
    EXPECT_EQ(render_.CurrentTarget(), nullptr);
}

// Canvases make their targets on their first draw, in the middle of a pass.
TEST_F(OpenGLRenderTest, ATargetMadeMidFrameLeavesTheDrawingWhereItWas)
{
    RenderTarget* drawing = render_.CreateRenderTarget(32, 32, false);
    ASSERT_NE(drawing, nullptr);
    render_.BeginFrame(drawing, true);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    render_.Clear(0);
    RenderTarget* made = render_.CreateRenderTarget(64, 64, false);
    ASSERT_NE(made, nullptr);
    fillRect(0.0f, 0.0f, 32.0f, 32.0f, 255, 255, 0);
    EXPECT_TRUE(isRGB(rowPixel(5, 5), 255, 255, 0));
    render_.DeleteRenderTarget(made);
    render_.DeleteRenderTarget(drawing);
}

TEST_F(OpenGLRenderTest, FlipPutsTheTopOfTheDrawingIntoTheFirstRow)
{
    struct Case {
        bool flipY;
        int redRow;
        int blackRow;
    };
    const Case cases[] = {{true, 1, 30}, {false, 30, 1}};
    RenderTarget* target = render_.CreateRenderTarget(64, 32, false);
    ASSERT_NE(target, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flipY ? "flipped" : "not flipped");
        render_.BeginFrame(target, c.flipY);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        render_.Clear(0);
        fillRect(0.0f, 0.0f, 64.0f, 4.0f, 255, 0, 0);
        EXPECT_TRUE(isRGB(rowPixel(10, c.redRow), 255, 0, 0));
        EXPECT_TRUE(isRGB(rowPixel(10, c.blackRow), 0, 0, 0));
    }
    render_.DeleteRenderTarget(target);
}

TEST_F(OpenGLRenderTest, ClearSetsTheDepthClearValueOnlyWhereThereIsDepth)
{
    struct Case {
        bool withDepth;
        double expected;
    };
    const Case cases[] = {{false, 0.5}, {true, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withDepth ? "with depth" : "without depth");
        RenderTarget* target = render_.CreateRenderTarget(16, 16, c.withDepth);
        ASSERT_NE(target, nullptr);
        glClearDepth(0.5);
        render_.BeginFrame(target, true);
        render_.Clear(0);
        GLdouble value = 0.0;
        glGetDoublev(GL_DEPTH_CLEAR_VALUE, &value);
        EXPECT_DOUBLE_EQ(value, c.expected);
        render_.DeleteRenderTarget(target);
    }
}

// The engine draws into its target flipped and presents it onto the screen
// flipped as well: the picture must come out the right way up.
TEST_F(OpenGLRenderTest, PresentedTargetIsTheRightWayUp)
{
    RenderTarget* target = render_.CreateRenderTarget(kWidth, kHeight, false);
    ASSERT_NE(target, nullptr);
    render_.BeginFrame(target, true);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    render_.Clear(0);
    fillRect(0.0f, 0.0f, 800.0f, 10.0f, 255, 0, 0);
    fillRect(0.0f, 590.0f, 800.0f, 600.0f, 0, 255, 0);
    fillRect(0.0f, 0.0f, 10.0f, 600.0f, 0, 0, 255);
    render_.EndFrame();

    render_.BeginFrame(nullptr, true);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    render_.Clear(0);
    render_.PresentTarget(target);

    EXPECT_TRUE(isRGB(screenPixel(400, 5), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(400, 595), 0, 255, 0));
    EXPECT_TRUE(isRGB(screenPixel(5, 300), 0, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(400, 300), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(799, 599), 0, 255, 0));

    // Blending and filtering are back to normal for the next draws.
    EXPECT_EQ(glIsEnabled(GL_BLEND), GL_TRUE);
    GLint filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR);
    render_.DeleteRenderTarget(target);
}

// A quad that blends additively must not leave its blend function to the
// next quad, which asks for normal blending.
TEST_F(OpenGLRenderTest, EachQuadBlendsAsItsRecordSays)
{
    const GLuint texture = makeTexture(255, 0, 0, 128);
    render_.BeginFrame(nullptr, false);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    render_.Clear(0);
    render_.SetWriteRGBABlend();

    QuadRecord quad;
    quad.texture = texture;
    quad.flags = 0;
    placeQuad(quad, 0.0f, 0.0f, 100.0f, 100.0f);
    render_.DrawQuad(quad);
    quad.flags = QuadRecord::NORMAL_BLEND;
    placeQuad(quad, 200.0f, 0.0f, 300.0f, 100.0f);
    render_.DrawQuad(quad);

    EXPECT_TRUE(isRGB(screenPixel(50, 50), 128, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(250, 50), 128, 0, 127));
    glDeleteTextures(1, &texture);
}

struct ColourCase {
    const char* name;
    KrColorTransform transform;
    int r;
    int g;
    int b;
};

KrColorTransform made(void (*change)(KrColorTransform&))
{
    KrColorTransform transform;
    change(transform);
    return transform;
}

// Quads follow one another with different transforms, so a texture state
// left by one quad would show in the next.
TEST_F(OpenGLRenderTest, QuadsTakeTheColourTransformOfTheirRecord)
{
    const ColourCase cases[] = {
        {"identity", KrColorTransform(), 200, 100, 40},
        {"multipliers", made([](KrColorTransform& t) {
             t.SetRed(128, 0);
             t.SetBlue(0, 0);
         }),
         100, 100, 0},
        {"offsets", made([](KrColorTransform& t) { t.Brighten(100); }), 222, 161, 124},
        {"alpha", made([](KrColorTransform& t) { t.SetAlpha(128); }), 100, 50, 20},
        {"identity again", KrColorTransform(), 200, 100, 40},
    };
    const GLuint texture = makeTexture(200, 100, 40, 255);
    render_.BeginFrame(nullptr, false);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    render_.Clear(0);
    render_.SetWriteRGBABlend();

    QuadRecord quad;
    quad.texture = texture;
    float left = 0.0f;
    for (const ColourCase& c : cases) {
        quad.colourTransform = c.transform;
        placeQuad(quad, left, 0.0f, left + 50.0f, 50.0f);
        render_.DrawQuad(quad);
        left += 100.0f;
    }
    left = 25.0f;
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Pixel got = screenPixel(static_cast<int>(left), 25);
        EXPECT_TRUE(isRGB(got, c.r, c.g, c.b, 3));
        left += 100.0f;
    }
    glDeleteTextures(1, &texture);
}

}  // namespace
