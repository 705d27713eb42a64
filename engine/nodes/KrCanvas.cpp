#include "engine/nodes/KrCanvas.h"

#include "engine/KrEngine.h"
#include "engine/nodes/KrShapeHit.h"
#include "engine/nodes/PreProcessZoom.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrShapeBounds.h"

#include <tinyxml.h>

#include <cstring>

KrCanvas::KrCanvas(KrCanvasResource* resource) : m_resource(resource)
{
    if (m_resource) m_resource->AddCanvas(this);
}

KrCanvas::~KrCanvas()
{
    if (m_resource && m_resource->RemoveCanvas(this) == 0) delete m_resource;
}

KrResource* KrCanvas::ImageResource()
{
    return m_resource;
}

void KrCanvas::CalcTransform(int window)
{
    KrImNode::CalcTransform(window);
    if (window < 0 || window >= KR_MAX_WINDOWS) return;
    KrRect bounds;
    QueryBoundingBox(bounds, window);
    SetBounds(window, bounds);
}

void KrCanvas::QueryBoundingBox(KrRect& out, int window)
{
    out.SetEmpty();
    if (!m_resource) return;
    // The renderers draw the store as a turned and scaled quad; the pixels
    // whose centres it covers are the ones drawn and hit.
    const KrPixelStore& store = m_resource->PixelStore();
    out = KrRectBounds(CompositeXForm(window), store.XOffset(), store.YOffset(),
                       static_cast<float>(store.Width()), static_cast<float>(store.Height()));
}

void KrCanvas::Draw(KrPaintInfo* target, const KrRect& clip, int window)
{
    if (!m_resource || !Bounds(window).Intersects(clip)) return;
    m_resource->PixelStore().Draw(CompositeXForm(window), target, CompositeCForm(window), clip,
                                  CompositeQuality(window));
}

bool KrCanvas::HitTest(int x, int y, int, std::vector<KrImage*>& results, int window)
{
    if (!m_resource || !Bounds(window).Contains(x, y)) return false;
    int localX = 0;
    int localY = 0;
    const KrPixelStore& store = m_resource->PixelStore();
    if (!KrShapeHitPoint(*this, x, y, localX, localY, store.XOffset(), store.YOffset()))
        return false;
    if (!m_resource->HitTest(localX, localY)) return false;
    results.push_back(this);
    return true;
}

KrImNode* KrCanvas::Clone()
{
    return new KrCanvas(m_resource);
}

void KrCanvas::LoadFromXML(const TiXmlElement* element, KrResourceVault* vault)
{
    if (!element) return;
    KrImage::LoadFromXML(element, vault);
    const char* step = element->Attribute("preprocess");
    if (step && std::strcmp(step, "ZoomRT") == 0) {
        auto zoom = std::make_unique<PreProcessZoom>();
        zoom->LoadFromXML(element);
        m_preProcess = std::move(zoom);
    }
}

void KrCanvas::HandleCommand(const std::string& command)
{
    if (command == "postprocess") {
        if (m_preProcess)
            m_preProcess->Process(this, Engine() ? Engine()->GetRenderTarget() : nullptr);
        return;
    }
    KrImage::HandleCommand(command);
}
