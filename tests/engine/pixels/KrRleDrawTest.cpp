#include "engine/KrColorTransform.h"
#include "engine/render/KrHWTexture.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/pixels/KrRle.h"
#include "engine/KrStream.h"
#include "engine/KrTransform.h"
#include "engine/render/OpenGLRender.h"
#include "tests/support/RenderWindowTest.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vaultwriter::Pixel;

// A frame read from the writer's encoding of picture, hotspot (hx, hy).
void readFrame(KrRle& frame, const vaultwriter::Picture& picture, int hx, int hy)
{
    std::string bytes;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(vaultwriter::RleFrame::FromPicture(picture, hx, hy), bytes));
    KrStream stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_TRUE(frame.Read(stream)) << stream.Error();
}

std::uint32_t word(const KrRGBA& p) { return Pixel(p.red, p.green, p.blue, p.alpha); }

struct SoftTarget {
    std::vector<KrRGBA> pixels;
    std::unique_ptr<KrPaintInfo> paint;
    SoftTarget(int w, int h) : pixels(static_cast<std::size_t>(w) * h, KrRGBA(0, 0, 0, 255))
    {
        paint = KrPaintInfo::FromPixels(w, h, pixels.data());
    }
    std::uint32_t At(int x, int y) const { return word(pixels[static_cast<std::size_t>(y) * paint->Width() + x]); }
};

// Columns 0 and 1 opaque red and green, column 2 transparent, column 3
// half-transparent blue; two lines; hotspot (1, 0).
class KrRleDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vaultwriter::Picture picture(4, 2, 0);
        for (int y = 0; y < 2; ++y) {
            picture.Set(0, y, Pixel(200, 0, 0));
            picture.Set(1, y, Pixel(0, 200, 0));
            picture.Set(3, y, Pixel(0, 0, 200, 128));
        }
        readFrame(frame, picture, 1, 0);
    }
    KrRle frame;
};

TEST_F(KrRleDrawTest, DirectDrawPutsRunsAtTheOffsetWithinTheClip)
{
    SoftTarget target(10, 6);
    KrTransform t;
    t.x = 5;
    t.y = 2;
    frame.Draw(target.paint.get(), t, KrColorTransform(), KrRect(0, 0, 7, 2));
    EXPECT_EQ(target.At(4, 2), Pixel(200, 0, 0));
    EXPECT_EQ(target.At(5, 2), Pixel(0, 200, 0));
    EXPECT_EQ(target.At(6, 2), Pixel(0, 0, 0));           // transparent column: no segment
    EXPECT_EQ(target.At(7, 2), Pixel(0, 0, 100, 128));    // blended over black
    EXPECT_EQ(target.At(4, 3), Pixel(0, 0, 0));           // below the clip
    EXPECT_EQ(target.At(3, 2), Pixel(0, 0, 0));

    SoftTarget narrow(10, 6);
    frame.Draw(narrow.paint.get(), t, KrColorTransform(), KrRect(5, 0, 5, 5));
    EXPECT_EQ(narrow.At(4, 2), Pixel(0, 0, 0));
    EXPECT_EQ(narrow.At(5, 3), Pixel(0, 200, 0));
    EXPECT_EQ(narrow.At(7, 3), Pixel(0, 0, 0));
}

TEST_F(KrRleDrawTest, DirectDrawAppliesTheColourTransform)
{
    SoftTarget target(4, 2);
    KrTransform t;
    t.x = 1;
    KrColorTransform half;
    half.SetRed(128, 0);
    half.SetGreen(128, 10);
    frame.Draw(target.paint.get(), t, half, KrRect(0, 0, 3, 1));
    EXPECT_EQ(target.At(0, 0), Pixel(100, 10, 0));
    EXPECT_EQ(target.At(1, 1), Pixel(0, 110, 0));
}

// The software drawing runs from the rounded scaled offset over width x
// scale, one column and row more than the pixels whose centres the scaled
// frame covers (its bounds); each destination pixel takes the source pixel
// its 16.16 position falls on.
TEST_F(KrRleDrawTest, ScaledDrawSamplesNearestPixels)
{
    SoftTarget target(16, 8);
    KrTransform t;
    t.x = 4;
    t.scaleX = 2.0f;
    t.scaleY = 2.0f;
    KrRect bounds;
    frame.CalculateBounds(t, bounds);
    EXPECT_EQ(bounds, KrRect(2, 0, 9, 3));
    frame.Draw(target.paint.get(), t, KrColorTransform(), KrRect(0, 0, 15, 7));
    EXPECT_EQ(target.At(2, 0), Pixel(200, 0, 0));
    EXPECT_EQ(target.At(4, 0), Pixel(200, 0, 0));
    EXPECT_EQ(target.At(5, 4), Pixel(0, 200, 0));
    EXPECT_EQ(target.At(7, 1), Pixel(0, 0, 0));
    EXPECT_EQ(target.At(10, 1), Pixel(0, 0, 100, 128));
    EXPECT_EQ(target.At(11, 1), Pixel(0, 0, 0));
    EXPECT_EQ(target.At(2, 5), Pixel(0, 0, 0));
}

TEST_F(KrRleDrawTest, IdentityBoundsAreThePixelRectangle)
{
    KrTransform t;
    t.x = 10;
    t.y = 20;
    KrRect bounds;
    frame.CalculateBounds(t, bounds);
    EXPECT_EQ(bounds, KrRect(9, 20, 12, 21));
}

class KrRleGLDrawTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render_.SetUp(4, kWidth, kHeight, true);
        paint_ = std::make_unique<KrPaintInfo>(screen_);
        vaultwriter::Picture picture(4, 3, Pixel(200, 40, 40));
        picture.Set(0, 0, Pixel(40, 200, 40));
        readFrame(frame_, picture, 1, 0);
    }
    void TearDown() override
    {
        paint_.reset();
        RenderWindowTest::TearDown();
    }

    void draw(const KrTransform& t, const KrColorTransform& c)
    {
        glClearColor(0.0f, 0.0f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        frame_.Draw(paint_.get(), t, c, KrRect(0, 0, kWidth - 1, kHeight - 1));
    }

    OpenGLRender render_;
    std::unique_ptr<KrPaintInfo> paint_;
    KrRle frame_;
};

// The frame's left edge is at position - 1, its top at the position.
TEST_F(KrRleGLDrawTest, FrameLandsAtItsOffsetFromThePosition)
{
    KrTransform t;
    t.x = 100;
    t.y = 50;
    draw(t, KrColorTransform());
    EXPECT_TRUE(isRGB(screenPixel(99, 50), 40, 200, 40));
    EXPECT_TRUE(isRGB(screenPixel(102, 52), 200, 40, 40));
    EXPECT_TRUE(isRGB(screenPixel(100, 51), 200, 40, 40));
    EXPECT_TRUE(isRGB(screenPixel(103, 51), 0, 0, 102));
    EXPECT_TRUE(isRGB(screenPixel(98, 51), 0, 0, 102));
    EXPECT_TRUE(isRGB(screenPixel(100, 49), 0, 0, 102));
    EXPECT_TRUE(isRGB(screenPixel(100, 53), 0, 0, 102));
    EXPECT_EQ(KrHWTexture::TextureCount(), 1);

    // The texture is made once and kept.
    draw(t, KrColorTransform());
    EXPECT_EQ(KrHWTexture::TextureCount(), 1);
}

TEST_F(KrRleGLDrawTest, ColourTransformAndScaleApply)
{
    KrTransform t;
    t.x = 200;
    t.y = 100;
    KrColorTransform c;
    c.SetRed(128, 0);
    c.SetGreen(128, 10);
    draw(t, c);
    EXPECT_TRUE(isRGB(screenPixel(202, 102), 100, 30, 40, 3));

    KrColorTransform faded;
    faded.SetAlpha(128);
    draw(t, faded);
    EXPECT_TRUE(isRGB(screenPixel(202, 102), 100, 20, 20 + 51, 3));

    t.scaleX = 2.0f;
    t.scaleY = 2.0f;
    draw(t, KrColorTransform());
    // The frame is scaled about the position: its pixels run from
    // 200 + 2 x -1 = 198 to 206 and from 100 to 106, each two screen pixels
    // wide (the edges fade into the border).
    EXPECT_TRUE(isRGB(screenPixel(203, 103), 200, 40, 40));
    EXPECT_TRUE(isRGB(screenPixel(204, 104), 200, 40, 40));
    EXPECT_TRUE(isRGB(screenPixel(207, 104), 0, 0, 102));
    EXPECT_TRUE(isRGB(screenPixel(204, 98), 0, 0, 102));
}

}  // namespace
