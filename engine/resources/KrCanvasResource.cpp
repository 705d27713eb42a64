#include "engine/resources/KrCanvasResource.h"

#include "engine/render/KrHWTexture.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"

#include <atomic>

namespace {

const std::string s_typeName = "Canvas";
std::atomic<std::int32_t> s_lastId{0};

int roundHalfUp(float value) { return static_cast<int>(value + 0.5f); }

}  // namespace

KrCanvasResource::KrCanvasResource(bool renderTarget, const std::string& name, int width,
                                   int height)
    : KrResource(name, ++s_lastId), m_renderTarget(renderTarget)
{
    m_store.SetRenderTarget(renderTarget);
    if (width > 0 && height > 0) m_store.Create(width, height, true, 0);
}

int KrCanvasResource::TypeId() const { return CANVAS; }

const std::string& KrCanvasResource::TypeName() const { return s_typeName; }

void KrCanvasResource::Refresh() { m_store.UpdateTexture(); }

bool KrCanvasResource::HitTest(int x, int y) const
{
    const KrRGBA* pixel = m_store.PixelAt(x, y);
    if (!pixel) return false;
    return !m_store.HasAlpha() || pixel->alpha != 0;
}

void KrCanvasResource::Bounds(const KrTransform& t, KrRect& out) const
{
    out = KrRect(roundHalfUp(t.x), roundHalfUp(t.y),
                 roundHalfUp(t.x + static_cast<float>(Width()) * t.scaleX) - 1,
                 roundHalfUp(t.y + static_cast<float>(Height()) * t.scaleY) - 1);
}
