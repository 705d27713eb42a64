#pragma once

#include <functional>
#include <string>
#include <vector>

// Xlib's header defines macros (None, Bool, Status) that break GoogleTest's
// headers, so tests see the display only as an opaque pointer.
struct _XDisplay;

namespace testsupport {

// An X window id.
using WindowId = unsigned long;

// Plays the window manager and the player towards the program's window on
// one display. X protocol errors (a window that is already gone) are
// failures of the call, never the end of the test program.
class X11Driver {
public:
    // Connects to the display named (":<number>"); not connected when the
    // name is empty.
    explicit X11Driver(const std::string& display);
    ~X11Driver();
    X11Driver(const X11Driver&) = delete;
    X11Driver& operator=(const X11Driver&) = delete;

    bool connected() const { return display_ != nullptr; }

    // The window the single-instance lock file names, once it is mapped; 0
    // before.
    WindowId publishedWindow(const std::string& lockPath);
    bool windowSize(WindowId window, int& width, int& height);
    // Where the window's top-left corner lies on the screen.
    bool windowPosition(WindowId window, int& x, int& y);
    // The window that has the keyboard focus; 0 or 1 (PointerRoot) when
    // no window has it.
    WindowId focusedWindow();
    // Lets the keyboard focus follow the pointer, as when no window has it.
    void focusPointerRoot();
    // What a window manager does when the player clicks the close button:
    // a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. Fails when the
    // window does not take part in that protocol.
    bool sendDeleteWindow(WindowId window);
    // Gives the window the keyboard focus and presses Alt+F4 on the keyboard.
    // Both keys stay down while whileHeld() runs, the caller's wait for the
    // program to take them: the program reads whether Alt is held when it
    // handles the F4 press, and a program busy with something else handles
    // the whole key sequence in one go, when Alt would already be up again.
    bool sendAltF4(WindowId window, const std::function<void()>& whileHeld);
    // Gives the window the keyboard focus and types the keys (X key symbols)
    // one after the other, each pressed and let go. The program reads them in
    // order from its queue, however fast they come.
    bool typeKeys(WindowId window, const std::vector<unsigned long>& keysyms);
    // Moves the pointer to (x, y) of the window, as the player's mouse would.
    bool movePointer(WindowId window, int x, int y);
    // A click of the left mouse button at (x, y) of the window, sent to the
    // window and the windows inside it, so it reaches the program whatever
    // other windows cover it.
    bool click(WindowId window, int x, int y);
    // The left mouse button going down or up at (x, y) of the window, sent
    // as click sends it; with movePointer between, a drag.
    bool button(WindowId window, int x, int y, bool down);
    // The colour shown at (x, y) of the window, as 0xRRGGBB; false when it
    // cannot be read (the window is gone or off the screen).
    bool windowPixel(WindowId window, int x, int y, unsigned long& rgb);

private:
    // A key going down or up; the server processes it delayMs after the
    // call.
    bool pressKey(unsigned long keysym, bool down, unsigned long delayMs = 0);

    _XDisplay* display_ = nullptr;
};

}  // namespace testsupport
