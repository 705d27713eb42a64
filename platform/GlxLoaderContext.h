#pragma once

#include <memory>

typedef struct _XDisplay Display;
typedef struct __GLXcontextRec* GLXContext;

namespace platform {

// A second OpenGL context for a worker thread, sharing its textures with
// the context SDL made for the window: textures the worker creates in it can
// be drawn by the main thread. Xlib must have been made thread-safe
// (XInitThreads) before SDL opened the display.
class GlxLoaderContext {
public:
    // Made on the main thread while SDL's OpenGL context is current; null
    // when there is none (no OpenGL video mode) or GLX refuses.
    static std::unique_ptr<GlxLoaderContext> create();
    // Must not be current on any thread any more.
    ~GlxLoaderContext();
    GlxLoaderContext(const GlxLoaderContext&) = delete;
    GlxLoaderContext& operator=(const GlxLoaderContext&) = delete;

    // On the worker: binds the context to SDL's window, asked of SDL anew
    // because a mode change may have replaced it. False when that fails.
    bool makeCurrent();
    // On the worker: finishes its work and unbinds it.
    void release();

private:
    GlxLoaderContext(Display* display, GLXContext context);

    Display* m_display;
    GLXContext m_context;
};

}  // namespace platform
