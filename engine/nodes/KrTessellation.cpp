#include "engine/nodes/KrTessellation.h"

#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "engine/tarnsel/ErrorLine.h"
#include "engine/tarnsel/Random.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

KrTex* firstTexFrame(KrSpriteResource* resource)
{
    if (!resource || resource->Actions().empty()) return nullptr;
    KrRle* frame = resource->Actions().front()->GetFrame(0);
    return frame ? frame->ToTex() : nullptr;
}

// The jitter of one inner corner: r / 32767 - 0.5 of amplitude x cell.
std::int64_t jitter(tarnsel::RandomGenerator& random, float amplitude, std::int64_t cell)
{
    const double r = random.next15() / 32767.0;
    const double v = (r - 0.5) * static_cast<double>(amplitude) * static_cast<double>(cell);
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int64_t>(std::max(-1.0e12, std::min(1.0e12, v)));
}

struct GridPoint {
    std::int64_t x;
    std::int64_t y;
};

// (columns + 1) x (rows + 1) points, row by row.
std::vector<GridPoint> jitteredGrid(tarnsel::RandomGenerator& random, const KrTex::Point& origin,
                                    std::int64_t width, std::int64_t height, int columns, int rows,
                                    float jitterX, float jitterY)
{
    std::vector<GridPoint> grid;
    grid.reserve(static_cast<std::size_t>(columns + 1) * (rows + 1));
    const std::int64_t cellWidth = width / columns;
    const std::int64_t cellHeight = height / rows;
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= columns; ++i) {
            GridPoint p{origin.x + i * width / columns, origin.y + j * height / rows};
            if (i != 0 && i != columns && j != 0 && j != rows) {
                p.x = std::clamp<std::int64_t>(p.x + jitter(random, jitterX, cellWidth), origin.x,
                                               origin.x + width);
                p.y = std::clamp<std::int64_t>(p.y + jitter(random, jitterY, cellHeight), origin.y,
                                               origin.y + height);
            }
            grid.push_back(p);
        }
    }
    return grid;
}

}  // namespace

std::string tessellationActionName(const KrImNode* root)
{
    char name[48];
    std::snprintf(name, sizeof name, "tess%p", static_cast<const void*>(root));
    return name;
}

KrImNode* tessellateSprite(KrEngine* engine, KrSpriteResource* resource, int columns, int rows,
                           float jitterX, float jitterY, unsigned seed)
{
    KrNodeTree* tree = engine ? engine->Tree() : nullptr;
    if (!tree) {
        tarnsel::printError("tessellateSprite - no engine with a node tree");
        return nullptr;
    }
    KrImNode* root = new KrImNode();
    if (!tessellateSpriteInto(tree, root, resource, columns, rows, jitterX, jitterY, seed)) {
        delete root;
        return nullptr;
    }
    return root;
}

unsigned tessellationSeed(unsigned seed)
{
    return seed != 0 ? seed : SDL_GetTicks();
}

bool tessellateSpriteInto(KrNodeTree* tree, KrImNode* root, KrSpriteResource* resource, int columns,
                          int rows, float jitterX, float jitterY, unsigned seed)
{
    tarnsel::RandomGenerator random(tessellationSeed(seed));
    return tessellateSpriteInto(tree, root, resource, columns, rows, jitterX, jitterY, random);
}

bool tessellateSpriteInto(KrNodeTree* tree, KrImNode* root, KrSpriteResource* resource, int columns,
                          int rows, float jitterX, float jitterY, tarnsel::RandomGenerator& random)
{
    if (!tree || !root) {
        tarnsel::printError("tessellateSprite - no tree or no root");
        return false;
    }
    if (columns < 1 || rows < 1 || columns > MAX_TESSELLATION_CELLS ||
        rows > MAX_TESSELLATION_CELLS) {
        tarnsel::printError("tessellateSprite - %d x %d pieces: each count must be 1 .. %d",
                            columns, rows, MAX_TESSELLATION_CELLS);
        return false;
    }
    KrTex* source = firstTexFrame(resource);
    if (!source) {
        tarnsel::printError("tessellateSprite - the sprite's first frame is no texture frame");
        return false;
    }
    const std::string name = tessellationActionName(root);
    KrAction* action = resource->CreateAction(name);
    KrRle* added = action ? action->AddFrame() : nullptr;
    KrTex* copy = added ? added->ToTex() : nullptr;
    if (!copy) {
        delete action;
        tarnsel::printError("tessellateSprite - resource %s cannot hold texture frames",
                            resource->ResourceName().c_str());
        return false;
    }
    source->CopyTexValuesTo(*copy);
    resource->AddAction(action);

    const KrTex::Point origin = copy->CornerPoint(0);
    const std::vector<GridPoint> grid = jitteredGrid(random, origin, copy->Width(), copy->Height(),
                                                     columns, rows, jitterX, jitterY);
    const auto at = [&](int i, int j) {
        return grid[static_cast<std::size_t>(j) * (columns + 1) + i];
    };

    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const int index = action->CloneFrame(0);
            KrTex* frame = action->GetFrame(index)->ToTex();
            frame->EnableCornerPoints();
            const GridPoint corners[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            std::int64_t sumX = 0;
            std::int64_t sumY = 0;
            for (int c = 0; c < 4; ++c) {
                frame->SetCorner(c, KrVector2{static_cast<float>(corners[c].x),
                                              static_cast<float>(corners[c].y)});
                sumX += corners[c].x;
                sumY += corners[c].y;
            }
            const int cx = static_cast<int>(sumX / 4);
            const int cy = static_cast<int>(sumY / 4);

            KrImNode* piece = new KrImNode();
            KrSprite* sprite = new KrSprite(resource);
            sprite->SetAction(name);
            sprite->SetFrame(index);
            tree->AddNode(root, piece);
            tree->AddNode(piece, sprite);
            piece->SetPos(static_cast<float>(frame->XOffset() + cx),
                          static_cast<float>(frame->YOffset() + cy), KR_ALL_WINDOWS);
            frame->SetOffsets(-cx, -cy);
        }
    }
    return true;
}

void untessellateSprite(KrImNode* root)
{
    if (!root) return;
    KrImNode* piece = root->FirstChild();
    KrSprite* sprite = piece && piece->FirstChild() ? piece->FirstChild()->ToSprite() : nullptr;
    KrSpriteResource* resource = sprite ? sprite->GetSpriteResource() : nullptr;
    const std::string name = tessellationActionName(root);
    KrNodeTree* tree = root->Tree() ? root->Tree() : piece ? piece->Tree() : nullptr;
    if (tree)
        tree->DeleteNode(root);
    else
        delete root;
    // The pieces' sprites showed frames of the action: it goes after them.
    if (resource) resource->RemoveAction(name);
}
