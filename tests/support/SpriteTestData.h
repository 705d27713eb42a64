#pragma once

#include "engine/KrStream.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// Resources read from record payloads that the vault writer made, as a vault
// load reads them (outside a load their memory comes from the heap).
namespace spritetest {

// A width x height frame whose every pixel is pixel, its hotspot at the
// top-left corner.
inline vaultwriter::RleFrame solidFrame(int width, int height, std::uint32_t pixel)
{
    return vaultwriter::RleFrame::FromPicture(vaultwriter::Picture(width, height, pixel));
}

// An action of count frames; frame i is i + 1 pixels wide, so that the frame
// shown can be told by its bounds.
inline vaultwriter::Action widthCodedAction(const std::string& name, std::int32_t id, int count)
{
    vaultwriter::Action action{name, id, {}};
    for (int i = 0; i < count; ++i)
        action.frames.push_back(solidFrame(i + 1, 2, vaultwriter::Pixel(255, 0, 0)));
    return action;
}

// Reads a resource of type T from payload; the whole payload must be used.
template <typename T>
std::unique_ptr<T> readPayload(const std::string& payload)
{
    KrStream stream(reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size());
    auto resource = std::make_unique<T>(stream);
    EXPECT_FALSE(stream.Failed()) << stream.Error();
    EXPECT_EQ(stream.Remaining(), 0u);
    return resource;
}

template <typename T>
std::unique_ptr<T> readSprite(const vaultwriter::Sprite& sprite)
{
    std::string payload;
    EXPECT_TRUE(vaultwriter::EncodeSpritePayload(sprite, payload));
    return readPayload<T>(payload);
}

}  // namespace spritetest

namespace spritetest {

inline std::string texturePayload(const vaultwriter::Texture& texture)
{
    std::string payload;
    EXPECT_TRUE(vaultwriter::EncodeTexturePayload(texture, payload));
    return payload;
}

inline std::string texSpritePayload(const vaultwriter::TexSprite& sprite)
{
    std::string payload;
    vaultwriter::EncodeTexSpritePayload(sprite, payload);
    return payload;
}

// A frame of the rectangle (x, y, width, height) of texture number, placed
// so that the rectangle's top-left corner lands on the sprite's position.
inline vaultwriter::TexFrame rectFrame(std::int32_t number, int x, int y, int width, int height)
{
    vaultwriter::TexFrame frame;
    frame.textureNumber = number;
    frame.x = x;
    frame.y = y;
    frame.width = width;
    frame.height = height;
    frame.xOffset = -x;
    frame.yOffset = -y;
    return frame;
}

}  // namespace spritetest
