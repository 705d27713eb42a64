#include "engine/resources/KrPolygonResource.h"

#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/KrRect.h"
#include "engine/KrTransform.h"
#include "engine/render/Direct3DRender.h"
#include "engine/render/OpenGLRender.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/resources/KrShapeBounds.h"
#include "engine/tarnsel/ErrorLine.h"
#include "platform/TextValues.h"

#include <GL/gl.h>
#include <tinyxml.h>

#include <optional>
#include <string>

void KrPolygonResource::LoadFromXML(const TiXmlElement* element)
{
    const char* path = element ? element->Attribute("path") : nullptr;
    if (!path) return;
    const std::string text(path);
    std::vector<float> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<float> value = platform::parseFloat(item);
        if (!value && !platform::trimmed(item).empty()) {
            tarnsel::printError("KrPolygonResource::LoadFromXML - element <%s>: path has a bad number <%s>; the "
                                "points stay as they were",
                                element->Value(), item.c_str());
            return;
        }
        if (value) numbers.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    m_points.clear();
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) m_points.push_back({numbers[i], numbers[i + 1]});
}

void KrPolygonResource::Bounds(const KrTransform& t, KrRect& out) const
{
    out = KrShapeBounds(t, m_points.data(), m_points.size());
}

bool KrPolygonResource::HitTest(float x, float y) const
{
    bool inside = false;
    const std::size_t count = m_points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const KrVector2& a = m_points[i];
        const KrVector2& b = m_points[(i + 1) % count];
        const bool encloses = (a.y <= y && y < b.y) || (b.y <= y && y < a.y);
        if (!encloses) continue;
        const float crossing = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (crossing > x) inside = !inside;
    }
    return inside;
}

bool KrPolygonResource::Draw(KrPaintInfo* target, const KrTransform& t,
                             const KrColorTransform& c) const
{
    if (!target || target->GetRenderMode() == KrPaintInfo::SOFTWARE) return false;
    // Both renderers draw each edge as a line: what the player can click is
    // seen with either.
    if (m_points.size() < 2) return true;
    const KrRGBA colour = c.IsIdentity() ? m_colour : c.Apply(m_colour);
    const std::uint32_t word = static_cast<std::uint32_t>(colour.alpha) << 24 |
                               static_cast<std::uint32_t>(colour.red) << 16 |
                               static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
    const auto screen = [&t](const KrVector2& p) {
        const float sx = p.x * t.scaleX;
        const float sy = p.y * t.scaleY;
        return KrVector2{t.x + t.cosZ * sx - t.sinZ * sy, t.y + t.sinZ * sx + t.cosZ * sy};
    };
    if (target->GetRenderMode() == KrPaintInfo::OPENGL) {
        glDisable(GL_TEXTURE_2D);
        OpenGLRender::SetBlendFunction(c.IsAdditive());
        glColor4ub(colour.red, colour.green, colour.blue, colour.alpha);
        glBegin(GL_LINES);
        for (std::size_t i = 0; i < m_points.size(); ++i) {
            const KrVector2 a = screen(m_points[i]);
            const KrVector2 b = screen(m_points[(i + 1) % m_points.size()]);
            glVertex2f(a.x, a.y);
            glVertex2f(b.x, b.y);
        }
        glEnd();
        // Frames drawn after the lines expect the renderer's state.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        return true;
    }
    Direct3DRender* render = KrEngine::GetD3DRender();
    if (!render) return true;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const KrVector2 a = screen(m_points[i]);
        const KrVector2 b = screen(m_points[(i + 1) % m_points.size()]);
        render->AddLine(a.x, a.y, b.x, b.y, word);
    }
    return true;
}
