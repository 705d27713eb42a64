// The collision and drawing puzzles at the puzzle level, as a drag reaches
// them.
//
// Collision: a 128 x 128 piece dragged 300 pixels past 10 colliders of the
// same size (opaque discs that never touch, so every test scans its whole
// overlap), either a pixel per mouse move or in one move, which walks the
// line pixel by pixel. This adds the puzzle's own work to the engine's
// pixel test (PixelCollisionBench): transforms brought up to date, groups,
// the walk and the last valid position.
//
// Drawing: one frame of an 800 x 600 drawing puzzle with a paint layer and
// two reveal layers: a frame with nothing to fade, and a frame of painting
// (a 40-pixel stroke of a 32 x 32 brush that reveals the first and erases
// the second, then the frame's fade step over both).
#include "engine/KrRect.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "puzzles/DragWidgetCollide.h"
#include "puzzles/DragWidgetDraw.h"
#include "scenes/ExpressionNode.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/SceneNodeLoader.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr int kSide = 128;
constexpr int kColliders = 10;
constexpr int kPath = 300;

bool loadVault(KrResourceVault& vault, const vaultwriter::VaultWriter& writer)
{
    const std::string bytes = writer.Bytes();
    return vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr,
                      "bench.dat");
}

// An engine tree of its own that the node loader fills from node-file text.
class Tree {
public:
    Tree() : m_tree(nullptr, {KrRect(0, 0, 799, 599)})
    {
        setNodeTreeTarget(&m_tree, m_tree.OffsetRoot());
    }
    ~Tree() { setNodeTreeTarget(nullptr, nullptr); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    template <class T>
    T* load(const std::string& body, KrResourceVault* vault)
    {
        TiXmlDocument document;
        document.Parse(("<Scene>" + body + "</Scene>").c_str());
        const TiXmlElement* root = document.RootElement();
        loadNodesFromXML(nullptr, m_tree.OffsetRoot(), root, root, vault);
        m_tree.OffsetRoot()->ResolveLinks(m_tree.OffsetRoot());
        m_tree.UpdateTransforms();
        for (KrImNode* node = m_tree.OffsetRoot()->FirstChild(); node; node = node->NextSibling())
            if (T* found = dynamic_cast<T*>(node)) return found;
        return nullptr;
    }

private:
    KrNodeTree m_tree;
};

void BM_CollisionPuzzleDrag(benchmark::State& state)
{
    const int step = static_cast<int>(state.range(0));
    vaultwriter::VaultWriter writer;
    vaultwriter::Texture texture;
    texture.name = "DISC";
    texture.number = 1;
    texture.picture = vaultwriter::Picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2;
            const int dy = y - kSide / 2;
            texture.picture.Set(
                x, y, vaultwriter::Pixel(255, 255, 255, dx * dx + dy * dy <= 1600 ? 255 : 0));
        }
    }
    writer.AddTexture(texture);
    vaultwriter::TexFrame frame;
    frame.textureNumber = 1;
    frame.width = kSide;
    frame.height = kSide;
    writer.AddTexSprite({"PIECE", 2, {{"NONE", 0, {frame}}}});
    KrResourceVault vault;
    if (!loadVault(vault, writer)) {
        state.SkipWithError("the vault did not load");
        return;
    }
    // The piece starts right of the colliders' row and moves left along
    // it, 100 pixels above: the bounds overlap by 28 rows, the discs stay
    // 20 pixels apart.
    std::string body = "<DragWidgetCollide name='Puzzle'>"
                       "<Sprite name='Piece' resource='PIECE' x='" +
                       std::to_string(kPath) + "' y='0'/>";
    for (int i = 0; i < kColliders; ++i)
        body += "<Sprite name='C" + std::to_string(i) + "' resource='PIECE' x='" +
                std::to_string(i * (kPath + kSide) / kColliders - kSide / 2) + "' y='100'/>";
    body += "</DragWidgetCollide>";
    Tree tree;
    auto* puzzle = tree.load<DragWidgetCollide>(body, &vault);
    KrImNode* piece = puzzle ? puzzle->sensors().front().node : nullptr;
    if (!piece || puzzle->colliders().size() != kColliders + 1) {
        state.SkipWithError("the puzzle did not load");
        return;
    }
    for (auto _ : state) {
        for (int moved = 0; moved < kPath; moved += step)
            puzzle->moveNodeBy(piece, -static_cast<float>(step), 0.0f);
        state.PauseTiming();
        if (piece->X(0) != 0.0f) state.SkipWithError("the piece was stopped");
        piece->SetPos(static_cast<float>(kPath), 0.0f, KR_ALL_WINDOWS);
        puzzle->moveNodeBy(piece, 0.0f, 0.0f);
        state.ResumeTiming();
    }
    state.counters["moves"] = benchmark::Counter(double(state.iterations()) * kPath / step);
}

void BM_DrawPuzzleFrame(benchmark::State& state)
{
    const bool painting = state.range(0) != 0;
    vaultwriter::VaultWriter writer;
    auto addSprite = [&writer](const std::string& name, int id,
                               const vaultwriter::Picture& picture) {
        writer.AddSprite({name, id, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(picture)}}}});
    };
    addSprite("PAD", 1, vaultwriter::Picture(800, 600, vaultwriter::Pixel(240, 240, 240)));
    addSprite("FIRST", 2, vaultwriter::Picture(800, 600, vaultwriter::Pixel(40, 160, 60)));
    addSprite("SECOND", 3, vaultwriter::Picture(800, 600, vaultwriter::Pixel(160, 60, 40)));
    vaultwriter::Picture brush(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            brush.Set(x, y,
                      vaultwriter::Pixel(0, 0, 200, std::hypot(x - 15.5, y - 15.5) < 16 ? 255 : 0));
    addSprite("BRUSH", 4, brush);
    KrResourceVault vault;
    if (!loadVault(vault, writer)) {
        state.SkipWithError("the vault did not load");
        return;
    }
    Tree tree;
    auto* puzzle = tree.load<DragWidgetDraw>(
        "<DragWidgetDraw name='Draw' appearSpeed='0.05' eraseOtherColor='1'>"
        "<Canvas name='Paint' resource='PAD'/><Canvas name='First' resource='FIRST'/>"
        "<Canvas name='Second' resource='SECOND'/>"
        "<Brushes><Sprite name='A' resource='BRUSH'/><Sprite name='B' resource='BRUSH'/></Brushes>"
        "</DragWidgetDraw>",
        &vault);
    if (!puzzle || puzzle->layers().size() != 3) {
        state.SkipWithError("the puzzle did not load");
        return;
    }
    puzzle->handler()->SetVar(DragWidget::STATE, 1.0f);
    float x = 20.0f;
    float y = 20.0f;
    puzzle->MouseClick(1, 1, x, y, nullptr);
    for (auto _ : state) {
        if (painting) {
            x += 40.0f;
            if (x > 780.0f) {
                x = 20.0f;
                y = y > 560.0f ? 20.0f : y + 24.0f;
                puzzle->MouseClick(1, 1, x, y, nullptr);
            }
            puzzle->MouseMove(1, x, y, nullptr);
        }
        puzzle->UpdateAnimation(0.02f);
    }
    benchmark::DoNotOptimize(puzzle->revealedFraction());
}

}  // namespace

BENCHMARK(BM_CollisionPuzzleDrag)->Arg(1)->Arg(kPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPuzzleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
