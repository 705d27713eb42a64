// Loading a large vault: the whole load in MB/s, and what decoding the
// run-length frames costs against copying the pixels they decode to.
//
// The vault holds 200 run-length sprites of 8 frames of 256 x 256 (a disc of
// opaque pixels with a few bits per channel, as painted art packs) and three
// raw 1024 x 1024 textures: about 50 MB. It is written once to a temporary
// file. Without an OpenGL context each texture says it has no hardware
// texture; that does not change the reading.
#include "bench/BenchPictures.h"
#include "engine/resources/KrResourceVault.h"
#include "platform/Paths.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using vaultwriter::Picture;

constexpr int kSprites = 200;
constexpr int kFrames = 8;
constexpr int kTextures = 3;
constexpr int kTextureSide = 1024;

// A few bits a channel, as painted art packs.
std::uint32_t FewBitColour(int x, int y, int sprite, int frame)
{
    return vaultwriter::Pixel(std::uint8_t(96 + (x + frame) % 4), std::uint8_t(64 + (y + sprite) % 4),
                              std::uint8_t(32 + (x ^ y) % 4));
}

Picture TexturePicture(int seed)
{
    Picture picture(kTextureSide, kTextureSide);
    for (int y = 0; y < kTextureSide; ++y)
        for (int x = 0; x < kTextureSide; ++x)
            picture.Set(x, y, vaultwriter::Pixel(std::uint8_t(x + seed), std::uint8_t(y), std::uint8_t(x ^ y),
                                                 std::uint8_t(255 - x / 8)));
    return picture;
}

struct Fixture {
    std::string spriteVault;  // the sprites only, in memory
    std::string path;         // the whole vault, on disk
    std::uint64_t fileBytes = 0;
    std::uint64_t decodedPixelBytes = 0;

    Fixture()
    {
        vaultwriter::VaultWriter sprites;
        benchpictures::AddDiscSprites(sprites, kSprites, kFrames, FewBitColour);
        decodedPixelBytes = std::uint64_t(sprites.ComputedPoolCounts().a) * 4;
        spriteVault = sprites.Bytes();

        vaultwriter::VaultWriter whole = sprites;
        for (int t = 0; t < kTextures; ++t)
            whole.AddTexture({"TEXTURE_" + std::to_string(t), 1000 + t, t, false, vaultwriter::TextureForm::Raw,
                              TexturePicture(t)});
        path = platform::temporaryFolder() + "vault-load-bench-" + std::to_string(getpid()) + ".dat";
        whole.WriteFile(path);
        fileBytes = whole.Bytes().size();
    }
    ~Fixture() { std::remove(path.c_str()); }
};

const Fixture& TheFixture()
{
    static const Fixture fixture;
    return fixture;
}

void BM_VaultLoadFromFile(benchmark::State& state)
{
    const Fixture& fixture = TheFixture();
    for (auto _ : state) {
        KrResourceVault vault;
        benchmark::DoNotOptimize(LoadFromFile(fixture.path, &vault));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(fixture.fileBytes));
    state.counters["MB"] = benchmark::Counter(double(fixture.fileBytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_MB"] = double(fixture.fileBytes) / 1e6;
}

// Time this thread spent on the processor, system time (page faults)
// included.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// While it lives, memory freed stays with the process and large blocks come
// from the heap rather than from fresh pages of their own: each load's pools
// then reuse the pages of the load before, as the copy reuses its target.
class WarmHeap {
public:
    WarmHeap()
    {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, INT_MAX);
    }
    ~WarmHeap()
    {
        mallopt(M_MMAP_MAX, kDefaultMmapMax);
        mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
        malloc_trim(0);
    }

private:
    static constexpr int kDefaultMmapMax = 65536;
    static constexpr int kDefaultTrimThreshold = 128 * 1024;
};

// Decoding every frame (the sprite records read from memory into the load
// pools) against one memcpy of as many bytes as the frames decode to, both
// into memory already used, one after the other in each iteration, in CPU
// time. The first load warms the pools' pages and is not counted.
void BM_RleDecodeVsMemcpy(benchmark::State& state)
{
    const Fixture& fixture = TheFixture();
    const WarmHeap warmHeap;
    std::vector<std::uint8_t> source(fixture.decodedPixelBytes, 0x5A);
    std::vector<std::uint8_t> target(fixture.decodedPixelBytes);
    auto load = [&fixture] {
        KrResourceVault vault;
        vault.Load(reinterpret_cast<const std::uint8_t*>(fixture.spriteVault.data()),
                   fixture.spriteVault.size(), nullptr, "bench");
        return ThreadSeconds();
    };
    load();
    double decoding = 0;
    double copying = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        // The vault is freed after the clock is read.
        decoding += load() - start;
        const double copyStart = ThreadSeconds();
        std::memcpy(target.data(), source.data(), target.size());
        benchmark::ClobberMemory();
        copying += ThreadSeconds() - copyStart;
    }
    state.counters["decoded_MB"] = double(fixture.decodedPixelBytes) / 1e6;
    state.counters["decode_MB/s"] =
        double(fixture.decodedPixelBytes) * double(state.iterations()) / 1e6 / decoding;
    state.counters["decode_to_memcpy"] = decoding / copying;
}

} // namespace

BENCHMARK(BM_VaultLoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RleDecodeVsMemcpy)->Unit(benchmark::kMillisecond);
