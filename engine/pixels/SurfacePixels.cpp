#include "engine/pixels/SurfacePixels.h"

#include <cstring>

namespace {

bool contains(const SDL_Surface* surface, int x, int y)
{
    return surface && x >= 0 && y >= 0 && x < surface->w && y < surface->h;
}

Uint8* pixelAddress(SDL_Surface* surface, int x, int y)
{
    return static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
           x * surface->format->BytesPerPixel;
}

bool isClear(SDL_Surface* surface, int x, int y)
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    // A depth without pixel access counts as opaque.
    std::uint8_t alpha = 255;
    getSurfacePixel(surface, x, y, red, green, blue, alpha);
    return alpha == 0;
}

}  // namespace

void getSurfacePixel(SDL_Surface* surface, int x, int y, std::uint8_t& red, std::uint8_t& green,
                     std::uint8_t& blue, std::uint8_t& alpha)
{
    if (!contains(surface, x, y)) return;
    const SDL_PixelFormat* format = surface->format;
    const Uint8* p = pixelAddress(surface, x, y);
    switch (format->BytesPerPixel) {
    case 2: {
        Uint16 value;
        std::memcpy(&value, p, sizeof value);
        SDL_GetRGBA(value, surface->format, &red, &green, &blue, &alpha);
        break;
    }
    case 3:
        red = p[format->Rshift / 8];
        green = p[format->Gshift / 8];
        blue = p[format->Bshift / 8];
        alpha = 255;
        break;
    case 4: {
        Uint32 value;
        std::memcpy(&value, p, sizeof value);
        SDL_GetRGBA(value, surface->format, &red, &green, &blue, &alpha);
        break;
    }
    default:
        break;
    }
}

void setSurfacePixel(SDL_Surface* surface, int x, int y, std::uint8_t red, std::uint8_t green,
                     std::uint8_t blue, std::uint8_t alpha)
{
    if (!contains(surface, x, y)) return;
    const SDL_PixelFormat* format = surface->format;
    Uint8* p = pixelAddress(surface, x, y);
    switch (format->BytesPerPixel) {
    case 2: {
        const auto value = static_cast<Uint16>(SDL_MapRGBA(surface->format, red, green, blue, alpha));
        std::memcpy(p, &value, sizeof value);
        break;
    }
    case 3:
        p[format->Rshift / 8] = red;
        p[format->Gshift / 8] = green;
        p[format->Bshift / 8] = blue;
        break;
    case 4: {
        const Uint32 value = SDL_MapRGBA(surface->format, red, green, blue, alpha);
        std::memcpy(p, &value, sizeof value);
        break;
    }
    default:
        break;
    }
}

int countClearRight(SDL_Surface* surface, int x, int y, int lastX)
{
    int count = 0;
    while (x + count <= lastX && contains(surface, x + count, y) && isClear(surface, x + count, y))
        ++count;
    return count;
}

int countClearDown(SDL_Surface* surface, int x, int y, int lastY)
{
    int count = 0;
    while (y + count <= lastY && contains(surface, x, y + count) && isClear(surface, x, y + count))
        ++count;
    return count;
}
