#include "app/InputEventHandler.h"
#include "app/MouseEventHandler.h"

bool InputEventHandler::handleEvent(const SDL_Event&, const Uint8*)
{
    return false;
}

bool MouseEventHandler::onMouseUp(Uint8, float, float, const Uint8*)
{
    return false;
}

bool MouseEventHandler::onMouseDown(Uint8, float, float, const Uint8*)
{
    return false;
}

bool MouseEventHandler::onMouseMove(float, float, const Uint8*)
{
    return false;
}
