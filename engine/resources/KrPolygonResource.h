#pragma once

#include "engine/KrRGBA.h"
#include "engine/KrVector2.h"
#include "engine/resources/KrResource.h"

#include <vector>

class KrColorTransform;
class KrPaintInfo;
class TiXmlElement;
struct KrRect;
struct KrTransform;

// A closed outline through points in the node's own coordinates (the last
// point joins the first), built in memory from a scene file's "path"
// attribute. The hardware renderers draw its edges as lines; the software
// one cannot.
class KrPolygonResource : public KrResource {
public:
    KrPolygonResource() = default;

    int TypeId() const override { return POLYGON; }
    const std::string& TypeName() const override { return POLYGON_NAME; }
    KrPolygonResource* ToPolygonResource() override { return this; }

    // The attribute "path": numbers separated by "," pairing up as x, y, x,
    // y, ...; empty items are skipped and an odd last number is dropped. The
    // points are replaced only when every number reads; a bad one leaves
    // them, after an error line. Without the attribute nothing changes.
    void LoadFromXML(const TiXmlElement* element);
    // The points under t; empty without points.
    void Bounds(const KrTransform& t, KrRect& out) const;
    // The even-odd rule in the node's coordinates; never a hit without points.
    bool HitTest(float x, float y) const;
    // The edges as lines with either hardware renderer (true); software
    // targets cannot take lines (false).
    bool Draw(KrPaintInfo* target, const KrTransform& t, const KrColorTransform& c) const;

    const std::vector<KrVector2>& Points() const { return m_points; }
    const KrRGBA& Colour() const { return m_colour; }

private:
    KrRGBA m_colour;
    std::vector<KrVector2> m_points;
};
