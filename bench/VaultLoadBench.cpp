// Loading a large vault: the whole load in MB/s; and what decoding the
// run-length frames costs against copying the pixels they decode to, for the
// demo's scene vault and for a vault of painted art.
//
// The large vault holds 200 run-length sprites of 8 frames of 256 x 256 (a
// disc of opaque pixels with a few bits per channel) and three raw 1024 x
// 1024 textures: about 50 MB. It is written once to a temporary file.
// Without an OpenGL context each texture says it has no hardware texture;
// that does not change the reading.
#include "bench/BenchPictures.h"
#include "engine/KrStream.h"
#include "engine/resources/KrResourceVault.h"
#include "platform/Paths.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <sys/resource.h>
#include <vector>

namespace {

using vaultwriter::Picture;

constexpr int kSprites = 200;
constexpr int kFrames = 8;
constexpr int kTextures = 3;
constexpr int kTextureSide = 1024;

// A few bits a channel.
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
    std::string path;
    std::uint64_t fileBytes = 0;

    Fixture()
    {
        vaultwriter::VaultWriter whole;
        benchpictures::AddDiscSprites(whole, kSprites, kFrames, FewBitColour);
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

constexpr int kPairs = 101;

// Time this thread spent on the processor, system time (page faults)
// included.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A painter's picture: every channel spans nearly all of 0..255 over the
// picture (8 bits a channel in the frame) and changes from pixel to pixel
// with the brush, its lowest value above 0 as in most paintings.
std::uint32_t PaintedColour(int x, int y, std::uint32_t& brush, std::uint8_t alpha)
{
    brush = brush * 1664525u + 1013904223u;
    auto channel = [](int smooth, std::uint32_t stroke) {
        return std::uint8_t(std::clamp(smooth + int(stroke & 31) - 16, 7, 249));
    };
    return vaultwriter::Pixel(channel((x * 3 + y) % 256, brush >> 8),
                              channel((y * 5 + x / 2) % 256, brush >> 16),
                              channel(((x ^ y) * 7) % 256, brush >> 24), alpha);
}

// A vault of painted art as a scene has it: an opaque backdrop and cut-out
// pieces with soft edges (alpha ramps over their rim), all in 8 bits a
// channel.
std::string PaintedArtVault()
{
    constexpr int kBackdropWidth = 1024;
    constexpr int kBackdropHeight = 768;
    constexpr int kPieces = 24;
    constexpr int kPieceSide = 192;
    constexpr int kRim = 12;
    std::uint32_t brush = 12345;
    vaultwriter::VaultWriter vault;
    Picture backdrop(kBackdropWidth, kBackdropHeight);
    for (int y = 0; y < kBackdropHeight; ++y)
        for (int x = 0; x < kBackdropWidth; ++x)
            backdrop.Set(x, y, PaintedColour(x, y, brush, 255));
    vault.AddSprite({"BACKDROP", 0, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(backdrop)}}}});
    for (int p = 0; p < kPieces; ++p) {
        Picture piece(kPieceSide, kPieceSide);
        const int centre = kPieceSide / 2;
        const int radius = centre - 1 - p % 8;
        for (int y = 0; y < kPieceSide; ++y)
            for (int x = 0; x < kPieceSide; ++x) {
                const int inside = radius - int(std::hypot(x - centre, y - centre));
                if (inside <= 0) continue;
                const auto alpha = std::uint8_t(inside >= kRim ? 255 : 255 * inside / kRim);
                piece.Set(x, y, PaintedColour(x + p * 37, y, brush, alpha));
            }
        vault.AddSprite({"PIECE_" + std::to_string(p),
                         p + 1,
                         {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(piece)}}}});
    }
    return vault.Bytes();
}

std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The vault's count of pixels, which its header holds exactly: the bytes its
// frames decode to, 4 a pixel. 0 when the header is cut short.
std::uint64_t DecodedBytes(const std::string& vault)
{
    KrStream stream(reinterpret_cast<const std::uint8_t*>(vault.data()), vault.size());
    std::string version;
    stream.Skip(4);
    stream.ReadString(version);
    const std::uint32_t pixels = stream.ReadLE32();
    return stream.Failed() ? 0 : std::uint64_t(pixels) * 4;
}

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Decoding every frame of a vault (its records read from memory into its
// load pools, as the game's loads do on the game's own heap) against one
// memcpy of as many bytes as the frames decode to, in CPU time. Each
// iteration is one pair, the two taken in turns first so that neither
// always finds the caches as the other left them; the counter is the median
// of the pairs' ratios. One pair before them warms both targets: the copy's,
// and the pool memory the heap hands the next load ("page_faults_per_pair"
// shows whether it stays warm).
void RleDecodeVsMemcpy(benchmark::State& state, const std::string& vaultBytes)
{
    const std::uint64_t decodedBytes = DecodedBytes(vaultBytes);
    if (decodedBytes == 0) {
        state.SkipWithError("no vault to decode");
        return;
    }
    std::vector<std::uint8_t> source(decodedBytes, 0x5A);
    std::vector<std::uint8_t> target(decodedBytes);
    auto decode = [&vaultBytes] {
        const double start = ThreadSeconds();
        KrResourceVault vault;
        vault.Load(reinterpret_cast<const std::uint8_t*>(vaultBytes.data()), vaultBytes.size(),
                   nullptr, "bench");
        // The vault is freed after the clock is read.
        return ThreadSeconds() - start;
    };
    auto copy = [&source, &target] {
        const double start = ThreadSeconds();
        std::memcpy(target.data(), source.data(), target.size());
        benchmark::ClobberMemory();
        return ThreadSeconds() - start;
    };
    decode();
    copy();
    std::vector<double> ratios;
    std::vector<double> decodeSeconds;
    rusage before{};
    getrusage(RUSAGE_THREAD, &before);
    for (auto _ : state) {
        double decoding = 0;
        double copying = 0;
        if (ratios.size() % 2 == 0) {
            decoding = decode();
            copying = copy();
        } else {
            copying = copy();
            decoding = decode();
        }
        ratios.push_back(decoding / copying);
        decodeSeconds.push_back(decoding);
    }
    rusage after{};
    getrusage(RUSAGE_THREAD, &after);
    state.counters["page_faults_per_pair"] =
        double(after.ru_minflt - before.ru_minflt) / double(ratios.size());
    state.counters["decoded_MB"] = double(decodedBytes) / 1e6;
    state.counters["decode_MB/s"] = double(decodedBytes) / 1e6 / Median(decodeSeconds);
    state.counters["decode_to_memcpy"] = Median(ratios);
}

// The demo's scene vault, as the build packs it from the demo's art.
void BM_RleDecodeVsMemcpy_DemoVault(benchmark::State& state)
{
    static const std::string vault = FileBytes(DEMO_DATA_DIR "/eng/boathouse.dat");
    RleDecodeVsMemcpy(state, vault);
}

void BM_RleDecodeVsMemcpy_PaintedArt(benchmark::State& state)
{
    static const std::string vault = PaintedArtVault();
    RleDecodeVsMemcpy(state, vault);
}

} // namespace

BENCHMARK(BM_VaultLoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RleDecodeVsMemcpy_DemoVault)->Unit(benchmark::kMillisecond)->Iterations(kPairs);
BENCHMARK(BM_RleDecodeVsMemcpy_PaintedArt)->Unit(benchmark::kMillisecond)->Iterations(kPairs);
