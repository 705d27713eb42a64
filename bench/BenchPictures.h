#pragma once

// Sprite frames for the vault benchmarks: opaque discs, each frame a little
// larger or smaller than the last, on a transparent square. The benchmarks
// colour them differently, since the colour range sets how many bits a pixel
// takes in the vault.
#include "tools/vaultwriter/VaultWriter.h"

#include <string>

namespace benchpictures {

constexpr int kDiscSide = 256;

// paint(x, y, sprite, frame) gives the colour of each pixel inside the disc.
template <typename Paint>
vaultwriter::Picture DiscFrame(int sprite, int frame, Paint paint)
{
    vaultwriter::Picture picture(kDiscSide, kDiscSide);
    const int centre = kDiscSide / 2;
    const int radius = 100 + (sprite + frame) % 8;
    for (int y = 0; y < kDiscSide; ++y) {
        for (int x = 0; x < kDiscSide; ++x) {
            const int dx = x - centre;
            const int dy = y - centre;
            if (dx * dx + dy * dy > radius * radius) continue;
            picture.Set(x, y, paint(x, y, sprite, frame));
        }
    }
    return picture;
}

// Adds sprites "SPRITE_0" on, each with one action "RUN" of frames run-length
// disc frames.
template <typename Paint>
void AddDiscSprites(vaultwriter::VaultWriter& vault, int sprites, int frames, Paint paint)
{
    for (int s = 0; s < sprites; ++s) {
        vaultwriter::Sprite sprite{"SPRITE_" + std::to_string(s), s, {{"RUN", 0, {}}}};
        for (int f = 0; f < frames; ++f)
            sprite.actions[0].frames.push_back(vaultwriter::RleFrame::FromPicture(DiscFrame(s, f, paint)));
        vault.AddSprite(sprite);
    }
}

}  // namespace benchpictures
