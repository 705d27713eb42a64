#include "tests/support/X11Driver.h"

#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <vector>
#include <fstream>

namespace testsupport {

namespace {

int lastXError = 0;

int recordXError(Display*, XErrorEvent* event) {
    lastXError = event->error_code;
    return 0;
}

Window windowIdIn(const std::string& lockPath) {
    std::ifstream in(lockPath);
    unsigned long id = 0;
    if (in >> id) {
        return id;
    }
    return 0;
}

}  // namespace

X11Driver::X11Driver(const std::string& display)
{
    // An empty name would make Xlib open $DISPLAY, which may be a desktop.
    if (display.empty()) {
        return;
    }
    display_ = XOpenDisplay(display.c_str());
    if (display_ == nullptr) {
        ADD_FAILURE() << "cannot open display " << display;
        return;
    }
    XSetErrorHandler(recordXError);
}

X11Driver::~X11Driver() {
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
}

WindowId X11Driver::publishedWindow(const std::string& lockPath)
{
    const Window window = windowIdIn(lockPath);
    if (display_ == nullptr || window == 0) {
        return 0;
    }
    XWindowAttributes attributes;
    lastXError = 0;
    const Status found = XGetWindowAttributes(display_, window, &attributes);
    XSync(display_, False);
    if (found == 0 || lastXError != 0 || attributes.map_state != IsViewable) {
        return 0;
    }
    return window;
}

bool X11Driver::windowPosition(WindowId window, int& x, int& y)
{
    if (display_ == nullptr) {
        return false;
    }
    Window child = 0;
    lastXError = 0;
    const Bool translated =
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    XSync(display_, False);
    return translated != 0 && lastXError == 0;
}

bool X11Driver::windowSize(WindowId window, int& width, int& height) {
    if (display_ == nullptr) {
        return false;
    }
    XWindowAttributes attributes;
    lastXError = 0;
    const Status found = XGetWindowAttributes(display_, window, &attributes);
    XSync(display_, False);
    if (found == 0 || lastXError != 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

WindowId X11Driver::focusedWindow() {
    if (display_ == nullptr) {
        return None;
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display_, &focus, &revertTo);
    return focus;
}

void X11Driver::focusPointerRoot() {
    if (display_ == nullptr) {
        return;
    }
    XSetInputFocus(display_, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
}

bool X11Driver::sendDeleteWindow(WindowId window) {
    if (display_ == nullptr) {
        return false;
    }
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);

    Atom* listed = nullptr;
    int count = 0;
    lastXError = 0;
    bool takesPart = false;
    if (XGetWMProtocols(display_, window, &listed, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            takesPart = takesPart || listed[i] == deleteWindow;
        }
        XFree(listed);
    }
    if (!takesPart) {
        ADD_FAILURE() << "window " << window << " does not list WM_DELETE_WINDOW in WM_PROTOCOLS";
        return false;
    }

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
    return sent != 0 && lastXError == 0;
}

bool X11Driver::pressKey(unsigned long keysym, bool down, unsigned long delayMs)
{
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    if (code == 0) {
        ADD_FAILURE() << "the display's keyboard has no key for " << XKeysymToString(keysym);
        return false;
    }
    return XTestFakeKeyEvent(display_, code, down ? True : False, delayMs) != 0;
}

bool X11Driver::sendAltF4(WindowId window, const std::function<void()>& whileHeld)
{
    if (display_ == nullptr) {
        return false;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
        ADD_FAILURE() << "the display has no XTEST extension";
        return false;
    }
    lastXError = 0;
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
    if (lastXError != 0 || focusedWindow() != window) {
        ADD_FAILURE() << "cannot give window " << window << " the keyboard focus";
        return false;
    }

    bool pressed = pressKey(XK_Alt_L, true) && pressKey(XK_F4, true);
    XSync(display_, False);
    if (pressed) {
        whileHeld();
    }
    pressed = pressKey(XK_F4, false) && pressed;
    pressed = pressKey(XK_Alt_L, false) && pressed;
    XSync(display_, False);
    return pressed && lastXError == 0;
}

bool X11Driver::typeKeys(WindowId window, const std::vector<unsigned long>& keysyms) {
    if (display_ == nullptr) {
        return false;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
        ADD_FAILURE() << "the display has no XTEST extension";
        return false;
    }
    lastXError = 0;
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
    XSync(display_, False);
    if (lastXError != 0 || focusedWindow() != window) {
        ADD_FAILURE() << "cannot give window " << window << " the keyboard focus";
        return false;
    }
    bool typed = true;
    unsigned long previous = NoSymbol;
    for (unsigned long keysym : keysyms) {
        // SDL takes a key let go and pressed again within 2 ms of the
        // server's clock for the keyboard's own repeat, and drops both: the
        // server holds such a press back a few milliseconds.
        typed = pressKey(keysym, true, keysym == previous ? 5 : 0) && typed;
        typed = pressKey(keysym, false) && typed;
        previous = keysym;
    }
    XSync(display_, False);
    return typed && lastXError == 0;
}

bool X11Driver::movePointer(WindowId window, int x, int y) {
    if (display_ == nullptr) {
        return false;
    }
    lastXError = 0;
    XWarpPointer(display_, 0, window, 0, 0, 0, 0, x, y);
    XSync(display_, False);
    return lastXError == 0;
}

bool X11Driver::click(WindowId window, int x, int y) {
    return button(window, x, y, true) && button(window, x, y, false);
}

bool X11Driver::button(WindowId window, int x, int y, bool down) {
    if (display_ == nullptr) {
        return false;
    }
    lastXError = 0;
    std::vector<Window> targets{window};
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) != 0 && children != nullptr) {
        targets.insert(targets.end(), children, children + count);
        XFree(children);
    }
    bool sent = true;
    const int type = down ? ButtonPress : ButtonRelease;
    for (const Window target : targets) {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.display = display_;
        event.xbutton.window = target;
        event.xbutton.root = root;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = Button1;
        event.xbutton.state = down ? 0 : Button1Mask;
        event.xbutton.same_screen = True;
        const long mask = down ? ButtonPressMask : ButtonReleaseMask;
        sent = XSendEvent(display_, target, False, mask, &event) != 0 && sent;
    }
    XSync(display_, False);
    return sent && lastXError == 0;
}

bool X11Driver::windowPixel(WindowId window, int x, int y, unsigned long& rgb) {
    if (display_ == nullptr) {
        return false;
    }
    XWindowAttributes attributes;
    lastXError = 0;
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
        return false;
    }
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    XSync(display_, False);
    if (image == nullptr || lastXError != 0) {
        if (image != nullptr) {
            XDestroyImage(image);
        }
        return false;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Scales a channel of any width in the visual to 8 bits.
    const auto channel = [pixel](unsigned long mask) {
        if (mask == 0) {
            return 0ul;
        }
        int shift = 0;
        while (((mask >> shift) & 1ul) == 0) {
            ++shift;
        }
        const unsigned long max = mask >> shift;
        return ((pixel & mask) >> shift) * 255ul / max;
    };
    const Visual* visual = attributes.visual;
    rgb = (channel(visual->red_mask) << 16) | (channel(visual->green_mask) << 8) |
          channel(visual->blue_mask);
    return true;
}

}  // namespace testsupport
