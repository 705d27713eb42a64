#pragma once

// What the X tools (windowshot, windowplay) share: finding a window by the
// id they are given, without Xlib ending the process when it is not there.

#include <X11/Xlib.h>

namespace xwindow {

// The code of the last protocol error since it was set to 0. Xlib's default
// handler ends the process on any protocol error; a wrong id or a window that
// has just gone (the game was killed) must end in an exit code instead.
extern int lastXError;

// Installs the handler that records protocol errors in lastXError.
void recordXErrors();

// A window id in decimal or 0x hex; 0 and negative numbers are none.
bool parseWindowId(const char* text, Window& id);

// False (lastXError says why, where the display refused) when the display has
// no such window.
bool windowAttributes(Display* display, Window window, XWindowAttributes& attributes);

}  // namespace xwindow
