// Frame time of the engine drawing many texture sprites, against a bare
// OpenGL loop that draws the same textured quads in the same window, in a
// fixed number of interleaved pairs of frames; the "sprite_frame_vs_bare_gl"
// counter is the median of the pairs' ratios of process CPU time (target
// 1.15 or less at 100, 500 and 2,000 sprites), "wall_ratio" the same by wall
// time. Sprites are 64 x 64 and share 1 texture or spread over 32; 0 sprites
// is the empty frame.
//
// Needs an X display (run it under xvfb-run -a); without one it skips.
#include "engine/KrEngine.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/nodes/KrSprite.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

namespace {

constexpr int kSide = 64;
constexpr int kMaxTextures = 32;
constexpr int kPairs = 64;
constexpr int kWarmUpPairs = 2;

vaultwriter::Picture SpritePicture(int seed)
{
    vaultwriter::Picture picture(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            picture.Set(x, y, vaultwriter::Pixel(std::uint8_t(x * 4 + seed), std::uint8_t(y * 4),
                                                 std::uint8_t(seed * 8), std::uint8_t(128 + x)));
    return picture;
}

// The one window of the benchmark run, with the engine on it.
struct Window {
    SDL_Surface* screen = nullptr;
    KrEngine* engine = nullptr;
    KrResourceVault vault;
    std::vector<vaultwriter::Picture> pictures;

    Window()
    {
        if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0)
            return;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        screen = SDL_SetVideoMode(800, 600, 32, SDL_OPENGL);
        if (!screen)
            return;
        engine = new KrEngine(screen);

        vaultwriter::VaultWriter writer;
        for (int t = 0; t < kMaxTextures; ++t) {
            pictures.push_back(SpritePicture(t));
            writer.AddTexture({"TEXTURE_" + std::to_string(t), t, t, false, vaultwriter::TextureForm::Raw,
                               pictures.back()});
            vaultwriter::TexFrame frame;
            frame.textureNumber = t;
            frame.width = kSide;
            frame.height = kSide;
            writer.AddTexSprite({"SPRITE_" + std::to_string(t), t, {{"NONE", 0, {frame}}}});
        }
        const std::string bytes = writer.Bytes();
        vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "bench");
    }
    ~Window()
    {
        delete engine;
        if (screen)
            SDL_Quit();
    }
    bool Usable() const { return engine && engine->initedSuccessFully(); }
};

Window& TheWindow()
{
    static Window window;
    return window;
}

// Where sprite i stands: spread over the window, overlapping.
std::pair<float, float> Place(int i)
{
    return {float((i * 37) % (800 - kSide)), float((i * 53) % (600 - kSide))};
}

// Gives the window the bare loop's own state: the engine's frame before
// leaves its own behind.
void BareState()
{
    glViewport(0, 0, 800, 600);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 600, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void BareFrame(const std::vector<GLuint>& names, int sprites)
{
    BareState();
    glClear(GL_COLOR_BUFFER_BIT);
    for (int i = 0; i < sprites; ++i) {
        const auto [x, y] = Place(i);
        glBindTexture(GL_TEXTURE_2D, names[i % names.size()]);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(x, y);
        glTexCoord2f(1, 0);
        glVertex2f(x + kSide, y);
        glTexCoord2f(1, 1);
        glVertex2f(x + kSide, y + kSide);
        glTexCoord2f(0, 1);
        glVertex2f(x, y + kSide);
        glEnd();
    }
    SDL_GL_SwapBuffers();
    glFinish();
}

// What one frame costs: the wall time, and the CPU time of the whole process,
// which takes in the rasteriser's threads of the OpenGL driver (both sides
// draw through them; on a busy machine their wait for a core falls on the
// wall time only).
struct Cost {
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

template <typename Frame>
Cost Timed(Frame frame)
{
    using Clock = std::chrono::steady_clock;
    const double cpuStart = CpuMs();
    const auto start = Clock::now();
    frame();
    const std::chrono::duration<double, std::milli> wall = Clock::now() - start;
    return {wall.count(), CpuMs() - cpuStart};
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Every iteration is one pair: a bare frame and an engine frame of the same
// sprites, each timed on its own, the side that goes first alternating from
// pair to pair, so drift of the shared machine and whatever the frame before
// leaves behind fall on both alike. The ratio is the median of the pairs'
// ratios, which a pair that a burst of other work hit does not move.
void BM_SpriteFrameVersusBareGL(benchmark::State& state)
{
    Window& window = TheWindow();
    if (!window.Usable()) {
        state.SkipWithError("no OpenGL window (needs an X display)");
        return;
    }
    const int sprites = int(state.range(0));
    const int textures = int(state.range(1));
    std::vector<GLuint> names(textures);
    glGenTextures(textures, names.data());
    for (int t = 0; t < textures; ++t) {
        glBindTexture(GL_TEXTURE_2D, names[t]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSide, kSide, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     window.pictures[t].pixels.data());
    }
    KrImNode* root = new KrImNode();
    window.engine->Tree()->AddNode(nullptr, root);
    for (int i = 0; i < sprites; ++i) {
        KrSprite* sprite =
            new KrSprite(window.vault.GetSpriteResource("SPRITE_" + std::to_string(i % textures)));
        const auto [x, y] = Place(i);
        sprite->SetPos(x, y, KR_ALL_WINDOWS);
        window.engine->Tree()->AddNode(root, sprite);
    }

    const auto bareFrame = [&] { BareFrame(names, sprites); };
    const auto engineFrame = [&] {
        window.engine->Draw();
        glFinish();
    };
    // The first frames of each side make the driver's textures and code.
    for (int warmUp = 0; warmUp < kWarmUpPairs; ++warmUp) {
        bareFrame();
        engineFrame();
    }
    std::vector<double> wallRatios;
    std::vector<double> cpuRatios;
    Cost bare;
    Cost engine;
    const auto add = [](Cost& sum, const Cost& one) {
        sum.wallMs += one.wallMs;
        sum.cpuMs += one.cpuMs;
    };
    for (auto _ : state) {
        const bool bareFirst = wallRatios.size() % 2 == 0;
        const Cost first = bareFirst ? Timed(bareFrame) : Timed(engineFrame);
        const Cost second = bareFirst ? Timed(engineFrame) : Timed(bareFrame);
        const Cost& barePair = bareFirst ? first : second;
        const Cost& enginePair = bareFirst ? second : first;
        wallRatios.push_back(enginePair.wallMs / barePair.wallMs);
        cpuRatios.push_back(enginePair.cpuMs / barePair.cpuMs);
        add(bare, barePair);
        add(engine, enginePair);
    }
    window.engine->Tree()->DeleteNode(root);
    glDeleteTextures(textures, names.data());

    const double n = double(state.iterations());
    state.counters["bare_ms"] = bare.wallMs / n;
    state.counters["engine_ms"] = engine.wallMs / n;
    state.counters["bare_cpu_ms"] = bare.cpuMs / n;
    state.counters["engine_cpu_ms"] = engine.cpuMs / n;
    state.counters["wall_ratio"] = Median(wallRatios);
    state.counters["sprite_frame_vs_bare_gl"] = Median(cpuRatios);
}

BENCHMARK(BM_SpriteFrameVersusBareGL)
    ->ArgsProduct({{0, 100, 500, 2000}, {1, 32}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(kPairs);

} // namespace
