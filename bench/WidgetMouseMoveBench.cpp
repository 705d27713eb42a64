// One mouse movement through the widget manager: the hit test over the
// scene, the walk up to the widget and the hover calls. 500 boxes of
// scenery and 50 widgets, each a 40 x 40 box, spread over an 800 x 600
// window; the pointer sweeps across it so that hover changes often.
//
// The same with game buttons as a scene has them: 50 buttons whose
// listener calls a Lua handler on the pointer going in and out, and 100
// expression links watching the mouse anchor, which follows every move.
#include "app/LuaManager.h"
#include "engine/KrWindows.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/KrWidget.h"
#include "platform/Paths.h"
#include "scenes/DefaultXButtonListener.h"
#include "scenes/ExpressionNode.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/XButton.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts the calls it gets, as a button would restyle itself on them.
class CountingWidget : public KrWidget {
public:
    CountingWidget() : KrWidget(KrScheme()) {}
    void MouseInOut(int, bool, KrImNode*) override { ++calls; }
    void MouseMove(int, float, float, KrImNode*) override { ++calls; }
    long calls = 0;
};

void BM_WidgetMouseMove(benchmark::State& state)
{
    const int scenery = static_cast<int>(state.range(0));
    const int widgets = static_cast<int>(state.range(1));
    KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    const KrRGBA grey(128, 128, 128, 255);
    for (int i = 0; i < scenery; ++i) {
        auto* box = new KrBox(30, 30, grey, KrBoxResource::FILL);
        box->SetPos(static_cast<float>((i * 37) % 770), static_cast<float>((i * 53) % 570),
                    KR_ALL_WINDOWS);
        tree.AddNode(nullptr, box);
    }
    std::vector<CountingWidget*> made;
    for (int i = 0; i < widgets; ++i) {
        auto* widget = new CountingWidget();
        widget->SetPos(static_cast<float>((i * 97) % 760), static_cast<float>((i * 61) % 560),
                       KR_ALL_WINDOWS);
        tree.AddNode(nullptr, widget);
        tree.AddNode(widget, new KrBox(40, 40, grey, KrBoxResource::FILL));
        made.push_back(widget);
    }
    tree.UpdateTransforms();

    KrEventManager* manager = KrEventManager::GetInstance();
    manager->Clear();
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    int step = 0;
    for (auto _ : state) {
        event.motion.x = static_cast<Uint16>((step * 13) % 800);
        event.motion.y = static_cast<Uint16>((step * 7) % 600);
        ++step;
        benchmark::DoNotOptimize(manager->HandleEvent(event, &tree));
    }
    long calls = 0;
    for (CountingWidget* widget : made) calls += widget->calls;
    state.counters["widget calls/move"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(step));
    manager->Clear();
}
BENCHMARK(BM_WidgetMouseMove)->Args({500, 50})->Args({0, 50})->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

const char* const kButtonScript =
    "function loadLuaFromString(name, source)\n"
    "    local chunk = load(source, '=' .. name)\n"
    "    if chunk then chunk() end\n"
    "end\n"
    "hovered = 0\n"
    "function onButtonHover(name) hovered = hovered + 1 end\n";

// A Lua manager started in a temporary working folder whose start-up script
// can compile expressions and defines the buttons' handler.
class LuaFolder {
public:
    LuaFolder()
    {
        char previous[4096];
        if (getcwd(previous, sizeof previous)) m_previousFolder = previous;
        std::string pattern = platform::temporaryFolder() + "orrelind-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        mkdir((m_folder + "/script").c_str(), 0700);
        std::ofstream(m_folder + "/script/init.lua") << kButtonScript;
        if (chdir(m_folder.c_str()) != 0) return;
        m_manager = LuaManager::getInstance();
    }
    ~LuaFolder()
    {
        LuaManager::destroyInstance();
        if (!m_previousFolder.empty() && chdir(m_previousFolder.c_str()) != 0) return;
        std::remove((m_folder + "/script/init.lua").c_str());
        rmdir((m_folder + "/script").c_str());
        rmdir(m_folder.c_str());
    }
    LuaManager* manager() const { return m_manager; }

private:
    std::string m_previousFolder;
    std::string m_folder;
    LuaManager* m_manager = nullptr;
};

// As a scene does with its buttons' events: a Lua call on each.
class LuaHoverListener : public DefaultXButtonListener {
public:
    void onMouseIn(XButton* button) override { LuaManager::getInstance()->call("onButtonHover", button->NodeName()); }
    void onMouseOut(XButton* button) override { LuaManager::getInstance()->call("onButtonHover", button->NodeName()); }
};

long s_luaCalls = 0;

void countCall(lua_State*, lua_Debug*)
{
    ++s_luaCalls;
}

void BM_ButtonMouseMove(benchmark::State& state)
{
    LuaFolder lua;
    if (!lua.manager()) {
        state.SkipWithError("the Lua manager did not start");
        return;
    }
    KrNodeTree tree(nullptr, {KrRect(0, 0, 799, 599)});
    setNodeTreeTarget(&tree, tree.OffsetRoot());
    const KrRGBA grey(128, 128, 128, 255);
    for (int i = 0; i < 500; ++i) {
        auto* box = new KrBox(30, 30, grey, KrBoxResource::FILL);
        box->SetPos(static_cast<float>((i * 37) % 770), static_cast<float>((i * 53) % 570), KR_ALL_WINDOWS);
        tree.AddNode(nullptr, box);
    }
    LuaHoverListener listener;
    for (int i = 0; i < 50; ++i) {
        auto* button = new XButton();
        button->SetNodeName("button" + std::to_string(i));
        button->SetPos(static_cast<float>((i * 97) % 760), static_cast<float>((i * 61) % 560), KR_ALL_WINDOWS);
        button->setSensorSize(40, 40);
        button->setSoundName(XButton::ON_PRESS, "");
        button->setSoundName(XButton::ON_MOUSE_IN, "");
        button->setListener(&listener);
        tree.AddNode(nullptr, button);
    }
    auto* quant = new ExpressionNode();
    quant->SetNodeName("_scene_quant_");
    tree.AddNode(nullptr, quant);
    std::vector<std::unique_ptr<TiXmlDocument>> documents;
    for (int i = 0; i < 100; ++i) {
        auto document = std::make_unique<TiXmlDocument>();
        const std::string xml = "<ExpressionNode name='follow" + std::to_string(i) +
                                "'><Src node='_scene_quant_' v0='x + " + std::to_string(i) + "' v1='y * 2'/></ExpressionNode>";
        document->Parse(xml.c_str());
        auto* node = new ExpressionNode();
        node->LoadFromXML(document->RootElement(), nullptr);
        tree.AddNode(nullptr, node);
        documents.push_back(std::move(document));
    }
    tree.OffsetRoot()->ResolveLinks(nullptr);
    tree.UpdateTransforms();

    KrEventManager* manager = KrEventManager::GetInstance();
    manager->Clear();
    lua_State* luaState = lua.manager()->getLuaState();
    s_luaCalls = 0;
    lua_sethook(luaState, countCall, LUA_MASKCALL, 0);
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    long moves = 0;
    for (auto _ : state) {
        const int x = static_cast<int>((moves * 13) % 800);
        const int y = static_cast<int>((moves * 7) % 600);
        ++moves;
        event.motion.x = static_cast<Uint16>(x);
        event.motion.y = static_cast<Uint16>(y);
        benchmark::DoNotOptimize(manager->HandleEvent(event, &tree));
        quant->SetPos(static_cast<float>(x), static_cast<float>(y), KR_ALL_WINDOWS);
        quant->NotifyDependents();
    }
    lua_sethook(luaState, nullptr, 0, 0);
    // Every function call the Lua state makes, the expressions' own getter
    // calls included.
    state.counters["Lua calls/move"] =
        benchmark::Counter(static_cast<double>(s_luaCalls) / static_cast<double>(moves ? moves : 1));
    manager->Clear();
    while (KrImNode* child = tree.OffsetRoot()->FirstChild()) tree.DeleteNode(child);
    setNodeTreeTarget(nullptr, nullptr);
}
BENCHMARK(BM_ButtonMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace
