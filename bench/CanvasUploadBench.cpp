// An 800 x 600 canvas that the engine draws frame after frame while its
// pixels stay as they are (a splash screen's picture), against the same
// canvas with all its pixels rewritten before every frame: frames
// interleaved in one process, a fixed number of pairs, each timed by the
// process's CPU time (the software renderer's threads included) until the
// window has drawn it. The rewritten frames cost what every frame of the
// unchanged picture cost while a canvas put its whole picture on the card
// at each draw.
//
// Counters: "still_texels_per_frame" and "rewritten_texels_per_frame", the
// texels each kind of frame puts into the canvas's texture (goal for the
// still frames: 0); "still_ms" and "rewritten_ms", CPU per frame; and
// "still_vs_rewritten", the ratio of the two. Argument: 1 for the OpenGL
// renderer, 0 for the Direct3D one.
//
// Needs an X display (run under xvfb-run -a); it skips without one, and
// when another benchmark of this run already holds the window.
#include "bench/ProcessCpuClock.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrCanvas.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/render/KrHWTexture.h"
#include "engine/resources/KrCanvasResource.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;

struct FrameCost {
    double cpuSeconds = 0.0;
    std::uint64_t texels = 0;
};

void drawFrame(KrEngine& engine, FrameCost& cost)
{
    const double start = benchclock::ProcessCpuSeconds();
    const std::uint64_t texels = KrHWTexture::UpdatedTexels();
    engine.Draw();
    glFinish();
    cost.cpuSeconds += benchclock::ProcessCpuSeconds() - start;
    cost.texels += KrHWTexture::UpdatedTexels() - texels;
}

void BM_UnchangedCanvasVersusRewritten(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run -a)");
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetVideoSurface()) {
        state.SkipWithError(
            "another benchmark holds the window; run with --benchmark_filter=UnchangedCanvas");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("SDL video does not start");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 32, SDL_OPENGL);
    auto* engine = screen ? new KrEngine(screen, state.range(0) != 0) : nullptr;
    if (!engine || !engine->initedSuccessFully()) {
        delete engine;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        state.SkipWithError("no window with the renderer");
        return;
    }

    auto* resource = new KrCanvasResource(false, "picture", kCanvasWidth, kCanvasHeight);
    KrPixelStore& store = resource->PixelStore();
    std::fill_n(store.WritePixels(), kCanvasWidth * kCanvasHeight, KrRGBA(90, 140, 200, 255));
    engine->Tree()->AddNode(nullptr, new KrCanvas(resource));
    FrameCost warmUp;
    drawFrame(*engine, warmUp);

    FrameCost still;
    FrameCost rewritten;
    std::uint8_t shade = 0;
    for (auto _ : state) {
        drawFrame(*engine, still);
        std::fill_n(store.WritePixels(), kCanvasWidth * kCanvasHeight,
                    KrRGBA(90, 140, ++shade, 255));
        drawFrame(*engine, rewritten);
    }

    const double frames = static_cast<double>(state.iterations());
    state.counters["still_texels_per_frame"] = static_cast<double>(still.texels) / frames;
    state.counters["rewritten_texels_per_frame"] = static_cast<double>(rewritten.texels) / frames;
    state.counters["still_ms"] = still.cpuSeconds * 1000.0 / frames;
    state.counters["rewritten_ms"] = rewritten.cpuSeconds * 1000.0 / frames;
    state.counters["still_vs_rewritten"] = still.cpuSeconds / rewritten.cpuSeconds;
    delete engine;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_UnchangedCanvasVersusRewritten)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

}  // namespace
