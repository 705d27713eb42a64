#include "engine/nodes/PreProcessZoom.h"

#include "engine/KrEngine.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/render/IRender.h"
#include "engine/render/KrHWTexture.h"
#include "engine/render/QuadRecord.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/tarnsel/ErrorLine.h"
#include "engine/tarnsel/XmlValues.h"

#include <cmath>

void PreProcessZoom::Process(KrCanvas* canvas, RenderTarget* engineTarget)
{
    KrCanvasResource* resource = canvas ? canvas->GetCanvasResource() : nullptr;
    IRender* render = KrEngine::GetCurrentRender();
    if (!resource || !resource->IsRenderTarget() || !engineTarget || !render) return;
    KrPixelStore& store = resource->PixelStore();
    RenderTarget* target = store.TargetTexture();
    if (!target || !store.Holder()) return;

    const KrTransform& position = canvas->CompositeXForm(0);
    QuadRecord quad;
    if (!MakeQuad(position.x, position.y, store.Holder()->Placement().picture, *engineTarget,
                  m_zoom, quad)) {
        return;
    }
    render->BeginFrame(target, true);
    render->SetWriteRGB();
    render->DrawQuad(quad);
    render->Flush(false);
    render->EndFrame();
    render->SetWriteRGBABlend();
}

void PreProcessZoom::LoadFromXML(const TiXmlElement* element)
{
    float zoom = m_zoom;
    if (!tarnsel::readFloatAttribute(element, "zoom", zoom)) return;
    if (!SetZoom(zoom))
        tarnsel::printError("PreProcessZoom::LoadFromXML - zoom %g is not above 0, keeping %g",
                            static_cast<double>(zoom), static_cast<double>(m_zoom));
}

bool PreProcessZoom::SetZoom(float zoom)
{
    if (!std::isfinite(zoom) || zoom <= 0.0f) return false;
    m_zoom = zoom;
    return true;
}

bool PreProcessZoom::MakeQuad(float centreX, float centreY, const KrRect& area,
                              const RenderTarget& engineTarget, float zoom, QuadRecord& quad)
{
    if (!std::isfinite(zoom) || zoom <= 0.0f || engineTarget.textureWidth <= 0 ||
        engineTarget.textureHeight <= 0 || !area.IsValid()) {
        return false;
    }
    const float textureWidth = static_cast<float>(engineTarget.textureWidth);
    const float textureHeight = static_cast<float>(engineTarget.textureHeight);
    const float width = static_cast<float>(area.xmax - area.xmin + 1);
    const float height = static_cast<float>(area.ymax - area.ymin + 1);
    const float centreU = centreX / textureWidth;
    const float centreV = centreY / textureHeight;
    const float halfU = width / textureWidth / zoom / 2.0f;
    const float halfV = height / textureHeight / zoom / 2.0f;

    quad = QuadRecord();
    quad.texture = engineTarget.texture;
    const float left = static_cast<float>(area.xmin);
    const float top = static_cast<float>(area.ymin);
    const float corners[4][2] = {
        {left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
    const float uv[4][2] = {{centreU - halfU, centreV - halfV},
                            {centreU + halfU, centreV - halfV},
                            {centreU + halfU, centreV + halfV},
                            {centreU - halfU, centreV + halfV}};
    for (int i = 0; i < 4; ++i) {
        quad.vertices[i].x = corners[i][0];
        quad.vertices[i].y = corners[i][1];
        quad.vertices[i].colour = 0xFFFFFFFFu;
        quad.vertices[i].u = uv[i][0];
        quad.vertices[i].v = uv[i][1];
    }
    return true;
}
