#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <memory>

namespace vaultwriter {

namespace {

// The encoder writes through a stream; the JP2 wrapper seeks back to fill in
// box lengths, so the sink keeps a position of its own.
struct MemorySink {
    std::string bytes;
    std::size_t position = 0;
};

OPJ_SIZE_T SinkWrite(void* buffer, OPJ_SIZE_T count, void* user)
{
    MemorySink& sink = *static_cast<MemorySink*>(user);
    if (sink.position + count > sink.bytes.size()) sink.bytes.resize(sink.position + count);
    std::memcpy(&sink.bytes[sink.position], buffer, count);
    sink.position += count;
    return count;
}

OPJ_OFF_T SinkSkip(OPJ_OFF_T count, void* user)
{
    MemorySink& sink = *static_cast<MemorySink*>(user);
    if (count < 0 && std::size_t(-count) > sink.position) return -1;
    sink.position = std::size_t(OPJ_OFF_T(sink.position) + count);
    if (sink.position > sink.bytes.size()) sink.bytes.resize(sink.position);
    return count;
}

OPJ_BOOL SinkSeek(OPJ_OFF_T position, void* user)
{
    MemorySink& sink = *static_cast<MemorySink*>(user);
    if (position < 0) return OPJ_FALSE;
    sink.position = std::size_t(position);
    if (sink.position > sink.bytes.size()) sink.bytes.resize(sink.position);
    return OPJ_TRUE;
}

void PrintError(const char* message, void*)
{
    std::cerr << "vaultwriter: JPEG-2000: " << message;
}

struct CodecDeleter {
    void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
    void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

int ComponentCount(Jpeg2000Plane plane)
{
    switch (plane) {
    case Jpeg2000Plane::Colour:
        return 3;
    case Jpeg2000Plane::Alpha:
        return 1;
    case Jpeg2000Plane::ColourWithAlpha:
        return 4;
    }
    return 1;
}

std::unique_ptr<opj_image_t, ImageDeleter> MakeImage(const Picture& picture, Jpeg2000Plane plane)
{
    const int components = ComponentCount(plane);
    opj_image_cmptparm_t parameters[4];
    std::memset(parameters, 0, sizeof parameters);
    for (int c = 0; c < components; ++c) {
        parameters[c].dx = 1;
        parameters[c].dy = 1;
        parameters[c].w = OPJ_UINT32(picture.width);
        parameters[c].h = OPJ_UINT32(picture.height);
        parameters[c].prec = 8;
        parameters[c].sgnd = 0;
    }
    std::unique_ptr<opj_image_t, ImageDeleter> image(opj_image_create(
        OPJ_UINT32(components), parameters, components == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB));
    if (!image) return image;
    image->x0 = 0;
    image->y0 = 0;
    image->x1 = OPJ_UINT32(picture.width);
    image->y1 = OPJ_UINT32(picture.height);

    const std::size_t count = picture.pixels.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t pixel = picture.pixels[i];
        if (components == 1) {
            image->comps[0].data[i] = AlphaOf(pixel);
            continue;
        }
        image->comps[0].data[i] = RedOf(pixel);
        image->comps[1].data[i] = GreenOf(pixel);
        image->comps[2].data[i] = BlueOf(pixel);
        if (components == 4) image->comps[3].data[i] = AlphaOf(pixel);
    }
    return image;
}

} // namespace

bool EncodeJpeg2000(const Picture& picture, Jpeg2000Plane plane, Jpeg2000Container container, std::string& out)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height)) {
        std::cerr << "vaultwriter: JPEG-2000: no picture to encode\n";
        return false;
    }

    std::unique_ptr<opj_image_t, ImageDeleter> image = MakeImage(picture, plane);
    if (!image) {
        std::cerr << "vaultwriter: JPEG-2000: cannot make an image of " << picture.width << "x" << picture.height
                  << "\n";
        return false;
    }

    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    // One layer without a rate target and the reversible wavelet: lossless.
    parameters.tcp_numlayers = 1;
    parameters.tcp_rates[0] = 0;
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = 0;
    // The colour transform works on the first three components.
    parameters.tcp_mct = ComponentCount(plane) >= 3 ? 1 : 0;
    // Each resolution level halves the picture; small pictures allow fewer.
    const int smaller = std::min(picture.width, picture.height);
    while (parameters.numresolution > 1 && (1 << (parameters.numresolution - 1)) > smaller)
        --parameters.numresolution;

    std::unique_ptr<opj_codec_t, CodecDeleter> codec(
        opj_create_compress(container == Jpeg2000Container::Jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
    if (!codec) {
        std::cerr << "vaultwriter: JPEG-2000: no encoder\n";
        return false;
    }
    opj_set_error_handler(codec.get(), PrintError, nullptr);
    if (!opj_setup_encoder(codec.get(), &parameters, image.get())) return false;

    MemorySink sink;
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
    if (!stream) return false;
    opj_stream_set_user_data(stream.get(), &sink, nullptr);
    opj_stream_set_write_function(stream.get(), SinkWrite);
    opj_stream_set_skip_function(stream.get(), SinkSkip);
    opj_stream_set_seek_function(stream.get(), SinkSeek);

    if (!opj_start_compress(codec.get(), image.get(), stream.get()) ||
        !opj_encode(codec.get(), stream.get()) || !opj_end_compress(codec.get(), stream.get())) {
        std::cerr << "vaultwriter: JPEG-2000: encoding failed\n";
        return false;
    }
    stream.reset();
    out += sink.bytes;
    return true;
}

} // namespace vaultwriter
