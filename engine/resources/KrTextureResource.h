#pragma once

#include "engine/render/KrHWTexture.h"
#include "engine/KrRGBA.h"
#include "engine/resources/KrResource.h"

#include <cstdint>
#include <memory>
#include <string>

class KrStream;

// The picture of a vault's texture record and its hardware texture, made
// while the record is read. Texture frames refer to it by its texture
// number. The pixels stay in memory for hit tests and canvas copies.
//
// A record read on a thread without an OpenGL context (a loader thread whose
// shared context could not be made) keeps its picture, and the hardware
// texture is made on first use by the drawing thread instead.
class KrTextureResource : public KrResource {
public:
    enum BlockFlags : std::uint32_t {
        WRAP = 1u << 0,
        JPEG2000 = 1u << 1,
    };

    // Name, id, texture number and the pixel block, raw or as two JPEG-2000
    // streams. A short or inconsistent record fails the stream. Streams that
    // do not decode, or decode to pictures of different sizes, leave the
    // texture without a picture (an "ERROR: " line says why) and the stream
    // good: such a texture draws nothing and is never hit.
    explicit KrTextureResource(KrStream& stream);
    ~KrTextureResource() override;

    int TypeId() const override { return TEXTURE; }
    const std::string& TypeName() const override { return TEXTURE_NAME; }
    KrTextureResource* ToTextureResource() override { return this; }

    std::int32_t TextureNumber() const { return m_number; }
    bool Wraps() const { return m_wrap; }
    bool HasPicture() const { return m_pixels != nullptr; }
    // 0 without a picture.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Engine pixels, rows of Width(); null without a picture.
    const KrRGBA* Pixels() const { return m_pixels.get(); }
    // Null outside the picture.
    const KrRGBA* PixelAt(int x, int y) const;

    // Null when it could not be made (no picture, no renderer).
    KrHWTexture* HardwareTexture() const;
    // Where the picture lies in the hardware texture.
    const KrTexturePlacement& Placement() const;

private:
    // Makes the hardware texture once, when this thread has an OpenGL
    // context; a thread without one leaves it to the next caller.
    void MakeHardwareTexture() const;
    void ReadRaw(KrStream& stream);
    void ReadJpeg2000(KrStream& stream);

    std::int32_t m_number = 0;
    bool m_wrap = false;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<KrRGBA[]> m_pixels;
    // Made lazily by the first thread with an OpenGL context.
    mutable std::unique_ptr<KrHWTexture> m_texture;
    mutable KrTexturePlacement m_placement;
    mutable bool m_textureTried = false;
};
