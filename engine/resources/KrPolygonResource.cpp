#include "engine/resources/KrPolygonResource.h"

#include "engine/KrRect.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/resources/KrShapeBounds.h"
#include "engine/tarnsel/ErrorLine.h"
#include "platform/TextValues.h"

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

bool KrPolygonResource::Draw(KrPaintInfo* target, const KrTransform&, const KrColorTransform&) const
{
    // Direct3D would draw each edge as a line; that renderer does not exist
    // here, and OpenGL leaves polygons undrawn.
    return target && target->GetRenderMode() != KrPaintInfo::SOFTWARE;
}
