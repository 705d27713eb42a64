#pragma once

// A colour multiplier from an animated value: truncated toward zero and held
// within a byte, so an undershoot stays transparent instead of wrapping round
// to opaque. Not-a-number counts as 0.
inline int toColorChannel(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<int>(value);
}
