#include "platform/d3d8/Texture.h"

#include "platform/d3d8/DeviceCore.h"

#include <GL/glext.h>
#include <SDL.h>

namespace d3d8 {

namespace {

template <typename Func>
bool load(Func& func, const char* name)
{
    func = reinterpret_cast<Func>(SDL_GL_GetProcAddress(name));
    return func != nullptr;
}

}  // namespace

bool DeviceCore::LoadFramebufferFunctions()
{
    return load(genFramebuffers, "glGenFramebuffersEXT") &&
           load(deleteFramebuffers, "glDeleteFramebuffersEXT") &&
           load(bindFramebuffer, "glBindFramebufferEXT") &&
           load(framebufferTexture2D, "glFramebufferTexture2DEXT") &&
           load(genRenderbuffers, "glGenRenderbuffersEXT") &&
           load(deleteRenderbuffers, "glDeleteRenderbuffersEXT") &&
           load(bindRenderbuffer, "glBindRenderbufferEXT") &&
           load(renderbufferStorage, "glRenderbufferStorageEXT") &&
           load(framebufferRenderbuffer, "glFramebufferRenderbufferEXT");
}

Surface::Surface(std::shared_ptr<DeviceCore> core, Kind kind, int width, int height, Format format,
                 Texture* texture, unsigned int renderbuffer)
    : m_core(std::move(core)),
      m_kind(kind),
      m_width(width),
      m_height(height),
      m_format(format),
      m_texture(texture),
      m_renderbuffer(renderbuffer)
{
    if (m_kind == Kind::Depth) {
        std::lock_guard<std::mutex> lock(m_core->lock);
        ++m_core->defaultPoolResources;
    }
}

Surface::~Surface()
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    if (m_core->depthTarget == this) m_core->depthTarget = nullptr;
    if (m_kind != Kind::Depth) return;
    --m_core->defaultPoolResources;
    if (m_renderbuffer != 0) m_core->deleteRenderbuffers(1, &m_renderbuffer);
}

Texture::Texture(std::shared_ptr<DeviceCore> core, int width, int height, std::uint32_t usage,
                 Format format, Pool pool, unsigned int name)
    : m_core(core),
      m_width(width),
      m_height(height),
      m_usage(usage),
      m_format(format),
      m_pool(pool),
      m_name(name),
      m_level(core, Surface::Kind::TextureLevel, width, height, format, this, 0)
{
    if (m_pool == Pool::Managed)
        m_memory.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0);
    std::lock_guard<std::mutex> lock(m_core->lock);
    m_core->textures[m_name] = this;
    if (m_pool == Pool::Default) ++m_core->defaultPoolResources;
}

Texture::~Texture()
{
    std::lock_guard<std::mutex> lock(m_core->lock);
    m_core->textures.erase(m_name);
    if (m_pool == Pool::Default) --m_core->defaultPoolResources;
    if (m_framebuffer != 0) m_core->deleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_name);
}

Result Texture::GetLevelDesc(int level, SurfaceDesc& out) const
{
    if (level != 0) return Result::InvalidCall;
    out.format = m_format;
    out.usage = m_usage;
    out.pool = m_pool;
    out.width = m_width;
    out.height = m_height;
    return Result::Ok;
}

Surface* Texture::GetSurfaceLevel(int level)
{
    return level == 0 ? &m_level : nullptr;
}

Result Texture::LockRect(int level, LockedRect& out, const Rect* rect)
{
    if (level != 0 || m_pool != Pool::Managed || m_locked) return Result::InvalidCall;
    Rect area{0, 0, m_width, m_height};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > m_width || rect->bottom > m_height ||
            rect->left >= rect->right || rect->top >= rect->bottom) {
            return Result::InvalidCall;
        }
        area = *rect;
    }
    m_locked = true;
    m_lockedRect = area;
    out.pitch = m_width * 4;
    out.bits = &m_memory[(static_cast<std::size_t>(area.top) * static_cast<std::size_t>(m_width) +
                          static_cast<std::size_t>(area.left)) *
                         4u];
    return Result::Ok;
}

Result Texture::UnlockRect(int level)
{
    if (level != 0 || !m_locked) return Result::InvalidCall;
    m_locked = false;
    const Rect& area = m_lockedRect;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, m_width);
    glTexSubImage2D(
        GL_TEXTURE_2D, 0, area.left, area.top, area.right - area.left, area.bottom - area.top,
        GL_BGRA, GL_UNSIGNED_BYTE,
        &m_memory[(static_cast<std::size_t>(area.top) * static_cast<std::size_t>(m_width) +
                   static_cast<std::size_t>(area.left)) *
                  4u]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    return Result::Ok;
}

unsigned int Texture::Framebuffer()
{
    if (!IsRenderTarget()) return 0;
    if (m_framebuffer == 0) {
        m_core->genFramebuffers(1, &m_framebuffer);
        m_core->bindFramebuffer(GL_FRAMEBUFFER_EXT, m_framebuffer);
        m_core->framebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                                     m_name, 0);
    }
    return m_framebuffer;
}

}  // namespace d3d8
