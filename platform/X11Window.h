#pragma once

namespace platform {

// Brings a top-level X window to the front and gives it the input focus,
// through its own connection to the display named by $DISPLAY.
bool raiseWindow(unsigned long windowId);

// Window placement through SDL's window-manager information (the window SDL
// opened last). Positions are of the window's outer frame on the screen.
bool screenSize(int& width, int& height);
bool moveGameWindow(int x, int y);
bool resizeGameWindow(int width, int height);
bool raiseGameWindow();
bool hideGameWindow();
// The X window id of the game's window; 0 when SDL has none.
unsigned long gameWindowId();

}  // namespace platform
