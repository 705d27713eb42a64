#include "engine/KrColorTransform.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexAction.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/render/OpenGLRender.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

namespace {

using spritetest::readPayload;
using spritetest::rectFrame;
using spritetest::texSpritePayload;
using spritetest::texturePayload;
using vaultwriter::Pixel;

// Texture sprites drawn into the window and read back. The texture is 8 x 8:
// its left half red, its right half blue, opaque; frame 0 shows the blue
// 4 x 4 square at its top right, frame 1 the whole picture.
class TexSpriteDrawTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        render_.SetUp(4, kWidth, kHeight, true);
        screen_info_ = std::make_unique<KrPaintInfo>(screen_);
        ASSERT_EQ(screen_info_->GetRenderMode(), KrPaintInfo::OPENGL);

        vaultwriter::Texture record;
        record.name = "HALVES";
        record.number = 3;
        record.picture = vaultwriter::Picture(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) record.picture.Set(x, y, x < 4 ? Pixel(255, 0, 0) : Pixel(0, 0, 255));
        }
        texture_ = readPayload<KrTextureResource>(texturePayload(record));
        ASSERT_NE(texture_->HardwareTexture(), nullptr);
        resource_ = readPayload<KrTexSpriteResource>(
            texSpritePayload({"S", 0, {{"A", 0, {rectFrame(3, 4, 0, 4, 4), rectFrame(3, 0, 0, 8, 8)}}}}));
        for (KrRle* frame : resource_->Actions()[0]->Frames()) frame->ToTex()->SetTexture(texture_.get());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void draw(KrSprite& sprite)
    {
        sprite.CalcTransform(0);
        sprite.Draw(screen_info_.get(), KrRect(0, 0, kWidth - 1, kHeight - 1), 0);
    }

    OpenGLRender render_;
    std::unique_ptr<KrPaintInfo> screen_info_;
    std::unique_ptr<KrTextureResource> texture_;
    std::unique_ptr<KrTexSpriteResource> resource_;
};

TEST_F(TexSpriteDrawTest, AFrameLandsOnItsBoundsWithItsOwnPixelsOnly)
{
    KrSprite sprite(resource_.get());
    sprite.SetPos(100, 50, KR_ALL_WINDOWS);
    draw(sprite);
    EXPECT_EQ(sprite.Bounds(0), KrRect(100, 50, 103, 53));
    // The edge columns sample the frame's own texels, not the red half beside
    // it or the texture's border.
    for (int x = 100; x <= 103; ++x) {
        EXPECT_TRUE(isRGB(screenPixel(x, 50), 0, 0, 255)) << x;
        EXPECT_TRUE(isRGB(screenPixel(x, 53), 0, 0, 255)) << x;
    }
    EXPECT_TRUE(isRGB(screenPixel(99, 51), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(104, 51), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(101, 49), 0, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(101, 54), 0, 0, 0));
}

TEST_F(TexSpriteDrawTest, TheColourTransformAppliesToTheTexture)
{
    KrSprite sprite(resource_.get());
    sprite.SetPos(200, 100, KR_ALL_WINDOWS);
    KrColorTransform colour;
    colour.SetRed(255, 100);
    colour.SetBlue(128, 0);
    sprite.SetColor(colour, KR_ALL_WINDOWS);
    draw(sprite);
    EXPECT_TRUE(isRGB(screenPixel(201, 101), 100, 0, 128, 3));
}

TEST_F(TexSpriteDrawTest, ScaledAndClonedFramesDrawTheSamePicture)
{
    auto* action = static_cast<KrTexAction*>(resource_->Actions()[0]);
    ASSERT_EQ(action->CloneFrame(1), 2);
    KrSprite original(resource_.get());
    original.SetFrame(1);
    original.SetPos(300, 300, KR_ALL_WINDOWS);
    KrSprite copy(resource_.get());
    copy.SetFrame(2);
    copy.SetPos(400, 300, KR_ALL_WINDOWS);
    copy.SetScale(2.0f, 2.0f, KR_ALL_WINDOWS);
    draw(original);
    draw(copy);
    EXPECT_TRUE(isRGB(screenPixel(301, 304), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(306, 304), 0, 0, 255));
    EXPECT_EQ(copy.Bounds(0), KrRect(400, 300, 416, 316));
    EXPECT_TRUE(isRGB(screenPixel(402, 308), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(413, 308), 0, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(417, 308), 0, 0, 0));
}

TEST_F(TexSpriteDrawTest, AnActionFromTheTextureShowsThePictureUnstretched)
{
    std::unique_ptr<KrTexAction> whole(resource_->CreateActionFromTexture(texture_.get()));
    ASSERT_NE(whole, nullptr);
    resource_->AddAction(whole.release());
    KrSprite sprite(resource_.get());
    sprite.SetAction("fromPixels");
    sprite.SetPos(500, 200, KR_ALL_WINDOWS);
    draw(sprite);
    EXPECT_EQ(sprite.Bounds(0), KrRect(500, 200, 515, 215)) << "the 16 x 16 texture";
    EXPECT_TRUE(isRGB(screenPixel(500, 200), 255, 0, 0));
    EXPECT_TRUE(isRGB(screenPixel(507, 207), 0, 0, 255));
    EXPECT_TRUE(isRGB(screenPixel(509, 203), 0, 0, 0)) << "beyond the picture: transparent";
}

TEST_F(TexSpriteDrawTest, FramesWithoutATextureAndSoftwareTargetsDrawNothing)
{
    KrTex* frame = static_cast<KrTexAction*>(resource_->Actions()[0])->GetTexFrame(0);
    frame->SetTexture(nullptr);
    KrSprite sprite(resource_.get());
    sprite.SetPos(100, 50, KR_ALL_WINDOWS);
    draw(sprite);
    EXPECT_TRUE(isRGB(screenPixel(101, 51), 0, 0, 0));

    frame->SetTexture(texture_.get());
    std::vector<KrRGBA> pixels(8 * 8, KrRGBA(0, 0, 0, 0));
    auto software = KrPaintInfo::FromPixels(8, 8, pixels.data());
    ASSERT_NE(software, nullptr);
    EXPECT_FALSE(frame->DrawTex(software.get(), KrTransform(), KrColorTransform(), KrRect(0, 0, 7, 7)));
    for (const KrRGBA& p : pixels) ASSERT_EQ(p.alpha, 0);
}

}  // namespace
