// A magnifying glass drawn by the engine in a real window: the canvas's
// render target receives the zoomed part of the frame at "postprocess", and
// the canvas shows it over the presented frame with its own alpha.
#include "engine/KrEngine.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrCanvasResource.h"
#include "tests/support/RenderWindowTest.h"

#include <tinyxml.h>

#include <vector>

namespace {

struct Probe {
    int x;
    int y;
};

// Reads the screen when the POSTPROCESS pass reaches it, as the last node:
// the frame just before it is swapped. It draws nothing itself.
class ScreenProbe : public KrImage {
public:
    explicit ScreenProbe(std::vector<Probe> probes) : m_probes(std::move(probes))
    {
        SetRenderLayer(POSTPROCESS);
        SetZDepth(1000000);
    }
    void Draw(KrPaintInfo*, const KrRect&, int) override
    {
        m_shown.clear();
        for (const Probe& probe : m_probes) m_shown.push_back(RenderWindowTest::screenPixel(probe.x, probe.y));
    }
    void QueryBoundingBox(KrRect& out, int) override { out = KrRect(0, 0, 0, 0); }
    KrResource* ImageResource() override { return nullptr; }
    void CalcTransform(int window) override
    {
        KrImNode::CalcTransform(window);
        SetBounds(window, KrRect(0, 0, 0, 0));
    }
    const std::vector<Pixel>& Shown() const { return m_shown; }

private:
    std::vector<Probe> m_probes;
    std::vector<Pixel> m_shown;
};

class KrCanvasZoomTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine_ = std::make_unique<KrEngine>(screen_);
        ASSERT_TRUE(engine_->initedSuccessFully());
        ASSERT_NE(engine_->GetRenderTarget(), nullptr);
    }
    void TearDown() override
    {
        engine_.reset();
        RenderWindowTest::TearDown();
    }

    void addBox(int x, int y, int size, const KrRGBA& colour, int depth)
    {
        auto* box = new KrBox(size, size, colour, KrBoxResource::FILL);
        box->SetPos(static_cast<float>(x), static_cast<float>(y), KR_ALL_WINDOWS);
        box->SetZDepth(depth);
        engine_->Tree()->AddNode(nullptr, box);
    }

    std::unique_ptr<KrEngine> engine_;
};

// The frame: red with a blue 5 x 5 square at (120, 120). A 20 x 20 glass at
// (120, 120) with zoom 2 samples (115 .. 125) in both directions and shows
// it over (120 .. 139): the square fills its lower right quarter. Its top
// four rows are transparent and let the frame through.
TEST_F(KrCanvasZoomTest, GlassShowsTheZoomedFrameAroundItsPosition)
{
    addBox(20, 20, 200, KrRGBA(255, 0, 0, 255), 0);
    addBox(120, 120, 5, KrRGBA(0, 0, 255, 255), 1);

    auto* resource = new KrCanvasResource(true, "glass", 20, 20);
    KrPixelStore& store = resource->PixelStore();
    for (int y = 4; y < 20; ++y)
        for (int x = 0; x < 20; ++x) store.SetPixel(x, y, KrRGBA(0, 255, 0, 255));
    auto* glass = new KrCanvas(resource);
    TiXmlElement element("Canvas");
    element.SetAttribute("preprocess", "ZoomRT");
    element.SetAttribute("zoom", "2");
    element.SetAttribute("x", "120");
    element.SetAttribute("y", "120");
    glass->LoadFromXML(&element, nullptr);
    glass->SetRenderLayer(KrImNode::POSTPROCESS);
    engine_->Tree()->AddNode(nullptr, glass);

    struct Case {
        Probe probe;
        int r, g, b;
        const char* what;
    };
    const std::vector<Case> cases = {
        {{138, 138}, 0, 0, 255, "the square, enlarged, lower right"},
        {{126, 138}, 255, 0, 0, "lower left: frame left of the square"},
        {{138, 126}, 255, 0, 0, "upper right: frame above the square"},
        {{126, 126}, 255, 0, 0, "upper left"},
        {{138, 121}, 255, 0, 0, "transparent row: the frame itself"},
        {{122, 122}, 0, 0, 255, "transparent row: the frame's square"},
        {{150, 150}, 255, 0, 0, "outside the glass"},
    };
    std::vector<Probe> probes;
    for (const Case& c : cases) probes.push_back(c.probe);
    auto* probe = new ScreenProbe(probes);
    engine_->Tree()->AddNode(nullptr, probe);

    // The second frame draws over a render target that already holds the
    // first one's zoom: each frame takes the zoom afresh.
    for (int frame = 0; frame < 2; ++frame) {
        engine_->Draw();
        ASSERT_EQ(probe->Shown().size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_TRUE(isRGB(probe->Shown()[i], cases[i].r, cases[i].g, cases[i].b, 8))
                << cases[i].what << " in frame " << frame;
        }
    }
    EXPECT_NE(store.Holder(), nullptr);
}

}  // namespace
