#include "engine/nodes/KrPixelCollision.h"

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

// Where a placed frame's pixels lie: screen column x shows picture column
// x + dx, screen row y picture row y + dy, for x in x0 .. x1 and y in
// y0 .. y1 (the frame's rectangle, cut to the picture). Everything else of
// the bound is transparent.
struct Sampler {
    const KrRGBA* pixels = nullptr;
    std::int64_t pitch = 0;
    std::int64_t dx = 0;
    std::int64_t dy = 0;
    std::int64_t x0 = 0;
    std::int64_t y0 = 0;
    std::int64_t x1 = -1;
    std::int64_t y1 = -1;
};

// left, top: where the bound's corner lands on screen.
Sampler sampler(const KrTex& frame, std::int64_t left, std::int64_t top)
{
    Sampler s;
    const KrTextureResource* texture = frame.Texture();
    if (!texture || !texture->HasPicture()) return s;
    const KrTex::Point origin = frame.CornerPoint(0);
    s.pixels = texture->Pixels();
    s.pitch = texture->Width();
    s.dx = origin.x - left;
    s.dy = origin.y - top;
    s.x0 = std::max(left, -s.dx);
    s.y0 = std::max(top, -s.dy);
    s.x1 = std::min(left + frame.Width() - 1, texture->Width() - 1 - s.dx);
    s.y1 = std::min(top + frame.Height() - 1, texture->Height() - 1 - s.dy);
    return s;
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
    const Sampler sa = sampler(*first.frame, first.bounds.xmin, first.bounds.ymin);
    const Sampler sb = sampler(*second.frame, bx0, by0);
    const std::int64_t x0 = std::max({xmin, sa.x0, sb.x0});
    const std::int64_t y0 = std::max({ymin, sa.y0, sb.y0});
    const std::int64_t x1 = std::min({xmax, sa.x1, sb.x1});
    const std::int64_t y1 = std::min({ymax, sa.y1, sb.y1});
    for (std::int64_t y = y0; y <= y1; ++y) {
        const std::int64_t rowA = (y + sa.dy) * sa.pitch + sa.dx;
        const std::int64_t rowB = (y + sb.dy) * sb.pitch + sb.dx;
        for (std::int64_t x = x0; x <= x1; ++x) {
            if (sa.pixels[rowA + x].alpha + sb.pixels[rowB + x].alpha > 255) return true;
        }
    }
    return false;
}
