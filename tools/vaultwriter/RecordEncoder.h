#pragma once

#include "tools/vaultwriter/Records.h"

#include <array>
#include <cstdint>
#include <string>

// Payload bytes of single records (without the 8-byte record header), for
// tests that read one record or frame directly or corrupt a payload before
// adding it with VaultWriter::AddRawRecord. Each function appends to out.
// Those returning bool fail (printing why on standard error, out unchanged)
// when the content cannot be written in the format: a column or segment
// count beyond 15 bits, or a JPEG-2000 encoder failure.
namespace vaultwriter {

// Channel minima and bit counts of a frame header, in the order red, green,
// blue, alpha.
struct RleChannels {
    std::array<std::uint8_t, 4> minimum{};
    std::array<std::uint8_t, 4> bits{};
};

// The smallest value of each channel over the frame's pixels and the bit
// width of each channel's range; all 0 for a frame without pixels.
RleChannels ChannelsOf(const RleFrame& frame);

// The frame header (flags, offsets, size, advances, extra, channel minima and
// bit counts) and its bit stream.
bool EncodeRleFrame(const RleFrame& frame, std::string& out);
// The same with the header's channel minima and bit counts as given: each
// stored value is (channel - minimum) modulo 2^bits, so a test can state bit
// counts above 8 or values whose sum with the minimum passes 255.
bool EncodeRleFrame(const RleFrame& frame, const RleChannels& channels, std::string& out);
bool EncodeSpritePayload(const Sprite& sprite, std::string& out);
// Sprite payload, then first code, flags, space code.
bool EncodeFontPayload(const Font& font, std::string& out);
// Flags, width, height and the pixels as bytes red, green, blue (, alpha).
void EncodePixelStore(const Picture& picture, bool hasAlpha, std::string& out);
void EncodeTilePayload(const Tile& tile, std::string& out);
void EncodeTextDataPayload(const TextData& text, std::string& out);
void EncodeBinaryDataPayload(const BinaryData& data, std::string& out);
void EncodeSoundPayload(const Sound& sound, std::string& out);
bool EncodeTexturePayload(const Texture& texture, std::string& out);
// A JPEG-2000 texture from codestreams made elsewhere (for instance two
// pictures of different sizes, or a damaged stream).
void EncodeJpeg2000TexturePayload(const std::string& name, std::int32_t id, std::int32_t number, bool wrap,
                                  const std::string& colourStream, const std::string& alphaStream,
                                  std::string& out);
void EncodeTexFrame(const TexFrame& frame, std::string& out);
void EncodeTexSpritePayload(const TexSprite& sprite, std::string& out);

// Pool units a frame takes when it is read: its pixels (A), lines (B) and
// segments (C).
PoolCounts CountPools(const RleFrame& frame);

} // namespace vaultwriter
