#pragma once

#include <GL/gl.h>

#include <map>
#include <mutex>

namespace d3d8 {

class IndexBuffer;
class Surface;
class Texture;
class VertexBuffer;

// What a device shares with the resources it made. Resources may outlive
// their device (a texture resource freed after the engine) and are made on
// the loader thread too, so it is shared and kept under a lock.
struct DeviceCore {
    using GenFunc = void (*)(GLsizei, GLuint*);
    using DeleteFunc = void (*)(GLsizei, const GLuint*);
    using BindFunc = void (*)(GLenum, GLuint);
    using FramebufferTexture2DFunc = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
    using RenderbufferStorageFunc = void (*)(GLenum, GLenum, GLsizei, GLsizei);
    using FramebufferRenderbufferFunc = void (*)(GLenum, GLenum, GLenum, GLuint);

    // Loads the framebuffer-object entry points; false when there are none.
    bool LoadFramebufferFunctions();

    GenFunc genFramebuffers = nullptr;
    DeleteFunc deleteFramebuffers = nullptr;
    BindFunc bindFramebuffer = nullptr;
    FramebufferTexture2DFunc framebufferTexture2D = nullptr;
    GenFunc genRenderbuffers = nullptr;
    DeleteFunc deleteRenderbuffers = nullptr;
    BindFunc bindRenderbuffer = nullptr;
    RenderbufferStorageFunc renderbufferStorage = nullptr;
    FramebufferRenderbufferFunc framebufferRenderbuffer = nullptr;

    std::mutex lock;
    // Every live texture by its handle.
    std::map<unsigned int, Texture*> textures;
    // Live resources of the default pool: a reset needs them all released.
    int defaultPoolResources = 0;
    // What the device has set that a resource must clear when it goes.
    VertexBuffer* stream = nullptr;
    IndexBuffer* indices = nullptr;
    Surface* depthTarget = nullptr;
};

}  // namespace d3d8
