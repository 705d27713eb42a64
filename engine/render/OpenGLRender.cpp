#include "engine/render/OpenGLRender.h"

#include "engine/render/ColorTransformTextureState.h"
#include "engine/render/KrHWTexture.h"
#include "engine/render/QuadRecord.h"
#include "engine/tarnsel/ErrorLine.h"

#include <GL/glext.h>
#include <SDL.h>

#include <cstring>

namespace {

bool hasExtension(const char* name)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == ' ' || at[length] == '\0';
        if (starts && ends) return true;
    }
    return false;
}

// The word 0xAARRGGBB of a colour.
uint32_t colourWord(const KrRGBA& colour)
{
    return static_cast<uint32_t>(colour.alpha) << 24 | static_cast<uint32_t>(colour.red) << 16 |
           static_cast<uint32_t>(colour.green) << 8 | colour.blue;
}

template <typename Func>
bool load(Func& func, const char* name)
{
    func = reinterpret_cast<Func>(SDL_GL_GetProcAddress(name));
    return func != nullptr;
}

}  // namespace

OpenGLRender::~OpenGLRender()
{
    while (m_targets) {
        RenderTarget* target = m_targets;
        m_targets = target->next;
        FreeTarget(target);
    }
}

void OpenGLRender::SetUp(int bytesPerPixel, int width, int height, bool windowed)
{
    m_screenBytesPerPixel = bytesPerPixel;
    m_screenWidth = width;
    m_screenHeight = height;
    m_windowed = windowed;
    m_currentTarget = nullptr;

    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    m_screenHasDepth = depthBits > 0;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glShadeModel(GL_FLAT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    SetBlendFunction(false);

    // Entry points can be found by name even where the driver does not offer
    // the extension; only an advertised extension is used.
    const bool loaded = hasExtension("GL_EXT_framebuffer_object") &&
                        load(m_genFramebuffers, "glGenFramebuffersEXT") &&
                        load(m_bindFramebuffer, "glBindFramebufferEXT") &&
                        load(m_framebufferTexture2D, "glFramebufferTexture2DEXT") &&
                        load(m_checkFramebufferStatus, "glCheckFramebufferStatusEXT") &&
                        load(m_deleteFramebuffers, "glDeleteFramebuffersEXT") &&
                        load(m_genRenderbuffers, "glGenRenderbuffersEXT") &&
                        load(m_bindRenderbuffer, "glBindRenderbufferEXT") &&
                        load(m_renderbufferStorage, "glRenderbufferStorageEXT") &&
                        load(m_framebufferRenderbuffer, "glFramebufferRenderbufferEXT") &&
                        load(m_deleteRenderbuffers, "glDeleteRenderbuffersEXT");
    if (!loaded) {
        m_genFramebuffers = nullptr;
        tarnsel::printError("OpenGLRender::SetUp - no GL_EXT_framebuffer_object, "
                            "render targets are not available");
    }
}

void OpenGLRender::SetRenderTarget(RenderTarget* target, bool flipY)
{
    if (m_bindFramebuffer) m_bindFramebuffer(GL_FRAMEBUFFER_EXT, target ? target->framebuffer : 0);
    const int width = target ? target->width : m_screenWidth;
    const int height = target ? target->height : m_screenHeight;
    glViewport(0, 0, width, height);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    if (flipY) {
        glScalef(1.0f, -1.0f, 1.0f);
        glTranslatef(0.0f, static_cast<float>(-height), 0.0f);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    m_currentTarget = target;
}

bool OpenGLRender::BeginFrame(RenderTarget* target, bool flipY)
{
    SetRenderTarget(target, flipY);
    return true;
}

void OpenGLRender::EndFrame() {}

void OpenGLRender::Clear(int)
{
    const bool hasDepth = m_currentTarget ? m_currentTarget->depthBuffer != 0 : m_screenHasDepth;
    if (hasDepth) glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void OpenGLRender::PresentTarget(RenderTarget* target)
{
    if (!target) return;
    const float height = static_cast<float>(m_screenHeight);
    const float textureWidth = static_cast<float>(target->textureWidth);
    const float textureHeight = static_cast<float>(target->textureHeight);

    glBindTexture(GL_TEXTURE_2D, target->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The picture is copied as it is, whatever colour state the last draw left.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);

    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, height);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(textureWidth, height);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(textureWidth, height - textureHeight);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(0.0f, height - textureHeight);
    glEnd();

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    SetBlendFunction(false);
}

RenderTarget* OpenGLRender::CreateRenderTarget(int width, int height, bool withDepth)
{
    if (!m_genFramebuffers) return nullptr;
    if (width <= 0 || height <= 0) {
        tarnsel::printError("OpenGLRender::CreateRenderTarget - bad size %dx%d", width, height);
        return nullptr;
    }

    RenderTarget* target = new RenderTarget;
    target->width = width;
    target->height = height;
    target->textureWidth = PowerOfTwoAtLeast(width);
    target->textureHeight = PowerOfTwoAtLeast(height);

    m_genFramebuffers(1, &target->framebuffer);
    m_bindFramebuffer(GL_FRAMEBUFFER_EXT, target->framebuffer);

    glGenTextures(1, &target->texture);
    glBindTexture(GL_TEXTURE_2D, target->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, target->textureWidth, target->textureHeight, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    m_framebufferTexture2D(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D,
                           target->texture, 0);

    if (withDepth) {
        m_genRenderbuffers(1, &target->depthBuffer);
        m_bindRenderbuffer(GL_RENDERBUFFER_EXT, target->depthBuffer);
        m_renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, target->textureWidth,
                              target->textureHeight);
        m_framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                  target->depthBuffer);
    }

    // An incomplete framebuffer only draws nothing useful; there is nothing
    // better to do with one.
    m_checkFramebufferStatus(GL_FRAMEBUFFER_EXT);

    // Targets are made in the middle of a pass too (a canvas on its first
    // draw): drawing goes on where it went before.
    m_bindFramebuffer(GL_FRAMEBUFFER_EXT, m_currentTarget ? m_currentTarget->framebuffer : 0);
    LinkTarget(target);
    return target;
}

void OpenGLRender::DeleteRenderTarget(RenderTarget* target)
{
    if (!target || !UnlinkTarget(target)) return;
    if (target == m_currentTarget) SetRenderTarget(nullptr, false);
    FreeTarget(target);
}

void OpenGLRender::FreeTarget(RenderTarget* target)
{
    glDeleteTextures(1, &target->texture);
    if (target->depthBuffer) m_deleteRenderbuffers(1, &target->depthBuffer);
    m_deleteFramebuffers(1, &target->framebuffer);
    delete target;
}

bool OpenGLRender::DrawPixels(const uint32_t*, RenderTarget*, int, int)
{
    return true;
}

void OpenGLRender::DrawQuad(const QuadRecord& quad)
{
    const KrColorTransform& cform = quad.colourTransform;
    glBindTexture(GL_TEXTURE_2D, quad.texture);
    const uint32_t multipliers = colourWord(cform.Multipliers()) & 0x00FFFFFFu;
    setColorTransformTextureState(cform.IsIdentity(), multipliers,
                                  colourWord(cform.OffsetsAndAlpha()), quad.wrap);
    SetBlendFunction((quad.flags & QuadRecord::NORMAL_BLEND) == 0);

    glBegin(GL_QUADS);
    for (const QuadVertex& vertex : quad.vertices) {
        glTexCoord2f(vertex.u, vertex.v);
        glVertex3f(vertex.x, vertex.y, vertex.z);
    }
    glEnd();
}

void OpenGLRender::Flush(bool) {}

void OpenGLRender::SetWriteRGB()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glDisable(GL_BLEND);
}

void OpenGLRender::SetWriteRGBA()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_BLEND);
}

void OpenGLRender::SetWriteRGBABlend()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    SetBlendFunction(false);
}

void OpenGLRender::SetBlendFunction(bool additive)
{
    glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}
