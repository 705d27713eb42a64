#include "puzzles/ScreenSpace.h"

#include "app/Game.h"
#include "engine/nodes/KrImNode.h"

#include <SDL.h>

namespace screenspace {

namespace {

// The game's mapping is x / scale - offset on each axis; read back from two
// points so that its inverse needs nothing more from the game.
struct Mapping {
    KrVector2 origin;
    KrVector2 unit{1.0f, 1.0f};
};

Mapping mapping()
{
    Mapping m;
    Game* game = Game::getInstance();
    if (!game) return m;
    m.origin = {game->screenToLogicalX(0.0f), game->screenToLogicalY(0.0f)};
    m.unit = {game->screenToLogicalX(1.0f) - m.origin.x, game->screenToLogicalY(1.0f) - m.origin.y};
    if (m.unit.x == 0.0f) m.unit.x = 1.0f;
    if (m.unit.y == 0.0f) m.unit.y = 1.0f;
    return m;
}

}  // namespace

KrVector2 toLogical(const KrVector2& window)
{
    const Mapping m = mapping();
    return {m.origin.x + window.x * m.unit.x, m.origin.y + window.y * m.unit.y};
}

KrVector2 toWindow(const KrVector2& logical)
{
    const Mapping m = mapping();
    return {(logical.x - m.origin.x) / m.unit.x, (logical.y - m.origin.y) / m.unit.y};
}

KrVector2 nodeToLogical(const KrImNode* node, const KrVector2& local)
{
    return toLogical(node->ObjectToScreen(local));
}

KrVector2 logicalToNode(const KrImNode* node, const KrVector2& logical)
{
    return node->ScreenToObject(toWindow(logical));
}

KrVector2 mouseInWindow()
{
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

KrVector2 logicalSize()
{
    Game* game = Game::getInstance();
    if (!game || game->screenWidth() <= 0) return {0.0f, 0.0f};
    const KrVector2 corner = toLogical({static_cast<float>(game->screenWidth()),
                                        static_cast<float>(game->screenHeight())});
    const KrVector2 origin = toLogical({0.0f, 0.0f});
    return {corner.x - origin.x, corner.y - origin.y};
}

}  // namespace screenspace
