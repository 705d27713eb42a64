// One mouse movement over a hidden-object scene, as the scene passes it to
// its objects: the object under the pointer is found (the last whose shape
// or, for pixel-tested objects, whose picture takes the point), then every
// object from the last to the first hears of the move, and those the pointer
// enters or leaves look up their Lua handlers and call the scene's default
// one. 60 objects of 40 x 40, 15 of them tested by their pixels, among
// scenery boxes in a tree of 500 nodes; the pointer sweeps the 800 x 600
// window so that it enters and leaves objects often. Goal: under 0.5 ms.
#include "app/LuaManager.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/resources/KrResourceVault.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectFiles.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "scenes/AnimationManager.h"
#include "scenes/NodeTreeFunctions.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 60;
constexpr int kPixelTested = 15;
constexpr int kTreeNodes = 500;

// What the objects need of a scene, on a tree of the benchmark's own.
class BenchHost : public HiddenObjectHost {
public:
    explicit BenchHost(KrNodeTree& tree) : m_tree(tree)
    {
        m_objectsNode = new KrImNode();
        m_objectsNode->SetNodeName("_HiddenObjects_");
        tree.AddNode(nullptr, m_objectsNode);
        vaultwriter::VaultWriter writer;
        writer.AddSprite({"THING",
                          1,
                          {{"NONE",
                            0,
                            {vaultwriter::RleFrame::FromPicture(
                                vaultwriter::Picture(40, 40, vaultwriter::Pixel(200, 120, 60)))}}}});
        const std::string bytes = writer.Bytes();
        m_vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "bench.dat");
    }

    const std::string& getSceneName() const override { return m_name; }
    Scene* getLuaScene() override { return nullptr; }
    HiddenObject* getHiddenObject(const std::string&) override { return nullptr; }
    KrImNode* getHiddenObjectsNode() override { return m_objectsNode; }
    const std::string& getVaultId() const override { return m_vaultId; }
    KrResourceVault* getVault(const std::string&) override { return &m_vault; }
    AnimationManager* getAnimationManager() override { return &m_animations; }
    KrImage* topImageAt(int x, int y) override
    {
        std::vector<KrImage*> results;
        int window = -1;
        m_tree.HitTest(x, y, results, window);
        return results.empty() ? nullptr : results.front();
    }
    HiddenObjectInventory* getInventory() override { return nullptr; }
    HiddenObjectTaskBar* getTaskBar() override { return nullptr; }
    void playSound(HiddenObjectSound) override {}
    void setCursor(KrImNode*) override {}
    void setTooltipText(const std::string&) override {}
    void showTooltip() override {}
    void showObjectHint(const TooltipDescription*, HiddenObjectState* state) override { m_hintOwner = state; }
    void hideObjectHint() override { m_hintOwner = nullptr; }
    HiddenObjectState* getObjectHintOwner() const override { return m_hintOwner; }
    void checkCurrentTask() override {}
    void addToGlint(const std::string&, HiddenObjectState*) override {}
    KrImNode* getTaskBarIconsRoot() override { return nullptr; }
    KrTextBox* findTextBox(const std::string&) override { return nullptr; }
    void finishScene() override {}
    bool startFlyOut(HiddenObject*, AnimationEventListener*, float, float, void*) override { return false; }
    void* endFlyOut(KrImNode*) override { return nullptr; }

private:
    KrNodeTree& m_tree;
    KrImNode* m_objectsNode;
    KrResourceVault m_vault;
    AnimationManager m_animations;
    std::string m_name = "bench";
    std::string m_vaultId = "bench.dat";
    HiddenObjectState* m_hintOwner = nullptr;
};

void BM_HiddenObjectMouseMove(benchmark::State& state)
{
    luaL_dostring(LuaManager::getInstance()->getLuaState(),
                  "enters = 0\n"
                  "function bench_default_mouseEnterHandler() enters = enters + 1 return false end\n"
                  "function bench_default_mouseLeaveHandler() return false end\n");
    KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    BenchHost host(tree);

    std::string states = "<HiddenObjectScene>";
    std::string sprites = "<HOSceneSprites>";
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i * 97) % 760;
        const int y = (i * 61) % 560;
        const std::string name = "thing" + std::to_string(i);
        const bool pixels = i % (kObjects / kPixelTested) == 0;
        states += "<HiddenObject name='" + name + "'><States><State name='here' onclickState='gone'" +
                  (pixels ? " useHittest='1'" : "") + "/><State name='gone'/></States></HiddenObject>";
        sprites += "<Object name='" + name + "'><State name='here' sprite='THING' x='" + std::to_string(x) +
                   "' y='" + std::to_string(y) + "'" +
                   (pixels ? std::string()
                           : " points='" + std::to_string(x) + "," + std::to_string(y) + ", " +
                                 std::to_string(x + 40) + "," + std::to_string(y) + ", " +
                                 std::to_string(x + 40) + "," + std::to_string(y + 40) + ", " +
                                 std::to_string(x) + "," + std::to_string(y + 40) + "'") +
                   "/></Object>";
    }
    states += "</HiddenObjectScene>";
    sprites += "</HOSceneSprites>";
    TiXmlDocument statesDocument;
    TiXmlDocument spritesDocument;
    statesDocument.Parse(states.c_str());
    spritesDocument.Parse(sprites.c_str());
    std::vector<std::unique_ptr<HiddenObject>> objects =
        loadHiddenObjects(&host, statesDocument.RootElement(), spritesDocument.RootElement());
    for (const auto& object : objects) object->setState(0, false);

    int nodes = 0;
    for (KrImNode* child = host.getHiddenObjectsNode()->FirstChild(); child; child = child->NextSibling()) ++nodes;
    const KrRGBA grey(128, 128, 128, 255);
    for (int i = 0; nodes + 1 < kTreeNodes; ++i, ++nodes) {
        auto* box = new KrBox(30, 30, grey, KrBoxResource::FILL);
        box->SetPos(static_cast<float>((i * 37) % 770), static_cast<float>((i * 53) % 570), KR_ALL_WINDOWS);
        box->SetZDepth(-1);
        tree.AddNode(nullptr, box);
    }
    tree.UpdateTransforms();

    int step = 0;
    for (auto _ : state) {
        const float x = static_cast<float>((step * 7) % 800);
        const float y = static_cast<float>((step * 3 + (step / 114) * 13) % 600);
        HiddenObjectScene::moveMouseOver(objects, x, y, nullptr);
        ++step;
    }
    lua_State* lua = LuaManager::getInstance()->getLuaState();
    lua_getglobal(lua, "enters");
    state.counters["tree_nodes"] = nodes + 1;
    state.counters["enters_per_move"] = lua_tonumber(lua, -1) / static_cast<double>(step > 0 ? step : 1);
    lua_pop(lua, 1);
    objects.clear();
}
BENCHMARK(BM_HiddenObjectMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace
