// Who frees the resources of boxes and polygons, checked by the engine built
// with AddressSanitizer: a use after free or a leak fails the test.

#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrPolygon.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrPolygonResource.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <vector>

namespace {

bool hitsCentre(KrImNode* node)
{
    node->CalcTransform(0);
    std::vector<KrImage*> results;
    return node->HitTest(5, 5, 1, results, 0);
}

TEST(KrShapeOwnershipTest, PolygonCloneOutlivesTheNodeThatOwnedTheResource)
{
    auto* source = new KrPolygon();
    TiXmlElement element("Polygon");
    element.SetAttribute("path", "0,0,10,0,10,10,0,10");
    source->LoadFromXML(&element, nullptr);
    std::unique_ptr<KrImNode> clone(source->Clone());
    delete source;
    EXPECT_TRUE(hitsCentre(clone.get()));
}

TEST(KrShapeOwnershipTest, NodesFreeOnlyTheResourcesTheyMade)
{
    KrBoxResource box("shared", 10, 10, KrRGBA(), KrBoxResource::FILL);
    KrPolygonResource polygon;
    delete new KrBox(&box);
    delete new KrPolygon(&polygon);
    EXPECT_EQ(box.Width(), 10) << "a borrowed box outlives its node";
    EXPECT_TRUE(polygon.Points().empty());

    // Made by the nodes: freed with them, or the leak check fails.
    delete new KrBox(4, 4, KrRGBA(), KrBoxResource::OUTLINE);
    delete new KrPolygon();
    auto* owner = new KrBox(10, 10, KrRGBA(), KrBoxResource::FILL);
    std::unique_ptr<KrImNode> copy(owner->Clone());
    delete owner;
    EXPECT_TRUE(hitsCentre(copy.get())) << "the clone has a resource of its own";
}

}  // namespace
