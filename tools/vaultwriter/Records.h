#pragma once

#include "tools/vaultwriter/Picture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The content of a vault as plain values: one struct per record kind. Fill
// them and hand them to VaultWriter (or to the payload encoders of
// RecordEncoder.h when a test wants the bytes of one record only).
namespace vaultwriter {

// Record type numbers as they stand in the file.
enum RecordType : std::uint32_t {
    kEndRecord = 1,
    kSpriteRecord = 2,
    kTileRecord = 3,
    kFontRecord = 5,
    kTextDataRecord = 7,
    kBinaryDataRecord = 8,
    kSoundRecord = 9,
    kTextureRecord = 10,
    kTexSpriteRecord = 11,
};

// One horizontal run of pixels; its last column is first + pixels.size() - 1.
// Columns count from the frame's left edge. The encoder writes the columns it
// is given, also beyond the frame's width, so tests can build such frames.
struct RleSegment {
    std::uint16_t first = 0;
    std::vector<std::uint32_t> pixels;
};

struct RleLine {
    std::vector<RleSegment> segments; // empty for a line without pixels
};

// A run-length frame. Flags, channel minima and bit counts are not stored
// here: the encoder derives them from the pixels.
struct RleFrame {
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::int32_t width = 0;
    std::int32_t horizontalAdvance = 0;
    std::int32_t verticalAdvance = 0;
    std::int32_t extra = 0;
    std::vector<RleLine> lines; // one per row, from the top

    // A frame of the picture's size whose segments are the runs of pixels
    // with alpha above 0; the hotspot becomes the offsets (-x, -y).
    static RleFrame FromPicture(const Picture& picture, int hotspotX = 0, int hotspotY = 0);

    std::uint64_t PixelCount() const;
    std::uint64_t SegmentCount() const;
};

struct Action {
    std::string name;
    std::int32_t id = 0;
    std::vector<RleFrame> frames;
};

struct Sprite {
    std::string name;
    std::int32_t id = 0;
    std::vector<Action> actions;
};

// A sprite whose first action holds the glyphs: frame i shows character code
// firstCode + i.
struct Font {
    Sprite sprite;
    std::int32_t firstCode = 32;
    std::uint16_t flags = 0;
    std::int32_t spaceCode = 32;
};

struct Tile {
    std::string name;
    std::int32_t id = 0;
    Picture picture;
    bool hasAlpha = true; // without it the file keeps red, green, blue only
};

struct TextData {
    std::string name;
    std::int32_t id = 0;
    std::string text; // must not contain NUL bytes
};

struct BinaryData {
    std::string name;
    std::int32_t id = 0;
    std::string bytes;
};

// The 24-byte audio description of a sound record (SDL_AudioSpec as it lies
// in memory; the two trailing pointers are written as zeros).
using AudioDescription = std::array<std::uint8_t, 24>;
// format is an SDL audio format value (0x8010 is signed 16-bit little-endian);
// the buffer size is derived from samples, channels and the format's width.
AudioDescription MakeAudioDescription(std::int32_t frequency, std::uint16_t format, std::uint8_t channels,
                                      std::uint16_t samples);

struct Sound {
    std::string name;
    std::int32_t id = 0;
    AudioDescription description{};
    std::string samples;
};

enum class TextureForm {
    Raw,       // width, height and the pixels as bytes
    Jpeg2000,  // two bare JPEG-2000 codestreams (colour, alpha), lossless
    Jp2,       // the same two pictures, each in a JP2 file wrapper
};

struct Texture {
    std::string name;
    std::int32_t id = 0;
    std::int32_t number = 0; // what texture frames refer to
    bool wrap = false;
    TextureForm form = TextureForm::Raw;
    Picture picture;
};

// Block flags of a texture record.
enum TextureBlockFlags : std::uint32_t {
    kTextureWrap = 1u << 0,
    kTextureJpeg2000 = 1u << 1,
};

// A rectangle (x, y, width, height) of texture number textureNumber. The
// engine places the rectangle's corners, in texture pixels, plus the offsets
// at the sprite's position: offsets (-x - hotX, -y - hotY) put the hot spot
// (hotX, hotY) of the rectangle on the sprite's position.
struct TexFrame {
    std::uint16_t flags = 0;
    std::int32_t textureNumber = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::int32_t horizontalAdvance = 0;
    std::int32_t verticalAdvance = 0;
    std::int32_t extra = 0;
};

struct TexAction {
    std::string name;
    std::int32_t id = 0;
    std::vector<TexFrame> frames;
};

struct TexSprite {
    std::string name;
    std::int32_t id = 0;
    std::vector<TexAction> actions;
};

// Units each load pool must hold for a vault's content: A pixels (of frame
// segments and tiles), B frame lines, C segments.
struct PoolCounts {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t c = 0;

    bool operator==(const PoolCounts& o) const { return a == o.a && b == o.b && c == o.c; }
    bool operator!=(const PoolCounts& o) const { return !(*this == o); }
};

} // namespace vaultwriter
