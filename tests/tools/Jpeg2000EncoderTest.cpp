#include "tools/vaultwriter/Jpeg2000Encoder.h"

#include <gtest/gtest.h>
#include <openjpeg.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using vaultwriter::Jpeg2000Container;
using vaultwriter::Jpeg2000Plane;
using vaultwriter::Picture;
using vaultwriter::Pixel;

struct Source {
    const std::string* bytes;
    std::size_t position;
};

OPJ_SIZE_T SourceRead(void* buffer, OPJ_SIZE_T count, void* user)
{
    Source& source = *static_cast<Source*>(user);
    const std::size_t left = source.bytes->size() - source.position;
    if (left == 0) return OPJ_SIZE_T(-1);
    const std::size_t n = count < left ? count : left;
    std::memcpy(buffer, source.bytes->data() + source.position, n);
    source.position += n;
    return n;
}

OPJ_OFF_T SourceSkip(OPJ_OFF_T count, void* user)
{
    Source& source = *static_cast<Source*>(user);
    source.position += std::size_t(count);
    return count;
}

OPJ_BOOL SourceSeek(OPJ_OFF_T position, void* user)
{
    static_cast<Source*>(user)->position = std::size_t(position);
    return OPJ_TRUE;
}

struct ImageDeleter {
    void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
using Image = std::unique_ptr<opj_image_t, ImageDeleter>;

// OpenJPEG's own decoder, so the test checks the streams against the library
// that reads them rather than against the encoder's code.
Image Decode(const std::string& bytes, Jpeg2000Container container)
{
    opj_codec_t* codec = opj_create_decompress(container == Jpeg2000Container::Jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_setup_decoder(codec, &parameters);
    Source source{&bytes, 0};
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    opj_stream_set_user_data(stream, &source, nullptr);
    opj_stream_set_user_data_length(stream, bytes.size());
    opj_stream_set_read_function(stream, SourceRead);
    opj_stream_set_skip_function(stream, SourceSkip);
    opj_stream_set_seek_function(stream, SourceSeek);
    opj_image_t* raw = nullptr;
    Image image;
    if (opj_read_header(stream, codec, &raw)) {
        image.reset(raw);
        if (!opj_decode(codec, stream, raw) || !opj_end_decompress(codec, stream)) image.reset();
    }
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    return image;
}

Picture Pattern(int width, int height)
{
    Picture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.Set(x, y, Pixel(std::uint8_t(x * 7 + y), std::uint8_t(255 - x * y), std::uint8_t(y * 13),
                                    std::uint8_t(x * 31 + y * 5)));
    return picture;
}

struct Case {
    Jpeg2000Container container;
    int width;
    int height;
};

class Jpeg2000EncodeTest : public testing::TestWithParam<Case> {};

TEST_P(Jpeg2000EncodeTest, IsLosslessWithTheComponentsTheReaderExpects)
{
    const Case c = GetParam();
    const Picture picture = Pattern(c.width, c.height);
    std::string colour = "kept";
    std::string alpha;
    ASSERT_TRUE(vaultwriter::EncodeJpeg2000(picture, Jpeg2000Plane::Colour, c.container, colour));
    ASSERT_TRUE(vaultwriter::EncodeJpeg2000(picture, Jpeg2000Plane::Alpha, c.container, alpha));
    ASSERT_EQ(colour.substr(0, 4), "kept");
    colour.erase(0, 4);

    const std::string magic = c.container == Jpeg2000Container::Codestream
                                  ? std::string("\xFF\x4F\xFF\x51", 4)
                                  : std::string("\0\0\0\x0CjP  \r\n\x87\n", 12);
    EXPECT_EQ(colour.substr(0, magic.size()), magic);
    EXPECT_EQ(alpha.substr(0, magic.size()), magic);

    const Image rgb = Decode(colour, c.container);
    const Image grey = Decode(alpha, c.container);
    ASSERT_TRUE(rgb && grey);
    ASSERT_EQ(rgb->numcomps, 3u);
    ASSERT_EQ(grey->numcomps, 1u);
    ASSERT_EQ(rgb->comps[0].w, OPJ_UINT32(c.width));
    ASSERT_EQ(rgb->comps[0].h, OPJ_UINT32(c.height));
    ASSERT_EQ(grey->comps[0].w, OPJ_UINT32(c.width));
    int mismatches = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t p = picture.pixels[i];
        mismatches += rgb->comps[0].data[i] != vaultwriter::RedOf(p);
        mismatches += rgb->comps[1].data[i] != vaultwriter::GreenOf(p);
        mismatches += rgb->comps[2].data[i] != vaultwriter::BlueOf(p);
        mismatches += grey->comps[0].data[i] != vaultwriter::AlphaOf(p);
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Jpeg2000EncodeTest,
                         testing::Values(Case{Jpeg2000Container::Codestream, 70, 33},
                                         Case{Jpeg2000Container::Jp2, 64, 64},
                                         Case{Jpeg2000Container::Codestream, 1, 1},
                                         Case{Jpeg2000Container::Jp2, 3, 200}),
                         [](const testing::TestParamInfo<Case>& info) {
                             const Case& c = info.param;
                             return std::string(c.container == Jpeg2000Container::Jp2 ? "Jp2" : "Codestream") + "_" +
                                    std::to_string(c.width) + "x" + std::to_string(c.height);
                         });

TEST(Jpeg2000EncodeTest, RefusesAnEmptyPicture)
{
    std::string out = "kept";
    EXPECT_FALSE(vaultwriter::EncodeJpeg2000(Picture(), Jpeg2000Plane::Colour, Jpeg2000Container::Codestream, out));
    EXPECT_FALSE(vaultwriter::EncodeJpeg2000(Picture(0, 5), Jpeg2000Plane::Alpha, Jpeg2000Container::Jp2, out));
    EXPECT_EQ(out, "kept");
}

} // namespace
