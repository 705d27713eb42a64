#pragma once

#include "engine/resources/KrSpriteResource.h"

#include <cstdint>
#include <string>

class KrStream;

// A bitmap font: a sprite resource whose first action holds one glyph frame
// per character code, from the first code on, plus the code of the space.
// Glyph i shows code FirstCharacter() + i; its layout width is the frame's
// horizontal advance.
class KrFontResource : public KrSpriteResource {
public:
    // The sprite payload, then LE32 first code, LE16 flags, LE32 space code.
    // A bad or short record fails the stream.
    explicit KrFontResource(KrStream& stream);

    int TypeId() const override { return FONT; }
    const std::string& TypeName() const override { return FONT_NAME; }
    KrFontResource* ToFontResource() override { return this; }

    // code - first code; may lie outside the glyphs.
    std::int64_t GlyphIndex(wchar_t code) const;
    bool HasGlyph(wchar_t code) const;
    // The space width for the space code, else the glyph's horizontal
    // advance, 0 without a glyph.
    int GlyphAdvance(wchar_t code) const;
    // Sum of the advances up to the terminating 0; 0 for null.
    int TextWidth(const wchar_t* text) const;
    // The same over at most count characters.
    int TextWidth(const wchar_t* text, int count) const;
    int SpaceWidth() const { return m_spaceWidth; }
    // The height of a line of text: that of the first glyph frame; 0 for a
    // font without glyphs.
    int LineHeight() const;

    std::uint32_t FirstCharacter() const { return m_firstCharacter; }
    std::uint32_t SpaceCharacter() const { return m_spaceCharacter; }
    std::uint16_t Flags() const { return m_flags; }
    int GlyphCount() const;

private:
    std::uint32_t m_firstCharacter = 0;
    std::uint16_t m_flags = 0;
    std::uint32_t m_spaceCharacter = 0;
    // A third of the first glyph's vertical advance, at least 1.
    int m_spaceWidth = 1;
};
