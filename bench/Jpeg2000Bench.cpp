// Decoding of a 1024 x 1024 JPEG-2000 texture (colour and alpha codestreams)
// by the engine's decoder, and by OpenJPEG's own opj_decompress tool on the
// same codestreams written to a temporary folder. The side-by-side benchmark
// reports the ratio engine / tool (target: at most 1.2).

#include "engine/render/Jpeg2000Decoder.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kSide = 1024;

// Smooth shapes with some noise, like a painted background: neither flat
// (which would code to nothing) nor random.
vaultwriter::Picture texturePicture()
{
    vaultwriter::Picture picture(kSide, kSide);
    std::uint32_t seed = 12345;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 7);
            const int dx = x - 512;
            const int dy = y - 400;
            const bool inside = dx * dx + dy * dy < 300 * 300;
            picture.Set(x, y, vaultwriter::Pixel(std::uint8_t((x >> 2) + noise), std::uint8_t((y >> 2) + noise),
                                                 std::uint8_t(inside ? 200 + noise : 60 + noise),
                                                 std::uint8_t(inside ? 255 : (x + y) >> 3)));
        }
    }
    return picture;
}

struct Streams {
    std::string colour;
    std::string alpha;
    std::string folder;
    bool ok = false;

    ~Streams()
    {
        if (folder.empty()) return;
        for (const char* file : {"colour.j2k", "alpha.j2k", "colour.raw", "alpha.raw"})
            std::remove((folder + "/" + file).c_str());
        rmdir(folder.c_str());
    }
};

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Made once per process: encoding takes longer than decoding.
const Streams& streams()
{
    static const Streams made = [] {
        Streams s;
        const vaultwriter::Picture picture = texturePicture();
        if (!vaultwriter::EncodeJpeg2000(picture, vaultwriter::Jpeg2000Plane::Colour,
                                         vaultwriter::Jpeg2000Container::Codestream, s.colour) ||
            !vaultwriter::EncodeJpeg2000(picture, vaultwriter::Jpeg2000Plane::Alpha,
                                         vaultwriter::Jpeg2000Container::Codestream, s.alpha)) {
            return s;
        }
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/jpeg2000bench.XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) return s;
        s.folder = name.data();
        s.ok = writeFile(s.folder + "/colour.j2k", s.colour) && writeFile(s.folder + "/alpha.j2k", s.alpha);
        return s;
    }();
    return made;
}

bool decodeWithEngine(const Streams& s)
{
    int width = 0;
    int height = 0;
    std::string error;
    auto pixels = Jpeg2000Decoder::DecodeTexturePixels(
        reinterpret_cast<const std::uint8_t*>(s.colour.data()), s.colour.size(),
        reinterpret_cast<const std::uint8_t*>(s.alpha.data()), s.alpha.size(), width, height, error);
    benchmark::DoNotOptimize(pixels.get());
    return pixels != nullptr;
}

// Runs opj_decompress on one codestream, its output a raw file, its messages
// discarded.
bool runTool(const std::string& input, const std::string& output)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string tool = "opj_decompress";
    std::string in = "-i";
    std::string out = "-o";
    std::string inPath = input;
    std::string outPath = output;
    char* argv[] = {tool.data(), in.data(), inPath.data(), out.data(), outPath.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "opj_decompress", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool decodeWithTool(const Streams& s)
{
    return runTool(s.folder + "/colour.j2k", s.folder + "/colour.raw") &&
           runTool(s.folder + "/alpha.j2k", s.folder + "/alpha.raw");
}

void BM_Jpeg2000DecodeTexture(benchmark::State& state)
{
    const Streams& s = streams();
    if (!s.ok) {
        state.SkipWithError("the codestreams could not be made");
        return;
    }
    for (auto _ : state) {
        if (!decodeWithEngine(s)) {
            state.SkipWithError("the engine's decode failed");
            return;
        }
    }
    state.counters["pixels/s"] =
        benchmark::Counter(static_cast<double>(kSide) * kSide, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Jpeg2000DecodeTexture)->Unit(benchmark::kMillisecond);

// Both decoders in every iteration, timed separately. The tool's time
// includes starting the process and writing its output; its decoding takes
// most of it at this size.
void BM_Jpeg2000EngineVersusOpjDecompress(benchmark::State& state)
{
    const Streams& s = streams();
    if (!s.ok) {
        state.SkipWithError("the codestreams could not be made");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> engine{0};
    std::chrono::duration<double, std::milli> tool{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!decodeWithEngine(s)) {
            state.SkipWithError("the engine's decode failed");
            return;
        }
        const auto middle = Clock::now();
        if (!decodeWithTool(s)) {
            state.SkipWithError("opj_decompress did not run (package libopenjp2-tools)");
            return;
        }
        engine += middle - start;
        tool += Clock::now() - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine.count() / n;
    state.counters["opj_decompress_ms"] = tool.count() / n;
    state.counters["ratio"] = engine.count() / tool.count();
}
BENCHMARK(BM_Jpeg2000EngineVersusOpjDecompress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
