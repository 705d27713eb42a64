#pragma once

#include <SDL.h>

// Told by an XKrTextWidget of each key it is offered: it may refuse a
// printable character before the field takes it, and hears every key after
// the field has handled it. The game's text-input window is one.
class XKrTextWidgetListener {
public:
    // False: the field takes the key and ignores it.
    virtual bool allowChar(const SDL_KeyboardEvent& event) = 0;
    virtual void afterKey(const SDL_KeyboardEvent& event) = 0;
    virtual ~XKrTextWidgetListener() = default;
};
