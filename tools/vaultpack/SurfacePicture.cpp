#include "tools/vaultpack/SurfacePicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace vaultpack {

namespace {

Uint32 ReadPixel(const Uint8* at, int bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1: return *at;
    case 2: {
        Uint16 value;
        std::memcpy(&value, at, 2);
        return value;
    }
    case 3:
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN) return Uint32(at[0]) << 16 | Uint32(at[1]) << 8 | at[2];
        return Uint32(at[2]) << 16 | Uint32(at[1]) << 8 | at[0];
    default: {
        Uint32 value;
        std::memcpy(&value, at, 4);
        return value;
    }
    }
}

} // namespace

vaultwriter::Picture PictureFromSurface(SDL_Surface* surface)
{
    vaultwriter::Picture picture(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return vaultwriter::Picture();
    const SDL_PixelFormat* format = surface->format;
    const bool keyed = (surface->flags & SDL_SRCCOLORKEY) != 0;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + std::size_t(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 value = ReadPixel(row + std::size_t(x) * format->BytesPerPixel, format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, surface->format, &r, &g, &b, &a);
            if (keyed && value == format->colorkey) a = 0;
            picture.Set(x, y, vaultwriter::Pixel(r, g, b, a));
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return picture;
}

bool LoadPicture(const std::string& path, vaultwriter::Picture& picture, std::string& error)
{
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        error = "cannot read image " + path + ": " + IMG_GetError();
        return false;
    }
    picture = PictureFromSurface(surface);
    SDL_FreeSurface(surface);
    if (picture.width <= 0 || picture.height <= 0) {
        error = "image " + path + " has no pixels";
        return false;
    }
    return true;
}

vaultwriter::Picture CropPicture(const vaultwriter::Picture& picture, int x, int y, int width, int height)
{
    vaultwriter::Picture part(width, height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) part.Set(column, row, picture.At(x + column, y + row));
    return part;
}

} // namespace vaultpack
