#pragma once

#include <cstdint>

// Sets up the bound OpenGL texture and the texture environment so that a
// textured draw applies a colour transform: colour = offset + multiplier x
// texel per channel, alpha = transform alpha x texel alpha.
//   plain:      the transform is the identity (the texture is drawn as is);
//   multipliers: the transform's multiplier bytes as a word, 0x00RRGGBB;
//   offsetsAndAlpha: its offsets and alpha as a word, 0xAARRGGBB;
//   wrap:       repeat the texture beyond its edges instead of clamping.
void setColorTransformTextureState(bool plain, std::uint32_t multipliers,
                                   std::uint32_t offsetsAndAlpha, bool wrap);
