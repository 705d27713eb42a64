#include "engine/render/Jpeg2000Decoder.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>

namespace {

const std::uint8_t kCodestreamMagic[] = {0xFF, 0x4F, 0xFF, 0x51};
const std::uint8_t kJp2Magic[] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50,
                                  0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};

bool startsWith(const std::uint8_t* data, std::size_t size, const std::uint8_t* magic,
                std::size_t magicSize)
{
    return size >= magicSize && std::memcmp(data, magic, magicSize) == 0;
}

// The bytes a stream reads from; OpenJPEG pulls them through the callbacks.
struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t pos;
};

OPJ_SIZE_T readSource(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* source = static_cast<MemorySource*>(user);
    const std::size_t left = source->size - source->pos;
    if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
    const std::size_t n = std::min<std::size_t>(count, left);
    std::memcpy(buffer, source->data + source->pos, n);
    source->pos += n;
    return n;
}

OPJ_OFF_T skipSource(OPJ_OFF_T count, void* user)
{
    auto* source = static_cast<MemorySource*>(user);
    if (count < 0) return -1;
    const std::size_t left = source->size - source->pos;
    const std::size_t n = std::min<std::size_t>(static_cast<std::uint64_t>(count), left);
    source->pos += n;
    return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL seekSource(OPJ_OFF_T offset, void* user)
{
    auto* source = static_cast<MemorySource*>(user);
    if (offset < 0 || static_cast<std::uint64_t>(offset) > source->size) return OPJ_FALSE;
    source->pos = static_cast<std::size_t>(offset);
    return OPJ_TRUE;
}

// Keeps the library's first error message for the caller's error line.
void keepFirstError(const char* message, void* user)
{
    auto* error = static_cast<std::string*>(user);
    if (!error->empty() || message == nullptr) return;
    *error = message;
    while (!error->empty() && (error->back() == '\n' || error->back() == '\r')) {
        error->pop_back();
    }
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

std::uint32_t bigEndian(const std::uint8_t* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
    return value;
}

// Where the codestream of a JP2 file starts: the content of its "jp2c" box.
// Null when the boxes do not lead to one.
const std::uint8_t* jp2Codestream(const std::uint8_t* data, std::size_t size, std::size_t& left)
{
    std::size_t pos = 0;
    while (size - pos >= 8) {
        std::uint64_t length = bigEndian(data + pos, 4);
        std::size_t header = 8;
        if (length == 1) {
            if (size - pos < 16) return nullptr;
            length = (std::uint64_t{bigEndian(data + pos + 8, 4)} << 32) | bigEndian(data + pos + 12, 4);
            header = 16;
        } else if (length == 0) {
            length = size - pos;
        }
        if (length < header || length > size - pos) return nullptr;
        if (std::memcmp(data + pos + 4, "jp2c", 4) == 0) {
            left = static_cast<std::size_t>(length) - header;
            return data + pos + header;
        }
        pos += static_cast<std::size_t>(length);
    }
    return nullptr;
}

// Checks the picture, tile and component counts of the codestream's size
// marker before the library sees them: it allocates its tables from them as
// it reads the header, so a damaged count would cost hundreds of megabytes
// before the decoded size could be refused.
bool sizeMarkerAcceptable(const std::uint8_t* codestream, std::size_t size, std::string& error)
{
    // SOC, then the SIZ marker: length, capabilities, the reference grid,
    // the image and tile offsets and sizes, the component count.
    if (size < 42 || codestream[2] != 0xFF || codestream[3] != 0x51) {
        error = "no size marker after the start of the codestream";
        return false;
    }
    const std::uint8_t* siz = codestream + 4;
    const std::int64_t gridWidth = bigEndian(siz + 4, 4);
    const std::int64_t gridHeight = bigEndian(siz + 8, 4);
    const std::int64_t imageX = bigEndian(siz + 12, 4);
    const std::int64_t imageY = bigEndian(siz + 16, 4);
    const std::int64_t tileWidth = bigEndian(siz + 20, 4);
    const std::int64_t tileHeight = bigEndian(siz + 24, 4);
    const std::int64_t tileX = bigEndian(siz + 28, 4);
    const std::int64_t tileY = bigEndian(siz + 32, 4);
    const std::int64_t components = bigEndian(siz + 36, 2);
    const std::int64_t width = gridWidth - imageX;
    const std::int64_t height = gridHeight - imageY;
    if (width <= 0 || height <= 0 || !PictureSize::Allowed(width, height)) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                " out of range";
        return false;
    }
    if (tileWidth <= 0 || tileHeight <= 0 || tileX > imageX || tileY > imageY) {
        error = "tile grid out of range";
        return false;
    }
    const std::int64_t columns = (gridWidth - tileX + tileWidth - 1) / tileWidth;
    const std::int64_t rows = (gridHeight - tileY + tileHeight - 1) / tileHeight;
    if (columns * rows > Jpeg2000Decoder::kMaxTiles) {
        error = std::to_string(columns * rows) + " tiles, more than a texture has";
        return false;
    }
    if (components < 1 || components > 4) {
        error = std::to_string(components) + " components, more than a texture has";
        return false;
    }
    return true;
}

// Brings a component's samples of any precision and sign to 0..255, in the
// library's own buffer. Unsigned 8-bit samples stay as they are: eightBits
// clamps them as it reads them, in the same pass that stores them.
void scaleToEightBits(opj_image_comp_t& comp, std::size_t count)
{
    const int precision = static_cast<int>(comp.prec);
    if (precision == 8 && !comp.sgnd) return;
    OPJ_INT32* samples = comp.data;
    const std::int64_t bias = comp.sgnd ? (std::int64_t{1} << (precision - 1)) : 0;
    const std::int64_t top = (std::int64_t{1} << precision) - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int64_t v = std::clamp<std::int64_t>(samples[i] + bias, 0, top);
        samples[i] = static_cast<OPJ_INT32>(precision > 8 ? v >> (precision - 8) : v * 255 / top);
    }
}

// Plain comparisons rather than std::clamp, whose references keep the
// compiler from turning the loops that call this into vector code.
inline std::uint8_t eightBits(OPJ_INT32 sample)
{
    return static_cast<std::uint8_t>(sample < 0 ? 0 : sample > 255 ? 255 : sample);
}

// Calls store(i) for every i below count, in blocks of a fixed length: GCC
// makes vector code at -O2 only of loops whose trip count it knows. The
// functions that call it stay out of line: inlined into their caller, they
// lose that at -O2 all the same.
template <typename Store>
void inBlocks(std::size_t count, Store store)
{
    constexpr std::size_t kBlock = 16;
    std::size_t i = 0;
    for (; i + kBlock <= count; i += kBlock) {
        for (std::size_t j = i; j < i + kBlock; ++j) store(j);
    }
    for (; i < count; ++i) store(i);
}

// The colour of the engine's pixels from the samples of the colour
// channels (scaled by scaleToEightBits), alpha left 0. Each pixel is written
// as the word 0xAARRGGBB that KrRGBA overlays: whole words, unlike single
// bytes, become vector code. The pixels share no memory with the samples:
// said so, the compiler needs no check of that first.
[[gnu::noinline]] void storeColour(const OPJ_INT32* __restrict red,
                                   const OPJ_INT32* __restrict green,
                                   const OPJ_INT32* __restrict blue, std::size_t count,
                                   std::uint8_t* __restrict pixels)
{
    inBlocks(count, [=](std::size_t i) {
        const std::uint32_t word = std::uint32_t{eightBits(red[i])} << 16 |
                                   std::uint32_t{eightBits(green[i])} << 8 | eightBits(blue[i]);
        std::memcpy(pixels + sizeof(KrRGBA) * i, &word, sizeof word);
    });
}

// The alpha of the engine's pixels, the rest of each word kept.
[[gnu::noinline]] void storeAlpha(const OPJ_INT32* __restrict opacity, std::size_t count,
                                  std::uint8_t* __restrict pixels)
{
    inBlocks(count, [=](std::size_t i) {
        std::uint32_t word;
        std::memcpy(&word, pixels + sizeof(KrRGBA) * i, sizeof word);
        word = (word & 0x00FFFFFFu) | std::uint32_t{eightBits(opacity[i])} << 24;
        std::memcpy(pixels + sizeof(KrRGBA) * i, &word, sizeof word);
    });
}

// The library's picture of one stream, its first components decoded, every
// one of them width x height samples; null, with the reason in error, when
// it cannot be had.
std::unique_ptr<opj_image_t, ImageDeleter> decodeImage(const std::uint8_t* data, std::size_t size,
                                                       int components, std::string& error)
{
    error.clear();
    if (components < 1 || components > 4) {
        error = "1 to 4 components can be decoded, not " + std::to_string(components);
        return nullptr;
    }
    OPJ_CODEC_FORMAT format;
    const std::uint8_t* codestream = data;
    std::size_t codestreamSize = size;
    if (data != nullptr && startsWith(data, size, kCodestreamMagic, sizeof kCodestreamMagic)) {
        format = OPJ_CODEC_J2K;
    } else if (data != nullptr && startsWith(data, size, kJp2Magic, sizeof kJp2Magic)) {
        format = OPJ_CODEC_JP2;
        codestream = jp2Codestream(data, size, codestreamSize);
        if (!codestream || !startsWith(codestream, codestreamSize, kCodestreamMagic, 2)) {
            error = "JP2 file without a codestream";
            return nullptr;
        }
    } else {
        error = "not a JPEG-2000 stream";
        return nullptr;
    }
    if (!sizeMarkerAcceptable(codestream, codestreamSize, error)) return nullptr;

    std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_decompress(format));
    if (!codec) {
        error = "no decoder";
        return nullptr;
    }
    std::string libraryError;
    opj_set_error_handler(codec.get(), keepFirstError, &libraryError);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters)) {
        error = "decoder set-up failed";
        return nullptr;
    }
    // On the calling thread alone: textures decode on the loader, a thread
    // of its own beside the main one, and the library's workers would be a
    // pool started for every codestream, costing more CPU time than they
    // save and, on a small texture, a hundred times the decode. Said here
    // because the library's default follows OPJ_NUM_THREADS.
    opj_codec_set_threads(codec.get(), 0);

    MemorySource source{data, size, 0};
    const OPJ_SIZE_T chunk = std::min<std::size_t>(size, OPJ_J2K_STREAM_CHUNK_SIZE);
    std::unique_ptr<opj_stream_t, StreamDeleter> stream(opj_stream_create(chunk, OPJ_TRUE));
    if (!stream) {
        error = "no stream";
        return nullptr;
    }
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    opj_stream_set_user_data_length(stream.get(), size);
    opj_stream_set_read_function(stream.get(), readSource);
    opj_stream_set_skip_function(stream.get(), skipSource);
    opj_stream_set_seek_function(stream.get(), seekSource);

    const auto failed = [&](const char* what) {
        error = what;
        if (!libraryError.empty()) error += ": " + libraryError;
        return nullptr;
    };

    opj_image_t* rawImage = nullptr;
    const bool headerRead = opj_read_header(stream.get(), codec.get(), &rawImage);
    std::unique_ptr<opj_image_t, ImageDeleter> image(rawImage);
    if (!headerRead || !image) return failed("header does not decode");

    const std::int64_t width = std::int64_t{image->x1} - image->x0;
    const std::int64_t height = std::int64_t{image->y1} - image->y0;
    if (width <= 0 || height <= 0 || !PictureSize::Allowed(width, height)) {
        error = "picture size " + std::to_string(width) + "x" + std::to_string(height) +
                " out of range";
        return nullptr;
    }
    if (image->numcomps < static_cast<OPJ_UINT32>(components)) {
        error = std::to_string(image->numcomps) + " components, " + std::to_string(components) +
                " needed";
        return nullptr;
    }
    for (int c = 0; c < components; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        if (comp.dx != 1 || comp.dy != 1 || comp.prec < 1 || comp.prec > 31) {
            return failed("unsupported component layout");
        }
    }

    // Only the components asked for are decoded (a colour stream may carry
    // its own alpha).
    if (image->numcomps > static_cast<OPJ_UINT32>(components)) {
        OPJ_UINT32 wanted[4] = {0, 1, 2, 3};
        if (!opj_set_decoded_components(codec.get(), static_cast<OPJ_UINT32>(components), wanted,
                                        OPJ_FALSE)) {
            return failed("components cannot be chosen");
        }
    }

    if (!opj_decode(codec.get(), stream.get(), image.get())) return failed("data does not decode");
    if (!opj_end_decompress(codec.get(), stream.get())) return failed("data does not decode");

    for (int c = 0; c < components; ++c) {
        const opj_image_comp_t& comp = image->comps[c];
        if (comp.data == nullptr || comp.w != width || comp.h != height) {
            return failed("component of another size");
        }
    }
    return image;
}

int widthOf(const opj_image_t& image)
{
    return static_cast<int>(image.x1 - image.x0);
}
int heightOf(const opj_image_t& image)
{
    return static_cast<int>(image.y1 - image.y0);
}

}  // namespace

bool Jpeg2000Decoder::Decode(const std::uint8_t* data, std::size_t size, int components,
                             Jpeg2000Picture& out, std::string& error)
{
    out = Jpeg2000Picture();
    const auto image = decodeImage(data, size, components, error);
    if (!image) return false;
    out.width = widthOf(*image);
    out.height = heightOf(*image);
    out.components = components;
    const std::size_t count = static_cast<std::size_t>(out.width) * out.height;
    out.planes.resize(count * components);
    for (int c = 0; c < components; ++c) {
        scaleToEightBits(image->comps[c], count);
        const OPJ_INT32* samples = image->comps[c].data;
        std::uint8_t* plane = out.planes.data() + count * c;
        for (std::size_t i = 0; i < count; ++i) plane[i] = eightBits(samples[i]);
    }
    return true;
}

std::unique_ptr<KrRGBA[]> Jpeg2000Decoder::DecodeTexturePixels(
    const std::uint8_t* colour, std::size_t colourSize, const std::uint8_t* alpha,
    std::size_t alphaSize, int& width, int& height, std::string& error)
{
    width = 0;
    height = 0;
    // Each picture goes into the pixels as soon as it is decoded, and its
    // samples are freed before the next decode. With the colour's 32-bit
    // samples, the alpha's and the pixels all held at once, the heap grew
    // past what the allocator keeps between two decodes, and every texture
    // paid a page fault for each page of it again, more than its copies.
    auto colourImage = decodeImage(colour, colourSize, 3, error);
    if (!colourImage) {
        error = "colour stream: " + error;
        return nullptr;
    }
    const int colourWidth = widthOf(*colourImage);
    const int colourHeight = heightOf(*colourImage);
    const std::size_t count = static_cast<std::size_t>(colourWidth) * colourHeight;
    for (int c = 0; c < 3; ++c) scaleToEightBits(colourImage->comps[c], count);
    std::unique_ptr<KrRGBA[]> pixels(new KrRGBA[count]);
    storeColour(colourImage->comps[0].data, colourImage->comps[1].data, colourImage->comps[2].data,
                count, reinterpret_cast<std::uint8_t*>(pixels.get()));
    colourImage.reset();

    const auto alphaImage = decodeImage(alpha, alphaSize, 1, error);
    if (!alphaImage) {
        error = "alpha stream: " + error;
        return nullptr;
    }
    if (colourWidth != widthOf(*alphaImage) || colourHeight != heightOf(*alphaImage)) {
        error = "colour picture " + std::to_string(colourWidth) + "x" +
                std::to_string(colourHeight) + " and alpha picture " +
                std::to_string(widthOf(*alphaImage)) + "x" + std::to_string(heightOf(*alphaImage)) +
                " differ in size";
        return nullptr;
    }
    scaleToEightBits(alphaImage->comps[0], count);
    storeAlpha(alphaImage->comps[0].data, count, reinterpret_cast<std::uint8_t*>(pixels.get()));
    width = colourWidth;
    height = colourHeight;
    return pixels;
}
