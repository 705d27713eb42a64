// windowplay <command> ...
//
// Plays the player towards the game's window on an X display, for the scripts
// that run the game as a process (scripts/killtest.sh, scripts/soak.sh). Mouse
// and keys go through the XTEST extension, as a real mouse and keyboard would:
// the game's window must be the only one on its display.
//
//   window <lock-file> <seconds>      waits until the single-instance lock file
//                                     names a mapped window and prints its id
//   move <window> <x> <y>             moves the pointer to (x, y) of the window
//   click <window> <x> <y> [button]   moves there and clicks (1 left, 3 right)
//   pixel <window> <x> <y>            prints the colour shown there as RRGGBB
//   close <window>                    asks the window to close, as the close
//                                     button of a window manager does
//   random <window> <seconds> <seed>  moves, clicks, drags and types at random
//                                     for that long and prints what it did
//
// Exit codes: 0 done; 2 wrong arguments; 3 no display; 4 no such window (or
// none appeared in time); 5 the display refused the input or the picture.

#include "tools/xwindow/XWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

enum ExitCode {
    kDone = 0,
    kUsage = 2,
    kNoDisplay = 3,
    kNoWindow = 4,
    kRefused = 5,
};

using xwindow::lastXError;

void pause(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool parseNumber(const char* text, long& value)
{
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text, &end, 0);
    return errno == 0 && end != text && *end == '\0';
}

struct Geometry {
    int x = 0;  // the window's top-left corner on the root window
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
    const Visual* visual = nullptr;
};

bool geometryOf(Display* display, Window window, Geometry& geometry)
{
    XWindowAttributes attributes;
    if (!xwindow::windowAttributes(display, window, attributes)) return false;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &geometry.x, &geometry.y,
                               &child))
        return false;
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    geometry.viewable = attributes.map_state == IsViewable;
    geometry.visual = attributes.visual;
    return true;
}

class Player {
public:
    Player(Display* display, const Geometry& geometry) : m_display(display), m_geometry(geometry) {}

    bool move(int x, int y)
    {
        lastXError = 0;
        XTestFakeMotionEvent(m_display, -1, m_geometry.x + x, m_geometry.y + y, CurrentTime);
        XSync(m_display, False);
        return lastXError == 0;
    }

    bool button(int number, bool down)
    {
        lastXError = 0;
        XTestFakeButtonEvent(m_display, static_cast<unsigned>(number), down ? True : False,
                             CurrentTime);
        XSync(m_display, False);
        return lastXError == 0;
    }

    // The button is held a moment, as a player's finger would: the game
    // reads the mouse once a frame.
    bool click(int x, int y, int number)
    {
        bool done = move(x, y);
        pause(30);
        done = button(number, true) && done;
        pause(40);
        return button(number, false) && done;
    }

    bool key(KeySym symbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (code == 0) return false;
        lastXError = 0;
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XSync(m_display, False);
        pause(30);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XSync(m_display, False);
        return lastXError == 0;
    }

    const Geometry& geometry() const { return m_geometry; }

private:
    Display* m_display;
    Geometry m_geometry;
};

Window windowNamedIn(const std::string& lockPath)
{
    std::ifstream in(lockPath);
    unsigned long id = 0;
    if (in >> id) return id;
    return 0;
}

int waitForWindow(Display* display, const std::string& lockPath, long seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const Window window = windowNamedIn(lockPath);
        Geometry geometry;
        if (window != 0 && geometryOf(display, window, geometry) && geometry.viewable) {
            std::printf("%lu\n", window);
            return kDone;
        }
        pause(50);
    }
    std::fprintf(stderr, "windowplay: no mapped window named in %s after %ld s\n", lockPath.c_str(),
                 seconds);
    return kNoWindow;
}

unsigned channel(unsigned long pixel, unsigned long mask)
{
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<unsigned>(((pixel & mask) >> shift) * 255UL / max);
}

int printPixel(Display* display, Window window, const Geometry& geometry, int x, int y)
{
    if (x < 0 || y < 0 || x >= geometry.width || y >= geometry.height) {
        std::fprintf(stderr, "windowplay: (%d, %d) is outside the %dx%d window\n", x, y,
                     geometry.width, geometry.height);
        return kUsage;
    }
    lastXError = 0;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || lastXError != 0) {
        if (image != nullptr) XDestroyImage(image);
        std::fprintf(stderr, "windowplay: cannot read the pixel (%d, %d)\n", x, y);
        return kRefused;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    const Visual* visual = geometry.visual;
    std::printf("%02X%02X%02X\n", channel(pixel, visual->red_mask),
                channel(pixel, visual->green_mask), channel(pixel, visual->blue_mask));
    return kDone;
}

int closeWindow(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    lastXError = 0;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return sent != 0 && lastXError == 0 ? kDone : kRefused;
}

// Keys a player types into the game. No modifier and no function key: Alt+F4
// would end the game, which is not random play.
const KeySym kRandomKeys[] = {XK_a,    XK_e,     XK_o,      XK_s,         XK_z,    XK_1,
                              XK_7,    XK_space, XK_Return, XK_BackSpace, XK_Left, XK_Right,
                              XK_Home, XK_End,   XK_Delete, XK_Escape,    XK_Tab};

int playRandomly(Player& player, long seconds, unsigned seed)
{
    std::mt19937 random(seed);
    const int width = player.geometry().width;
    const int height = player.geometry().height;
    std::uniform_int_distribution<int> anyX(0, width - 1);
    std::uniform_int_distribution<int> anyY(0, height - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> wait(20, 300);
    std::uniform_int_distribution<std::size_t> anyKey(0,
                                                      sizeof kRandomKeys / sizeof *kRandomKeys - 1);

    long moves = 0, clicks = 0, rightClicks = 0, drags = 0, keys = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool alive = true;
    while (alive && std::chrono::steady_clock::now() < deadline) {
        const int kind = percent(random);
        if (kind < 40) {
            alive = player.move(anyX(random), anyY(random));
            ++moves;
        } else if (kind < 70) {
            alive = player.click(anyX(random), anyY(random), 1);
            ++clicks;
        } else if (kind < 80) {
            alive = player.click(anyX(random), anyY(random), 3);
            ++rightClicks;
        } else if (kind < 90) {
            int x = anyX(random), y = anyY(random);
            alive = player.move(x, y) && player.button(1, true);
            for (int step = 0; alive && step < 12; ++step) {
                x = std::min(width - 1,
                             std::max(0, x + std::uniform_int_distribution<int>(-30, 30)(random)));
                y = std::min(height - 1,
                             std::max(0, y + std::uniform_int_distribution<int>(-30, 30)(random)));
                alive = player.move(x, y);
                pause(15);
            }
            alive = player.button(1, false) && alive;
            ++drags;
        } else {
            alive = player.key(kRandomKeys[anyKey(random)]);
            ++keys;
        }
        pause(wait(random));
    }
    std::printf("moves %ld clicks %ld right-clicks %ld drags %ld keys %ld\n", moves, clicks,
                rightClicks, drags, keys);
    return alive ? kDone : kRefused;
}

void usage()
{
    std::fprintf(stderr, "usage: windowplay window <lock-file> <seconds>\n"
                         "       windowplay move <window> <x> <y>\n"
                         "       windowplay click <window> <x> <y> [button]\n"
                         "       windowplay pixel <window> <x> <y>\n"
                         "       windowplay close <window>\n"
                         "       windowplay random <window> <seconds> <seed>\n");
}

int run(Display* display, int argc, char** argv)
{
    const std::string command = argv[1];
    long numbers[3] = {0, 0, 0};
    if (command == "window") {
        if (argc != 4 || !parseNumber(argv[3], numbers[0])) return kUsage;
        return waitForWindow(display, argv[2], numbers[0]);
    }

    Window window = 0;
    if (argc < 3 || !xwindow::parseWindowId(argv[2], window)) return kUsage;
    for (int i = 3; i < argc && i < 6; ++i) {
        if (!parseNumber(argv[i], numbers[i - 3])) return kUsage;
    }
    Geometry geometry;
    if (!geometryOf(display, window, geometry) || !geometry.viewable) {
        std::fprintf(stderr, "windowplay: no mapped window %lu on this display\n", window);
        return kNoWindow;
    }
    Player player(display, geometry);
    const int x = static_cast<int>(numbers[0]);
    const int y = static_cast<int>(numbers[1]);
    if (command == "move" && argc == 5) return player.move(x, y) ? kDone : kRefused;
    if (command == "click" && (argc == 5 || argc == 6)) {
        const int button = argc == 6 ? static_cast<int>(numbers[2]) : 1;
        if (button < 1 || button > 5) return kUsage;
        return player.click(x, y, button) ? kDone : kRefused;
    }
    if (command == "pixel" && argc == 5) return printPixel(display, window, geometry, x, y);
    if (command == "close" && argc == 3) return closeWindow(display, window);
    if (command == "random" && argc == 5 && numbers[0] >= 0)
        return playRandomly(player, numbers[0], static_cast<unsigned>(numbers[1]));
    return kUsage;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        usage();
        return kUsage;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "windowplay: cannot open display '%s'\n", name != nullptr ? name : "");
        return kNoDisplay;
    }
    xwindow::recordXErrors();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    int result = kRefused;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "windowplay: the display has no XTEST extension\n");
    } else {
        result = run(display, argc, argv);
        if (result == kUsage) usage();
    }
    XCloseDisplay(display);
    return result;
}
