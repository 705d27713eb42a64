// Where each kind of picture the engine draws lands on screen, pixel for
// pixel: a picture's pixel (i, j) covers the square from (left + i, top + j)
// to (left + i + 1, top + j + 1) of its node's own space, where (left, top)
// is the frame's offset from the hot spot (a canvas or box: its corner, a
// text: the glyph's offset from the pen), and the node's transform scales
// and turns that space about the node's position.
#include "engine/KrEngine.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/nodes/PreProcessZoom.h"
#include "engine/render/IRender.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/resources/KrSpriteResource.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/SpriteTestData.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using vaultwriter::Pixel;

constexpr std::uint32_t kRing = Pixel(220, 40, 40);
constexpr std::uint32_t kInside = Pixel(40, 200, 60);
constexpr std::uint32_t kCorner = Pixel(30, 60, 230);
constexpr std::uint32_t kMark = Pixel(240, 220, 30);
constexpr std::uint32_t kAround = Pixel(200, 0, 200);
constexpr std::uint32_t kBackground = Pixel(70, 70, 70);
constexpr int kPictureWidth = 9;
constexpr int kPictureHeight = 7;
// The hot spot inside the picture.
constexpr int kHotX = 3;
constexpr int kHotY = 2;

// A 1-pixel ring round a filled middle, its top-left pixel and the pixel
// left of its top-right one marked, so that a shift, a turn or a mirror
// shows. hollow leaves the middle transparent.
vaultwriter::Picture ringPicture(bool hollow = false)
{
    vaultwriter::Picture picture(kPictureWidth, kPictureHeight, hollow ? 0u : kInside);
    for (int x = 0; x < kPictureWidth; ++x) {
        picture.Set(x, 0, kRing);
        picture.Set(x, kPictureHeight - 1, kRing);
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        picture.Set(0, y, kRing);
        picture.Set(kPictureWidth - 1, y, kRing);
    }
    if (!hollow) {
        picture.Set(0, 0, kCorner);
        picture.Set(kPictureWidth - 2, 0, kMark);
    }
    return picture;
}

// A sheet with the ring picture at (kSheetX, kSheetY) among pixels of another
// colour, which a frame of the ring's rectangle must never show.
constexpr int kSheetX = 12;
constexpr int kSheetY = 5;
vaultwriter::Picture sheetPicture()
{
    vaultwriter::Picture sheet(32, 16, kAround);
    const vaultwriter::Picture ring = ringPicture();
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) sheet.Set(kSheetX + x, kSheetY + y, ring.At(x, y));
    return sheet;
}

vaultwriter::TexFrame ringTexFrame(std::int32_t number)
{
    vaultwriter::TexFrame frame =
        spritetest::rectFrame(number, kSheetX, kSheetY, kPictureWidth, kPictureHeight);
    frame.xOffset -= kHotX;
    frame.yOffset -= kHotY;
    return frame;
}

// Sprites "HOT" (hot spot inside the picture) and "DELTA" (the picture
// right of and below its hot spot), texture sprites "TEX" (raw sheet) and
// "J2K" (the sheet in JPEG-2000 form), and a font whose glyph '!' is the
// picture with its hot spot inside.
std::unique_ptr<KrResourceVault> loadVault()
{
    vaultwriter::VaultWriter writer;
    const vaultwriter::Picture ring = ringPicture();
    vaultwriter::RleFrame delta = vaultwriter::RleFrame::FromPicture(ring);
    delta.xOffset = 5;
    delta.yOffset = 4;
    EXPECT_TRUE(writer.AddSprite(
        {"HOT", 1, {{"A", 0, {vaultwriter::RleFrame::FromPicture(ring, kHotX, kHotY)}}}}));
    EXPECT_TRUE(writer.AddSprite({"DELTA", 2, {{"A", 0, {delta}}}}));
    EXPECT_TRUE(
        writer.AddTexture({"SHEET", 3, 7, false, vaultwriter::TextureForm::Raw, sheetPicture()}));
    EXPECT_TRUE(writer.AddTexture(
        {"SHEETJ2K", 4, 8, false, vaultwriter::TextureForm::Jpeg2000, sheetPicture()}));
    writer.AddTexSprite({"TEX", 5, {{"A", 0, {ringTexFrame(7)}}}});
    writer.AddTexSprite({"J2K", 6, {{"A", 0, {ringTexFrame(8)}}}});
    vaultwriter::Font font;
    vaultwriter::RleFrame glyph = vaultwriter::RleFrame::FromPicture(ring, kHotX, kHotY);
    glyph.horizontalAdvance = kPictureWidth;
    font.sprite = {"FONT", 7, {{"GLYPHS", 0, {glyph}}}};
    font.firstCode = '!';
    font.spaceCode = ' ';
    EXPECT_TRUE(writer.AddFont(font));
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                            nullptr, "placement.dat"));
    return vault;
}

struct Case {
    const char* what;
    // Makes the node; the vault holds the resources of loadVault.
    std::function<KrImNode*(KrResourceVault&)> make;
    // The picture and the top-left corner of its pixel (0, 0) in the node's
    // own space.
    vaultwriter::Picture picture;
    float left;
    float top;
    float scale;
    float rotation;
};

KrImNode* sprite(KrResourceVault& vault, const char* name)
{
    KrSpriteResource* resource = vault.GetSpriteResource(name);
    EXPECT_NE(resource, nullptr) << name;
    return resource ? new KrSprite(resource) : new KrImNode;
}

// A canvas of the picture; wrap makes its texture a repeating one, which
// holds the picture without a border.
KrImNode* ringCanvas(bool wrap)
{
    const vaultwriter::Picture ring = ringPicture();
    auto* resource = new KrCanvasResource(false, "ring", kPictureWidth, kPictureHeight);
    resource->PixelStore().SetWrap(wrap ? 1 : 0);
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const std::uint32_t p = ring.At(x, y);
            resource->PixelStore().SetPixel(x, y,
                                            KrRGBA(vaultwriter::RedOf(p), vaultwriter::GreenOf(p),
                                                   vaultwriter::BlueOf(p),
                                                   vaultwriter::AlphaOf(p)));
        }
    }
    return new KrCanvas(resource);
}

KrImNode* text(KrResourceVault& vault)
{
    auto* box = new KrTextBox(vault.GetFirstFontResource(), 100, 20, 0, KrTextBox::LEFT);
    box->SetText("!", 0);
    return box;
}

KrImNode* outline(KrResourceVault&)
{
    return new KrBox(kPictureWidth, kPictureHeight, KrRGBA(220, 40, 40, 255),
                     KrBoxResource::OUTLINE);
}

const float kQuarterTurn = static_cast<float>(M_PI / 2.0);

std::vector<Case> cases()
{
    const vaultwriter::Picture ring = ringPicture();
    const float hotLeft = -static_cast<float>(kHotX);
    const float hotTop = -static_cast<float>(kHotY);
    const auto named = [](const char* name) {
        return [name](KrResourceVault& vault) { return sprite(vault, name); };
    };
    const auto canvas = [](KrResourceVault&) { return ringCanvas(false); };
    const auto wrapping = [](KrResourceVault&) { return ringCanvas(true); };
    return {
        {"run-length frame, hot spot inside", named("HOT"), ring, hotLeft, hotTop, 1, 0},
        {"run-length frame right of its hot spot", named("DELTA"), ring, 5, 4, 1, 0},
        {"texture frame", named("TEX"), ring, hotLeft, hotTop, 1, 0},
        {"texture frame of a JPEG-2000 sheet", named("J2K"), ring, hotLeft, hotTop, 1, 0},
        {"canvas", canvas, ring, 0, 0, 1, 0},
        {"canvas with a repeating texture", wrapping, ring, 0, 0, 1, 0},
        {"box", outline, ringPicture(true), 0, 0, 1, 0},
        {"text", text, ring, hotLeft, hotTop, 1, 0},
        {"run-length frame scaled", named("HOT"), ring, hotLeft, hotTop, 2, 0},
        {"texture frame scaled", named("TEX"), ring, hotLeft, hotTop, 2, 0},
        {"canvas scaled", canvas, ring, 0, 0, 2, 0},
        {"text scaled", text, ring, hotLeft, hotTop, 3, 0},
        {"run-length frame turned", named("HOT"), ring, hotLeft, hotTop, 1, kQuarterTurn},
        {"texture frame turned", named("TEX"), ring, hotLeft, hotTop, 1, -kQuarterTurn},
        {"canvas turned", canvas, ring, 0, 0, 1, kQuarterTurn},
        {"box turned", outline, ringPicture(true), 0, 0, 1, kQuarterTurn},
    };
}

// Case i's node position: far enough from the others for its picture at
// any scale and turn used here.
float caseX(std::size_t i)
{
    return 70.0f + 120.0f * static_cast<float>(i % 6);
}
float caseY(std::size_t i)
{
    return 70.0f + 130.0f * static_cast<float>(i / 6);
}

// What the screen pixel (sx, sy) must show for a case at (x, y): the colour
// of the picture's pixel under the pixel's centre, the background beyond the
// picture or under transparent pixels. Scaled pictures are filtered: a pixel
// whose centre lies between picture pixels of different colours may show a
// mixture and is not checked (false).
bool expected(const Case& c, float x, float y, int sx, int sy, std::uint32_t& out)
{
    const double cosZ = std::cos(static_cast<double>(c.rotation));
    const double sinZ = std::sin(static_cast<double>(c.rotation));
    const double dx = sx + 0.5 - x;
    const double dy = sy + 0.5 - y;
    const double u = (cosZ * dx + sinZ * dy) / c.scale - c.left;
    const double v = (cosZ * dy - sinZ * dx) / c.scale - c.top;
    // The picture pixels the filter reaches: those whose centres are within
    // one pixel, unless the centre is (almost) on one of them.
    const auto reached = [](double at, int& first, int& last) {
        const double fromCentre = at - 0.5;
        first = static_cast<int>(std::floor(fromCentre));
        last = first + 1;
        const double part = fromCentre - first;
        if (part < 1e-3) last = first;
        if (part > 1.0 - 1e-3) first = last;
    };
    int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
    reached(u, i0, i1);
    reached(v, j0, j1);
    bool first = true;
    for (int j = j0; j <= j1; ++j) {
        for (int i = i0; i <= i1; ++i) {
            std::uint32_t colour = kBackground;
            if (i >= 0 && j >= 0 && i < c.picture.width && j < c.picture.height &&
                vaultwriter::AlphaOf(c.picture.At(i, j)) != 0) {
                colour = c.picture.At(i, j);
            }
            if (!first && colour != out) return false;
            out = colour;
            first = false;
        }
    }
    return true;
}

// The renderer, and whether the DEFAULT layer goes through the engine's
// target (a magnifying glass reads it) or straight to the screen.
struct Way {
    bool openGL;
    bool throughTarget;
};

class PicturePlacementTest : public RenderWindowTest, public ::testing::WithParamInterface<Way> {};

TEST_P(PicturePlacementTest, EveryKindOfPictureLandsWhereItsNodePutsIt)
{
    KrEngine engine(screen_, GetParam().openGL);
    ASSERT_TRUE(engine.initedSuccessFully());
    engine.ResetWindows();
    std::unique_ptr<KrResourceVault> vault = loadVault();
    KrNodeTree* tree = engine.Tree();

    const auto r = [](std::uint32_t p) { return vaultwriter::RedOf(p); };
    const auto g = [](std::uint32_t p) { return vaultwriter::GreenOf(p); };
    const auto b = [](std::uint32_t p) { return vaultwriter::BlueOf(p); };
    auto* background =
        new KrBox(kWidth, kHeight, KrRGBA(r(kBackground), g(kBackground), b(kBackground), 255),
                  KrBoxResource::FILL);
    background->SetZDepth(-1);
    tree->AddNode(nullptr, background);
    const std::vector<Case> table = cases();
    std::vector<KrImNode*> nodes;
    for (std::size_t i = 0; i < table.size(); ++i) {
        KrImNode* node = table[i].make(*vault);
        node->SetPos(caseX(i), caseY(i), KR_ALL_WINDOWS);
        node->SetScale(table[i].scale, table[i].scale, KR_ALL_WINDOWS);
        node->SetRotZ(table[i].rotation, KR_ALL_WINDOWS);
        tree->AddNode(nullptr, node);
        nodes.push_back(node);
    }
    if (GetParam().throughTarget) {
        auto* glass = new KrCanvas(new KrCanvasResource(true, "glass", 16, 16));
        glass->SetPreProcess(std::make_unique<PreProcessZoom>());
        glass->SetVisible(false, KR_ALL_WINDOWS);
        tree->AddNode(nullptr, glass);
    }
    auto* grab = new ScreenGrab;
    tree->AddNode(nullptr, grab);
    engine.Draw();
    ASSERT_FALSE(grab->Empty());

    for (std::size_t i = 0; i < table.size(); ++i) {
        const Case& c = table[i];
        SCOPED_TRACE(c.what);
        const int reach = static_cast<int>(std::ceil(
            c.scale * (std::abs(c.left) + std::abs(c.top) + c.picture.width + c.picture.height)));
        const int x = static_cast<int>(caseX(i));
        const int y = static_cast<int>(caseY(i));
        int checked = 0;
        int wrong = 0;
        for (int sy = y - reach; sy <= y + reach; ++sy) {
            for (int sx = x - reach; sx <= x + reach; ++sx) {
                std::uint32_t want = 0;
                if (!expected(c, caseX(i), caseY(i), sx, sy, want)) continue;
                ++checked;
                const ::Pixel got = grab->At(sx, sy);
                if (isRGB(got, r(want), g(want), b(want), 3)) continue;
                if (++wrong <= 6) {
                    ADD_FAILURE() << "at (" << sx << ", " << sy << ") from the node's position "
                                  << sx - x << ", " << sy - y << ": "
                                  << isRGB(got, r(want), g(want), b(want), 3).message();
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "of " << checked << " pixels checked";
        EXPECT_GT(checked, c.picture.width * c.picture.height);
    }
    // The vault's resources go before the engine's tree would delete
    // the nodes that show them.
    for (KrImNode* node : nodes) tree->DeleteNode(node);
    vault.reset();
}

INSTANTIATE_TEST_SUITE_P(Renderers, PicturePlacementTest,
                         ::testing::Values(Way{true, false}, Way{true, true}, Way{false, false},
                                           Way{false, true}),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.openGL ? "OpenGL" : "Direct3D") +
                                    (info.param.throughTarget ? "ThroughTheTarget" : "Straight");
                         });

}  // namespace
