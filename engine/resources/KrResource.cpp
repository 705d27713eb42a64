#include "engine/resources/KrResource.h"

const std::string KrResource::SPRITE_NAME = "Sprite";
const std::string KrResource::TILE_NAME = "Tile";
const std::string KrResource::CANVAS_NAME = "Canvas";
const std::string KrResource::FONT_NAME = "Font";
const std::string KrResource::BOX_NAME = "Box";
const std::string KrResource::TEXT_DATA_NAME = "TextData";
const std::string KrResource::BINARY_DATA_NAME = "BinaryData";
const std::string KrResource::SOUND_NAME = "Sound";
const std::string KrResource::TEXTURE_NAME = "Texture";
const std::string KrResource::TEX_SPRITE_NAME = "TexSprite";
const std::string KrResource::POLYGON_NAME = "Polygon";
