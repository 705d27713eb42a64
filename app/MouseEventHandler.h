#pragma once

#include <SDL.h>

// Takes mouse presses, releases and movements; x and y are logical
// coordinates. Each returns true when the handler took the event.
class MouseEventHandler {
public:
    virtual bool onMouseUp(Uint8 button, float x, float y, const Uint8* keys);
    virtual bool onMouseDown(Uint8 button, float x, float y, const Uint8* keys);
    virtual bool onMouseMove(float x, float y, const Uint8* keys);
    virtual ~MouseEventHandler() = default;
};
