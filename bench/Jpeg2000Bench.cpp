// Decoding of a 1024 x 1024 JPEG-2000 texture (colour and alpha codestreams)
// by the engine's decoder, and by OpenJPEG itself on the same codestreams in
// the same process. The side-by-side benchmark reports the ratio engine /
// library (target: at most 1.0).

#include "engine/render/Jpeg2000Decoder.h"
#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <benchmark/benchmark.h>

#include <openjpeg.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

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
    bool ok = false;
};

// Made once per process: encoding takes longer than decoding.
const Streams& streams()
{
    static const Streams made = [] {
        Streams s;
        const vaultwriter::Picture picture = texturePicture();
        s.ok = vaultwriter::EncodeJpeg2000(picture, vaultwriter::Jpeg2000Plane::Colour,
                                           vaultwriter::Jpeg2000Container::Codestream, s.colour) &&
               vaultwriter::EncodeJpeg2000(picture, vaultwriter::Jpeg2000Plane::Alpha,
                                           vaultwriter::Jpeg2000Container::Codestream, s.alpha);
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
// memory, default parameters, into the library's own image.
bool decodeOneWithLibrary(const std::string& bytes)
{
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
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

// Both decoders in every iteration, one after the other in the same
// process on the same codestreams, timed separately so that the machine's
// drift falls on both alike. The counter "jpeg2000_vs_library" is the
// engine's wall time over the library's.
void BM_Jpeg2000EngineVersusLibrary(benchmark::State& state)
{
    const Streams& s = streams();
    if (!s.ok) {
        state.SkipWithError("the codestreams could not be made");
        return;
    }
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> engine{0};
    std::chrono::duration<double, std::milli> library{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!decodeWithEngine(s)) {
            state.SkipWithError("the engine's decode failed");
            return;
        }
        const auto middle = Clock::now();
        if (!decodeWithLibrary(s)) {
            state.SkipWithError("the library's decode failed");
            return;
        }
        engine += middle - start;
        library += Clock::now() - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine.count() / n;
    state.counters["library_ms"] = library.count() / n;
    state.counters["jpeg2000_vs_library"] = engine.count() / library.count();
}
BENCHMARK(BM_Jpeg2000EngineVersusLibrary)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace
