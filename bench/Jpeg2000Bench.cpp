// Decoding of JPEG-2000 textures (colour and alpha codestreams) by the
// engine's decoder, and by OpenJPEG itself on the same codestreams in the
// same process, each on the calling thread alone.
//
// BM_Jpeg2000DecodeTexture: the engine alone, on a 1024 x 1024 texture.
// BM_Jpeg2000EngineVersusLibrary/side:<n>: the two on an n x n texture, in a
// fixed number of pairs, taking turns to go first. Their counter
// "jpeg2000_vs_library" is the median over the pairs of the engine's process
// CPU time over the library's (target: at most 1.05). Process CPU time counts
// every thread a decode starts, and the small textures show what starting
// them costs where there is little to decode.

#include "bench/ProcessCpuClock.h"
#include "engine/render/Jpeg2000Decoder.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <benchmark/benchmark.h>

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kLargeSide = 1024;
constexpr int kPairs = 41;
// Pixels each side of a pair decodes, in as many decodes of a small texture
// as that takes (one of a large one): enough CPU time for the clock to tell
// the two sides apart.
constexpr int kPixelsPerSide = kLargeSide * kLargeSide / 16;

// Smooth shapes with some noise, like a painted background: neither flat
// (which would code to nothing) nor random. Smaller textures show the same
// picture scaled down.
vaultwriter::Picture texturePicture(int side)
{
    vaultwriter::Picture picture(side, side);
    std::uint32_t seed = 12345;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const int x = column * kLargeSide / side;
            const int y = row * kLargeSide / side;
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 7);
            const int dx = x - 512;
            const int dy = y - 400;
            const bool inside = dx * dx + dy * dy < 300 * 300;
            picture.Set(column, row,
                        vaultwriter::Pixel(std::uint8_t((x >> 2) + noise),
                                           std::uint8_t((y >> 2) + noise),
                                           std::uint8_t(inside ? 200 + noise : 60 + noise),
                                           std::uint8_t(inside ? 255 : (x + y) >> 3)));
        }
    }
    return picture;
}

struct Streams {
    std::string colour;
    std::string alpha;
    bool ok = false;
};

// Made once per side and process: encoding takes longer than decoding.
const Streams& streams(int side)
{
    static std::map<int, Streams> made;
    const auto found = made.find(side);
    if (found != made.end()) return found->second;
    Streams& s = made[side];
    const vaultwriter::Picture picture = texturePicture(side);
    s.ok = vaultwriter::EncodeJpeg2000(picture, vaultwriter::Jpeg2000Plane::Colour,
                                       vaultwriter::Jpeg2000Container::Codestream, s.colour) &&
           vaultwriter::EncodeJpeg2000(picture, vaultwriter::Jpeg2000Plane::Alpha,
                                       vaultwriter::Jpeg2000Container::Codestream, s.alpha);
    return s;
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

struct Source {
    const std::string* bytes;
    std::size_t pos;
};

OPJ_SIZE_T readSource(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* source = static_cast<Source*>(user);
    const std::size_t left = source->bytes->size() - source->pos;
    if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
    const std::size_t n = std::min<std::size_t>(count, left);
    std::memcpy(buffer, source->bytes->data() + source->pos, n);
    source->pos += n;
    return n;
}

OPJ_OFF_T skipSource(OPJ_OFF_T count, void* user)
{
    auto* source = static_cast<Source*>(user);
    const std::size_t left = source->bytes->size() - source->pos;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), left);
    source->pos += n;
    return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL seekSource(OPJ_OFF_T at, void* user)
{
    auto* source = static_cast<Source*>(user);
    if (at < 0 || static_cast<std::size_t>(at) > source->bytes->size()) return OPJ_FALSE;
    source->pos = static_cast<std::size_t>(at);
    return OPJ_TRUE;
}

// The library as an application uses it out of the box: one codestream from
// memory, default parameters, into the library's own image. It decodes on
// the calling thread alone, as the engine does (the library's default, set
// here so that OPJ_NUM_THREADS in the environment cannot change it).
bool decodeOneWithLibrary(const std::string& bytes)
{
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
    opj_codec_set_threads(codec, 0);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    Source source{&bytes, 0};
    opj_stream_set_user_data(stream, &source, nullptr);
    opj_stream_set_user_data_length(stream, bytes.size());
    opj_stream_set_read_function(stream, readSource);
    opj_stream_set_skip_function(stream, skipSource);
    opj_stream_set_seek_function(stream, seekSource);
    opj_image_t* image = nullptr;
    const bool ok = opj_setup_decoder(codec, &parameters) &&
                    opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) &&
                    opj_end_decompress(codec, stream);
    benchmark::DoNotOptimize(image);
    opj_image_destroy(image);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    return ok;
}

bool decodeWithLibrary(const Streams& s)
{
    return decodeOneWithLibrary(s.colour) && decodeOneWithLibrary(s.alpha);
}

void BM_Jpeg2000DecodeTexture(benchmark::State& state)
{
    const Streams& s = streams(kLargeSide);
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
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(kLargeSide) * kLargeSide,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Jpeg2000DecodeTexture)->Unit(benchmark::kMillisecond);

// Process CPU seconds of a number of decodes of one texture; negative when one
// fails.
template <typename Decode>
double cpuSecondsOf(int decodes, const Streams& s, Decode decode)
{
    const double start = benchclock::ProcessCpuSeconds();
    for (int i = 0; i < decodes; ++i) {
        if (!decode(s)) return -1.0;
    }
    return benchclock::ProcessCpuSeconds() - start;
}

// Every iteration is one pair: the engine's decodes and the library's on the
// same codestreams, the engine first in every other pair, so that the
// machine's drift and whatever one side leaves in the caches fall on both
// alike.
void BM_Jpeg2000EngineVersusLibrary(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const Streams& s = streams(side);
    if (!s.ok) {
        state.SkipWithError("the codestreams could not be made");
        return;
    }
    const int decodes = std::max(1, kPixelsPerSide / (side * side));
    // One pair first, not counted: the heap grows to what a decode needs
    // (a page fault for every page of it) on the first decode of each side.
    if (!decodeWithEngine(s) || !decodeWithLibrary(s)) {
        state.SkipWithError("a decode failed");
        return;
    }
    std::vector<double> ratios;
    double engine = 0.0;
    double library = 0.0;
    for (auto _ : state) {
        const bool engineFirst = ratios.size() % 2 == 0;
        const double first =
            cpuSecondsOf(decodes, s, engineFirst ? decodeWithEngine : decodeWithLibrary);
        const double second =
            cpuSecondsOf(decodes, s, engineFirst ? decodeWithLibrary : decodeWithEngine);
        if (first < 0.0 || second < 0.0) {
            state.SkipWithError("a decode failed");
            return;
        }
        const double engineSeconds = engineFirst ? first : second;
        const double librarySeconds = engineFirst ? second : first;
        engine += engineSeconds;
        library += librarySeconds;
        ratios.push_back(engineSeconds / librarySeconds);
    }
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const double textures = static_cast<double>(ratios.size()) * decodes;
    state.counters["engine_cpu_ms"] = engine * 1000.0 / textures;
    state.counters["library_cpu_ms"] = library * 1000.0 / textures;
    state.counters["jpeg2000_vs_library"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_Jpeg2000EngineVersusLibrary)
    ->ArgName("side")
    ->Arg(32)
    ->Arg(64)
    ->Arg(kLargeSide)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kPairs);

}  // namespace
