// One mouse movement over a crowded hidden-object scene, as the game
// delivers it: an SDL motion event in the queue, the game's event pump
// (the engine's widgets look for a widget under the pointer, the game moves
// its cursor) and its input dispatch, which hands the move to the scene's
// mouse handler. The scene finds the object under the pointer (the last
// whose shape or, for pixel-tested objects, whose picture takes the point),
// then every object from the last to the first hears of the move, and those
// the pointer enters or leaves look up their Lua handlers and call the
// scene's default one.
//
// The real game runs the test game's attic, crowded: 60 objects of 20 x 20,
// 15 of them tested by their pixels, among scenery sprites in a tree of
// about 500 nodes. The pointer sweeps the 800 x 600 window so that it enters
// and leaves objects often. Between moves the game runs a frame now and then
// (untimed), as it does between the events of a real mouse. Goal: under
// 0.5 ms a move.
#include "bench/BenchGame.h"

#include "app/Game.h"
#include "app/LuaManager.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <string>

namespace {

constexpr int kObjects = 60;
constexpr int kPixelTested = 15;
constexpr int kScenery = 225;
// Moves between two frames: a mouse reports some 250 moves a second, the
// game updates 50 times.
constexpr int kMovesPerFrame = 5;

int countNodes(KrImNode* node)
{
    int count = 1;
    for (KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
        count += countNodes(child);
    return count;
}

// The attic's objects replaced by many: each a marker (the hot spot is its
// centre) that a press would take away.
void crowdAttic(const attic::GameCopy& game)
{
    std::string states = "<HiddenObjectScene vaultId='trip.dat'><TaskBar/>";
    std::string sprites = "<HOSceneSprites>";
    for (int i = 0; i < kObjects; ++i) {
        const int x = 20 + (i * 97) % 760;
        const int y = 20 + (i * 61) % 480;
        const std::string name = "thing" + std::to_string(i);
        const bool pixels = i % (kObjects / kPixelTested) == 0;
        states += "<HiddenObject name='" + name + "'><States><State name='here' onclickState='gone'" +
                  (pixels ? " useHittest='1'" : "") + "/><State name='gone'/></States></HiddenObject>";
        const auto point = [](int px, int py) {
            return std::to_string(px) + "," + std::to_string(py);
        };
        sprites +=
            "<Object name='" + name + "'><State name='here' sprite='MARKER' x='" +
            std::to_string(x) + "' y='" + std::to_string(y) + "'" +
            (pixels ? std::string()
                    : " points='" + point(x - 10, y - 10) + ", " + point(x + 10, y - 10) + ", " +
                          point(x + 10, y + 10) + ", " + point(x - 10, y + 10) + "'") +
            "/></Object>";
    }
    game.write("data/scenes/attic/states.xml", states + "</HiddenObjectScene>");
    game.write("data/scenes/attic/sprites.xml", sprites + "</HOSceneSprites>");

    // Scenery over the backdrop and under the objects.
    std::string scenery;
    for (int i = 0; i < kScenery; ++i) {
        scenery += "<Sprite name='scenery" + std::to_string(i) +
                   "' resource='MARKER' depth='1' x='" + std::to_string((i * 37) % 790) + "' y='" +
                   std::to_string((i * 53) % 590) + "'/>";
    }
    game.replace("data/scenes/attic/init_Attic.xml", "</Scene>", scenery + "</Scene>");
}

void BM_HiddenObjectMouseMove(benchmark::State& state)
{
    attic::GameCopy game;
    crowdAttic(game);
    testsupport::GameHarness harness(game.folder());
    HiddenObjectScene* scene = benchgame::startInAttic(harness, state);
    if (!scene) return;
    lua_State* lua = LuaManager::getInstance()->getLuaState();
    luaL_dostring(
        lua, "enters = 0\n"
             "function Attic_default_mouseEnterHandler() enters = enters + 1 return false end\n"
             "function Attic_default_mouseLeaveHandler() return false end\n");

    int step = 0;
    for (auto _ : state) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.x = static_cast<Uint16>((step * 7) % 800);
        event.motion.y = static_cast<Uint16>((step * 3 + (step / 114) * 13) % 600);
        SDL_PushEvent(&event);
        harness.game().processEvents();
        if (++step % kMovesPerFrame == 0) {
            state.PauseTiming();
            harness.step();
            state.ResumeTiming();
        }
    }

    lua_getglobal(lua, "enters");
    state.counters["enters_per_move"] = lua_tonumber(lua, -1) / static_cast<double>(step > 0 ? step : 1);
    lua_pop(lua, 1);
    state.counters["objects"] = static_cast<double>(scene->getObjects().size());
    state.counters["tree_nodes"] = countNodes(harness.game().getEngine()->Tree()->Root());
}
BENCHMARK(BM_HiddenObjectMouseMove)->Unit(benchmark::kMicrosecond);

}  // namespace
