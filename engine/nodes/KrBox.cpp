#include "engine/nodes/KrBox.h"

#include "engine/nodes/KrShapeHit.h"
#include "engine/resources/KrBoxResource.h"

KrBox::KrBox(KrBoxResource* resource) : m_resource(resource) {}

KrBox::KrBox(int width, int height, const KrRGBA& colour, int boxType)
    : m_owned(std::make_unique<KrBoxResource>("created", width, height, colour, boxType)), m_resource(m_owned.get())
{
}

KrBox::~KrBox() = default;

KrResource* KrBox::ImageResource()
{
    return m_resource;
}

void KrBox::CalcTransform(int window)
{
    KrImNode::CalcTransform(window);
    if (window < 0 || window >= KR_MAX_WINDOWS) return;
    KrRect bounds;
    QueryBoundingBox(bounds, window);
    SetBounds(window, bounds);
}

void KrBox::QueryBoundingBox(KrRect& out, int window)
{
    out.SetEmpty();
    if (m_resource) m_resource->Bounds(CompositeXForm(window), out);
}

void KrBox::Draw(KrPaintInfo* target, const KrRect& clip, int window)
{
    if (!m_resource || !Bounds(window).Intersects(clip)) return;
    m_resource->Draw(target, CompositeXForm(window), CompositeCForm(window), clip);
}

bool KrBox::HitTest(int x, int y, int flags, std::vector<KrImage*>& results, int window)
{
    if (!m_resource || !Bounds(window).Contains(x, y)) return false;
    int localX = 0;
    int localY = 0;
    if (!KrShapeHitPoint(*this, x, y, localX, localY)) return false;
    if (!m_resource->HitTest(localX, localY, flags != 0)) return false;
    results.push_back(this);
    return true;
}

KrImNode* KrBox::Clone()
{
    if (!m_resource) return new KrBox(nullptr);
    return new KrBox(m_resource->Width(), m_resource->Height(), m_resource->Colour(), m_resource->Type());
}
