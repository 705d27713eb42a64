#include "engine/resources/KrFontResource.h"

#include "engine/resources/KrAction.h"
#include "engine/pixels/KrRle.h"
#include "engine/KrStream.h"

#include <algorithm>
#include <climits>

KrFontResource::KrFontResource(KrStream& stream) : KrSpriteResource(stream)
{
    m_firstCharacter = stream.ReadLE32();
    m_flags = stream.ReadLE16();
    m_spaceCharacter = stream.ReadLE32();
    if (stream.Failed()) return;
    if (!Actions().empty()) Actions().front()->ShareOneTexture();
    const KrRle* first = GlyphCount() > 0 ? Actions().front()->GetFrame(0) : nullptr;
    if (first) m_spaceWidth = std::max(1, first->VerticalAdvance() / 3);
}

int KrFontResource::GlyphCount() const
{
    return Actions().empty() ? 0 : Actions().front()->FrameCount();
}

int KrFontResource::LineHeight() const
{
    const KrRle* first = GlyphCount() > 0 ? Actions().front()->GetFrame(0) : nullptr;
    return first ? first->Height() : 0;
}

std::int64_t KrFontResource::GlyphIndex(wchar_t code) const
{
    return static_cast<std::int64_t>(code) - static_cast<std::int64_t>(m_firstCharacter);
}

bool KrFontResource::HasGlyph(wchar_t code) const
{
    const std::int64_t index = GlyphIndex(code);
    return index >= 0 && index < GlyphCount();
}

int KrFontResource::GlyphAdvance(wchar_t code) const
{
    if (static_cast<std::int64_t>(code) == static_cast<std::int64_t>(m_spaceCharacter))
        return m_spaceWidth;
    if (!HasGlyph(code)) return 0;
    return Actions().front()->GetFrame(static_cast<int>(GlyphIndex(code)))->HorizontalAdvance();
}

// Advances are bounded when frames are read, but a long enough text still
// adds up beyond int: the sum is kept wider and clamped.
int KrFontResource::TextWidth(const wchar_t* text) const
{
    std::int64_t width = 0;
    for (const wchar_t* c = text; c && *c; ++c) width += GlyphAdvance(*c);
    return static_cast<int>(std::clamp<std::int64_t>(width, INT_MIN, INT_MAX));
}

int KrFontResource::TextWidth(const wchar_t* text, int count) const
{
    std::int64_t width = 0;
    for (int i = 0; text && i < count && text[i]; ++i) width += GlyphAdvance(text[i]);
    return static_cast<int>(std::clamp<std::int64_t>(width, INT_MIN, INT_MAX));
}
