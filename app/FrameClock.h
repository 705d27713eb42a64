#pragma once

#include <SDL.h>

// The time source of the frame tick: SDL's millisecond counter and delay.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual Uint32 now() { return SDL_GetTicks(); }
    virtual void delay(Uint32 ms) { SDL_Delay(ms); }
};
