#include "engine/KrColorTransform.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrPolygon.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrFontResource.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "scenes/PolySensorShape.h"
#include "tests/support/FixedAdvanceFont.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// What the player clicks is what is drawn: every kind of node that shows
// something is drawn through the engine's tree, at each scale and turn of a
// grid, in five copies (one inside the window, one across each of its
// edges); then every window pixel is read back and hit-tested through the
// tree, as the widget input manager and the game do, and the two must agree.
//
// What "drawn" means. Every picture is white on the black screen, and the
// transparent texels around it (the texture's border) are white too, so a
// pixel's brightness c (0..1) is exactly the filtered alpha at its centre. A
// hit test takes the texel under the pixel's centre (alpha 128 or more is a
// hit); linear filtering blends the texels around that centre. Across a
// straight edge both change at the same place: a pixel whose centre lies
// inside has c of 1/2 or more, one outside less than 1/2. At a corner two
// edges' blends multiply, so a hit corner pixel may show as little as 1/4.
// Hence: a pixel with c >= 0.7 is drawn and must be hit; c < 0.2 is not
// drawn and must not be hit; the fringe between (half-covered edge and corner
// pixels) may go either way. The margins are a quarter of the range on the
// drawn side (0.75, less a step of the 8-bit read back) and 1/20 below the
// corner's 1/4. An edge one pixel off (a hit one pixel outside, c = 0) or a
// half-texel rounding at scale 2 (a drawn pixel of c = 0.75 refused) lies
// outside the fringe.
//
// A pixel whose centre lies on the outer edge of the shape itself (within
// 1/1000 of a pixel) is half covered: where the quad ends at that edge (a
// box, which is not filtered, and a texture frame) the rasteriser's tie rule
// draws it or not whatever the hit test says, so it is fringe too.
//
// Polygons are outlines (the engine draws their edges as lines) and polygon
// sensors are the clickable outlines of hidden objects: for them a pixel is
// drawn when the outline's pixels enclose it. Lines are not filtered: the
// outline's own pixels are the fringe. As an outline cut by the window's edge
// encloses nothing there, the enclosed pixels are found on the copy inside
// the window and moved to the other copies, which lie whole pixels away.
namespace {

enum class Kind { RunLengthSprite, TextureSprite, Canvas, Box, Polygon, Text, PolygonSensor };

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::RunLengthSprite:
        return "RunLengthSprite";
    case Kind::TextureSprite:
        return "TextureSprite";
    case Kind::Canvas:
        return "Canvas";
    case Kind::Box:
        return "Box";
    case Kind::Polygon:
        return "Polygon";
    case Kind::Text:
        return "Text";
    case Kind::PolygonSensor:
        return "PolygonSensor";
    }
    return "?";
}

bool isOutline(Kind kind)
{
    return kind == Kind::Polygon || kind == Kind::PolygonSensor;
}

struct Case {
    Kind kind;
    float scale;
    float turn;  // radians about Z
    bool openGL;
};

std::string caseName(const testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    std::ostringstream name;
    name << kindName(c.kind) << "_scale" << static_cast<int>(c.scale * 10) << "_turn"
         << static_cast<int>(std::lround(c.turn * 4 / M_PI)) << "quarterPi_"
         << (c.openGL ? "OpenGL" : "Direct3D");
    return name.str();
}

// A small window: every one of its pixels is hit-tested in every case.
constexpr int kWidth = 256;
constexpr int kHeight = 192;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// The pictures: 10 x 7, their hotspot 3 columns in and 2 rows down. The
// triangle's apex lies on the level of pixel centres: a test that counts the
// apex as a crossing finds pixels beside it inside.
constexpr int kPictureWidth = 10;
constexpr int kPictureHeight = 7;
constexpr int kHotspotX = 3;
constexpr int kHotspotY = 2;
const std::array<std::array<float, 2>, 3> kTriangle = {
    {{0.0f, 0.0f}, {10.0f, 0.0f}, {5.0f, 10.5f}}};

// The area each kind covers in its node's own coordinates.
struct Extent {
    float left, top, right, bottom;
};

Extent localExtent(Kind kind)
{
    switch (kind) {
    case Kind::RunLengthSprite:
    case Kind::TextureSprite:
        return {-float(kHotspotX), -float(kHotspotY), float(kPictureWidth - kHotspotX),
                float(kPictureHeight - kHotspotY)};
    case Kind::Canvas:
    case Kind::Box:
        return {0.0f, 0.0f, float(kPictureWidth), float(kPictureHeight)};
    case Kind::Text:
        // "AB": two glyphs 2 wide, 10 apart.
        return {0.0f, 0.0f, 12.0f, float(fonttest::kLineHeight)};
    case Kind::Polygon:
    case Kind::PolygonSensor:
        return {0.0f, 0.0f, 10.0f, 10.5f};
    }
    return {};
}

// The extent turned and scaled about the node's position.
Extent screenExtent(const Case& c)
{
    const Extent e = localExtent(c.kind);
    Extent out{1e9f, 1e9f, -1e9f, -1e9f};
    for (const float x : {e.left, e.right}) {
        for (const float y : {e.top, e.bottom}) {
            const float sx = x * c.scale;
            const float sy = y * c.scale;
            const float tx = std::cos(c.turn) * sx - std::sin(c.turn) * sy;
            const float ty = std::sin(c.turn) * sx + std::cos(c.turn) * sy;
            out.left = std::min(out.left, tx);
            out.right = std::max(out.right, tx);
            out.top = std::min(out.top, ty);
            out.bottom = std::max(out.bottom, ty);
        }
    }
    return out;
}

// Whole-pixel positions: inside the window first, then with a third of the
// shape inside across the left, right, top and bottom edges.
std::vector<std::array<int, 2>> positions(const Case& c)
{
    const Extent e = screenExtent(c);
    const float w = e.right - e.left;
    const float h = e.bottom - e.top;
    const auto at = [&](float left, float top) {
        return std::array<int, 2>{static_cast<int>(std::lround(left - e.left)),
                                  static_cast<int>(std::lround(top - e.top))};
    };
    return {at(kWidth / 2.0f, kHeight / 2.0f), at(-2.0f * w / 3.0f, kHeight / 4.0f),
            at(kWidth - w / 3.0f, 3.0f * kHeight / 4.0f), at(kWidth / 4.0f, -2.0f * h / 3.0f),
            at(3.0f * kWidth / 4.0f, kHeight - h / 3.0f)};
}

float coverage(const Pixel& p)
{
    return static_cast<float>(std::max({p.r, p.g, p.b})) / 255.0f;
}

enum class Seen { Undrawn, Fringe, Drawn };

Seen seenAs(float c)
{
    if (c >= 0.7f) return Seen::Drawn;
    if (c < 0.2f) return Seen::Undrawn;
    return Seen::Fringe;
}

// One window for the whole table: a new OpenGL context costs more than a
// case (the software rasteriser compiles its shaders anew for each), while
// each case makes its own engine and nodes and leaves none behind.
class DrawnPixelsAreHitTest : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new testsupport::TempDir;
        s_environment = new testsupport::ScopedEnvironment;
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "TMPDIR"})
            s_environment->set(name, s_folder->path().c_str());
        // Never a text-mode driver when X refuses the connection.
        s_environment->set("SDL_VIDEODRIVER", "x11");
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0' || !startSdlVideo()) return;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        s_screen = SDL_SetVideoMode(kWidth, kHeight, 32, SDL_OPENGL);
    }

    static void TearDownTestSuite()
    {
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
        s_screen = nullptr;
        delete s_environment;
        delete s_folder;
    }

    void SetUp() override
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0') {
            GTEST_SKIP() << "needs an X display; the test script runs the tests under xvfb-run";
        }
        ASSERT_NE(s_screen, nullptr) << SDL_GetError();
    }

    void TearDown() override
    {
        if (m_engine) {
            for (KrImNode* node : m_nodes) m_engine->Tree()->DeleteNode(node);
        }
        m_nodes.clear();
        m_sprites.reset();
        m_texSprites.reset();
        m_texture.reset();
        m_font.reset();
        m_engine.reset();
    }

    // One node of the case's kind, not yet placed.
    KrImNode* makeNode(Kind kind)
    {
        switch (kind) {
        case Kind::RunLengthSprite:
            if (!m_sprites) {
                vaultwriter::RleFrame frame = vaultwriter::RleFrame::FromPicture(
                    vaultwriter::Picture(kPictureWidth, kPictureHeight, kWhite), kHotspotX,
                    kHotspotY);
                m_sprites =
                    spritetest::readSprite<KrSpriteResource>({"PLATE", 1, {{"A", 0, {frame}}}});
            }
            return new KrSprite(m_sprites.get());
        case Kind::TextureSprite:
            if (!m_texSprites) {
                vaultwriter::Texture record;
                record.name = "PLATE";
                record.number = 4;
                record.picture = vaultwriter::Picture(kPictureWidth, kPictureHeight, kWhite);
                m_texture =
                    spritetest::readPayload<KrTextureResource>(spritetest::texturePayload(record));
                vaultwriter::TexFrame frame =
                    spritetest::rectFrame(4, 0, 0, kPictureWidth, kPictureHeight);
                frame.xOffset = -kHotspotX;
                frame.yOffset = -kHotspotY;
                m_texSprites = spritetest::readPayload<KrTexSpriteResource>(
                    spritetest::texSpritePayload({"PLATE", 2, {{"A", 0, {frame}}}}));
                for (KrRle* f : m_texSprites->Actions()[0]->Frames())
                    f->ToTex()->SetTexture(m_texture.get());
            }
            return new KrSprite(m_texSprites.get());
        case Kind::Canvas: {
            auto* resource = new KrCanvasResource(false, "plate", kPictureWidth, kPictureHeight);
            for (int y = 0; y < kPictureHeight; ++y)
                for (int x = 0; x < kPictureWidth; ++x)
                    resource->PixelStore().SetPixel(x, y, KrRGBA(255, 255, 255, 255));
            return new KrCanvas(resource);
        }
        case Kind::Box:
            return new KrBox(kPictureWidth, kPictureHeight, KrRGBA(255, 255, 255, 255),
                             KrBoxResource::FILL);
        case Kind::Text: {
            if (!m_font) m_font = fonttest::readFixedAdvanceFont();
            auto* text = new KrTextBox(m_font.get(), 40, fonttest::kLineHeight, 0, KrTextBox::LEFT);
            text->SetText("AB", 0);
            return text;
        }
        case Kind::Polygon:
        case Kind::PolygonSensor: {
            std::string path;
            for (const auto& p : kTriangle)
                path +=
                    (path.empty() ? "" : ",") + std::to_string(p[0]) + "," + std::to_string(p[1]);
            TiXmlElement element("Polygon");
            element.SetAttribute("path", path.c_str());
            auto* polygon = new KrPolygon();
            polygon->LoadFromXML(&element, nullptr);
            // Its lines in white.
            KrColorTransform white;
            white.Brighten(255);
            polygon->SetColor(white, KR_ALL_WINDOWS);
            // A sensor is no node: the game tests it alone, over what is drawn.
            if (kind == Kind::PolygonSensor) polygon->SetTraceable(false, KR_ALL_WINDOWS);
            return polygon;
        }
        }
        return nullptr;
    }

    // The sensor of the triangle placed as a node at (x, y) with the case's
    // scale and turn: its points in screen coordinates, as the game's data
    // gives them.
    static PolySensorShape sensorAt(const Case& c, int x, int y)
    {
        std::string points;
        const float cosZ = std::cos(c.turn);
        const float sinZ = std::sin(c.turn);
        for (const auto& p : kTriangle) {
            const float sx = p[0] * c.scale;
            const float sy = p[1] * c.scale;
            std::ostringstream point;
            point.precision(9);
            point << static_cast<float>(x) + cosZ * sx - sinZ * sy << ","
                  << static_cast<float>(y) + sinZ * sx + cosZ * sy;
            points += (points.empty() ? "" : ",") + point.str();
        }
        PolySensorShape shape;
        shape.parsePoints(points);
        return shape;
    }

    static testsupport::TempDir* s_folder;
    static testsupport::ScopedEnvironment* s_environment;
    static SDL_Surface* s_screen;

    std::unique_ptr<KrEngine> m_engine;
    std::vector<KrImNode*> m_nodes;
    std::unique_ptr<KrSpriteResource> m_sprites;
    std::unique_ptr<KrTextureResource> m_texture;
    std::unique_ptr<KrTexSpriteResource> m_texSprites;
    std::unique_ptr<KrFontResource> m_font;
};

testsupport::TempDir* DrawnPixelsAreHitTest::s_folder = nullptr;
testsupport::ScopedEnvironment* DrawnPixelsAreHitTest::s_environment = nullptr;
SDL_Surface* DrawnPixelsAreHitTest::s_screen = nullptr;

// The copy a hit image belongs to: the node itself or an ancestor (a text's
// glyphs); -1 for none.
int copyOf(const KrImage* hit, const std::vector<KrImNode*>& copies)
{
    for (const KrImNode* node = hit; node; node = node->Parent()) {
        const auto found = std::find(copies.begin(), copies.end(), node);
        if (found != copies.end()) return static_cast<int>(found - copies.begin());
    }
    return -1;
}

// Whether the centre of pixel (x, y) lies on the edge of the shape of a node
// placed at `at`.
bool onEdge(const Case& c, const std::array<int, 2>& at, int x, int y, const Extent& shape)
{
    constexpr double kTie = 1.0 / 1000.0;
    const double dx = x + 0.5 - at[0];
    const double dy = y + 0.5 - at[1];
    const double cosZ = std::cos(static_cast<double>(c.turn));
    const double sinZ = std::sin(static_cast<double>(c.turn));
    const double lx = (cosZ * dx + sinZ * dy) / c.scale;
    const double ly = (cosZ * dy - sinZ * dx) / c.scale;
    const bool withinX = lx > shape.left - kTie && lx < shape.right + kTie;
    const bool withinY = ly > shape.top - kTie && ly < shape.bottom + kTie;
    const auto near = [&](double v, double edge) { return std::fabs(v - edge) * c.scale < kTie; };
    return (withinX && (near(ly, shape.top) || near(ly, shape.bottom))) ||
           (withinY && (near(lx, shape.left) || near(lx, shape.right)));
}

// Pixels of the window not reachable from its border through pixels that
// are not outline, in rows from the top.
std::vector<bool> enclosed(const std::vector<bool>& outline)
{
    std::vector<bool> reached(outline.size(), false);
    std::vector<int> stack;
    const auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        const int i = y * kWidth + x;
        if (reached[i] || outline[i]) return;
        reached[i] = true;
        stack.push_back(i);
    };
    for (int x = 0; x < kWidth; ++x) {
        push(x, 0);
        push(x, kHeight - 1);
    }
    for (int y = 0; y < kHeight; ++y) {
        push(0, y);
        push(kWidth - 1, y);
    }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % kWidth;
        const int y = i / kWidth;
        push(x - 1, y);
        push(x + 1, y);
        push(x, y - 1);
        push(x, y + 1);
    }
    std::vector<bool> inside(outline.size());
    for (std::size_t i = 0; i < inside.size(); ++i) inside[i] = !reached[i] && !outline[i];
    return inside;
}

TEST_P(DrawnPixelsAreHitTest, EveryDrawnPixelIsHitAndEveryHitPixelIsDrawn)
{
    const Case c = GetParam();
    m_engine = std::make_unique<KrEngine>(s_screen, c.openGL);
    ASSERT_TRUE(m_engine->initedSuccessFully());
    m_engine->ResetWindows();
    KrNodeTree* tree = m_engine->Tree();

    const std::vector<std::array<int, 2>> placed = positions(c);
    std::vector<PolySensorShape> sensors;
    for (const auto& at : placed) {
        KrImNode* node = makeNode(c.kind);
        ASSERT_NE(node, nullptr);
        node->SetPos(static_cast<float>(at[0]), static_cast<float>(at[1]), KR_ALL_WINDOWS);
        node->SetScale(c.scale, c.scale, KR_ALL_WINDOWS);
        node->SetRotZ(c.turn, KR_ALL_WINDOWS);
        tree->AddNode(nullptr, node);
        m_nodes.push_back(node);
        if (c.kind == Kind::PolygonSensor) sensors.push_back(sensorAt(c, at[0], at[1]));
    }
    auto* grab = new ScreenGrab;
    tree->AddNode(nullptr, grab);
    m_nodes.push_back(grab);
    m_engine->Draw();
    ASSERT_EQ(grab->Width(), kWidth);
    ASSERT_EQ(grab->Height(), kHeight);
    const std::vector<KrImNode*> copies(m_nodes.begin(), m_nodes.end() - 1);

    // What each pixel shows, rows from the top.
    std::vector<Seen> seen(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) seen[y * kWidth + x] = seenAs(coverage(grab->At(x, y)));
    if (!isOutline(c.kind)) {
        const Extent shape = localExtent(c.kind);
        for (const auto& at : placed) {
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    if (onEdge(c, at, x, y, shape)) seen[y * kWidth + x] = Seen::Fringe;
                }
            }
        }
    } else {
        std::vector<bool> outline(seen.size());
        for (std::size_t i = 0; i < seen.size(); ++i) outline[i] = seen[i] != Seen::Undrawn;
        const std::vector<bool> inside = enclosed(outline);
        const auto wasOutline = outline;
        // The copy inside the window is the pattern; the others are whole
        // pixels away from it.
        const int left = placed[0][0];
        const int top = placed[0][1];
        std::vector<Seen> moved(seen.size(), Seen::Undrawn);
        const Extent e = screenExtent(c);
        for (int y = static_cast<int>(top + e.top) - 2; y <= static_cast<int>(top + e.bottom) + 2;
             ++y) {
            for (int x = static_cast<int>(left + e.left) - 2;
                 x <= static_cast<int>(left + e.right) + 2; ++x) {
                const int i = y * kWidth + x;
                const Seen pattern =
                    wasOutline[i] ? Seen::Fringe : (inside[i] ? Seen::Drawn : Seen::Undrawn);
                for (const auto& at : placed) {
                    const int tx = x + at[0] - left;
                    const int ty = y + at[1] - top;
                    if (tx < 0 || ty < 0 || tx >= kWidth || ty >= kHeight) continue;
                    const int t = ty * kWidth + tx;
                    moved[t] = wasOutline[t] ? Seen::Fringe : pattern;
                }
            }
        }
        seen = moved;
    }

    int drawnMissed = 0;
    int undrawnHit = 0;
    int drawn = 0;
    std::ostringstream firsts;
    std::vector<KrImage*> hits;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            bool hit = false;
            if (c.kind == Kind::PolygonSensor) {
                for (const PolySensorShape& sensor : sensors)
                    hit =
                        hit || sensor.isPointInShape(static_cast<float>(x), static_cast<float>(y));
            } else {
                int window = -1;
                tree->HitTest(x, y, hits, window);
                hit = !hits.empty() && copyOf(hits.front(), copies) >= 0;
            }
            const Seen s = seen[y * kWidth + x];
            if (s == Seen::Drawn) ++drawn;
            const bool wrong = (s == Seen::Drawn && !hit) || (s == Seen::Undrawn && hit);
            if (!wrong) continue;
            (hit ? undrawnHit : drawnMissed)++;
            if (drawnMissed + undrawnHit <= 8) {
                firsts << " (" << x << ", " << y << ") shows "
                       << testing::PrintToString(grab->At(x, y))
                       << (hit ? " and is hit;" : " and is not hit;");
            }
        }
    }
    EXPECT_GT(drawn, 0) << "nothing drawn";
    EXPECT_EQ(drawnMissed, 0) << "drawn pixels that cannot be hit, of " << drawn << ":"
                              << firsts.str();
    EXPECT_EQ(undrawnHit, 0) << "undrawn pixels that are hit:" << firsts.str();
}

std::vector<Case> table()
{
    std::vector<Case> cases;
    for (const Kind kind : {Kind::RunLengthSprite, Kind::TextureSprite, Kind::Canvas, Kind::Box,
                            Kind::Polygon, Kind::Text, Kind::PolygonSensor})
        for (const float scale : {0.5f, 1.0f, 2.0f, 3.0f})
            for (const float turn : {0.0f, float(M_PI / 4), float(M_PI / 2), float(M_PI)})
                for (const bool openGL : {true, false})
                    cases.push_back({kind, scale, turn, openGL});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, DrawnPixelsAreHitTest, testing::ValuesIn(table()), caseName);

}  // namespace
