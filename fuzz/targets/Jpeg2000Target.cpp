// The JPEG-2000 decoder on one stream, and on a texture's two streams (the
// input cut in two at its middle).
#include "engine/render/Jpeg2000Decoder.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <algorithm>

namespace fuzz {
namespace {

void run(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    Jpeg2000Picture picture;
    Jpeg2000Decoder::Decode(data, size, 3, picture, error);
    Jpeg2000Decoder::Decode(data, size, 1, picture, error);
    int width = 0;
    int height = 0;
    const std::size_t half = size / 2;
    std::unique_ptr<KrRGBA[]> pixels =
        Jpeg2000Decoder::DecodeTexturePixels(data, half, data + half, size - half, width, height, error);
    std::size_t sum = 0;
    for (std::int64_t i = 0; pixels && i < std::int64_t{width} * height; ++i) sum += pixels[i].alpha;
    keep(sum);
}

std::vector<std::string> seeds()
{
    using namespace vaultwriter;
    Picture picture(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) picture.Set(x, y, Pixel(std::uint8_t(x * 30), std::uint8_t(y * 40), 99, std::uint8_t(x * y * 8)));
    std::vector<std::string> out;
    for (Jpeg2000Container container : {Jpeg2000Container::Codestream, Jpeg2000Container::Jp2}) {
        std::string colour;
        std::string alpha;
        if (EncodeJpeg2000(picture, Jpeg2000Plane::Colour, container, colour) &&
            EncodeJpeg2000(picture, Jpeg2000Plane::Alpha, container, alpha)) {
            out.push_back(colour);
            // A texture's two streams, padded to one length so that the
            // middle of the input parts them.
            const std::size_t length = std::max(colour.size(), alpha.size());
            colour.resize(length, '\0');
            alpha.resize(length, '\0');
            out.push_back(colour + alpha);
        }
    }
    return out;
}

}  // namespace

extern const Target kJpeg2000Target{"jpeg2000", run, seeds};

}  // namespace fuzz
