#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/PreProcessZoom.h"
#include "engine/render/QuadRecord.h"
#include "engine/render/RenderTarget.h"
#include "engine/resources/KrCanvasResource.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Tells when it is deleted.
class WatchedResource : public KrCanvasResource {
public:
    WatchedResource(bool* deleted, int width, int height)
        : KrCanvasResource(false, "watched", width, height), m_deleted(deleted)
    {
    }
    ~WatchedResource() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST(KrCanvasTest, TheLastCanvasShowingAResourceDeletesIt)
{
    bool deleted = false;
    auto* resource = new WatchedResource(&deleted, 4, 4);
    auto* first = new KrCanvas(resource);
    std::unique_ptr<KrImNode> clone(first->Clone());
    ASSERT_NE(clone->ToCanvas(), nullptr);
    EXPECT_EQ(clone->ToCanvas()->GetCanvasResource(), resource);
    EXPECT_EQ(resource->CanvasCount(), 2);

    delete first;
    EXPECT_FALSE(deleted);
    EXPECT_EQ(resource->Canvases(), std::vector<KrCanvas*>{clone->ToCanvas()});
    clone.reset();
    EXPECT_TRUE(deleted);
}

// Hits need a visible pixel under the centre of the screen pixel, in the
// canvas's own coordinates, within its bounds: at scale 2 pixel 3 covers the
// local coordinates 3 up to 4, screen columns 16 and 17.
TEST(KrCanvasTest, HitsFollowThePixelsUnderTheScaledCanvas)
{
    auto* resource = new KrCanvasResource(false, "hits", 4, 2);
    resource->PixelStore().SetPixel(3, 1, KrRGBA(1, 2, 3, 255));
    KrCanvas canvas(resource);
    canvas.SetPos(10, 20, KR_ALL_WINDOWS);
    canvas.SetScale(2, 2, KR_ALL_WINDOWS);
    canvas.CalcTransform(0);
    EXPECT_EQ(canvas.Bounds(0), KrRect(10, 20, 17, 23));
    struct Case {
        int x, y;
        bool hit;
    };
    for (const Case& c : {Case{16, 22, true}, Case{17, 23, true}, Case{15, 21, false},
                          Case{14, 22, false}, Case{10, 20, false}, Case{18, 22, false}}) {
        std::vector<KrImage*> results;
        EXPECT_EQ(canvas.HitTest(c.x, c.y, 0, results, 0), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(results.size(), c.hit ? 1u : 0u);
    }
}

TEST(KrCanvasTest, CommandsHideShowAndPostprocessWithoutAStepDoesNothing)
{
    KrCanvas canvas(new KrCanvasResource(false, "commands", 2, 2));
    canvas.HandleCommand("postprocess");
    EXPECT_TRUE(canvas.IsVisible(0));
    canvas.HandleCommand("hide");
    EXPECT_FALSE(canvas.IsVisible(0));
    canvas.HandleCommand("show");
    EXPECT_TRUE(canvas.IsVisible(0));
    canvas.HandleCommand("anything");
    EXPECT_TRUE(canvas.IsVisible(0));
}

// Only "ZoomRT" makes a step; a zoom that is not above 0 would be divided by,
// so it keeps the default.
TEST(KrCanvasTest, PreprocessZoomRTReadsItsZoom)
{
    struct Case {
        const char* preprocess;
        const char* zoom;
        bool step;
        float expected;
    };
    for (const Case& c : {Case{"ZoomRT", "2.5", true, 2.5f}, Case{"ZoomRT", nullptr, true, 1.0f},
                          Case{"ZoomRT", "0", true, 1.0f}, Case{"ZoomRT", "-3", true, 1.0f},
                          Case{"ZoomRT", "big", true, 1.0f}, Case{"zoomrt", "2", false, 0.0f},
                          Case{nullptr, "2", false, 0.0f}}) {
        TiXmlElement element("Canvas");
        element.SetAttribute("name", "glass");
        element.SetAttribute("x", "5");
        if (c.preprocess) element.SetAttribute("preprocess", c.preprocess);
        if (c.zoom) element.SetAttribute("zoom", c.zoom);
        KrCanvas canvas(new KrCanvasResource(true, "glass", 2, 2));
        canvas.LoadFromXML(&element, nullptr);
        const std::string label = std::string(c.preprocess ? c.preprocess : "-") + " " + (c.zoom ? c.zoom : "-");
        EXPECT_EQ(canvas.NodeName(), "glass") << label;
        EXPECT_EQ(canvas.X(0), 5.0f) << label;
        auto* zoom = dynamic_cast<PreProcessZoom*>(canvas.GetPreProcess());
        ASSERT_EQ(zoom != nullptr, c.step) << label;
        if (zoom) {
            EXPECT_EQ(zoom->Zoom(), c.expected) << label;
        }
    }
}

// A 200 x 200 glass at (400, 300) with zoom 2 over an 800 x 600 frame held
// in a 1024 x 1024 target samples 200 / 1024 / 2 of the target's width
// around its position, and covers its picture in its own texture.
TEST(PreProcessZoomTest, QuadSamplesTheZoomedPartAroundTheCanvas)
{
    RenderTarget engine;
    engine.width = 800;
    engine.height = 600;
    engine.textureWidth = 1024;
    engine.textureHeight = 1024;
    engine.texture = 7;
    QuadRecord quad;
    ASSERT_TRUE(PreProcessZoom::MakeQuad(400.0f, 300.0f, KrRect(1, 1, 200, 200), engine, 2.0f, quad));
    EXPECT_EQ(quad.texture, 7u);
    const float half = 200.0f / 1024.0f / 2.0f / 2.0f;
    const float expected[4][4] = {{1, 1, 400.0f / 1024 - half, 300.0f / 1024 - half},
                                  {201, 1, 400.0f / 1024 + half, 300.0f / 1024 - half},
                                  {201, 201, 400.0f / 1024 + half, 300.0f / 1024 + half},
                                  {1, 201, 400.0f / 1024 - half, 300.0f / 1024 + half}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.vertices[i].x, expected[i][0]) << i;
        EXPECT_EQ(quad.vertices[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(quad.vertices[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(quad.vertices[i].v, expected[i][3]) << i;
    }
    EXPECT_FLOAT_EQ(quad.vertices[1].u - quad.vertices[0].u, 200.0f / 1024.0f / 2.0f);

    for (float zoom : {0.0f, -1.0f}) {
        QuadRecord untouched;
        untouched.texture = 99;
        EXPECT_FALSE(PreProcessZoom::MakeQuad(400.0f, 300.0f, KrRect(1, 1, 200, 200), engine, zoom, untouched));
        EXPECT_EQ(untouched.texture, 99u);
    }
    PreProcessZoom step;
    EXPECT_FALSE(step.SetZoom(0.0f));
    EXPECT_TRUE(step.SetZoom(3.0f));
    EXPECT_EQ(step.Zoom(), 3.0f);
}

}  // namespace
