#include "engine/resources/KrTextureResource.h"

#include "engine/render/Jpeg2000Decoder.h"
#include "engine/KrStream.h"
#include "engine/PictureSize.h"
#include "engine/tarnsel/ErrorLine.h"

#include <GL/glx.h>

#include <climits>
#include <cstring>

KrTextureResource::KrTextureResource(KrStream& stream)
{
    std::string name;
    stream.ReadString(name);
    const std::int32_t id = stream.ReadSLE32();
    SetNameAndId(name, id);
    m_number = stream.ReadSLE32();
    const std::uint32_t flags = stream.ReadLE32();
    if (stream.Failed()) return;
    m_wrap = (flags & WRAP) != 0;
    if (flags & JPEG2000)
        ReadJpeg2000(stream);
    else
        ReadRaw(stream);
    if (stream.Failed() || !m_pixels) return;
    MakeHardwareTexture();
}

KrTextureResource::~KrTextureResource() = default;

void KrTextureResource::MakeHardwareTexture() const
{
    if (m_textureTried || !m_pixels || !glXGetCurrentContext()) return;
    m_textureTried = true;
    m_texture = MakeTexture(m_pixels.get(), m_width, m_height, m_wrap, m_placement);
}

KrHWTexture* KrTextureResource::HardwareTexture() const
{
    MakeHardwareTexture();
    return m_texture.get();
}

const KrTexturePlacement& KrTextureResource::Placement() const
{
    MakeHardwareTexture();
    return m_placement;
}

void KrTextureResource::ReadRaw(KrStream& stream)
{
    const std::uint32_t width = stream.ReadLE32();
    const std::uint32_t height = stream.ReadLE32();
    if (stream.Failed()) return;
    if (!PictureSize::Allowed(width, height)) {
        stream.Fail("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                    " out of range");
        return;
    }
    const std::uint64_t count = std::uint64_t{width} * height;
    if (!stream.CheckCount(count, sizeof(KrRGBA), "texture pixel")) return;
    const std::uint8_t* bytes = stream.Take(count * sizeof(KrRGBA));
    if (!bytes || count == 0) return;
    // The record stores blue, green, red, alpha: the engine's own order.
    m_pixels.reset(new KrRGBA[count]);
    std::memcpy(m_pixels.get(), bytes, count * sizeof(KrRGBA));
    m_width = static_cast<int>(width);
    m_height = static_cast<int>(height);
}

void KrTextureResource::ReadJpeg2000(KrStream& stream)
{
    const std::uint32_t colourSize = stream.ReadLE32();
    const std::uint8_t* colour = stream.Take(colourSize);
    const std::uint32_t alphaSize = stream.ReadLE32();
    const std::uint8_t* alpha = stream.Take(alphaSize);
    if (stream.Failed()) return;
    std::string error;
    m_pixels = Jpeg2000Decoder::DecodeTexturePixels(colour, colourSize, alpha, alphaSize, m_width,
                                                    m_height, error);
    if (!m_pixels) {
        tarnsel::printError("texture \"%s\" (number %d) has no picture: %s", ResourceName().c_str(),
                            m_number, error.c_str());
    }
}

const KrRGBA* KrTextureResource::PixelAt(int x, int y) const
{
    if (!m_pixels || x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
    return &m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                     static_cast<std::size_t>(x)];
}
