#pragma once

#include "engine/resources/KrFontResource.h"
#include "tests/support/SpriteTestData.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <memory>
#include <string>

// A font where every character is as wide as every other, so that text
// widths are counts of characters: glyphs for '!' .. U+00FF, each drawn 2 x
// 10 pixels and advancing 10; the space has no glyph and advances 10 too. The
// glyph of '|' draws nothing (width 0) but still advances.
namespace fonttest {

constexpr int kAdvance = 10;
constexpr int kLineHeight = 10;
constexpr wchar_t kFirstCode = L'!';
constexpr wchar_t kBlankGlyph = L'|';

inline vaultwriter::Font fixedAdvanceFont(const std::string& name = "FIXED")
{
    vaultwriter::Font font;
    font.sprite = {name, 7, {{"GLYPHS", 0, {}}}};
    for (wchar_t code = kFirstCode; code <= 0xFF; ++code) {
        vaultwriter::RleFrame glyph;
        if (code != kBlankGlyph)
            glyph = spritetest::solidFrame(2, kLineHeight, vaultwriter::Pixel(255, 255, 255));
        glyph.horizontalAdvance = kAdvance;
        // A third of it is the space width.
        glyph.verticalAdvance = 3 * kAdvance;
        font.sprite.actions[0].frames.push_back(glyph);
    }
    font.firstCode = kFirstCode;
    font.spaceCode = ' ';
    return font;
}

inline std::unique_ptr<KrFontResource> readFixedAdvanceFont()
{
    std::string payload;
    EXPECT_TRUE(vaultwriter::EncodeFontPayload(fixedAdvanceFont(), payload));
    return spritetest::readPayload<KrFontResource>(payload);
}

}  // namespace fonttest
