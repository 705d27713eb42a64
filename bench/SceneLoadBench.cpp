// Loading a scene's node file: parsing, building the nodes (Include copies of
// a named element, an included file, Repeats, sub-nodes), hanging them into
// the tree, resolving the links between them, and deleting the tree again.
// The file holds rooms of 20 nodes each; Arg is the node count (2,000 is a
// large scene). The time per node should stay about flat as the count grows
// (see the complexity line): nothing in a load may search the whole file or
// tree once per node.
//
// The flat variant puts every node under one parent, the worst case for
// keeping siblings in depth order.
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/KrRect.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "scenes/SceneNodeLoader.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kNodesPerRoom = 20;

// A scene with its roots and nothing else, for loading into.
class BenchScene : public Scene {
public:
    BenchScene() : Scene("bench")
    {
        m_sceneRoot = new KrImNode();
        m_commonRoot = new KrImNode();
        m_backgroundRoot = new KrImNode();
        addNode(m_backgroundRoot, m_sceneRoot);
        addNode(m_commonRoot, m_sceneRoot);
        m_commonRoot->SetListener(this);
    }
    ~BenchScene() override { deleteNode(m_sceneRoot); }
};

// The node files in a folder of their own, and the vault their sprites use.
class BenchFiles {
public:
    BenchFiles()
    {
        char pattern[] = "/tmp/orrelind-bench-XXXXXX";
        m_folder = mkdtemp(pattern) ? pattern : "";
        std::filesystem::create_directories(m_folder + "/parts");
        // 10 nodes.
        std::ofstream(m_folder + "/parts/furniture.xml")
            << "<Scene><Node name='table'><Sprite name='BALL'/><Sprite name='BALL' x='8'/></Node>"
               "<Node name='chair' x='30'/><_Node name='cushion' x='32'/>"
               "<Repeat times='5'><Sprite name='BALL' y='4'/></Repeat></Scene>";

        vaultwriter::VaultWriter writer;
        writer.AddSprite({"BALL", 1, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(
                                                       vaultwriter::Picture(4, 4, vaultwriter::Pixel(255, 0, 0)))}}}});
        const std::string bytes = writer.Bytes();
        m_vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "bench.dat");
    }
    ~BenchFiles() { std::filesystem::remove_all(m_folder); }

    // A room: 1 + 4 (the lamp) + 10 (the furniture) + 3 + 2 nodes.
    std::string roomsFile(int rooms)
    {
        const std::string path = m_folder + "/init_rooms.xml";
        std::ofstream(path) << "<Scene><Lib><Node name='lamp'><Sprite name='BALL'/><Sprite name='BALL' x='4'/>"
                               "<Node name='glow'/></Node></Lib>"
                               "<Repeat times='" << rooms << "'><Node name='room'>"
                               "<Include node='lamp' x='10'/><Include file='parts/furniture.xml'/>"
                               "<Repeat times='3'><Sprite name='BALL'/></Repeat>"
                               "<Node name='shelf'/><_Node name='book' x='2'/></Node></Repeat></Scene>";
        return path;
    }

    std::string flatFile(int nodes)
    {
        const std::string path = m_folder + "/init_flat.xml";
        std::ofstream(path) << "<Scene><Repeat times='" << nodes << "'><Sprite name='BALL'/></Repeat></Scene>";
        return path;
    }

    KrResourceVault* vault() { return &m_vault; }

private:
    std::string m_folder;
    KrResourceVault m_vault;
};

void loadScene(benchmark::State& state, const std::string& path, BenchFiles& files)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    setNodeTreeTarget(&tree, tree.OffsetRoot());
    for (auto _ : state) {
        TiXmlDocument document(path);
        document.LoadFile();
        const TiXmlElement* root = document.RootElement();
        BenchScene scene;
        loadNodesFromXML(&scene, scene.getCommonRoot(), root, root, files.vault());
        scene.getRoot()->ResolveLinks(nullptr);
        benchmark::DoNotOptimize(scene.getCommonRoot()->FirstChild());
    }
    setNodeTreeTarget(nullptr, nullptr);
    state.SetComplexityN(state.range(0));
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_SceneLoad(benchmark::State& state)
{
    BenchFiles files;
    loadScene(state, files.roomsFile(static_cast<int>(state.range(0)) / kNodesPerRoom), files);
}
BENCHMARK(BM_SceneLoad)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_SceneLoadFlat(benchmark::State& state)
{
    BenchFiles files;
    loadScene(state, files.flatFile(static_cast<int>(state.range(0))), files);
}
BENCHMARK(BM_SceneLoadFlat)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
