// Main-thread frame time while the resource manager's loader thread reads a
// large vault in the background, against the same frames with the loader
// idle. The machine has two cores: the loader, at the lowest priority,
// should leave the main thread's frames as they are.
//
// A frame is a fixed CPU workload standing in for a draw (the benchmark runs
// without a display), followed by the per-frame checkLoading. Counters:
// p50 and p99 of the frame time in microseconds while loading and while
// idle, and the frames per load.
#include "app/ResourceManager.h"
#include "bench/BenchPictures.h"
#include "tools/vaultwriter/VaultWriter.h"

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

constexpr int kSprites = 80;
constexpr int kFrames = 4;

// Full-range colours: eight bits a channel in the vault.
std::uint32_t FullColour(int x, int y, int sprite, int frame)
{
    return vaultwriter::Pixel(std::uint8_t(x * 7 + frame), std::uint8_t(y * 5 + sprite), std::uint8_t(x ^ y));
}

// A working folder holding data/eng/big.dat (about 20 MB); the benchmark
// runs in it and leaves it afterwards.
class LoaderFixture {
public:
    LoaderFixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orrelind-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_folder = pattern;
        std::filesystem::create_directories(m_folder / "data" / "eng");
        vaultwriter::VaultWriter vault;
        benchpictures::AddDiscSprites(vault, kSprites, kFrames, FullColour);
        if (!vault.WriteFile((m_folder / "data" / "eng" / "big.dat").string())) m_folder.clear();
    }
    ~LoaderFixture()
    {
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder);
    }

    bool ready() const { return !m_folder.empty(); }
    const std::filesystem::path& folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

// The stand-in for a frame's drawing: a fixed amount of arithmetic.
void FrameWork()
{
    std::uint32_t value = 2166136261u;
    for (int i = 0; i < 200000; ++i) value = (value ^ std::uint32_t(i)) * 16777619u;
    benchmark::DoNotOptimize(value);
}

double RunFrame(ResourceManager& manager)
{
    const auto begin = Clock::now();
    FrameWork();
    manager.checkLoading();
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty()) return 0;
    const std::size_t index = std::min(values.size() - 1, std::size_t(fraction * double(values.size())));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(index), values.end());
    return values[index];
}

void BM_LoaderFrameTime(benchmark::State& state)
{
    static LoaderFixture fixture;
    if (!fixture.ready()) {
        state.SkipWithError("cannot write the vault");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(fixture.folder());
    ResourceManager manager;
    manager.setup();

    std::vector<double> loading;
    std::vector<double> idle;
    for (auto _ : state) {
        manager.addToQueue("big.dat");
        manager.startLoading();
        const std::size_t framesBefore = loading.size();
        while (manager.isRunning()) loading.push_back(RunFrame(manager));
        // As many idle frames as the load took, for comparison.
        for (std::size_t i = framesBefore; i < loading.size(); ++i) idle.push_back(RunFrame(manager));
        state.PauseTiming();
        manager.unloadAll();
        state.ResumeTiming();
    }
    std::filesystem::current_path(previous);

    state.counters["load_p50_us"] = Percentile(loading, 0.50);
    state.counters["load_p99_us"] = Percentile(loading, 0.99);
    state.counters["idle_p50_us"] = Percentile(idle, 0.50);
    state.counters["idle_p99_us"] = Percentile(idle, 0.99);
    state.counters["frames_per_load"] =
        benchmark::Counter(double(loading.size()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoaderFrameTime)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
