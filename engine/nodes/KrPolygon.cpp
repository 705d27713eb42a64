#include "engine/nodes/KrPolygon.h"

#include "engine/nodes/KrShapeHit.h"
#include "engine/resources/KrPolygonResource.h"

KrPolygon::KrPolygon() : KrPolygon(std::make_shared<KrPolygonResource>(), true) {}

// The empty deleter leaves a borrowed resource to its owner.
KrPolygon::KrPolygon(KrPolygonResource* resource)
    : KrPolygon(std::shared_ptr<KrPolygonResource>(resource, [](KrPolygonResource*) {}), false)
{
}

KrPolygon::KrPolygon(std::shared_ptr<KrPolygonResource> resource, bool owns)
    : m_resource(std::move(resource)), m_owns(owns)
{
}

KrResource* KrPolygon::ImageResource()
{
    return m_resource.get();
}

void KrPolygon::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    KrImNode::LoadFromXML(element, vault);
    if (m_resource) m_resource->LoadFromXML(element);
}

void KrPolygon::CalcTransform(int window)
{
    KrImNode::CalcTransform(window);
    if (window < 0 || window >= KR_MAX_WINDOWS) return;
    KrRect bounds;
    QueryBoundingBox(bounds, window);
    SetBounds(window, bounds);
}

void KrPolygon::QueryBoundingBox(KrRect& out, int window)
{
    out.SetEmpty();
    if (m_resource) m_resource->Bounds(CompositeXForm(window), out);
}

void KrPolygon::Draw(KrPaintInfo* target, const KrRect& clip, int window)
{
    if (!m_resource || !Bounds(window).Intersects(clip)) return;
    m_resource->Draw(target, CompositeXForm(window), CompositeCForm(window));
}

bool KrPolygon::HitTest(int x, int y, int, std::vector<KrImage*>& results, int window)
{
    if (!m_resource || !Bounds(window).Contains(x, y)) return false;
    // An outline has no pixels of its own: the pixel is in when its centre is.
    const KrVector2 centre = KrPixelCentre(*this, x, y);
    if (!m_resource->HitTest(centre.x, centre.y)) return false;
    results.push_back(this);
    return true;
}

KrImNode* KrPolygon::Clone()
{
    return new KrPolygon(m_resource, m_owns);
}
