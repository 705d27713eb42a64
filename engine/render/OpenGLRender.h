#pragma once

#include "engine/render/IRender.h"

#include <GL/gl.h>

// The renderer on the window's OpenGL context: y grows downwards, one unit
// per pixel. Render targets are textures attached to framebuffer objects of
// the GL_EXT_framebuffer_object extension.
class OpenGLRender : public IRender {
public:
    OpenGLRender() = default;
    // Frees the targets still held; the context must still be current.
    ~OpenGLRender() override;

    // Needs the window's OpenGL context to be current.
    void SetUp(int bytesPerPixel, int width, int height, bool windowed);

    void SetRenderTarget(RenderTarget* target, bool flipY) override;
    bool BeginFrame(RenderTarget* target, bool flipY) override;
    void EndFrame() override;
    // The colour argument is not used: the clear colour is whatever is set.
    void Clear(int colour) override;
    void PresentTarget(RenderTarget* target) override;
    RenderTarget* CreateRenderTarget(int width, int height, bool withDepth) override;
    void DeleteRenderTarget(RenderTarget* target) override;
    // Canvases update their textures themselves: nothing to do here.
    bool DrawPixels(const uint32_t* pixels, RenderTarget* target, int width, int height) override;
    void DrawQuad(const QuadRecord& quad) override;
    void Flush(bool final) override;
    void SetWriteRGB() override;
    void SetWriteRGBA() override;
    void SetWriteRGBABlend() override;

    // Sets the blend function for normal (one minus source alpha) or
    // additive (one) blending. Every draw that blends sets it, so that an
    // additive draw never carries over into the next one.
    static void SetBlendFunction(bool additive);

    bool HasFramebufferObjects() const { return m_genFramebuffers != nullptr; }

private:
    void FreeTarget(RenderTarget* target);

    using GenFunc = void (*)(GLsizei, GLuint*);
    using DeleteFunc = void (*)(GLsizei, const GLuint*);
    using BindFunc = void (*)(GLenum, GLuint);
    using FramebufferTexture2DFunc = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
    using CheckFramebufferStatusFunc = GLenum (*)(GLenum);
    using RenderbufferStorageFunc = void (*)(GLenum, GLenum, GLsizei, GLsizei);
    using FramebufferRenderbufferFunc = void (*)(GLenum, GLenum, GLenum, GLuint);

    GenFunc m_genFramebuffers = nullptr;
    BindFunc m_bindFramebuffer = nullptr;
    FramebufferTexture2DFunc m_framebufferTexture2D = nullptr;
    CheckFramebufferStatusFunc m_checkFramebufferStatus = nullptr;
    DeleteFunc m_deleteFramebuffers = nullptr;
    GenFunc m_genRenderbuffers = nullptr;
    BindFunc m_bindRenderbuffer = nullptr;
    RenderbufferStorageFunc m_renderbufferStorage = nullptr;
    FramebufferRenderbufferFunc m_framebufferRenderbuffer = nullptr;
    DeleteFunc m_deleteRenderbuffers = nullptr;
};
