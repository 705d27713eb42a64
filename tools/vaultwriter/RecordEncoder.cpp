#include "tools/vaultwriter/RecordEncoder.h"

#include "tools/vaultwriter/BitWriter.h"
#include "tools/vaultwriter/ByteWriter.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <algorithm>
#include <iostream>

namespace vaultwriter {

namespace {

// A bit-width field is 4 bits wide, so no counted value may need more.
constexpr int kMaxFieldBits = 15;

std::uint8_t Channel(std::uint32_t pixel, int channel)
{
    switch (channel) {
    case 0: return RedOf(pixel);
    case 1: return GreenOf(pixel);
    case 2: return BlueOf(pixel);
    default: return AlphaOf(pixel);
    }
}

bool Translucent(const RleSegment& segment)
{
    return std::any_of(segment.pixels.begin(), segment.pixels.end(),
                       [](std::uint32_t p) { return AlphaOf(p) < 255; });
}

bool Translucent(const RleLine& line)
{
    return std::any_of(line.segments.begin(), line.segments.end(),
                       [](const RleSegment& s) { return Translucent(s); });
}

// Values wider than 32 bits carry only leading zeros above the low 32.
void PutWide(BitWriter& bits, std::uint32_t value, int width)
{
    for (; width > 32; width -= 32) bits.Put(0, 32);
    bits.Put(width < 32 ? value & ((1u << width) - 1u) : value, width);
}

bool Fail(const std::string& why)
{
    std::cerr << "vaultwriter: " << why << "\n";
    return false;
}

// Named records open with their name and id.
ByteWriter NamedRecord(const std::string& name, std::int32_t id)
{
    ByteWriter w;
    w.String(name);
    w.SLE32(id);
    return w;
}

// Lists and byte blocks are preceded by their 32-bit length.
template <typename Container>
void PutCount(ByteWriter& w, const Container& items)
{
    w.LE32(static_cast<std::uint32_t>(items.size()));
}

void PutCountedBytes(ByteWriter& w, const std::string& bytes)
{
    PutCount(w, bytes);
    w.Bytes(bytes);
}

std::uint32_t WrapFlag(bool wrap)
{
    return wrap ? std::uint32_t(kTextureWrap) : 0u;
}

bool EncodeFrameList(const std::vector<RleFrame>& frames, ByteWriter& out)
{
    PutCount(out, frames);
    for (const RleFrame& frame : frames) {
        std::string bytes;
        if (!EncodeRleFrame(frame, bytes)) return false;
        out.Bytes(bytes);
    }
    return true;
}

} // namespace

RleChannels ChannelsOf(const RleFrame& frame)
{
    std::array<int, 4> low{255, 255, 255, 255};
    std::array<int, 4> high{0, 0, 0, 0};
    bool any = false;
    for (const RleLine& line : frame.lines)
        for (const RleSegment& segment : line.segments)
            for (std::uint32_t pixel : segment.pixels) {
                any = true;
                for (int c = 0; c < 4; ++c) {
                    low[std::size_t(c)] = std::min<int>(low[std::size_t(c)], Channel(pixel, c));
                    high[std::size_t(c)] = std::max<int>(high[std::size_t(c)], Channel(pixel, c));
                }
            }
    RleChannels channels;
    if (!any) return channels;
    for (std::size_t c = 0; c < 4; ++c) {
        channels.minimum[c] = static_cast<std::uint8_t>(low[c]);
        channels.bits[c] = static_cast<std::uint8_t>(BitWidth(std::uint32_t(high[c] - low[c])));
    }
    return channels;
}

bool EncodeRleFrame(const RleFrame& frame, std::string& out)
{
    return EncodeRleFrame(frame, ChannelsOf(frame), out);
}

bool EncodeRleFrame(const RleFrame& frame, const RleChannels& channels, std::string& out)
{
    BitWriter bits;
    bool frameTranslucent = false;
    for (const RleLine& line : frame.lines) {
        const bool lineTranslucent = Translucent(line);
        frameTranslucent = frameTranslucent || lineTranslucent;
        bits.Put(lineTranslucent ? 1 : 0, 2);

        const std::uint32_t count = static_cast<std::uint32_t>(line.segments.size());
        const int countBits = BitWidth(count);
        if (countBits > kMaxFieldBits) return Fail("a frame line has too many segments: " + std::to_string(count));
        bits.Put(std::uint32_t(countBits), 4);
        bits.Put(count, countBits);

        for (const RleSegment& segment : line.segments) {
            bits.Put(Translucent(segment) ? 1 : 0, 3);
            const std::uint32_t first = segment.first;
            const std::uint32_t last = static_cast<std::uint16_t>(first + segment.pixels.size() - 1);
            const int columnBits = BitWidth(std::max(first, last));
            if (columnBits > kMaxFieldBits)
                return Fail("a frame segment column is too large: " + std::to_string(std::max(first, last)));
            bits.Put(std::uint32_t(columnBits), 4);
            bits.Put(first, columnBits);
            bits.Put(last, columnBits);
            for (std::uint32_t pixel : segment.pixels)
                for (int c = 0; c < 4; ++c) {
                    const std::size_t i = std::size_t(c);
                    PutWide(bits, std::uint32_t(Channel(pixel, c) - channels.minimum[i]), channels.bits[i]);
                }
        }
    }

    ByteWriter header;
    header.LE16(frameTranslucent ? 1 : 0);
    header.SLE32(frame.xOffset);
    header.SLE32(frame.yOffset);
    header.SLE32(frame.width);
    PutCount(header, frame.lines);
    header.SLE32(frame.horizontalAdvance);
    header.SLE32(frame.verticalAdvance);
    header.SLE32(frame.extra);
    for (std::size_t c = 0; c < 4; ++c) {
        header.Byte(channels.minimum[c]);
        header.Byte(channels.bits[c]);
    }
    out += header.Data();
    out += bits.Bytes();
    return true;
}

bool EncodeSpritePayload(const Sprite& sprite, std::string& out)
{
    ByteWriter w = NamedRecord(sprite.name, sprite.id);
    PutCount(w, sprite.actions);
    for (const Action& action : sprite.actions) {
        w.Bytes(NamedRecord(action.name, action.id).Data());
        if (!EncodeFrameList(action.frames, w)) return false;
    }
    out += w.Data();
    return true;
}

bool EncodeFontPayload(const Font& font, std::string& out)
{
    std::string sprite;
    if (!EncodeSpritePayload(font.sprite, sprite)) return false;
    ByteWriter w;
    w.Bytes(sprite);
    w.SLE32(font.firstCode);
    w.LE16(font.flags);
    w.SLE32(font.spaceCode);
    out += w.Data();
    return true;
}

void EncodePixelStore(const Picture& picture, bool hasAlpha, std::string& out)
{
    ByteWriter w;
    w.LE32(hasAlpha ? 1 : 0);
    w.SLE32(picture.width);
    w.SLE32(picture.height);
    for (std::uint32_t pixel : picture.pixels) {
        w.Byte(RedOf(pixel));
        w.Byte(GreenOf(pixel));
        w.Byte(BlueOf(pixel));
        if (hasAlpha) w.Byte(AlphaOf(pixel));
    }
    out += w.Data();
}

void EncodeTilePayload(const Tile& tile, std::string& out)
{
    out += NamedRecord(tile.name, tile.id).Data();
    EncodePixelStore(tile.picture, tile.hasAlpha, out);
}

void EncodeTextDataPayload(const TextData& text, std::string& out)
{
    ByteWriter w = NamedRecord(text.name, text.id);
    w.String(text.text);
    out += w.Data();
}

void EncodeBinaryDataPayload(const BinaryData& data, std::string& out)
{
    ByteWriter w = NamedRecord(data.name, data.id);
    PutCountedBytes(w, data.bytes);
    out += w.Data();
}

void EncodeSoundPayload(const Sound& sound, std::string& out)
{
    ByteWriter w = NamedRecord(sound.name, sound.id);
    w.Bytes(sound.description.data(), sound.description.size());
    PutCountedBytes(w, sound.samples);
    out += w.Data();
}

bool EncodeTexturePayload(const Texture& texture, std::string& out)
{
    if (texture.form != TextureForm::Raw) {
        const Jpeg2000Container container =
            texture.form == TextureForm::Jp2 ? Jpeg2000Container::Jp2 : Jpeg2000Container::Codestream;
        std::string colour;
        std::string alpha;
        if (!EncodeJpeg2000(texture.picture, Jpeg2000Plane::Colour, container, colour) ||
            !EncodeJpeg2000(texture.picture, Jpeg2000Plane::Alpha, container, alpha))
            return false;
        EncodeJpeg2000TexturePayload(texture.name, texture.id, texture.number, texture.wrap, colour, alpha, out);
        return true;
    }
    ByteWriter w = NamedRecord(texture.name, texture.id);
    w.SLE32(texture.number);
    w.LE32(WrapFlag(texture.wrap));
    w.SLE32(texture.picture.width);
    w.SLE32(texture.picture.height);
    for (std::uint32_t pixel : texture.picture.pixels) w.LE32(pixel);
    out += w.Data();
    return true;
}

void EncodeJpeg2000TexturePayload(const std::string& name, std::int32_t id, std::int32_t number, bool wrap,
                                  const std::string& colourStream, const std::string& alphaStream,
                                  std::string& out)
{
    ByteWriter w = NamedRecord(name, id);
    w.SLE32(number);
    w.LE32(kTextureJpeg2000 | WrapFlag(wrap));
    PutCountedBytes(w, colourStream);
    PutCountedBytes(w, alphaStream);
    out += w.Data();
}

void EncodeTexFrame(const TexFrame& frame, std::string& out)
{
    ByteWriter w;
    w.LE16(frame.flags);
    w.SLE32(frame.textureNumber);
    w.SLE32(frame.x);
    w.SLE32(frame.y);
    w.SLE32(frame.width);
    w.SLE32(frame.height);
    w.SLE32(frame.xOffset);
    w.SLE32(frame.yOffset);
    w.SLE32(frame.horizontalAdvance);
    w.SLE32(frame.verticalAdvance);
    w.SLE32(frame.extra);
    out += w.Data();
}

void EncodeTexSpritePayload(const TexSprite& sprite, std::string& out)
{
    ByteWriter head = NamedRecord(sprite.name, sprite.id);
    PutCount(head, sprite.actions);
    out += head.Data();
    for (const TexAction& action : sprite.actions) {
        ByteWriter w = NamedRecord(action.name, action.id);
        PutCount(w, action.frames);
        out += w.Data();
        for (const TexFrame& frame : action.frames) EncodeTexFrame(frame, out);
    }
}

PoolCounts CountPools(const RleFrame& frame)
{
    PoolCounts counts;
    counts.a = static_cast<std::uint32_t>(frame.PixelCount());
    counts.b = static_cast<std::uint32_t>(frame.lines.size());
    counts.c = static_cast<std::uint32_t>(frame.SegmentCount());
    return counts;
}

} // namespace vaultwriter
