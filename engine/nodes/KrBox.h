#pragma once

#include "engine/nodes/KrImage.h"

#include <memory>

class KrBoxResource;
struct KrRGBA;

// Places a box resource with the node's composite transform and colour.
class KrBox : public KrImage {
public:
    // Shows resource without owning it; its owner keeps it alive for as long
    // as this node lives.
    explicit KrBox(KrBoxResource* resource);
    // A box resource "created" of these values, owned by the node. The
    // scripts' constructor; the type is a KrBoxResource::BoxType.
    KrBox(int width, int height, const KrRGBA& colour, int boxType);
    ~KrBox() override;

    KrBox* ToBox() override { return this; }
    KrResource* ImageResource() override;
    KrBoxResource* GetBoxResource() const { return m_resource; }
    bool OwnsResource() const { return m_owned != nullptr; }

    void CalcTransform(int window) override;
    void QueryBoundingBox(KrRect& out, int window) override;
    void Draw(KrPaintInfo* target, const KrRect& clip, int window) override;
    // Within the bounds (edges included), the point in the node's own
    // coordinates, rounded, goes to the resource's test; non-zero flags ask
    // it to count the box as filled.
    bool HitTest(int x, int y, int flags, std::vector<KrImage*>& results, int window) override;
    // A box of its own with the resource's size, colour and type.
    KrImNode* Clone() override;

private:
    std::unique_ptr<KrBoxResource> m_owned;
    KrBoxResource* m_resource;
};
