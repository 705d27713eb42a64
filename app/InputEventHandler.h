#pragma once

#include <SDL.h>

// Takes SDL events of the types it was registered for.
class InputEventHandler {
public:
    // True when the handler took the event; later handlers then do not see it.
    virtual bool handleEvent(const SDL_Event& event, const Uint8* keys);
    virtual ~InputEventHandler() = default;
};
