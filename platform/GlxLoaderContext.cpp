#include "platform/GlxLoaderContext.h"

#include <GL/glx.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace platform {

namespace {

// The window SDL draws into with OpenGL; 0 when SDL has none.
Window sdlWindow()
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

// Set while create() traps the X errors its requests may raise.
bool g_xError = false;

int recordXError(Display*, XErrorEvent*)
{
    g_xError = true;
    return 0;
}

}  // namespace

std::unique_ptr<GlxLoaderContext> GlxLoaderContext::create()
{
    Display* display = glXGetCurrentDisplay();
    GLXContext shared = glXGetCurrentContext();
    const Window window = sdlWindow();
    if (!display || !shared || !window) return nullptr;

    // The context must fit the window's visual to be made current on it.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return nullptr;
    XVisualInfo wanted;
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (!visual) return nullptr;
    // A refused context is an X error, and the handler in place would end
    // the program; a game without a loader context still runs.
    XSync(display, False);
    g_xError = false;
    XErrorHandler previous = XSetErrorHandler(&recordXError);
    GLXContext context = glXCreateContext(display, visual, shared, glXIsDirect(display, shared));
    XSync(display, False);
    XSetErrorHandler(previous);
    XFree(visual);
    if (context && g_xError) {
        glXDestroyContext(display, context);
        return nullptr;
    }
    if (!context) return nullptr;
    return std::unique_ptr<GlxLoaderContext>(new GlxLoaderContext(display, context));
}

GlxLoaderContext::GlxLoaderContext(Display* display, GLXContext context)
    : m_display(display), m_context(context)
{
}

GlxLoaderContext::~GlxLoaderContext()
{
    glXDestroyContext(m_display, m_context);
}

bool GlxLoaderContext::makeCurrent()
{
    const Window window = sdlWindow();
    return window && glXMakeCurrent(m_display, window, m_context);
}

void GlxLoaderContext::release()
{
    // Another context may draw the textures made here as soon as this one
    // lets go: they must be complete, not merely sent.
    glFinish();
    glXMakeCurrent(m_display, None, nullptr);
}

}  // namespace platform
