// Frames the engine draws per game update while nothing on screen changes
// but by the updates: the real game (the test game, Max FPS 50) runs its
// main loop, tick and event pump, on the system's clock, with the attic on
// screen and the mouse still. The machine ticks faster than the frame
// period, so most ticks only wait out the rest of the period; such a tick
// draws nothing, as the picture on screen is the one it would draw. One
// iteration runs the loop until the game has updated once. Goal: at most
// 1.05 draws per update (an expose from the window system draws too).
#include "bench/BenchGame.h"

#include "app/FrameClock.h"
#include "app/Game.h"
#include "engine/KrEngine.h"
#include "engine/animation/Animation.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Every frame the engine draws sends "postprocess" through the tree once.
class DrawCounter : public KrImNode {
public:
    void HandleCommand(const std::string& command) override
    {
        if (command == "postprocess") ++m_draws;
    }
    long Draws() const { return m_draws; }

private:
    long m_draws = 0;
};

// Stepped once by every update of the scene whose node it runs on.
class UpdateCounter : public Animation {
public:
    void start(KrImNode*) override {}
    void stop() override {}
    bool isFinished() override { return false; }
    void update(KrImNode*, float) override { ++m_updates; }
    float getTime() override { return 0.0f; }
    void setDuration(float) override {}
    float getDuration() override { return 0.0f; }
    Animation* clone() override { return nullptr; }
    bool isRunning() override { return true; }
    long Updates() const { return m_updates; }

private:
    long m_updates = 0;
};

void BM_DrawsPerUpdate(benchmark::State& state)
{
    FrameClock systemClock;
    UpdateCounter updates;
    testsupport::GameHarness harness(TESTGAME_DIR);
    HiddenObjectScene* scene = benchgame::startInAttic(harness, state);
    if (!scene) return;
    Game& game = harness.game();
    auto* draws = new DrawCounter;
    game.getEngine()->Tree()->AddNode(nullptr, draws);
    auto* updated = new KrImNode;
    game.getEngine()->Tree()->AddNode(scene->getRoot(), updated);
    updated->SetAnimation(&updates);

    // The harness started the game on its stepped clock; from here on the
    // game runs on the system's, as the program does. The first tick on it
    // takes the leap between the two clocks for one late frame.
    game.setFrameClock(systemClock);
    const auto runUntilUpdated = [&](long& ticks) {
        const long before = updates.Updates();
        while (updates.Updates() == before && game.isAlive()) {
            game.tick();
            game.processEvents();
            ++ticks;
        }
    };
    long ticks = 0;
    for (int warmUp = 0; warmUp < 3; ++warmUp) runUntilUpdated(ticks);

    ticks = 0;
    const long drawsBefore = draws->Draws();
    const long updatesBefore = updates.Updates();
    for (auto _ : state) runUntilUpdated(ticks);
    const double updateCount = static_cast<double>(updates.Updates() - updatesBefore);
    updated->SetAnimation(nullptr);
    if (updateCount == 0) {
        state.SkipWithError("the game ended before it updated");
        return;
    }

    state.counters["draws_per_update"] =
        static_cast<double>(draws->Draws() - drawsBefore) / updateCount;
    state.counters["ticks_per_update"] = static_cast<double>(ticks) / updateCount;
}
BENCHMARK(BM_DrawsPerUpdate)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(250);

}  // namespace
