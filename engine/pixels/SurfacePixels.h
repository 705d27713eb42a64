#pragma once

#include <SDL.h>

#include <cstdint>

// Pixel access on SDL surfaces of 2, 3 or 4 bytes per pixel, for building
// frames and textures from loaded pictures. The caller locks a surface that
// needs it. A position outside the surface reads and writes nothing.

// Leaves the outputs as they were for other depths. 3-byte pixels have
// alpha 255.
void getSurfacePixel(SDL_Surface* surface, int x, int y, std::uint8_t& red, std::uint8_t& green,
                     std::uint8_t& blue, std::uint8_t& alpha);

// Writes nothing for other depths; 3-byte pixels keep no alpha.
void setSurfacePixel(SDL_Surface* surface, int x, int y, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue, std::uint8_t alpha);

// How many pixels from (x, y) rightwards, up to and including lastX, are fully
// transparent before the first one that is not.
int countClearRight(SDL_Surface* surface, int x, int y, int lastX);

// The same downwards in column x, up to and including lastY.
int countClearDown(SDL_Surface* surface, int x, int y, int lastY);
