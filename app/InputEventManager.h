#pragma once

#include <SDL.h>

#include <map>
#include <vector>

class InputEventHandler;
class MouseEventHandler;

// The game's input dispatch: events that reach it are offered to the
// handlers registered for their type, and mouse events to the mouse
// handlers, each list in registration order until one handler takes the
// event. Handlers are not owned; a handler removes itself before it goes.
class InputEventManager {
public:
    // takenByWidgets: an engine widget already took the event; mouse presses
    // and releases then go no further, movements still do.
    virtual void dispatchEvent(const SDL_Event& event, bool takenByWidgets);
    virtual ~InputEventManager() = default;
    virtual float screenToLogicalX(float x) = 0;
    virtual float screenToLogicalY(float y) = 0;

    // Key-down handlers; one handler may be registered twice.
    void addKeyHandler(InputEventHandler* handler);
    // Removes the first registration only.
    void removeKeyHandler(InputEventHandler* handler);
    // A mouse handler is listed once; adding it again moves it to the end.
    void addMouseHandler(MouseEventHandler* handler);
    void removeMouseHandler(MouseEventHandler* handler);

private:
    std::map<Uint8, std::vector<InputEventHandler*>> m_handlers;
    std::vector<MouseEventHandler*> m_mouseHandlers;
};
