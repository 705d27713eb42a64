// A scene change with the loading screen: the main thread's frames while the
// loader thread loads a vault of pictures in the background (run-length
// sprite frames it decodes and textures it uploads, about 40 MB), against
// idle frames of the same loading screen. Each frame is a real one: the
// screen's update (the bar moves and its expression link stretches the bar
// sprite) and the engine's draw of the scene into the window, with the
// buffer swap, timed until the window has finished drawing it.
//
// Counters: p50, p99 and the worst frame in microseconds while loading and
// while idle, and "p99_ratio" (loading p99 / idle p99; goal 1.5 or less).
//
// Needs an X display (run it under xvfb-run -a -s "-noreset":
// a server that resets when its last client leaves refuses the next one for
// a moment); without one it skips.
#include "app/LuaManager.h"
#include "app/ResourceManager.h"
#include "bench/BenchPictures.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "scenes/LoadingScreen.h"
#include "scenes/NodeTreeFunctions.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <GL/gl.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLoadedSprites = 40;
constexpr int kLoadedFrames = 4;
constexpr int kLoadedTextures = 16;
constexpr int kTextureSide = 512;
constexpr float kStep = 1.0f / 25.0f;

void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A working folder with the loading screen's scene (backdrop, bar and the
// "progressBar" expression node), its vault, the start-up script and the
// 50 MB vault to load; a window with the engine on it. Both go with the
// fixture, so the benchmarks after this one open windows of their own.
class LoadingFixture {
public:
    LoadingFixture(const LoadingFixture&) = delete;
    LoadingFixture& operator=(const LoadingFixture&) = delete;
    LoadingFixture()
    {
        if (!std::getenv("DISPLAY")) return;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orrelind-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        const std::filesystem::path vaults = m_folder / "data" / "eng";
        std::filesystem::create_directories(vaults);

        vaultwriter::VaultWriter screen;
        vaultwriter::Picture backdrop(800, 600);
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                backdrop.Set(x, y, vaultwriter::Pixel(10, 20, std::uint8_t(40 + y / 8), 255));
        screen.AddSprite(
            {"BACKDROP", 0, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(backdrop)}}}});
        benchpictures::AddDiscSprites(screen, 1, 1, [](int x, int y, int, int) {
            return vaultwriter::Pixel(std::uint8_t(200 + x % 40), std::uint8_t(120 + y), 30);
        });
        vaultwriter::VaultWriter big;
        benchpictures::AddDiscSprites(big, kLoadedSprites, kLoadedFrames,
                                      [](int x, int y, int sprite, int frame) {
                                          return vaultwriter::Pixel(std::uint8_t(x + sprite),
                                                                    std::uint8_t(y + frame),
                                                                    std::uint8_t(x ^ y));
                                      });
        for (int t = 0; t < kLoadedTextures; ++t) {
            vaultwriter::Picture picture(kTextureSide, kTextureSide);
            for (int y = 0; y < kTextureSide; ++y)
                for (int x = 0; x < kTextureSide; ++x)
                    picture.Set(x, y, vaultwriter::Pixel(std::uint8_t(x + t), std::uint8_t(y),
                                                         std::uint8_t(t * 16), 255));
            big.AddTexture({"LOADED_TEXTURE_" + std::to_string(t), t, t, false,
                            vaultwriter::TextureForm::Raw, picture});
        }
        if (!screen.WriteFile((vaults / "loading.dat").string()) ||
            !big.WriteFile((vaults / "big.dat").string())) {
            m_folder.clear();
            return;
        }
        writeText(m_folder / "data" / "scenes" / "init_LoadingScreen.xml",
                  "<Scene vault=\"loading.dat\">\n"
                  "  <Sprite name=\"Backdrop\" resource=\"BACKDROP\" isBackground=\"1\"/>\n"
                  "  <Sprite name=\"Bar\" resource=\"SPRITE_0\" x=\"160\" y=\"440\"/>\n"
                  "  <ExpressionNode name=\"progressBar\">\n"
                  "    <Dst node=\"Bar\" scX=\"v0 * 8\" scY=\"0.5\"/>\n"
                  "  </ExpressionNode>\n"
                  "</Scene>\n");
        writeText(
            m_folder / "script" / "init.lua",
            "function loadLuaFromString(name, source) assert(load(source, '=' .. name))() end\n"
            "function init() end\n");

        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_Surface* window = SDL_SetVideoMode(800, 600, 32, SDL_OPENGL);
        if (!window) return;
        m_engine = new KrEngine(window);
        m_root = new KrImNode();
        m_engine->Tree()->AddNode(nullptr, m_root);
    }
    ~LoadingFixture()
    {
        delete m_engine;
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::error_code ignored;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
    }

    bool ready() const { return !m_folder.empty() && m_engine; }
    const std::filesystem::path& folder() const { return m_folder; }
    KrEngine* engine() const { return m_engine; }
    KrImNode* root() const { return m_root; }

private:
    std::filesystem::path m_folder;
    KrEngine* m_engine = nullptr;
    KrImNode* m_root = nullptr;
};

double frame(LoadingScreen& screen, KrEngine& engine)
{
    const auto begin = Clock::now();
    screen.update(kStep);
    engine.Draw();
    ResourceManager::getInstance()->checkLoading();
    glFinish();
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) return 0;
    const std::size_t index =
        std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
    return values[index];
}

void BM_LoadingScreenFrames(benchmark::State& state)
{
    LoadingFixture fixture;
    if (!fixture.ready()) {
        state.SkipWithError("needs an X display and a temporary folder");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(fixture.folder());
    setNodeTreeTarget(fixture.engine()->Tree(), fixture.root());
    ResourceManager* resources = ResourceManager::getInstance();
    resources->setup();
    resources->loadVault("loading.dat");

    std::vector<double> loading;
    std::vector<double> idle;
    {
        LoadingScreen screen("LoadingScreen");
        screen.init();
        for (auto _ : state) {
            resources->addToQueue("big.dat");
            screen.setActive(true);
            screen.startComing();
            const std::size_t before = loading.size();
            while (resources->isRunning()) loading.push_back(frame(screen, *fixture.engine()));
            // As many idle frames of the same screen as the load took.
            for (std::size_t i = before; i < loading.size(); ++i)
                idle.push_back(frame(screen, *fixture.engine()));
            state.PauseTiming();
            screen.setActive(false);
            resources->unloadUnreferencedVaults({});
            state.ResumeTiming();
        }
        screen.release();
    }
    resources->unloadAll();
    LuaManager::destroyInstance();
    setNodeTreeTarget(nullptr, nullptr);
    std::filesystem::current_path(previous);

    const double loadP99 = percentile(loading, 0.99);
    const double idleP99 = percentile(idle, 0.99);
    state.counters["load_p50_us"] = percentile(loading, 0.50);
    state.counters["load_p99_us"] = loadP99;
    state.counters["load_worst_us"] =
        loading.empty() ? 0 : *std::max_element(loading.begin(), loading.end());
    state.counters["idle_p50_us"] = percentile(idle, 0.50);
    state.counters["idle_p99_us"] = idleP99;
    state.counters["idle_worst_us"] =
        idle.empty() ? 0 : *std::max_element(idle.begin(), idle.end());
    state.counters["p99_ratio"] = idleP99 > 0 ? loadP99 / idleP99 : 0;
    state.counters["frames_per_load"] =
        benchmark::Counter(double(loading.size()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadingScreenFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
