#pragma once

#include "tools/vaultwriter/Picture.h"

#include <string>

struct SDL_Surface;

namespace vaultpack {

// The pixels of an SDL surface of any depth; a colour-keyed pixel becomes
// transparent.
vaultwriter::Picture PictureFromSurface(SDL_Surface* surface);

// Loads an image file (PNG and whatever else SDL_image reads). False with
// the reason in error when the file cannot be read.
bool LoadPicture(const std::string& path, vaultwriter::Picture& picture, std::string& error);

// The part of picture inside the rectangle, which must lie within it.
vaultwriter::Picture CropPicture(const vaultwriter::Picture& picture, int x, int y, int width, int height);

} // namespace vaultpack
