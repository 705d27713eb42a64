#pragma once

#include "engine/KrRGBA.h"
#include "engine/PictureSize.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A decoded JPEG-2000 picture: the components asked for, each scaled to 8
// bits, one plane after the other, rows from the top.
struct Jpeg2000Picture {
    int width = 0;
    int height = 0;
    int components = 0;
    // Component c's samples start at c x width x height.
    std::vector<std::uint8_t> planes;

    const std::uint8_t* Plane(int c) const
    {
        return planes.data() + static_cast<std::size_t>(c) * width * height;
    }
};

// Decodes the pictures of JPEG-2000 textures from memory, on any thread:
// every call uses a decoder of its own. A stream may be a bare codestream or
// a JP2 file; its first bytes tell which.
class Jpeg2000Decoder {
public:
    // Tiles no smaller than 32 x 32 on the largest picture a header may
    // announce (PictureSize): a damaged header must not make the decoder
    // allocate gigabytes.
    static constexpr std::int64_t kMaxTiles = PictureSize::kMaxPixels / (32 * 32);

    // Decodes the first components of one stream into out. False, with the
    // reason in error, when the stream is not JPEG-2000, does not decode, is
    // too large, has fewer components or components of different sizes.
    static bool Decode(const std::uint8_t* data, std::size_t size, int components,
                       Jpeg2000Picture& out, std::string& error);

    // The engine pixels of a texture stored as two streams: the colour (red,
    // green, blue as components 0, 1, 2, any fourth left unused) and the
    // alpha (component 2 of a stream of three or four, else component 0). Null,
    // with the reason in error and width and height 0, when either stream
    // fails or the two pictures differ in size.
    static std::unique_ptr<KrRGBA[]> DecodeTexturePixels(const std::uint8_t* colour,
                                                         std::size_t colourSize,
                                                         const std::uint8_t* alpha,
                                                         std::size_t alphaSize, int& width,
                                                         int& height, std::string& error);
};
