#pragma once

#include "tools/vaultwriter/Picture.h"

#include <string>

namespace vaultwriter {

enum class Jpeg2000Plane {
    Colour,           // three components: red, green, blue
    Alpha,            // one grey component: the alpha
    ColourWithAlpha,  // four components: red, green, blue, alpha
};

enum class Jpeg2000Container {
    Codestream, // bare codestream (starts FF 4F FF 51)
    Jp2,        // JP2 file wrapper around the codestream
};

// Encodes one plane of the picture losslessly with OpenJPEG, in memory.
// Returns false (and prints why on standard error) for an empty picture or
// when the encoder fails.
bool EncodeJpeg2000(const Picture& picture, Jpeg2000Plane plane, Jpeg2000Container container, std::string& out);

} // namespace vaultwriter
