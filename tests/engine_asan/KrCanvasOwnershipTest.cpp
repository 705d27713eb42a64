// Who frees a canvas resource and the canvases' pre-processing steps,
// checked by the engine built with AddressSanitizer: a use after free, a
// double free or a leak fails the test.

#include "engine/KrColorTransform.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/resources/KrCanvasResource.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <vector>

namespace {

// Draws the canvas in software into a 4 x 4 target; the colour at (1, 1).
KrRGBA drawn(KrCanvas& canvas)
{
    std::vector<KrRGBA> pixels(16, KrRGBA(0, 0, 0, 0));
    std::unique_ptr<KrPaintInfo> target = KrPaintInfo::FromPixels(4, 4, pixels.data());
    canvas.CalcTransform(0);
    canvas.Draw(target.get(), KrRect(0, 0, 3, 3), 0);
    return pixels[5];
}

TEST(KrCanvasOwnershipTest, ResourceLivesUntilItsLastCanvasGoes)
{
    auto* resource = new KrCanvasResource(false, "shared", 4, 4);
    for (std::uint64_t i = 0; i < resource->PixelStore().PixelCount(); ++i)
        resource->PixelStore().WritePixels()[i] = KrRGBA(10, 20, 30, 255);
    auto* first = new KrCanvas(resource);
    std::unique_ptr<KrImNode> clone(first->Clone());
    auto* second = new KrCanvas(resource);
    delete first;
    EXPECT_EQ(drawn(*second), KrRGBA(10, 20, 30, 255));
    delete second;
    KrCanvas* last = clone->ToCanvas();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(drawn(*last), KrRGBA(10, 20, 30, 255));
    EXPECT_EQ(resource->CanvasCount(), 1);
}

TEST(KrCanvasOwnershipTest, TreeDeletesCanvasesAndTheirStepsOnce)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto* resource = new KrCanvasResource(true, "glass", 2, 2);
    auto* canvas = new KrCanvas(resource);
    TiXmlElement element("Canvas");
    element.SetAttribute("preprocess", "ZoomRT");
    element.SetAttribute("zoom", "2");
    canvas->LoadFromXML(&element, nullptr);
    canvas->LoadFromXML(&element, nullptr);
    tree.AddNode(nullptr, canvas);
    tree.AddNode(nullptr, canvas->Clone());
    // Without an engine "postprocess" has no target to zoom from.
    tree.OffsetRoot()->BroadcastCommand("postprocess");
    KrCanvas empty(nullptr);
    EXPECT_EQ(drawn(empty), KrRGBA(0, 0, 0, 0));
}

}  // namespace
