#include "engine/render/KrHWTexture.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexAction.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/SpriteTestData.h"
#include "tools/vaultwriter/ByteWriter.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using spritetest::readPayload;
using spritetest::rectFrame;
using spritetest::texSpritePayload;
using spritetest::texturePayload;
using vaultwriter::Pixel;

vaultwriter::Texture texture(int width, int height, vaultwriter::TextureForm form, bool wrap = false)
{
    vaultwriter::Texture t;
    t.name = "SKY";
    t.id = 12;
    t.number = 3;
    t.wrap = wrap;
    t.form = form;
    t.picture = vaultwriter::Picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            t.picture.Set(x, y, Pixel(std::uint8_t(x * 9), std::uint8_t(y * 5), std::uint8_t(x + y), std::uint8_t(255 - x)));
    }
    return t;
}

void expectPicture(const KrTextureResource& resource, const vaultwriter::Picture& picture)
{
    ASSERT_TRUE(resource.HasPicture());
    ASSERT_EQ(resource.Width(), picture.width);
    ASSERT_EQ(resource.Height(), picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = picture.At(x, y);
            ASSERT_EQ(*resource.PixelAt(x, y),
                      KrRGBA(vaultwriter::RedOf(p), vaultwriter::GreenOf(p), vaultwriter::BlueOf(p), vaultwriter::AlphaOf(p)))
                << x << "," << y;
        }
    }
}

TEST(KrTextureResourceTest, ReadsRawAndJpeg2000PicturesAlike)
{
    for (vaultwriter::TextureForm form :
         {vaultwriter::TextureForm::Raw, vaultwriter::TextureForm::Jpeg2000, vaultwriter::TextureForm::Jp2}) {
        SCOPED_TRACE(static_cast<int>(form));
        const vaultwriter::Texture record = texture(21, 9, form, true);
        auto resource = readPayload<KrTextureResource>(texturePayload(record));
        EXPECT_EQ(resource->ResourceName(), "SKY");
        EXPECT_EQ(resource->ResourceId(), 12);
        EXPECT_EQ(resource->TextureNumber(), 3);
        EXPECT_TRUE(resource->Wraps());
        EXPECT_EQ(resource->TypeId(), KrResource::TEXTURE);
        EXPECT_EQ(resource->TypeName(), "Texture");
        EXPECT_EQ(resource->ToTextureResource(), resource.get());
        expectPicture(*resource, record.picture);
        EXPECT_EQ(resource->PixelAt(21, 0), nullptr);
        EXPECT_EQ(resource->PixelAt(0, -1), nullptr);
    }
}

std::string encode(const vaultwriter::Picture& picture, vaultwriter::Jpeg2000Plane plane)
{
    std::string out;
    EXPECT_TRUE(vaultwriter::EncodeJpeg2000(picture, plane, vaultwriter::Jpeg2000Container::Codestream, out));
    return out;
}

TEST(KrTextureResourceTest, StreamsThatDoNotMakeOnePictureLeaveTheTextureWithoutOne)
{
    const vaultwriter::Picture small(8, 8, Pixel(1, 2, 3));
    const vaultwriter::Picture tall(8, 9, Pixel(1, 2, 3));
    const std::string colour = encode(small, vaultwriter::Jpeg2000Plane::Colour);
    const struct {
        const char* name;
        std::string colour;
        std::string alpha;
    } cases[] = {
        {"pictures of different sizes", colour, encode(tall, vaultwriter::Jpeg2000Plane::Alpha)},
        {"garbage colour", "\xFF\x4F\xFF\x51 and then nothing useful", encode(small, vaultwriter::Jpeg2000Plane::Alpha)},
        {"empty alpha", colour, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string payload;
        vaultwriter::EncodeJpeg2000TexturePayload("BROKEN", 1, 3, false, c.colour, c.alpha, payload);
        testing::internal::CaptureStdout();
        auto resource = readPayload<KrTextureResource>(payload);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_NE(output.find("ERROR: texture \"BROKEN\""), std::string::npos) << output;
        EXPECT_FALSE(resource->HasPicture());
        EXPECT_EQ(resource->Width(), 0);
        EXPECT_EQ(resource->HardwareTexture(), nullptr);

        // Its frames are never hit and draw nothing.
        auto sprite = readPayload<KrTexSpriteResource>(texSpritePayload({"S", 0, {{"A", 0, {rectFrame(3, 0, 0, 8, 8)}}}}));
        KrTex* frame = static_cast<KrTexAction*>(sprite->Actions()[0])->GetTexFrame(0);
        frame->SetTexture(resource.get());
        EXPECT_FALSE(frame->HitTest(1, 1));
        EXPECT_EQ(frame->TextureCoordinate(2).x, 0.0f);
    }
}

TEST(KrTextureResourceTest, BadPixelBlocksFailTheStream)
{
    const auto rawBlock = [](std::uint32_t width, std::uint32_t height, std::size_t pixelBytes) {
        vaultwriter::ByteWriter w;
        w.String("T");
        w.SLE32(0);
        w.SLE32(3);
        w.LE32(0);
        w.LE32(width);
        w.LE32(height);
        w.Bytes(std::string(pixelBytes, '\x7F'));
        return w.Take();
    };
    vaultwriter::ByteWriter longStream;
    longStream.String("T");
    longStream.SLE32(0);
    longStream.SLE32(3);
    longStream.LE32(2);
    longStream.LE32(0xFFFFFFF0u);
    longStream.Bytes("\xFF\x4F\xFF\x51");
    const struct {
        const char* name;
        std::string payload;
    } cases[] = {
        {"huge picture", rawBlock(0xFFFFu, 0xFFFFu, 64)},
        {"width beyond int", rawBlock(0x80000000u, 1, 64)},
        {"one pixel short", rawBlock(4, 4, 60)},
        {"codestream longer than the record", longStream.Take()},
    };
    for (const auto& c : cases) {
        KrStream stream(reinterpret_cast<const std::uint8_t*>(c.payload.data()), c.payload.size());
        KrTextureResource resource(stream);
        EXPECT_TRUE(stream.Failed()) << c.name;
        EXPECT_FALSE(resource.HasPicture()) << c.name;
    }
}

TEST(KrTextureResourceTest, AnEmptyRawPictureIsNoPicture)
{
    auto resource = readPayload<KrTextureResource>(texturePayload(texture(0, 0, vaultwriter::TextureForm::Raw)));
    EXPECT_FALSE(resource->HasPicture());
    EXPECT_EQ(resource->HardwareTexture(), nullptr);
}

// With an OpenGL context the texture gets its hardware texture.
using KrTextureResourceGLTest = RenderWindowTest;

TEST_F(KrTextureResourceGLTest, FrameTextureCoordinatesFollowThePicturesPlaceInTheTexture)
{
    auto wrapping = readPayload<KrTextureResource>(texturePayload(texture(64, 16, vaultwriter::TextureForm::Raw, true)));
    auto bordered = readPayload<KrTextureResource>(texturePayload(texture(100, 50, vaultwriter::TextureForm::Raw)));
    ASSERT_NE(wrapping->HardwareTexture(), nullptr);
    ASSERT_NE(bordered->HardwareTexture(), nullptr);
    EXPECT_EQ(bordered->HardwareTexture()->GetWidth(), 128);
    EXPECT_EQ(bordered->HardwareTexture()->GetHeight(), 64);

    auto sprite = readPayload<KrTexSpriteResource>(
        texSpritePayload({"S", 0, {{"A", 0, {rectFrame(3, 32, 0, 16, 8), rectFrame(3, 0, 0, 100, 50)}}}}));
    auto* action = static_cast<KrTexAction*>(sprite->Actions()[0]);
    action->GetTexFrame(0)->SetTexture(wrapping.get());
    action->GetTexFrame(1)->SetTexture(bordered.get());
    const struct {
        int frame;
        int corner;
        float u;
        float v;
    } cases[] = {
        {0, 0, 32.0f / 64, 0.0f},        {0, 2, 48.0f / 64, 8.0f / 16},
        {1, 0, 1.0f / 128, 1.0f / 64},   {1, 2, 101.0f / 128, 51.0f / 64},
    };
    for (const auto& c : cases) {
        const KrVector2 uv = action->GetTexFrame(c.frame)->TextureCoordinate(c.corner);
        EXPECT_FLOAT_EQ(uv.x, c.u) << "frame " << c.frame << " corner " << c.corner;
        EXPECT_FLOAT_EQ(uv.y, c.v) << "frame " << c.frame << " corner " << c.corner;
    }
}

// A loader thread without a shared context reads the record; the drawing
// thread makes the hardware texture when it first asks for it.
TEST_F(KrTextureResourceGLTest, ARecordReadWithoutAContextGetsItsTextureOnFirstUse)
{
    std::unique_ptr<KrTextureResource> resource;
    std::thread loader([&] {
        resource = readPayload<KrTextureResource>(texturePayload(texture(100, 50, vaultwriter::TextureForm::Raw)));
    });
    loader.join();
    ASSERT_TRUE(resource->HasPicture());
    EXPECT_EQ(resource->Placement().picture, KrRect(1, 1, 100, 50));
    ASSERT_NE(resource->HardwareTexture(), nullptr);
    EXPECT_EQ(resource->HardwareTexture()->GetWidth(), 128);
    EXPECT_EQ(resource->HardwareTexture(), resource->HardwareTexture());
}

TEST_F(KrTextureResourceGLTest, AnActionFromATextureCoversTheWholeHardwareTexture)
{
    auto resource = readPayload<KrTextureResource>(texturePayload(texture(100, 60, vaultwriter::TextureForm::Raw)));
    auto sprite = readPayload<KrTexSpriteResource>(texSpritePayload({"S", 0, {}}));
    std::unique_ptr<KrTexAction> action(sprite->CreateActionFromTexture(resource.get()));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Name(), "fromPixels");
    EXPECT_EQ(action->Id(), 0);
    ASSERT_EQ(action->FrameCount(), 1);
    KrTex* frame = action->GetTexFrame(0);
    EXPECT_EQ(frame->Width(), 128);
    EXPECT_EQ(frame->Height(), 64);
    EXPECT_EQ(frame->CornerPoint(0).x, 0);
    EXPECT_EQ(frame->XOffset(), 0);
    EXPECT_EQ(frame->Texture(), resource.get());
    EXPECT_EQ(sprite->CreateActionFromTexture(nullptr), nullptr);
}

}  // namespace
