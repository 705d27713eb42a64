#include "platform/X11Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

// Xlib reports errors through one process-wide handler whose default ends the
// program; raising a window that another process owns can fail in ordinary
// ways (the window is gone, or not viewable for focus), so those errors are
// collected here instead while the calls run.
int firstXError = Success;

int collectXError(Display*, XErrorEvent* event)
{
    if (firstXError == Success) firstXError = event->error_code;
    return 0;
}

// Runs action on SDL's display connection and window, with SDL's lock held,
// and flushes the requests. False when SDL has no X11 window.
template <typename Action>
bool withGameWindow(Action action)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    const Window window = info.info.x11.wmwindow;
    if (!display || window == 0) return false;
    info.info.x11.lock_func();
    action(display, window);
    XFlush(display);
    info.info.x11.unlock_func();
    return true;
}

}  // namespace

bool raiseWindow(unsigned long windowId)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window window = windowId;

    firstXError = Success;
    XErrorHandler previous = XSetErrorHandler(collectXError);

    // Window managers honour focus requests only through _NET_ACTIVE_WINDOW;
    // source indication 1 says the request comes from an application.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);

    // Without a window manager the request above does nothing; these do.
    XMapRaised(display, window);
    XSync(display, False);
    const bool raised = firstXError == Success;
    // The window may not be viewable yet right after mapping: BadMatch then
    // only means it does not get the focus.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);

    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return raised;
}

bool screenSize(int& width, int& height)
{
    return withGameWindow([&](Display* display, Window) {
        const int screen = DefaultScreen(display);
        width = DisplayWidth(display, screen);
        height = DisplayHeight(display, screen);
    });
}

bool moveGameWindow(int x, int y)
{
    return withGameWindow([&](Display* display, Window window) { XMoveWindow(display, window, x, y); });
}

bool resizeGameWindow(int width, int height)
{
    if (width <= 0 || height <= 0) return false;
    return withGameWindow([&](Display* display, Window window) {
        XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    });
}

bool raiseGameWindow()
{
    return withGameWindow([](Display* display, Window window) { XRaiseWindow(display, window); });
}

bool hideGameWindow()
{
    return withGameWindow([](Display* display, Window window) { XUnmapWindow(display, window); });
}

unsigned long gameWindowId()
{
    unsigned long id = 0;
    withGameWindow([&](Display*, Window window) { id = window; });
    return id;
}

}  // namespace platform
