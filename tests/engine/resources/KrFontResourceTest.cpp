#include "engine/resources/KrFontResource.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using vaultwriter::Pixel;

// Glyphs for codes 'A' .. 'C' with advances 5, 6, 7; the first glyph's
// vertical advance sets the space width.
std::unique_ptr<KrFontResource> readFont(int verticalAdvance, std::int32_t spaceCode = ' ')
{
    vaultwriter::Font font;
    font.sprite = {"FONT", 3, {{"GLYPHS", 0, {}}}};
    for (int i = 0; i < 3; ++i) {
        vaultwriter::RleFrame glyph = spritetest::solidFrame(2, 2, Pixel(255, 255, 255));
        glyph.horizontalAdvance = 5 + i;
        glyph.verticalAdvance = verticalAdvance;
        font.sprite.actions[0].frames.push_back(glyph);
    }
    font.firstCode = 'A';
    font.flags = 0x1234;
    font.spaceCode = spaceCode;
    std::string payload;
    EXPECT_TRUE(vaultwriter::EncodeFontPayload(font, payload));
    return spritetest::readPayload<KrFontResource>(payload);
}

TEST(KrFontResourceTest, ReadsTheSpritePayloadAndTheFontTail)
{
    auto font = readFont(30);
    EXPECT_EQ(font->TypeId(), KrResource::FONT);
    EXPECT_EQ(font->TypeName(), "Font");
    EXPECT_EQ(font->ToSpriteResource(), font.get());
    EXPECT_EQ(font->ToFontResource(), font.get());
    EXPECT_EQ(font->ResourceName(), "FONT");
    EXPECT_EQ(font->FirstCharacter(), std::uint32_t('A'));
    EXPECT_EQ(font->SpaceCharacter(), std::uint32_t(' '));
    EXPECT_EQ(font->Flags(), 0x1234);
    EXPECT_EQ(font->GlyphCount(), 3);
    EXPECT_EQ(font->SpaceWidth(), 10);
    EXPECT_EQ(font->LineHeight(), 2) << "the first glyph frame's height";
}

TEST(KrFontResourceTest, GlyphMetrics)
{
    auto font = readFont(2);
    EXPECT_EQ(font->SpaceWidth(), 1) << "2 / 3 is raised to 1";
    const struct {
        wchar_t code;
        long long index;
        bool has;
        int advance;
    } cases[] = {
        {L'A', 0, true, 5}, {L'C', 2, true, 7}, {L'D', 3, false, 0}, {L'@', -1, false, 0}, {L' ', -33, false, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font->GlyphIndex(c.code), c.index) << char(c.code);
        EXPECT_EQ(font->HasGlyph(c.code), c.has) << char(c.code);
        EXPECT_EQ(font->GlyphAdvance(c.code), c.advance) << char(c.code);
    }
    EXPECT_EQ(font->TextWidth(L"   "), 3);
    EXPECT_EQ(font->TextWidth(L"AB C?"), 5 + 6 + 1 + 7);
    EXPECT_EQ(font->TextWidth(L"ABC", 2), 11);
    EXPECT_EQ(font->TextWidth(L"A", 5), 5) << "stops at the end of the text";
    EXPECT_EQ(font->TextWidth(nullptr), 0);
}

TEST(KrFontResourceTest, ASpaceCodeWithAGlyphStillTakesTheSpaceWidth)
{
    auto font = readFont(9, 'B');
    EXPECT_EQ(font->GlyphAdvance(L'B'), 3);
}

TEST(KrFontResourceTest, AFontWithoutGlyphsHasTheSmallestSpaceWidth)
{
    vaultwriter::Font font;
    font.sprite = {"EMPTY", 0, {}};
    std::string payload;
    ASSERT_TRUE(vaultwriter::EncodeFontPayload(font, payload));
    auto resource = spritetest::readPayload<KrFontResource>(payload);
    EXPECT_EQ(resource->GlyphCount(), 0);
    EXPECT_EQ(resource->SpaceWidth(), 1);
    EXPECT_EQ(resource->LineHeight(), 0);
    EXPECT_FALSE(resource->HasGlyph(L'A'));
    EXPECT_EQ(resource->TextWidth(L"abc"), 0);
}

TEST(KrFontResourceTest, AMissingTailFailsTheStream)
{
    vaultwriter::Font font;
    font.sprite = {"F", 0, {}};
    std::string payload;
    ASSERT_TRUE(vaultwriter::EncodeFontPayload(font, payload));
    payload.resize(payload.size() - 2);
    KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    KrFontResource resource(stream);
    EXPECT_TRUE(stream.Failed());
}

// Advances are bounded by the picture side, but a long enough text of the
// widest glyphs still adds up beyond int: its width stops at the largest int.
TEST(KrFontResourceTextWidthTest, ALongTextOfWideGlyphsStopsAtTheLargestWidth)
{
    vaultwriter::Font font;
    font.sprite = {"FONT", 3, {{"GLYPHS", 0, {spritetest::solidFrame(2, 2, Pixel(255, 255, 255))}}}};
    font.sprite.actions[0].frames[0].horizontalAdvance = 8192;
    font.firstCode = 'A';
    std::string payload;
    ASSERT_TRUE(vaultwriter::EncodeFontPayload(font, payload));
    auto wide = spritetest::readPayload<KrFontResource>(payload);
    ASSERT_EQ(wide->GlyphAdvance(L'A'), 8192);

    const std::wstring text(300000, L'A');
    EXPECT_EQ(wide->TextWidth(text.c_str()), INT_MAX);
    EXPECT_EQ(wide->TextWidth(text.c_str(), 300000), INT_MAX);
    EXPECT_EQ(wide->TextWidth(text.c_str(), 1000), 8192000);
}

}  // namespace
