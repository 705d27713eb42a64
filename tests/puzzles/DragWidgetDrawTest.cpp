// The drawing puzzle on 4 x 4 canvases: stamping a brush paints the paint
// layer and reveals the layer of the brush's index, which fades in by
// appearSpeed a frame; the revealed fraction follows what is shown.
#include "puzzles/DragWidgetDraw.h"

#include "engine/nodes/KrCanvas.h"
#include "engine/resources/KrCanvasResource.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/ExpressionNode.h"
#include "tests/puzzles/PuzzleTestTree.h"
#include "tests/support/RecordedLog.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using vaultwriter::Pixel;

// "WHITE": a 4 x 4 opaque white picture; "HIDDEN": 4 x 4, alpha 255 in
// columns 0 and 1 and 51 in columns 2 and 3; "BLUE" a 2 x 2 opaque blue
// brush, "DOT" a 1 x 1 brush of alpha 51, "RUBBER" a 1 x 1 opaque eraser.
class PictureVault {
public:
    PictureVault()
    {
        vaultwriter::VaultWriter writer;
        add(writer, "WHITE", 1, vaultwriter::Picture(4, 4, Pixel(255, 255, 255)));
        vaultwriter::Picture hidden(4, 4, Pixel(0, 200, 0));
        for (int y = 0; y < 4; ++y)
            for (int x = 2; x < 4; ++x) hidden.Set(x, y, Pixel(0, 200, 0, 51));
        add(writer, "HIDDEN", 2, hidden);
        add(writer, "BLUE", 3, vaultwriter::Picture(2, 2, Pixel(0, 0, 255)));
        add(writer, "DOT", 4, vaultwriter::Picture(1, 1, Pixel(255, 0, 0, 51)));
        add(writer, "RUBBER", 5, vaultwriter::Picture(1, 1, Pixel(0, 0, 0)));
        const std::string bytes = writer.Bytes();
        EXPECT_TRUE(m_vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                 nullptr, "pictures.dat"));
    }
    KrResourceVault* get() { return &m_vault; }

private:
    static void add(vaultwriter::VaultWriter& writer, const std::string& name, int id,
                    const vaultwriter::Picture& picture)
    {
        writer.AddSprite({name, id, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(picture)}}}});
    }

    KrResourceVault m_vault;
};

// Both canvases at (100, 100); a square that catches the mouse under them,
// since a canvas is only hit where it is not transparent yet.
std::string puzzle(const std::string& attributes, bool revealLayer = true, bool eraser = false)
{
    return "<DragWidgetDraw name='Draw' " + attributes + ">" +
           puzzletest::square("Pad", 0, 0, 400) +
           "<Canvas name='Paint' resource='WHITE' x='100' y='100'/>" +
           (revealLayer ? "<Canvas name='Hidden' resource='HIDDEN' x='100' y='100'/>" : "") +
           "<Brushes><Sprite name='Dot' resource='DOT' visible='0'/><Sprite name='Blue' "
           "resource='BLUE' "
           "visible='0'/></Brushes>" +
           (eraser ? "<Sprite name='eraser' resource='RUBBER' visible='0'/>" : "") +
           "</DragWidgetDraw>";
}

std::vector<int> alphas(const DragWidgetDraw::Layer& layer)
{
    std::vector<int> out;
    const KrPixelStore& store = layer.canvas->GetCanvasResource()->PixelStore();
    for (int y = 0; y < store.Height(); ++y)
        for (int x = 0; x < store.Width(); ++x) out.push_back(store.PixelAt(x, y)->alpha);
    return out;
}

class DrawPuzzle {
public:
    explicit DrawPuzzle(const std::string& body)
    {
        widget = tree.load<DragWidgetDraw>(body, vault.get());
        EXPECT_NE(widget, nullptr);
    }
    void useBrush(float index) { widget->handler()->SetVar(DragWidget::STATE, index); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) widget->UpdateAnimation(1.0f / 60.0f);
    }

    PictureVault vault;
    puzzletest::PuzzleTree tree;
    DragWidgetDraw* widget = nullptr;
};

TEST(DragWidgetDrawTest, ComingOnTheLayersAreInvisibleAndTheirTotalsTheirPicturesAlpha)
{
    DrawPuzzle draw(puzzle("eraseOtherColor='1' appearSpeed='0.25'", true, true));
    ASSERT_EQ(draw.widget->layers().size(), 2u);
    EXPECT_EQ(draw.widget->layers()[0].total, 16 * 255);
    EXPECT_EQ(draw.widget->layers()[1].total, 8 * 255 + 8 * 51);
    EXPECT_EQ(alphas(draw.widget->layers()[1]), std::vector<int>(16, 0));
    EXPECT_EQ(draw.widget->brushes().size(), 2u);
    EXPECT_EQ(draw.widget->eraser(), draw.tree.find("Draw:eraser"));
    EXPECT_EQ(draw.widget->appearSpeed(), 0.25f);
    EXPECT_TRUE(draw.widget->erasesOtherColor());
}

TEST(DragWidgetDrawTest, AClickStampsTheBrushOnceAndTheRevealShowsAtOnce)
{
    DrawPuzzle draw(puzzle(""));
    draw.useBrush(1);
    // The 2 x 2 brush centred on (101, 101) covers pixels (0, 0) to (1, 1);
    // the one centred on (103, 101) columns 2 and 3.
    draw.tree.click(1, 101, 101);
    draw.tree.click(1, 103, 101);
    const DragWidgetDraw::Layer& paint = draw.widget->layers()[0];
    const KrPixelStore& store = paint.canvas->GetCanvasResource()->PixelStore();
    EXPECT_EQ(store.PixelAt(0, 0)->blue, 255);
    EXPECT_EQ(store.PixelAt(0, 0)->red, 0);
    EXPECT_EQ(alphas(paint),
              (std::vector<int>{255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0}));
    const DragWidgetDraw::Layer& hidden = draw.widget->layers()[1];
    EXPECT_FLOAT_EQ(hidden.value[0], 1.0f);
    EXPECT_FLOAT_EQ(hidden.value[3], 0.2f);
    EXPECT_EQ(hidden.value[8], 0.0f);

    draw.frames(1);
    EXPECT_EQ(draw.widget->handler()->Var(0), 0.0f)
        << "the fraction counts what was shown before the frame";
    EXPECT_EQ(alphas(hidden),
              (std::vector<int>{255, 255, 51, 51, 255, 255, 51, 51, 0, 0, 0, 0, 0, 0, 0, 0}));
    draw.frames(1);
    EXPECT_FLOAT_EQ(draw.widget->handler()->Var(0), 0.5f);
}

TEST(DragWidgetDrawTest, AStrokeStampsAlongItsWayAndFullCoverRevealsEverything)
{
    DrawPuzzle draw(puzzle(""));
    draw.useBrush(1);
    // A stroke stamps from its start up to, not at, its end.
    draw.tree.drag(1, {{101, 101}, {103, 101}, {103, 103}, {101, 103}, {101, 101}});
    draw.frames(2);
    EXPECT_EQ(
        alphas(draw.widget->layers()[1]),
        (std::vector<int>{255, 255, 51, 51, 255, 255, 51, 51, 255, 255, 51, 51, 255, 255, 51, 51}));
    EXPECT_FLOAT_EQ(draw.widget->handler()->Var(0), 1.0f);
}

TEST(DragWidgetDrawTest, ASlowAppearSpeedFadesTheRevealInOverTwentyFrames)
{
    DrawPuzzle draw(puzzle("appearSpeed='0.05'"));
    draw.useBrush(1);
    draw.tree.click(1, 101, 101);
    const DragWidgetDraw::Layer& hidden = draw.widget->layers()[1];
    draw.frames(10);
    EXPECT_NEAR(alphas(hidden)[0], 127, 10) << "half way";
    draw.frames(9);
    EXPECT_LT(alphas(hidden)[0], 255);
    draw.frames(4);
    EXPECT_EQ(alphas(hidden)[0], 255);
}

TEST(DragWidgetDrawTest, ASoftBrushBlendsAndTheEraserTakesBackOtherLayers)
{
    DrawPuzzle draw(puzzle("eraseOtherColor='1'", true, true));
    draw.useBrush(1);
    draw.tree.drag(1, {{101, 101}, {103, 101}, {103, 103}, {101, 103}});
    draw.frames(2);
    // Brush 0, the soft dot, paints layer 0 and erases layer 1 with the
    // eraser, which is opaque: its pixel is hidden again.
    draw.useBrush(0);
    draw.tree.click(1, 100, 100);
    const KrPixelStore& paint = draw.widget->layers()[0].canvas->GetCanvasResource()->PixelStore();
    // Blue (0, 0, 255) towards the dot's red by 0.2.
    EXPECT_EQ(paint.PixelAt(0, 0)->red, 51);
    EXPECT_EQ(paint.PixelAt(0, 0)->blue, 204);
    EXPECT_EQ(draw.widget->layers()[1].value[0], 0.0f);
    EXPECT_FLOAT_EQ(draw.widget->layers()[1].value[1], 1.0f);
    draw.frames(2);
    EXPECT_EQ(alphas(draw.widget->layers()[1])[0], 0);
    EXPECT_LT(draw.widget->handler()->Var(0), 1.0f);
}

class BrushIndexTest : public ::testing::TestWithParam<float> {};

TEST_P(BrushIndexTest, AnIndexThatNamesNoBrushPaintsNothing)
{
    DrawPuzzle draw(puzzle(""));
    draw.useBrush(GetParam());
    EXPECT_EQ(draw.widget->brushIndex(), -1);
    draw.tree.drag(1, {{101, 101}, {103, 103}});
    draw.frames(2);
    EXPECT_EQ(alphas(draw.widget->layers()[0]), std::vector<int>(16, 0));
    EXPECT_EQ(alphas(draw.widget->layers()[1]), std::vector<int>(16, 0));
    EXPECT_EQ(draw.widget->handler()->Var(0), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Indexes, BrushIndexTest,
                         ::testing::Values(2.0f, -1.0f, -0.5f, 1.0e20f, -1.0e20f,
                                           std::numeric_limits<float>::infinity(),
                                           std::numeric_limits<float>::quiet_NaN()));

// A chart without its map or its brushes cannot be solved: the author is
// told what is missing when the puzzle comes, and the puzzle says it cannot
// be solved, so that it is not offered to the player.
TEST(DragWidgetDrawTest, APuzzleWithoutALayerToRevealOrABrushSaysWhatIsMissing)
{
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> errors;
        bool canBeSolved;
    };
    const std::string layers = "<Canvas name='Paint' resource='WHITE'/><Canvas name='Hidden' "
                               "resource='HIDDEN'/>";
    const Case cases[] = {
        {"whole", puzzle(""), {}, true},
        {"no layer to reveal",
         puzzle("", false),
         {"DragWidgetDraw Draw: no Canvas to reveal under the first, it cannot be solved"},
         false},
        {"no brush",
         "<DragWidgetDraw name='Draw'>" + layers + "<Brushes/></DragWidgetDraw>",
         {"DragWidgetDraw Draw: no sprite in its Brushes, it cannot be solved"},
         false},
        {"only the brush that paints",
         "<DragWidgetDraw name='Draw'>" + layers +
             "<Brushes><Sprite name='Dot' resource='DOT'/></Brushes></DragWidgetDraw>",
         {"DragWidgetDraw Draw: one sprite in its Brushes, which only paints, it cannot be solved"},
         false},
        {"neither",
         "<DragWidgetDraw name='Draw'/>",
         {"DragWidgetDraw Draw: no Canvas to reveal under the first, it cannot be solved",
          "DragWidgetDraw Draw: no sprite in its Brushes, it cannot be solved"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        DrawPuzzle draw(c.body);
        EXPECT_EQ(log.linesOf("ERROR"), c.errors);
        EXPECT_EQ(draw.widget->canBeSolved(), c.canBeSolved);
    }
}

TEST(DragWidgetDrawTest, WithNothingToRevealTheFractionIsZero)
{
    DrawPuzzle draw(puzzle("", false));
    ASSERT_EQ(draw.widget->layers().size(), 1u);
    draw.useBrush(1);
    draw.tree.click(1, 101, 101);
    draw.frames(2);
    EXPECT_EQ(draw.widget->revealedFraction(), 0.0f);
    EXPECT_EQ(draw.widget->handler()->Var(0), 0.0f);
}

}  // namespace
