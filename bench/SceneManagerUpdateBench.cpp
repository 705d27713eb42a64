// One frame of the scene manager with one active scene and no change
// running: the scene's update (its node animations, the mouse anchor, the
// timed events and its clock), the check for a finished background load and
// the empty transition list. Arg is the number of nodes in the scene (500 is
// a typical room); the time per node should stay about flat as it grows.
#include "app/ProfileManager.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/KrRect.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A working and save folder of the benchmark's own, so that neither the
// scene list nor the profiles touch the user's files.
class BenchFolder {
public:
    BenchFolder()
    {
        char pattern[] = "/tmp/orrelind-scene-bench-XXXXXX";
        m_folder = mkdtemp(pattern) ? pattern : "";
        if (m_folder.empty()) return;
        m_previous = std::filesystem::current_path();
        setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
        std::filesystem::current_path(m_folder);
        std::filesystem::create_directories("data/scenes");
        std::ofstream("data/scenes/scenes.xml") << "<Scenes><Scene id='Bench' fadeInTime='0' fadeOutTime='0'/></Scenes>";
        std::ofstream("data/scenes/init_Bench.xml") << "<Scene/>";
        ProfileManager::getInstance()->setKeepState(false);
    }
    ~BenchFolder()
    {
        if (m_folder.empty()) return;
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    bool ready() const { return !m_folder.empty(); }

private:
    std::string m_folder;
    std::filesystem::path m_previous;
};

void BM_SceneManagerUpdate(benchmark::State& state)
{
    static BenchFolder folder;
    if (!folder.ready()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    auto* gameRoot = new KrImNode();
    tree.AddNode(nullptr, gameRoot);
    setNodeTreeTarget(&tree, gameRoot);

    {
        SceneManager manager;
        Scene* scene = manager.createScene("Bench");
        // A tree about log4(n) deep below the scene's common root.
        std::vector<KrImNode*> nodes{scene->getCommonRoot()};
        const int count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            auto* node = new KrImNode();
            node->SetPos(static_cast<float>(i % 37), static_cast<float>(i % 23), -1);
            addNode(node, nodes[static_cast<std::size_t>(i) / 4]);
            nodes.push_back(node);
        }
        manager.changeScene(scene, false);
        while (manager.isChangeRunning()) manager.update(0.04f);

        for (auto _ : state) manager.update(0.04f);
        state.counters["time/node"] = benchmark::Counter(static_cast<double>(count),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
        manager.shutdown();
    }
    setNodeTreeTarget(nullptr, nullptr);
}

BENCHMARK(BM_SceneManagerUpdate)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
