#include "engine/pixels/KrPixelCollision.h"

#include "engine/KrRect.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTextureResource.h"

#include <algorithm>
#include <cstdint>

namespace {

// A sprite's current texture frame and the screen rectangle it covers.
struct Placed {
    const KrTex* frame = nullptr;
    KrRect bounds;
};

bool place(KrImNode* node, Placed& out)
{
    KrSprite* sprite = node ? node->ToSprite() : nullptr;
    if (!sprite || !sprite->GetAction()) return false;
    sprite->GetAction()->FrameBounds(sprite->CompositeXForm(0), sprite->Frame(), out.bounds);
    KrRle* frame = sprite->GetCurrentFrame();
    out.frame = frame ? frame->ToTex() : nullptr;
    return true;
}

// The alpha at column x, row y of the frame's rectangle of its picture; 0
// outside the rectangle or the picture.
int alphaAt(const KrTex& frame, std::int64_t x, std::int64_t y)
{
    if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) return 0;
    const KrTextureResource* texture = frame.Texture();
    if (!texture) return 0;
    const KrTex::Point origin = frame.CornerPoint(0);
    const std::int64_t px = origin.x + x;
    const std::int64_t py = origin.y + y;
    if (px < 0 || py < 0 || px >= texture->Width() || py >= texture->Height()) return 0;
    const KrRGBA* pixel = texture->PixelAt(static_cast<int>(px), static_cast<int>(py));
    return pixel ? pixel->alpha : 0;
}

}  // namespace

bool spritePixelsOverlap(KrImNode* a, KrImNode* b, int dx, int dy)
{
    Placed first;
    Placed second;
    if (!place(a, first) || !place(b, second)) return false;
    if (!first.bounds.IsValid() || !second.bounds.IsValid()) return false;
    // In 64 bits: a bound near the int range's end moved by the offset must
    // not wrap round.
    const std::int64_t bx0 = std::int64_t{second.bounds.xmin} + dx;
    const std::int64_t by0 = std::int64_t{second.bounds.ymin} + dy;
    const std::int64_t bx1 = std::int64_t{second.bounds.xmax} + dx;
    const std::int64_t by1 = std::int64_t{second.bounds.ymax} + dy;
    const std::int64_t xmin = std::max<std::int64_t>(first.bounds.xmin, bx0);
    const std::int64_t ymin = std::max<std::int64_t>(first.bounds.ymin, by0);
    const std::int64_t xmax = std::min<std::int64_t>(first.bounds.xmax, bx1);
    const std::int64_t ymax = std::min<std::int64_t>(first.bounds.ymax, by1);
    if (xmin > xmax || ymin > ymax) return false;
    if (!first.frame || !second.frame) return false;
    // Only the part of the overlap that lies on both frames can hold
    // opaque pixels; the rest of a scaled or turned bound is transparent.
    const std::int64_t x1 =
        std::min({xmax, first.bounds.xmin + std::int64_t{first.frame->Width()} - 1,
                  bx0 + second.frame->Width() - 1});
    const std::int64_t y1 =
        std::min({ymax, first.bounds.ymin + std::int64_t{first.frame->Height()} - 1,
                  by0 + second.frame->Height() - 1});
    for (std::int64_t y = ymin; y <= y1; ++y) {
        for (std::int64_t x = xmin; x <= x1; ++x) {
            const int sum = alphaAt(*first.frame, x - first.bounds.xmin, y - first.bounds.ymin) +
                            alphaAt(*second.frame, x - bx0, y - by0);
            if (sum > 255) return true;
        }
    }
    return false;
}
