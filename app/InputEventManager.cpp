#include "app/InputEventManager.h"

#include "app/InputEventHandler.h"
#include "app/MouseEventHandler.h"

#include <algorithm>

void InputEventManager::addKeyHandler(InputEventHandler* handler)
{
    m_handlers[SDL_KEYDOWN].push_back(handler);
}

void InputEventManager::removeKeyHandler(InputEventHandler* handler)
{
    auto list = m_handlers.find(SDL_KEYDOWN);
    if (list == m_handlers.end()) return;
    auto it = std::find(list->second.begin(), list->second.end(), handler);
    if (it != list->second.end()) list->second.erase(it);
}

void InputEventManager::addMouseHandler(MouseEventHandler* handler)
{
    removeMouseHandler(handler);
    m_mouseHandlers.push_back(handler);
}

void InputEventManager::removeMouseHandler(MouseEventHandler* handler)
{
    m_mouseHandlers.erase(std::remove(m_mouseHandlers.begin(), m_mouseHandlers.end(), handler),
                          m_mouseHandlers.end());
}

void InputEventManager::dispatchEvent(const SDL_Event& event, bool takenByWidgets)
{
    const Uint8* keys = SDL_GetKeyState(nullptr);

    auto list = m_handlers.find(event.type);
    if (list != m_handlers.end()) {
        // A handler may register or remove handlers while it runs; this
        // event still goes to the list as it was.
        const std::vector<InputEventHandler*> handlers = list->second;
        for (InputEventHandler* handler : handlers) {
            if (handler->handleEvent(event, keys)) break;
        }
    }

    // The list is walked in place with its length read again at every step,
    // so a handler that removes itself while it runs does not end the walk.
    switch (event.type) {
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEBUTTONDOWN: {
        if (takenByWidgets) break;
        const float x = screenToLogicalX(event.button.x);
        const float y = screenToLogicalY(event.button.y);
        const bool up = event.type == SDL_MOUSEBUTTONUP;
        for (std::size_t i = 0; i < m_mouseHandlers.size(); ++i) {
            MouseEventHandler* handler = m_mouseHandlers[i];
            if (up ? handler->onMouseUp(event.button.button, x, y, keys)
                   : handler->onMouseDown(event.button.button, x, y, keys))
                break;
        }
        break;
    }
    case SDL_MOUSEMOTION: {
        const float x = screenToLogicalX(event.motion.x);
        const float y = screenToLogicalY(event.motion.y);
        for (std::size_t i = 0; i < m_mouseHandlers.size(); ++i) {
            if (m_mouseHandlers[i]->onMouseMove(x, y, keys)) break;
        }
        break;
    }
    default:
        break;
    }
}
