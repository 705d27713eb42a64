#pragma once

#include "engine/KrRect.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/widgets/KrEventManager.h"
#include "tests/support/RecordingWidget.h"

#include <SDL.h>

#include <string>
#include <vector>

// SDL events as the window system sends them, in window coordinates.
namespace widgetevents {

inline SDL_Event motion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    return event;
}

inline SDL_Event button(Uint8 type, int number, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = static_cast<Uint8>(number);
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    return event;
}

inline SDL_Event press(int number, int x, int y)
{
    return button(SDL_MOUSEBUTTONDOWN, number, x, y);
}

inline SDL_Event release(int number, int x, int y)
{
    return button(SDL_MOUSEBUTTONUP, number, x, y);
}

inline SDL_Event key(Uint8 type, SDLKey symbol, int modifiers)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = symbol;
    event.key.keysym.mod = static_cast<SDLMod>(modifiers);
    event.key.keysym.unicode = static_cast<Uint16>(symbol < 128 ? symbol : 0);
    return event;
}

inline SDL_Event keyDown(SDLKey symbol, int modifiers = KMOD_NONE)
{
    return key(SDL_KEYDOWN, symbol, modifiers);
}

inline SDL_Event keyUp(SDLKey symbol, int modifiers = KMOD_NONE)
{
    return key(SDL_KEYUP, symbol, modifiers);
}

}  // namespace widgetevents

// A node tree of one 800 x 600 window without an engine, for recording
// widgets that the process's widget manager serves. The manager starts and
// ends each test empty.
class WidgetTestTree {
public:
    WidgetTestTree() { manager().Clear(); }
    ~WidgetTestTree() { manager().Clear(); }
    WidgetTestTree(const WidgetTestTree&) = delete;
    WidgetTestTree& operator=(const WidgetTestTree&) = delete;

    static KrEventManager& manager() { return *KrEventManager::GetInstance(); }

    // A recording widget at (x, y) under parent (null: the tree's default
    // parent) whose hit area is a filled box of width x height at its origin.
    RecordingWidget* addWidget(const std::string& name, KrImNode* parent, int x, int y, int width,
                               int height)
    {
        auto* widget = new RecordingWidget(name, &log);
        widget->SetPos(static_cast<float>(x), static_cast<float>(y), KR_ALL_WINDOWS);
        tree.AddNode(parent, widget);
        addArea(widget, width, height);
        return widget;
    }

    // A filled box of width x height at the node's origin, what hit tests find.
    KrBox* addArea(KrImNode* parent, int width, int height)
    {
        auto* box = new KrBox(width, height, KrRGBA(255, 255, 255, 255), KrBoxResource::FILL);
        tree.AddNode(parent, box);
        return box;
    }

    // The event after the tree's walk, as the engine's frame leaves it.
    bool send(const SDL_Event& event)
    {
        tree.UpdateTransforms();
        return manager().HandleEvent(event, &tree);
    }

    // The log since the last call, emptied.
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    KrNodeTree tree{nullptr, {KrRect(0, 0, 799, 599)}};
    std::vector<std::string> log;
};
