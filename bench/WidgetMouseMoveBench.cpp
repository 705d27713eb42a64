// One mouse movement through the widget manager: the hit test over the
// scene, the walk up to the widget and the hover calls. 500 boxes of
// scenery and 50 widgets, each a 40 x 40 box, spread over an 800 x 600
// window; the pointer sweeps across it so that hover changes often.
#include "engine/KrWindows.h"
#include "engine/nodes/KrBox.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/widgets/KrEventManager.h"
#include "engine/widgets/KrWidget.h"

#include <benchmark/benchmark.h>

#include <vector>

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
