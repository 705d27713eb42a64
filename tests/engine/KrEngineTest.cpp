#include "engine/KrEngine.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/render/OpenGLRender.h"
#include "engine/render/RenderTarget.h"
#include "tests/support/RenderWindowTest.h"

#include <string>
#include <vector>

namespace {

// Draws a solid rectangle of its own size at its screen position.
class SolidQuad : public KrImage {
public:
    SolidQuad(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b)
        : m_width(width), m_height(height), m_r(r), m_g(g), m_b(b)
    {
    }

    void Draw(KrPaintInfo*, const KrRect&, int window) override
    {
        const KrRect& bounds = Bounds(window);
        glDisable(GL_TEXTURE_2D);
        glColor4ub(m_r, m_g, m_b, 255);
        glBegin(GL_QUADS);
        glVertex2f(bounds.xmin, bounds.ymin);
        glVertex2f(bounds.xmax + 1, bounds.ymin);
        glVertex2f(bounds.xmax + 1, bounds.ymax + 1);
        glVertex2f(bounds.xmin, bounds.ymax + 1);
        glEnd();
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
    }
    void QueryBoundingBox(KrRect& out, int window) override { out = ScreenRect(window); }
    KrResource* ImageResource() override { return nullptr; }
    void CalcTransform(int window) override
    {
        KrImNode::CalcTransform(window);
        SetBounds(window, ScreenRect(window));
    }

private:
    KrRect ScreenRect(int window) const
    {
        const KrTransform& t = CompositeXForm(window);
        const int x = static_cast<int>(t.x);
        const int y = static_cast<int>(t.y);
        return KrRect(x, y, x + m_width - 1, y + m_height - 1);
    }

    int m_width;
    int m_height;
    std::uint8_t m_r;
    std::uint8_t m_g;
    std::uint8_t m_b;
};

struct Probe {
    int x;
    int y;
};

// Reads the pixels of the framebuffer that is bound: at the "postprocess"
// broadcast (the engine's target, drawn flipped, so row y holds line y) and
// when the POSTPROCESS pass draws it, as the last node (the screen's frame
// just before it is swapped). It draws nothing itself.
class ReadingProbe : public KrImage {
public:
    // readsTarget: whether it tells the engine that it grabs the target, as a
    // canvas with a pre-processing step does.
    explicit ReadingProbe(std::vector<Probe> probes, bool readsTarget = true)
        : m_probes(std::move(probes)), m_readsTarget(readsTarget)
    {
        SetRenderLayer(POSTPROCESS);
        SetZDepth(1000000);
    }

    bool ReadsTargetAtPostprocess() const override { return m_readsTarget; }

    void HandleCommand(const std::string& command) override
    {
        m_commands.push_back(command);
        if (command != "postprocess") return;
        m_grabbed.clear();
        for (const Probe& probe : m_probes) {
            m_grabbed.push_back(RenderWindowTest::rowPixel(probe.x, probe.y));
        }
    }

    void Draw(KrPaintInfo*, const KrRect&, int) override
    {
        m_shown.clear();
        for (const Probe& probe : m_probes) {
            m_shown.push_back(RenderWindowTest::screenPixel(probe.x, probe.y));
        }
    }
    void QueryBoundingBox(KrRect& out, int) override { out = KrRect(0, 0, 0, 0); }
    KrResource* ImageResource() override { return nullptr; }
    void CalcTransform(int window) override
    {
        KrImNode::CalcTransform(window);
        SetBounds(window, KrRect(0, 0, 0, 0));
    }

    // What the target held at the broadcast, by probe.
    const std::vector<Pixel>& Grabbed() const { return m_grabbed; }
    // What the frame showed, by probe.
    const std::vector<Pixel>& Shown() const { return m_shown; }
    const std::vector<std::string>& Commands() const { return m_commands; }

private:
    std::vector<Probe> m_probes;
    bool m_readsTarget;
    std::vector<Pixel> m_grabbed;
    std::vector<Pixel> m_shown;
    std::vector<std::string> m_commands;
};

struct Expected {
    int r;
    int g;
    int b;
};

void expectPixels(const std::vector<Pixel>& got, const std::vector<Probe>& probes,
                  const std::vector<Expected>& expected)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(isRGB(got[i], expected[i].r, expected[i].g, expected[i].b))
            << "at " << probes[i].x << ", " << probes[i].y;
    }
}

class KrEngineTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine_ = new KrEngine(screen_);
        ASSERT_TRUE(engine_->initedSuccessFully());
    }

    void TearDown() override
    {
        delete engine_;
        RenderWindowTest::TearDown();
    }

    SolidQuad* addQuad(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       int layer = KrImNode::DEFAULT, int depth = 0)
    {
        SolidQuad* quad = new SolidQuad(w, h, r, g, b);
        quad->SetPos(static_cast<float>(x), static_cast<float>(y), KR_ALL_WINDOWS);
        quad->SetRenderLayer(layer);
        quad->SetZDepth(depth);
        engine_->Tree()->AddNode(nullptr, quad);
        return quad;
    }

    KrEngine* engine_ = nullptr;
};

TEST_F(KrEngineTest, OneWindowCoversTheScreenEdgesIncluded)
{
    EXPECT_EQ(engine_->NumWindows(), 1);
    EXPECT_EQ(engine_->ScreenBounds(), KrRect(0, 0, 799, 599));
    EXPECT_EQ(engine_->WindowBounds(0), KrRect(0, 0, 799, 599));
    EXPECT_FALSE(engine_->WindowBounds(1).IsValid());
    EXPECT_FALSE(engine_->WindowBounds(-1).IsValid());

    struct Case {
        int x;
        int y;
        int window;
    };
    const Case cases[] = {
        {0, 0, 0}, {799, 599, 0}, {799, 0, 0}, {0, 599, 0},
        {800, 0, -1}, {0, 600, -1}, {-1, 0, -1}, {0, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine_->GetWindowFromPoint(c.x, c.y), c.window) << c.x << ", " << c.y;
    }
}

TEST_F(KrEngineTest, TargetCoversTheScreenInAPowerOfTwoTexture)
{
    const RenderTarget* target = engine_->GetRenderTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width, 800);
    EXPECT_EQ(target->height, 600);
    EXPECT_EQ(target->textureWidth, 1024);
    EXPECT_EQ(target->textureHeight, 1024);
}

TEST_F(KrEngineTest, RenderersAreReachableWhileTheEngineLivesOnly)
{
    EXPECT_NE(KrEngine::GetGLRender(), nullptr);
    EXPECT_EQ(KrEngine::GetCurrentRender(), KrEngine::GetGLRender());
    delete engine_;
    engine_ = nullptr;
    EXPECT_EQ(KrEngine::GetGLRender(), nullptr);
    EXPECT_EQ(KrEngine::GetCurrentRender(), nullptr);
}

TEST_F(KrEngineTest, DestroyingTheEngineDeletesTheNodesOfItsTree)
{
    struct Counted : public KrImNode {
        explicit Counted(int& deleted) : m_deleted(deleted) {}
        ~Counted() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    Counted* parent = new Counted(deleted);
    engine_->Tree()->AddNode(nullptr, parent);
    engine_->Tree()->AddNode(parent, new Counted(deleted));
    delete engine_;
    engine_ = nullptr;
    EXPECT_EQ(deleted, 2);
}

// The DEFAULT layer goes through the target, which a canvas may grab at the
// "postprocess" broadcast; the POSTPROCESS layer is drawn on the screen after
// the target, over it, whatever the depths. The picture keeps its top at the
// top through the flipped target.
TEST_F(KrEngineTest, DefaultLayerGoesThroughTheTargetAndPostprocessOverIt)
{
    engine_->ResetWindows();
    addQuad(10, 20, 50, 30, 255, 0, 0);
    addQuad(700, 500, 50, 50, 0, 0, 255, KrImNode::DEFAULT, 10);
    addQuad(700, 500, 30, 30, 0, 255, 0, KrImNode::POSTPROCESS, 0);
    const std::vector<Probe> probes = {{30, 30}, {10, 20}, {59, 49}, {60, 30},
                                       {30, 580}, {710, 510}, {740, 540}};
    ReadingProbe* probe = new ReadingProbe(probes);
    engine_->Tree()->AddNode(nullptr, probe);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    engine_->Draw();

    EXPECT_EQ(probe->Commands(), std::vector<std::string>{"postprocess"});
    const Expected red{255, 0, 0};
    const Expected black{0, 0, 0};
    const Expected green{0, 255, 0};
    const Expected blue{0, 0, 255};
    {
        SCOPED_TRACE("grabbed from the target");
        expectPixels(probe->Grabbed(), probes, {red, red, red, black, black, blue, blue});
    }
    {
        SCOPED_TRACE("shown on the screen");
        expectPixels(probe->Shown(), probes, {red, red, red, black, black, green, blue});
    }
}

// A new engine fills its window with opaque black under the DEFAULT layer,
// in what a canvas grabs as on the screen; after ResetWindows the game's
// clear colour shows, untouched by the fill. The fill must never cover what
// the DEFAULT layer drew.
TEST_F(KrEngineTest, BackgroundFillLiesUnderTheDefaultLayer)
{
    addQuad(100, 100, 40, 40, 255, 0, 0);
    const std::vector<Probe> probes = {{400, 400}, {120, 120}};
    ReadingProbe* probe = new ReadingProbe(probes);
    engine_->Tree()->AddNode(nullptr, probe);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);

    engine_->Draw();
    {
        SCOPED_TRACE("filled");
        expectPixels(probe->Grabbed(), probes, {{0, 0, 0}, {255, 0, 0}});
        expectPixels(probe->Shown(), probes, {{0, 0, 0}, {255, 0, 0}});
        GLfloat clearColour[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        EXPECT_EQ(std::vector<GLfloat>(clearColour, clearColour + 4),
                  (std::vector<GLfloat>{0.0f, 0.0f, 1.0f, 1.0f}));
    }
    engine_->ResetWindows();
    engine_->Draw();
    {
        SCOPED_TRACE("after ResetWindows");
        expectPixels(probe->Shown(), probes, {{0, 0, 255}, {255, 0, 0}});
    }
}

// With nothing in the tree that draws, the frame is still the cleared target,
// presented over whatever the screen and the target held before.
TEST_F(KrEngineTest, NothingToDrawStillClearsAndPresentsTheTarget)
{
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    KrEngine::GetCurrentRender()->BeginFrame(engine_->GetRenderTarget(), true);
    glClear(GL_COLOR_BUFFER_BIT);

    const std::vector<Probe> probes = {{0, 0}, {799, 599}, {400, 300}, {799, 0}, {0, 599}};
    ReadingProbe* probe = new ReadingProbe(probes);
    engine_->Tree()->AddNode(nullptr, probe);
    engine_->ResetWindows();
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    engine_->Draw();

    const Expected green{0, 255, 0};
    expectPixels(probe->Grabbed(), probes, {green, green, green, green, green});
    expectPixels(probe->Shown(), probes, {green, green, green, green, green});
}

// The target is only drawn into for a node that reads it at "postprocess",
// a reader deep in the tree as well; without one the DEFAULT layer goes
// straight to the screen, with the same picture, and the target keeps what
// it held.
TEST_F(KrEngineTest, TheTargetIsDrawnIntoOnlyForANodeThatReadsIt)
{
    engine_->ResetWindows();
    addQuad(10, 20, 50, 30, 255, 0, 0);
    addQuad(700, 500, 30, 30, 0, 255, 0, KrImNode::POSTPROCESS);
    const std::vector<Probe> probes = {{30, 30}, {60, 30}, {710, 510}};
    ReadingProbe* shown = new ReadingProbe(probes, false);
    engine_->Tree()->AddNode(nullptr, shown);
    KrImNode* holder = new KrImNode;
    engine_->Tree()->AddNode(nullptr, holder);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    struct Case {
        const char* what;
        bool withReader;
        Expected target;
    };
    const Case cases[] = {
        {"no reader", false, {255, 0, 255}},
        {"a reader below another node", true, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadingProbe* reader = nullptr;
        if (c.withReader) {
            reader = new ReadingProbe({}, true);
            engine_->Tree()->AddNode(holder, reader);
        }
        KrEngine::GetCurrentRender()->BeginFrame(engine_->GetRenderTarget(), true);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

        engine_->Draw();

        expectPixels(shown->Shown(), probes, {{255, 0, 0}, {0, 0, 0}, {0, 255, 0}});
        KrEngine::GetCurrentRender()->BeginFrame(engine_->GetRenderTarget(), true);
        EXPECT_TRUE(isRGB(RenderWindowTest::rowPixel(30, 30), c.target.r, c.target.g,
                          c.target.b));
        KrEngine::GetCurrentRender()->SetRenderTarget(nullptr, false);
        if (reader) engine_->Tree()->DeleteNode(reader);
    }
}

TEST(KrEngineWithoutOpenGLTest, ASoftwareSurfaceLeavesTheEngineWithoutTreeOrRenderer)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0x00FF0000, 0x0000FF00,
                                                0x000000FF, 0xFF000000);
    ASSERT_NE(surface, nullptr);
    {
        KrEngine engine(surface);
        EXPECT_FALSE(engine.initedSuccessFully());
        EXPECT_EQ(engine.Tree(), nullptr);
        EXPECT_EQ(engine.GetRenderTarget(), nullptr);
        EXPECT_EQ(KrEngine::GetCurrentRender(), nullptr);
        engine.Draw();
    }
    EXPECT_EQ(KrEngine::GetGLRender(), nullptr);
    SDL_FreeSurface(surface);
}

}  // namespace
