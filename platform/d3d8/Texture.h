#pragma once

#include "platform/d3d8/Types.h"

#include <memory>
#include <vector>

namespace d3d8 {

struct DeviceCore;
class Texture;

// A surface: the back buffer, a depth buffer, or level 0 of a texture.
class Surface {
public:
    enum class Kind { BackBuffer, AutoDepth, Depth, TextureLevel };

    Surface(std::shared_ptr<DeviceCore> core, Kind kind, int width, int height, Format format,
            Texture* texture, unsigned int renderbuffer);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    Kind GetKind() const { return m_kind; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Format GetFormat() const { return m_format; }
    // The texture a level surface belongs to; null for other kinds.
    Texture* GetTexture() const { return m_texture; }
    // The OpenGL depth renderbuffer of a depth surface made by the device.
    unsigned int Renderbuffer() const { return m_renderbuffer; }

private:
    std::shared_ptr<DeviceCore> m_core;
    Kind m_kind;
    int m_width;
    int m_height;
    Format m_format;
    Texture* m_texture;
    unsigned int m_renderbuffer;
};

// A one-level texture of 32-bit pixels (in memory blue, green, red, alpha)
// on an OpenGL texture. A managed texture keeps a copy in memory that locks
// hand out and unlocks upload; a render-target texture draws through a
// framebuffer object of its own and cannot be locked.
class Texture {
public:
    Texture(std::shared_ptr<DeviceCore> core, int width, int height, std::uint32_t usage,
            Format format, Pool pool, unsigned int name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The handle that names the texture in quad records: its OpenGL name,
    // unique among live textures.
    unsigned int Handle() const { return m_name; }
    Result GetLevelDesc(int level, SurfaceDesc& out) const;
    // Null for a level other than 0.
    Surface* GetSurfaceLevel(int level);
    // A null rect locks the whole level. InvalidCall for a texture that is
    // not managed, a rect outside the texture or a lock already held.
    Result LockRect(int level, LockedRect& out, const Rect* rect);
    Result UnlockRect(int level);

    bool IsRenderTarget() const { return (m_usage & USAGE_RENDERTARGET) != 0; }
    // The framebuffer object drawing into the texture, made on first use; 0
    // when none can be made.
    unsigned int Framebuffer();

private:
    std::shared_ptr<DeviceCore> m_core;
    int m_width;
    int m_height;
    std::uint32_t m_usage;
    Format m_format;
    Pool m_pool;
    unsigned int m_name;
    unsigned int m_framebuffer = 0;
    Surface m_level;
    std::vector<std::uint8_t> m_memory;
    bool m_locked = false;
    Rect m_lockedRect;
};

}  // namespace d3d8
