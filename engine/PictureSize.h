#pragma once

#include <cstdint>

// The largest picture the engine makes from a size it was given: run-length
// frames, texture frames, pixel stores and JPEG-2000 pictures. A few damaged
// bytes of a file can ask for any size, and the memory a picture takes must
// stay bounded whatever a file says.
struct PictureSize {
    static constexpr std::int64_t kMaxSide = 8192;
    static constexpr std::int64_t kMaxPixels = 4096 * 4096;

    // True when neither side is negative or over kMaxSide and the area is at
    // most kMaxPixels.
    static constexpr bool Allowed(std::int64_t width, std::int64_t height)
    {
        return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
               width * height <= kMaxPixels;
    }
};
