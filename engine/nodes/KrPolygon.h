#pragma once

#include "engine/nodes/KrImage.h"

#include <memory>

class KrPolygonResource;

// Places a polygon resource with the node's composite transform and colour.
// A polygon made by its default constructor owns its resource; its clones
// share that ownership, so a clone may outlive the node it came from.
class KrPolygon : public KrImage {
public:
    // A new, empty resource of its own, which LoadFromXML fills.
    KrPolygon();
    // Shows resource without owning it: its owner keeps it alive for as long
    // as this node (and its clones) live.
    explicit KrPolygon(KrPolygonResource* resource);

    KrPolygon* ToPolygon() override { return this; }
    KrResource* ImageResource() override;
    KrPolygonResource* GetPolygonResource() const { return m_resource.get(); }
    // True when the resource lives as long as this node needs it.
    bool OwnsResource() const { return m_owns; }

    // The node's attributes, then the resource's points (attribute "path").
    void LoadFromXML(const TiXmlElement* element, KrResourceVault* vault) override;
    void CalcTransform(int window) override;
    void QueryBoundingBox(KrRect& out, int window) override;
    void Draw(KrPaintInfo* target, const KrRect& clip, int window) override;
    // Within the bounds (edges included), the point in the node's own
    // coordinates, rounded, decides by the even-odd rule.
    bool HitTest(int x, int y, int flags, std::vector<KrImage*>& results, int window) override;
    // The same resource, shared.
    KrImNode* Clone() override;

private:
    KrPolygon(std::shared_ptr<KrPolygonResource> resource, bool owns);

    std::shared_ptr<KrPolygonResource> m_resource;
    bool m_owns;
};
