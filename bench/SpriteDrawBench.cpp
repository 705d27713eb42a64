// Frame time of the engine drawing many texture sprites, against a bare
// OpenGL loop that draws the same textured quads in the same window; the
// "engine_to_bare" counter of the engine rows is that ratio (target 1.3 or
// less). Sprites are 64 x 64 and share 1 texture or spread over 32.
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

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSide = 64;
constexpr int kMaxTextures = 32;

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

// Seconds per frame of the bare loop, by (sprites, textures), for the ratio.
std::map<std::pair<int, int>, double>& BareSeconds()
{
    static std::map<std::pair<int, int>, double> seconds;
    return seconds;
}

void BM_BareOpenGL(benchmark::State& state)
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
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 800, 600, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < sprites; ++i) {
            const auto [x, y] = Place(i);
            glBindTexture(GL_TEXTURE_2D, names[i % textures]);
            glBegin(GL_QUADS);
            glTexCoord2f(0, 0); glVertex2f(x, y);
            glTexCoord2f(1, 0); glVertex2f(x + kSide, y);
            glTexCoord2f(1, 1); glVertex2f(x + kSide, y + kSide);
            glTexCoord2f(0, 1); glVertex2f(x, y + kSide);
            glEnd();
        }
        SDL_GL_SwapBuffers();
        glFinish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    BareSeconds()[{sprites, textures}] = seconds / double(state.iterations());
    glDeleteTextures(textures, names.data());
}

void BM_EngineSprites(benchmark::State& state)
{
    Window& window = TheWindow();
    if (!window.Usable()) {
        state.SkipWithError("no OpenGL window (needs an X display)");
        return;
    }
    const int sprites = int(state.range(0));
    const int textures = int(state.range(1));
    KrImNode* root = new KrImNode();
    window.engine->Tree()->AddNode(nullptr, root);
    for (int i = 0; i < sprites; ++i) {
        KrSprite* sprite =
            new KrSprite(window.vault.GetSpriteResource("SPRITE_" + std::to_string(i % textures)));
        const auto [x, y] = Place(i);
        sprite->SetPos(x, y, KR_ALL_WINDOWS);
        window.engine->Tree()->AddNode(root, sprite);
    }

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        window.engine->Draw();
        glFinish();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    window.engine->Tree()->DeleteNode(root);

    const auto bare = BareSeconds().find({sprites, textures});
    if (bare != BareSeconds().end() && bare->second > 0.0)
        state.counters["engine_to_bare"] = seconds / double(state.iterations()) / bare->second;
}

// The bare rows run first, so each engine row finds its reference.
BENCHMARK(BM_BareOpenGL)->ArgsProduct({{500, 2000}, {1, 32}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSprites)->ArgsProduct({{500, 2000}, {1, 32}})->Unit(benchmark::kMillisecond);

} // namespace
