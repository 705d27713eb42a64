#include "engine/resources/KrCanvasResource.h"
#include "engine/KrRect.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexAction.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/KrTransform.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

namespace {

using spritetest::readPayload;
using spritetest::rectFrame;
using spritetest::texSpritePayload;
using spritetest::texturePayload;
using vaultwriter::Pixel;

void expectCorners(const KrTex& frame, const std::vector<std::pair<int, int>>& corners)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frame.CornerPoint(i).x, corners[i].first) << "corner " << i;
        EXPECT_EQ(frame.CornerPoint(i).y, corners[i].second) << "corner " << i;
    }
}

KrTransform at(float x, float y, float scale = 1.0f)
{
    KrTransform t;
    t.x = x;
    t.y = y;
    t.scaleX = scale;
    t.scaleY = scale;
    return t;
}

// A texture sprite with one action of the given frames (of texture 3).
std::unique_ptr<KrTexSpriteResource> readTexSprite(const std::vector<vaultwriter::TexFrame>& frames)
{
    return readPayload<KrTexSpriteResource>(texSpritePayload({"TS", 9, {{"A", 4, frames}}}));
}

KrTex* frameOf(KrTexSpriteResource& resource, int index)
{
    return static_cast<KrTexAction*>(resource.Actions()[0])->GetTexFrame(index);
}

// A wrapping or non-wrapping texture 3 whose pixel (x, y) has red x, green
// y and alpha 255 where x + y is even, 0 elsewhere.
std::unique_ptr<KrTextureResource> checkerTexture(int width, int height, bool wrap)
{
    vaultwriter::Texture texture;
    texture.name = "T";
    texture.number = 3;
    texture.wrap = wrap;
    texture.picture = vaultwriter::Picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            texture.picture.Set(x, y, Pixel(std::uint8_t(x), std::uint8_t(y), 0, (x + y) % 2 ? 0 : 255));
    }
    return readPayload<KrTextureResource>(texturePayload(texture));
}

TEST(KrTexTest, ReadsARectangleOfItsTexture)
{
    vaultwriter::TexFrame record = rectFrame(3, 32, 0, 16, 8);
    record.flags = 0xFFFF;
    record.horizontalAdvance = 5;
    record.verticalAdvance = 6;
    record.extra = 7;
    auto resource = readTexSprite({record});
    EXPECT_EQ(resource->TypeId(), KrResource::TEX_SPRITE);
    EXPECT_EQ(resource->TypeName(), "TexSprite");
    EXPECT_EQ(resource->ToSpriteResource(), resource.get());
    EXPECT_EQ(resource->ToTexSpriteResource(), resource.get());
    KrTex* frame = frameOf(*resource, 0);
    ASSERT_NE(frame, nullptr);
    expectCorners(*frame, {{32, 0}, {48, 0}, {48, 8}, {32, 8}});
    EXPECT_EQ(frame->TextureNumber(), 3);
    EXPECT_EQ(frame->Texture(), nullptr) << "linked by the vault after the load";
    EXPECT_EQ(frame->Width(), 16);
    EXPECT_EQ(frame->Height(), 8);
    EXPECT_EQ(frame->XOffset(), -32);
    EXPECT_EQ(frame->HorizontalAdvance(), 5);
    EXPECT_EQ(frame->VerticalAdvance(), 6);
    EXPECT_EQ(frame->Extra(), 7);
    EXPECT_EQ(frame->FrameFlags(), KrRle::FILE_FLAGS) << "in-memory marks are not read";
    EXPECT_FALSE(frame->HasCornerPoints());
    EXPECT_EQ(frame->GetCollisionMask(1.0f, 1.0f), nullptr);
}

TEST(KrTexTest, CornerOffsetsAndCornerForm)
{
    auto resource = readTexSprite({rectFrame(3, 32, 0, 16, 8)});
    KrTex& frame = *frameOf(*resource, 0);
    frame.SetCornerOffset(2, KrVector2{4, 4});
    expectCorners(frame, {{32, 0}, {48, 0}, {52, 12}, {32, 8}});
    EXPECT_EQ(frame.GetCornerOffset(2).x, 4.0f);
    EXPECT_EQ(frame.GetCornerOffset(2).y, 4.0f);
    KrRect bounds;
    frame.CalculateBounds(at(0, 0, 2.0f), bounds);
    EXPECT_EQ(bounds, KrRect(0, 0, 32, 16)) << "a rectangle draws from corner 0 and its size";

    frame.EnableCornerPoints();
    EXPECT_TRUE(frame.HasCornerPoints());
    expectCorners(frame, {{32, 0}, {48, 0}, {48, 8}, {32, 8}});
    frame.SetCornerOffset(2, 4.0f, 4.0f);
    frame.EnableCornerPoints();
    expectCorners(frame, {{32, 0}, {48, 0}, {52, 12}, {32, 8}});
    frame.CalculateBounds(at(0, 0, 2.0f), bounds);
    EXPECT_EQ(bounds, KrRect(0, 0, 40, 24)) << "corner form draws the four corners";

    frame.SetCorner(1, KrVector2{60.5f, -3.0f});
    expectCorners(frame, {{32, 0}, {60, -3}, {52, 12}, {32, 8}});
    // Indices outside 0 .. 3 are ignored.
    frame.SetCornerOffset(4, 1.0f, 1.0f);
    frame.SetCorner(-1, KrVector2{1, 1});
    EXPECT_EQ(frame.GetCornerOffset(7).x, 0.0f);
    EXPECT_EQ(frame.CornerPoint(5).x, 0);
}

TEST(KrTexTest, BoundsPlaceCornerZeroPlusTheOffsetsAtTheSpritesPosition)
{
    vaultwriter::TexFrame record = rectFrame(3, 32, 0, 16, 8);
    record.xOffset = -32 - 4;  // hot spot (4, 2) inside the rectangle
    record.yOffset = -2;
    auto resource = readTexSprite({record});
    KrTex& frame = *frameOf(*resource, 0);
    const struct {
        KrTransform t;
        KrRect bounds;
    } cases[] = {
        {at(100, 50), KrRect(96, 48, 111, 55)},
        {at(100, 50, 2.0f), KrRect(92, 46, 124, 62)},
    };
    for (const auto& c : cases) {
        KrRect bounds;
        frame.CalculateBounds(c.t, bounds);
        EXPECT_EQ(bounds, c.bounds);
    }
    // Scrolling the rectangle through the picture moves corner 0 only.
    frame.SetCornerOffset(0, 0.0f, 5.0f);
    KrRect bounds;
    frame.CalculateBounds(at(100, 50), bounds);
    EXPECT_EQ(bounds, KrRect(96, 53, 111, 60));
}

TEST(KrTexTest, HitTestsReadTheTexturePictureAndNeverOutsideIt)
{
    // Frames reaching past the right and bottom edges of a 16 x 8 picture.
    auto resource = readTexSprite({rectFrame(3, 4, 2, 8, 4), rectFrame(3, 12, 6, 8, 4)});
    const struct {
        bool wrap;
        int frame;
        int x;
        int y;
        bool hit;
    } cases[] = {
        {false, 0, 0, 0, true},    // picture (4, 2): even
        {false, 0, 1, 0, false},   // picture (5, 2): odd, alpha 0
        {false, 0, 7, 3, true},    // last pixel of the frame
        {false, 0, 8, 0, false},   // beside the frame
        {false, 0, -1, 0, false},
        {false, 1, 0, 0, true},    // picture (12, 6)
        {false, 1, 4, 0, false},   // picture (16, 6): beyond the picture
        {false, 1, 0, 2, false},   // picture (12, 8): below it
        {true, 1, 4, 0, true},     // wrapped to (0, 6)
        {true, 1, 4, 2, true},     // wrapped to (0, 0)
        {true, 1, 5, 2, false},    // wrapped to (1, 0): odd
    };
    for (bool wrap : {false, true}) {
        auto texture = checkerTexture(16, 8, wrap);
        ASSERT_TRUE(texture->HasPicture());
        for (int i = 0; i < 2; ++i) frameOf(*resource, i)->SetTexture(texture.get());
        for (const auto& c : cases) {
            if (c.wrap != wrap) continue;
            EXPECT_EQ(frameOf(*resource, c.frame)->HitTest(c.x, c.y), c.hit)
                << (wrap ? "wrapping" : "clamped") << " frame " << c.frame << " at " << c.x << "," << c.y;
        }
    }
    frameOf(*resource, 0)->SetTexture(nullptr);
    EXPECT_FALSE(frameOf(*resource, 0)->HitTest(0, 0)) << "no texture, no hit";
}

TEST(KrTexTest, CanvasCopiesHoldTheFramesRectangleAndNothingFromBeyondThePicture)
{
    auto texture = checkerTexture(16, 8, false);
    auto resource = readTexSprite({rectFrame(3, 12, 6, 8, 4)});
    KrTex& frame = *frameOf(*resource, 0);
    frame.SetTexture(texture.get());
    int hotspotX = 0;
    int hotspotY = 0;
    std::unique_ptr<KrCanvasResource> canvas = frame.ToCanvasResource(hotspotX, hotspotY);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->ResourceName(), "fromTexSprite");
    ASSERT_EQ(canvas->Width(), 8);
    ASSERT_EQ(canvas->Height(), 4);
    EXPECT_EQ(hotspotX, 0);
    EXPECT_EQ(hotspotY, 0);
    EXPECT_EQ(*canvas->PixelStore().PixelAt(0, 0), KrRGBA(12, 6, 0, 255));
    EXPECT_EQ(*canvas->PixelStore().PixelAt(3, 1), KrRGBA(15, 7, 0, 255));
    EXPECT_EQ(canvas->PixelStore().PixelAt(4, 0)->alpha, 0) << "beyond the picture";
    EXPECT_EQ(canvas->PixelStore().PixelAt(0, 2)->alpha, 0) << "below the picture";
}

TEST(KrTexTest, ClonedFramesCopyEveryValue)
{
    auto texture = checkerTexture(16, 8, false);
    vaultwriter::TexFrame record = rectFrame(3, 4, 2, 8, 4);
    record.horizontalAdvance = 11;
    auto resource = readTexSprite({record});
    auto* action = static_cast<KrTexAction*>(resource->Actions()[0]);
    KrTex* original = action->GetTexFrame(0);
    original->SetTexture(texture.get());
    original->EnableCornerPoints();
    original->SetCornerOffset(3, -1.0f, 2.0f);

    ASSERT_EQ(action->CloneFrame(0), 1);
    KrTex* clone = action->GetTexFrame(1);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Texture(), texture.get());
    EXPECT_EQ(clone->TextureNumber(), 3);
    EXPECT_TRUE(clone->HasCornerPoints());
    EXPECT_EQ(clone->HorizontalAdvance(), 11);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(clone->CornerPoint(i).x, original->CornerPoint(i).x);
        EXPECT_EQ(clone->CornerPoint(i).y, original->CornerPoint(i).y);
        EXPECT_EQ(clone->GetCornerOffset(i).x, original->GetCornerOffset(i).x);
    }
    EXPECT_EQ(clone->HitTest(0, 0), original->HitTest(0, 0));
    EXPECT_EQ(action->CloneFrame(5), -1);
    EXPECT_EQ(action->FrameCount(), 2);
}

TEST(KrTexTest, TextureActionsKeepNoScaleCachesOrMasks)
{
    auto resource = readTexSprite({rectFrame(3, 0, 0, 4, 4)});
    resource->BuildScaleCache(0.5f, 0.5f);
    EXPECT_FALSE(resource->HasScaleCache(0.5f, 0.5f));
    EXPECT_EQ(resource->Actions()[0]->GetCollisionMask(1.0f, 1.0f, 0), nullptr);
    KrAction* made = resource->CreateAction("NEW");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->AddFrame()->ToTex(), nullptr) << "texture sprites make texture actions";
    delete made;
}

TEST(KrTexTest, BadFrameRecordsFailTheStream)
{
    vaultwriter::TexFrame negative = rectFrame(3, 0, 0, -4, 4);
    std::string truncated = texSpritePayload({"TS", 0, {{"A", 0, {rectFrame(3, 0, 0, 4, 4)}}}});
    truncated.resize(truncated.size() - 1);
    for (const std::string& payload : {texSpritePayload({"TS", 0, {{"A", 0, {negative}}}}), truncated}) {
        KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
        KrTexSpriteResource resource(stream);
        EXPECT_TRUE(stream.Failed());
    }
}

}  // namespace
