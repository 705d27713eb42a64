// Vaults written with the writer library read back into the same content.

#include "engine/resources/KrAction.h"
#include "engine/resources/KrBinaryDataResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/pixels/KrPixelStore.h"
#include "engine/resources/KrResource.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/pixels/KrRle.h"
#include "engine/resources/KrSoundResource.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTextDataResource.h"
#include "engine/resources/KrTextureResource.h"
#include "engine/resources/KrTileResource.h"
#include "tests/support/VaultTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using vaultwriter::AlphaOf;
using vaultwriter::BlueOf;
using vaultwriter::GreenOf;
using vaultwriter::Picture;
using vaultwriter::RedOf;
using vaultwriter::VaultWriter;

::testing::AssertionResult SamePixel(const KrRGBA& actual, std::uint32_t expected)
{
    if (actual.red == RedOf(expected) && actual.green == GreenOf(expected) && actual.blue == BlueOf(expected) &&
        actual.alpha == AlphaOf(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(actual.red) << ", " << int(actual.green) << ", "
                                         << int(actual.blue) << ", " << int(actual.alpha) << ") is not "
                                         << std::hex << expected;
}

// Loads what writer holds into vault; fails unless all count records were
// read without an error line from the loader. (Textures may say that they
// have no hardware texture: these tests run without an OpenGL context.)
::testing::AssertionResult LoadAll(KrResourceVault& vault, const VaultWriter& writer, std::size_t count = 1)
{
    testing::internal::CaptureStdout();
    const bool loaded = vaulttest::LoadBytes(vault, writer.Bytes());
    const std::string output = testing::internal::GetCapturedStdout();
    if (!loaded || output.find("KrResourceVault") != std::string::npos || vault.Resources().size() != count)
        return ::testing::AssertionFailure() << vault.Resources().size() << " resources read: " << output;
    return ::testing::AssertionSuccess();
}

void ExpectFrameShows(const KrRle& frame, const vaultwriter::RleFrame& written, const Picture& picture)
{
    EXPECT_EQ(frame.XOffset(), written.xOffset);
    EXPECT_EQ(frame.YOffset(), written.yOffset);
    EXPECT_EQ(frame.HorizontalAdvance(), written.horizontalAdvance);
    EXPECT_EQ(frame.VerticalAdvance(), written.verticalAdvance);
    EXPECT_EQ(frame.Extra(), written.extra);
    ASSERT_EQ(frame.Width(), picture.width);
    ASSERT_EQ(frame.Height(), picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const KrRGBA* pixel = frame.PixelAt(x, y);
            if (AlphaOf(picture.At(x, y)) == 0) {
                EXPECT_EQ(pixel, nullptr) << x << ", " << y;
            } else {
                ASSERT_NE(pixel, nullptr) << x << ", " << y;
                EXPECT_TRUE(SamePixel(*pixel, picture.At(x, y))) << x << ", " << y;
            }
        }
    }
}

TEST(VaultRoundTripTest, EveryRecordKindHasItsTypeIdAndName)
{
    KrResourceVault vault;
    ASSERT_TRUE(LoadAll(vault, vaulttest::EveryRecordVault(), 10));
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "Sprite"}, {3, "Tile"},    {3, "Tile"},    {5, "Font"},     {7, "TextData"},
        {8, "BinaryData"}, {9, "Sound"}, {10, "Texture"}, {10, "Texture"}, {11, "TexSprite"},
    };
    ASSERT_EQ(vault.Resources().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(vault.Resources()[i]->TypeId(), expected[i].first) << i;
        EXPECT_EQ(vault.Resources()[i]->TypeName(), expected[i].second) << i;
    }
}

TEST(VaultRoundTripTest, Sprite)
{
    const vaultwriter::Sprite written = vaulttest::TestSprite("HERO", 42, 3);
    VaultWriter writer;
    writer.AddSprite(written);
    KrResourceVault vault;
    ASSERT_TRUE(LoadAll(vault, writer));
    KrResource& resource = *vault.Resources()[0];

    KrSpriteResource* sprite = resource.ToSpriteResource();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->ResourceName(), "HERO");
    EXPECT_EQ(sprite->ResourceId(), 42);
    ASSERT_EQ(sprite->Actions().size(), written.actions.size());
    for (std::size_t a = 0; a < written.actions.size(); ++a) {
        const KrAction& action = *sprite->Actions()[a];
        EXPECT_EQ(action.Name(), written.actions[a].name);
        EXPECT_EQ(action.Id(), written.actions[a].id);
        ASSERT_EQ(action.FrameCount(), int(written.actions[a].frames.size()));
    }
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        ExpectFrameShows(*sprite->Actions()[0]->GetFrame(f), written.actions[0].frames[f],
                         vaulttest::PatternPicture(9 + f, 6, f, 4));
    }
    ExpectFrameShows(*sprite->Actions()[1]->GetFrame(0), written.actions[1].frames[0],
                     vaulttest::PatternPicture(4, 3, 9));
}

TEST(VaultRoundTripTest, Font)
{
    const vaultwriter::Font written = vaulttest::TestFont("SANS");
    VaultWriter writer;
    writer.AddFont(written);
    KrResourceVault vault;
    ASSERT_TRUE(LoadAll(vault, writer));
    KrResource& resource = *vault.Resources()[0];

    KrFontResource* font = resource.ToFontResource();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(resource.ToSpriteResource(), font);
    EXPECT_EQ(font->ResourceName(), "SANS");
    EXPECT_EQ(font->FirstCharacter(), 65u);
    EXPECT_EQ(font->Flags(), 0x1234);
    EXPECT_EQ(font->SpaceCharacter(), 32u);
    EXPECT_EQ(font->GlyphCount(), 3);
    EXPECT_EQ(font->GlyphAdvance(L'B'), 7);
    ExpectFrameShows(*font->Actions()[0]->GetFrame(2), written.sprite.actions[0].frames[2],
                     vaulttest::PatternPicture(5, 7, 2, 3));
}

TEST(VaultRoundTripTest, TileWithAndWithoutAlpha)
{
    for (bool alpha : {true, false}) {
        SCOPED_TRACE(alpha ? "alpha" : "no alpha");
        const Picture picture = vaulttest::PatternPicture(5, 4, 1, 3);
        VaultWriter writer;
        writer.AddTile({"TILE", 3, picture, alpha});
        KrResourceVault vault;
        ASSERT_TRUE(LoadAll(vault, writer));
        KrResource& resource = *vault.Resources()[0];

        ASSERT_NE(resource.ToTileResource(), nullptr);
        EXPECT_EQ(resource.ResourceId(), 3);
        const KrPixelStore& store = resource.ToTileResource()->Pixels();
        EXPECT_EQ(store.HasAlpha(), alpha);
        ASSERT_EQ(store.Width(), 5);
        ASSERT_EQ(store.Height(), 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 5; ++x) {
                std::uint32_t expected = picture.At(x, y);
                if (!alpha)
                    expected |= 0xFF000000u;
                EXPECT_TRUE(SamePixel(*store.PixelAt(x, y), expected)) << x << ", " << y;
            }
        }
    }
}

TEST(VaultRoundTripTest, TextData)
{
    VaultWriter writer;
    writer.AddTextData({"TEXT", -7, "Hello \xE9t\xE9\n"});
    KrResourceVault vault;
    ASSERT_TRUE(LoadAll(vault, writer));
    KrResource& resource = *vault.Resources()[0];
    ASSERT_NE(resource.ToTextDataResource(), nullptr);
    EXPECT_EQ(resource.ResourceId(), -7);
    EXPECT_EQ(resource.ToTextDataResource()->Text(), "Hello \xE9t\xE9\n");
}

TEST(VaultRoundTripTest, BinaryDataOfAnyLength)
{
    for (const std::string& bytes : {std::string(), std::string("\0\xFF\0", 3), std::string(1000, '\x5A')}) {
        SCOPED_TRACE(bytes.size());
        VaultWriter writer;
        writer.AddBinaryData({"BLOB", 8, bytes});
        KrResourceVault vault;
        ASSERT_TRUE(LoadAll(vault, writer));
        KrBinaryDataResource* data = vault.Resources()[0]->ToBinaryDataResource();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::string(data->Bytes().begin(), data->Bytes().end()), bytes);
    }
}

TEST(VaultRoundTripTest, Sound)
{
    const vaultwriter::AudioDescription description = vaultwriter::MakeAudioDescription(44100, 0x8010, 2, 1024);
    VaultWriter writer;
    writer.AddSound({"BEEP", 9, description, std::string("\x01\x02\x03\x04\x05\x06", 6)});
    KrResourceVault vault;
    ASSERT_TRUE(LoadAll(vault, writer));
    KrResource& resource = *vault.Resources()[0];
    KrSoundResource* sound = resource.ToSoundResource();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(std::equal(description.begin(), description.end(), sound->Description().begin()));
    EXPECT_EQ(sound->Samples(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(VaultRoundTripTest, TextureInEveryForm)
{
    using vaultwriter::TextureForm;
    for (TextureForm form : {TextureForm::Raw, TextureForm::Jpeg2000, TextureForm::Jp2}) {
        SCOPED_TRACE(int(form));
        const Picture picture = vaulttest::PatternPicture(7, 5, 2, 3);
        VaultWriter writer;
        ASSERT_TRUE(writer.AddTexture({"TEX", 10, 6, form == TextureForm::Jp2, form, picture}));
        KrResourceVault vault;
        ASSERT_TRUE(LoadAll(vault, writer));

        KrTextureResource* texture = vault.Resources()[0]->ToTextureResource();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->TextureNumber(), 6);
        EXPECT_EQ(texture->Wraps(), form == TextureForm::Jp2);
        ASSERT_EQ(texture->Width(), 7);
        ASSERT_EQ(texture->Height(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_TRUE(SamePixel(*texture->PixelAt(x, y), picture.At(x, y))) << x << ", " << y;
        EXPECT_EQ(vault.GetTextureResource(6), texture);
        EXPECT_EQ(vault.GetTextureResource(7), nullptr);
    }
}

// Frames find their texture by number in their own vault after the load,
// whichever comes first in the file; a number without a texture leaves the
// frame without one.
TEST(VaultRoundTripTest, TextureSpriteFramesAreLinkedToTheirTextures)
{
    VaultWriter writer;
    writer.AddTexSprite({"ARROW", 11, {{"NONE", 0, {{0, 3, 32, 0, 16, 8, -2, -1, 16, 8, 5}, {0, 7, 0, 0, 4, 4}}}}});
    ASSERT_TRUE(writer.AddTexture({"SHEET", 12, 3, true, vaultwriter::TextureForm::Raw,
                                   vaulttest::PatternPicture(64, 8, 1)}));
    KrResourceVault vault;
    ASSERT_TRUE(LoadAll(vault, writer, 2));
    KrResource& resource = *vault.Resources()[0];

    ASSERT_NE(resource.ToTexSpriteResource(), nullptr);
    KrSpriteResource* sprite = resource.ToSpriteResource();
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->Actions().size(), 1u);
    const KrAction& action = *sprite->Actions()[0];
    ASSERT_EQ(action.FrameCount(), 2);
    KrTex* linked = action.GetFrame(0)->ToTex();
    KrTex* unlinked = action.GetFrame(1)->ToTex();
    ASSERT_NE(linked, nullptr);
    ASSERT_NE(unlinked, nullptr);
    EXPECT_EQ(linked->Texture(), vault.GetTextureResource(3));
    EXPECT_NE(linked->Texture(), nullptr);
    EXPECT_EQ(linked->CornerPoint(2).x, 48);
    EXPECT_EQ(linked->CornerPoint(2).y, 8);
    EXPECT_EQ(linked->XOffset(), -2);
    EXPECT_EQ(linked->Extra(), 5);
    EXPECT_EQ(unlinked->TextureNumber(), 7);
    EXPECT_EQ(unlinked->Texture(), nullptr);
    EXPECT_FALSE(unlinked->HitTest(1, 1));
}

} // namespace
