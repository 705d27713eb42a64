#include "engine/resources/KrCanvasResource.h"
#include "engine/pixels/KrCollisionMask.h"
#include "engine/pixels/KrLoadPools.h"
#include "engine/pixels/KrRle.h"
#include "engine/KrRect.h"
#include "engine/KrStream.h"
#include "engine/KrTransform.h"
#include "tools/vaultwriter/BitWriter.h"
#include "tools/vaultwriter/ByteWriter.h"
#include "tools/vaultwriter/RecordEncoder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vaultwriter::Pixel;

// A frame record built field by field, for streams the writer library would
// never produce.
struct HandFrame {
    std::uint16_t flags = 0;
    std::int32_t xOffset = 0;
    std::int32_t yOffset = 0;
    std::int32_t width = 0;
    std::int32_t lines = 0;
    std::int32_t horizontalAdvance = 0;
    std::int32_t verticalAdvance = 0;
    std::int32_t extra = 0;
    // red, green, blue, alpha
    std::array<std::uint8_t, 4> minimum{};
    std::array<std::uint8_t, 4> bits{};
    vaultwriter::BitWriter stream;

    static HandFrame Sized(std::int32_t width, std::int32_t lines)
    {
        HandFrame f;
        f.width = width;
        f.lines = lines;
        return f;
    }
    // The count may take more bits than it needs, which moves what follows
    // within its bytes.
    void Line(std::uint32_t lineFlags, std::uint32_t segments, int spareCountBits = 0)
    {
        stream.Put(lineFlags, 2);
        const int k = vaultwriter::BitWidth(segments) + spareCountBits;
        stream.Put(k, 4);
        stream.Put(segments, k);
    }
    void Segment(std::uint32_t first, std::uint32_t last, std::uint32_t segmentFlags = 0)
    {
        stream.Put(segmentFlags, 3);
        const int k = vaultwriter::BitWidth(first > last ? first : last);
        stream.Put(k, 4);
        stream.Put(first, k);
        stream.Put(last, k);
    }
    // Values above the channel minima, each of its channel's bit count.
    void Values(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a)
    {
        const std::uint32_t values[4] = {r, g, b, a};
        for (int c = 0; c < 4; ++c) stream.Put(values[c], bits[c]);
    }

    std::string Bytes() const
    {
        vaultwriter::ByteWriter out;
        out.LE16(flags);
        for (std::int32_t v : {xOffset, yOffset, width, lines, horizontalAdvance, verticalAdvance, extra})
            out.SLE32(v);
        for (int c = 0; c < 4; ++c) {
            out.Byte(minimum[c]);
            out.Byte(bits[c]);
        }
        out.Bytes(stream.Bytes());
        return out.Take();
    }
};

struct ReadResult {
    bool ok = false;
    bool failed = false;
    std::string error;
    std::uint64_t left = 0;
};

// The record is read from a heap block of exactly its size, so that the
// address sanitizer build sees any read past its end.
ReadResult readFrame(KrRle& frame, const std::string& bytes)
{
    const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
    std::memcpy(exact.get(), bytes.data(), bytes.size());
    KrStream stream(exact.get(), bytes.size());
    ReadResult result;
    result.ok = frame.Read(stream);
    result.failed = stream.Failed();
    result.error = stream.Error();
    result.left = stream.Remaining();
    return result;
}

// A pixel of the frame as 0xAARRGGBB; 0 where no segment covers it.
std::uint32_t pixelOf(const KrRle& frame, int x, int y)
{
    const KrRGBA* p = frame.PixelAt(x, y);
    return p ? Pixel(p->red, p->green, p->blue, p->alpha) : 0;
}

struct Expected {
    int x;
    int y;
    std::uint32_t pixel;  // 0: no segment there
};

struct DecodeCase {
    const char* name;
    HandFrame (*build)();
    std::vector<Expected> pixels;
    bool translucent;
};

HandFrame onePixelFromMinima()
{
    HandFrame f = HandFrame::Sized(1, 1);
    f.minimum = {10, 20, 30, 255};
    f.Line(0, 1);
    f.Segment(0, 0);
    f.Values(0, 0, 0, 0);
    return f;
}

// Red is constant (0 bits), the other channels use odd bit counts so values
// straddle byte boundaries.
HandFrame mixedBitCounts()
{
    HandFrame f = HandFrame::Sized(3, 1);
    f.flags = 1;
    f.minimum = {200, 1, 0, 100};
    f.bits = {0, 3, 5, 8};
    f.Line(1, 1);
    f.Segment(0, 2, 1);
    f.Values(0, 7, 31, 0);
    f.Values(0, 0, 16, 127);
    f.Values(0, 5, 1, 155);
    return f;
}

// An empty line between two lines, and two segments with a gap on one line.
HandFrame gapsAndEmptyLines()
{
    HandFrame f = HandFrame::Sized(6, 3);
    f.minimum[3] = 255;
    f.bits[0] = 8;
    f.Line(0, 2);
    f.Segment(0, 1);
    f.Values(1, 0, 0, 0);
    f.Values(2, 0, 0, 0);
    f.Segment(4, 5);
    f.Values(3, 0, 0, 0);
    f.Values(4, 0, 0, 0);
    f.Line(0, 0);
    f.Line(0, 1);
    f.Segment(5, 5);
    f.Values(9, 0, 0, 0);
    return f;
}

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.name; }

class KrRleDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KrRleDecodeTest, DecodesPixelsAndConsumesTheWholeRecord)
{
    const DecodeCase& c = GetParam();
    const std::string bytes = c.build().Bytes();
    KrRle frame;
    const ReadResult result = readFrame(frame, bytes);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.left, 0u);
    EXPECT_EQ(frame.IsTranslucent(), c.translucent);
    for (const Expected& e : c.pixels)
        EXPECT_EQ(pixelOf(frame, e.x, e.y), e.pixel) << "at " << e.x << ", " << e.y;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, KrRleDecodeTest,
    ::testing::Values(
        DecodeCase{"OnePixelFromMinima", onePixelFromMinima, {{0, 0, Pixel(10, 20, 30, 255)}}, false},
        DecodeCase{"MixedBitCounts",
                   mixedBitCounts,
                   {{0, 0, Pixel(200, 8, 31, 100)},
                    {1, 0, Pixel(200, 1, 16, 227)},
                    {2, 0, Pixel(200, 6, 1, 255)}},
                   true},
        DecodeCase{"GapsAndEmptyLines",
                   gapsAndEmptyLines,
                   {{0, 0, Pixel(1, 0, 0, 255)},
                    {1, 0, Pixel(2, 0, 0, 255)},
                    {2, 0, 0},
                    {4, 0, Pixel(3, 0, 0, 255)},
                    {5, 0, Pixel(4, 0, 0, 255)},
                    {0, 1, 0},
                    {5, 2, Pixel(9, 0, 0, 255)},
                    {4, 2, 0}},
                   false}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    HandFrame (*build)();
};

HandFrame lastBeforeFirst()
{
    HandFrame f = HandFrame::Sized(8, 1);
    f.Line(0, 1);
    f.Segment(5, 2);
    return f;
}

HandFrame lastAtWidth()
{
    HandFrame f = HandFrame::Sized(4, 1);
    f.Line(0, 1);
    f.Segment(1, 4);
    for (int i = 0; i < 4; ++i) f.Values(0, 0, 0, 0);
    return f;
}

HandFrame nineBitChannel()
{
    HandFrame f = HandFrame::Sized(1, 1);
    f.bits[2] = 9;
    f.Line(0, 1);
    f.Segment(0, 0);
    f.stream.Put(0, 9);
    return f;
}

HandFrame channelBeyond255()
{
    HandFrame f = HandFrame::Sized(2, 1);
    f.minimum[1] = 250;
    f.bits[1] = 4;
    f.Line(0, 1);
    f.Segment(0, 1);
    f.Values(0, 5, 0, 0);
    f.Values(0, 6, 0, 0);
    return f;
}

HandFrame overlappingSegments()
{
    HandFrame f = HandFrame::Sized(8, 1);
    f.Line(0, 2);
    f.Segment(0, 3);
    f.Segment(3, 5);
    return f;
}

HandFrame streamEndsInsideALine()
{
    HandFrame f = HandFrame::Sized(8, 2);
    f.bits[0] = 8;
    f.Line(0, 1);
    f.Segment(0, 7);
    f.Values(1, 0, 0, 0);
    return f;
}

HandFrame negativeWidth()
{
    HandFrame f = HandFrame::Sized(-1, 1);
    f.Line(0, 0);
    return f;
}

HandFrame hugeLineCount()
{
    HandFrame f = HandFrame::Sized(1, 0x7FFFFFFF);
    f.Line(0, 0);
    return f;
}

// One empty line per row: the smallest record of that size.
HandFrame emptyLines(std::int32_t width, std::int32_t lines)
{
    HandFrame f = HandFrame::Sized(width, lines);
    for (std::int32_t y = 0; y < lines; ++y) f.Line(0, 0);
    return f;
}

HandFrame widerThanAPicture() { return emptyLines(8193, 1); }

HandFrame morePixelsThanAPicture() { return emptyLines(4097, 4097); }

// The record is small, the size it claims is not: a canvas copy of it would
// take gigabytes.
HandFrame hugeWidthWithOnePixel()
{
    HandFrame f = HandFrame::Sized(0x7FFFFFFF, 1);
    f.Line(0, 1);
    f.Segment(0, 0);
    f.Values(0, 0, 0, 0);
    return f;
}

HandFrame advanceBeyondAPicture()
{
    HandFrame f = onePixelFromMinima();
    f.horizontalAdvance = 8193;
    return f;
}

HandFrame negativeAdvanceBeyondAPicture()
{
    HandFrame f = onePixelFromMinima();
    f.verticalAdvance = -0x7FFFFFFF;
    return f;
}

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class KrRleBadStreamTest : public ::testing::TestWithParam<BadCase> {};

// A damaged frame is refused as a whole: the stream carries the reason (which
// the vault loader logs) and the frame stays empty.
TEST_P(KrRleBadStreamTest, RejectsTheFrame)
{
    const std::string bytes = GetParam().build().Bytes();
    KrRle frame;
    const ReadResult result = readFrame(frame, bytes);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(frame.Height(), 0);
    EXPECT_EQ(frame.Lines(), nullptr);
    EXPECT_FALSE(frame.HitTest(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Streams, KrRleBadStreamTest,
    ::testing::Values(BadCase{"LastBeforeFirst", lastBeforeFirst}, BadCase{"LastAtWidth", lastAtWidth},
                      BadCase{"NineBitChannel", nineBitChannel},
                      BadCase{"ChannelBeyond255", channelBeyond255},
                      BadCase{"OverlappingSegments", overlappingSegments},
                      BadCase{"StreamEndsInsideALine", streamEndsInsideALine},
                      BadCase{"NegativeWidth", negativeWidth}, BadCase{"HugeLineCount", hugeLineCount},
                      BadCase{"WiderThanAPicture", widerThanAPicture},
                      BadCase{"MorePixelsThanAPicture", morePixelsThanAPicture},
                      BadCase{"HugeWidthWithOnePixel", hugeWidthWithOnePixel},
                      BadCase{"AdvanceBeyondAPicture", advanceBeyondAPicture},
                      BadCase{"NegativeAdvanceBeyondAPicture", negativeAdvanceBeyondAPicture}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(KrRleReadTest, KeepsOnlyTheFlagBitsTheFileDefinesAndTheHeaderValues)
{
    HandFrame f = onePixelFromMinima();
    f.flags = 0xFFFE;
    f.xOffset = -3;
    f.yOffset = 7;
    f.horizontalAdvance = 11;
    f.verticalAdvance = -2;
    f.extra = 99;
    KrRle frame;
    ASSERT_TRUE(readFrame(frame, f.Bytes()).ok);
    EXPECT_EQ(frame.FrameFlags(), 0u);
    EXPECT_EQ(frame.XOffset(), -3);
    EXPECT_EQ(frame.YOffset(), 7);
    EXPECT_EQ(frame.HorizontalAdvance(), 11);
    EXPECT_EQ(frame.VerticalAdvance(), -2);
    EXPECT_EQ(frame.Extra(), 99);
}

TEST(KrRleReadTest, FramesAtThePictureBoundAreRead)
{
    for (HandFrame f : {emptyLines(8192, 1), emptyLines(1, 8192), emptyLines(4096, 4096)}) {
        f.horizontalAdvance = 8192;
        f.verticalAdvance = -8192;
        KrRle frame;
        const ReadResult result = readFrame(frame, f.Bytes());
        EXPECT_TRUE(result.ok) << f.width << "x" << f.lines << ": " << result.error;
        EXPECT_EQ(frame.Width(), f.width);
        EXPECT_EQ(frame.Height(), f.lines);
        EXPECT_EQ(frame.HorizontalAdvance(), 8192);
    }
}

TEST(KrRleReadTest, FrameWithoutLinesIsEmptyButNotAnError)
{
    HandFrame f;
    f.width = 5;
    KrRle frame;
    const ReadResult result = readFrame(frame, f.Bytes());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(frame.Lines(), nullptr);
}

// What the writer library encodes, the reader decodes: pixels, and a
// constant channel stored as its minimum alone.
TEST(KrRleReadTest, ReadsWhatTheWriterEncodes)
{
    vaultwriter::Picture picture(7, 5, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            if ((x + 2 * y) % 5 != 0) picture.Set(x, y, Pixel(200, std::uint8_t(x * 30), std::uint8_t(y * 50), std::uint8_t(60 + x * y)));
    const vaultwriter::RleFrame source = vaultwriter::RleFrame::FromPicture(picture, 2, 1);
    std::string bytes;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(source, bytes));
    KrRle frame;
    const ReadResult result = readFrame(frame, bytes);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.left, 0u);
    EXPECT_EQ(frame.XOffset(), -2);
    EXPECT_EQ(frame.YOffset(), -1);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(pixelOf(frame, x, y), picture.At(x, y)) << x << ", " << y;
}

// Pictures of odd widths and of every kind of run the writer makes, decoded
// whole: from the heap and from load pools whose memory held other bytes
// before, with the next record's bytes following, as in a vault.
struct PictureCase {
    const char* name;
    vaultwriter::Picture (*build)();
};

std::uint32_t noise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state;
}

vaultwriter::Picture onePixel()
{
    return vaultwriter::Picture(1, 1, Pixel(1, 2, 3));
}

// Every channel uses all 8 bits, alpha included.
vaultwriter::Picture fullNoiseOddWidth()
{
    vaultwriter::Picture p(257, 9, 0);
    std::uint32_t state = 7;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 257; ++x) p.Set(x, y, noise(state) | 0x01000000u);
    return p;
}

// Opaque runs, translucent runs and holes on the same lines.
vaultwriter::Picture runsAndHoles()
{
    vaultwriter::Picture p(33, 11, 0);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 33; ++x) {
            const int kind = (x / 3 + y) % 4;
            if (kind == 0) continue;
            p.Set(x, y,
                  Pixel(std::uint8_t(x * 7), std::uint8_t(y * 20), std::uint8_t(x ^ y),
                        kind == 1 ? 255 : std::uint8_t(40 * kind)));
        }
    return p;
}

// One flat colour: no channel takes a bit.
vaultwriter::Picture flatColour()
{
    return vaultwriter::Picture(13, 5, Pixel(9, 99, 199, 255));
}

// Empty lines between pixels, and columns wide enough for 11-bit numbers.
vaultwriter::Picture emptyLinesWideColumns()
{
    vaultwriter::Picture p(1501, 7, 0);
    std::uint32_t state = 3;
    for (int y = 0; y < 7; y += 3)
        for (int x = y; x < 1501; x += 1 + y)
            p.Set(x, y, Pixel(std::uint8_t(noise(state)), 17, std::uint8_t(x), 255));
    return p;
}

// Channels of 1 to 7 bits, so pixels straddle bytes at every offset.
vaultwriter::Picture fewBitsStraddling()
{
    vaultwriter::Picture p(31, 17, 0);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 31; ++x)
            p.Set(x, y,
                  Pixel(std::uint8_t(100 + x % 2), std::uint8_t(50 + (x + y) % 8),
                        std::uint8_t(y % 128), std::uint8_t(128 + (x * y) % 64)));
    return p;
}

// Two bits a channel, alpha included, over a frame large enough to be
// worth a table of every pixel value.
vaultwriter::Picture twoBitsAChannel()
{
    vaultwriter::Picture p(65, 33, 0);
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 65; ++x)
            p.Set(x, y,
                  Pixel(std::uint8_t(96 + x % 4), std::uint8_t(64 + y % 4),
                        std::uint8_t(32 + (x ^ y) % 4), std::uint8_t(252 + (x + y) % 4)));
    return p;
}

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.name;
}

class KrRlePictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(KrRlePictureTest, DecodesEveryPixelOfThePicture)
{
    const vaultwriter::Picture picture = GetParam().build();
    const vaultwriter::RleFrame source = vaultwriter::RleFrame::FromPicture(picture);
    std::string bytes;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(source, bytes));
    const std::string following(11, '\xA5');
    const vaultwriter::PoolCounts counts = vaultwriter::CountPools(source);

    for (const bool pooled : {false, true}) {
        SCOPED_TRACE(pooled ? "pools" : "heap");
        KrLoadPools pools;
        // Freed and made again at the same size, the blocks usually come
        // back at the same place with the marks still in them.
        pools.Create(counts.a, counts.b, counts.c, 1u << 24);
        for (KrLoadPools::Kind kind :
             {KrLoadPools::PIXELS, KrLoadPools::LINES, KrLoadPools::SEGMENTS}) {
            KrLoadPool& pool = pools.Pool(kind);
            if (void* all = pool.Take(pool.Capacity()))
                std::memset(all, 0xC3, pool.Capacity() * pool.UnitBytes());
        }
        pools.Create(counts.a, counts.b, counts.c, 1u << 24);
        KrLoadPools::Scope scope(pooled ? &pools : nullptr);

        KrRle frame;
        const ReadResult result = readFrame(frame, bytes + following);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.left, following.size());
        EXPECT_EQ(pools.HeapFallbacks(), 0u);
        ASSERT_EQ(frame.Width(), picture.width);
        ASSERT_EQ(frame.Height(), picture.height);
        bool translucent = false;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint32_t expected = picture.At(x, y);
                translucent = translucent || (expected != 0 && expected >> 24 != 255);
                ASSERT_EQ(pixelOf(frame, x, y), expected) << x << ", " << y;
            }
        EXPECT_EQ(frame.IsTranslucent(), translucent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, KrRlePictureTest,
    ::testing::Values(PictureCase{"OnePixel", onePixel},
                      PictureCase{"FullNoiseOddWidth", fullNoiseOddWidth},
                      PictureCase{"RunsAndHoles", runsAndHoles},
                      PictureCase{"FlatColour", flatColour},
                      PictureCase{"EmptyLinesWideColumns", emptyLinesWideColumns},
                      PictureCase{"FewBitsStraddling", fewBitsStraddling},
                      PictureCase{"TwoBitsAChannel", twoBitsAChannel}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Every cut of a frame record fails cleanly, and flipped bits either read
// within the record or fail (the address sanitizer build checks the reads).
// The second picture's runs are long enough to be decoded in groups of
// pixels, which read ahead of the pixel they decode.
TEST(KrRleReadTest, TruncatedOrFlippedRecordsStayInsideTheirBytes)
{
    vaultwriter::Picture shortRuns(6, 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = y; x < 6; ++x)
            shortRuns.Set(
                x, y, Pixel(std::uint8_t(x * 40), 90, std::uint8_t(y * 60), std::uint8_t(100 + x)));
    vaultwriter::Picture longRuns(37, 3, 0);
    std::uint32_t state = 5;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 37 - y; ++x) longRuns.Set(x, y, noise(state) | 0x80000000u);
    for (const vaultwriter::Picture* picture : {&shortRuns, &longRuns}) {
        SCOPED_TRACE(picture->width);
        std::string bytes;
        ASSERT_TRUE(
            vaultwriter::EncodeRleFrame(vaultwriter::RleFrame::FromPicture(*picture), bytes));
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            KrRle frame;
            const ReadResult result = readFrame(frame, bytes.substr(0, size));
            EXPECT_FALSE(result.ok) << "cut at " << size;
            EXPECT_TRUE(result.failed) << "cut at " << size;
        }
        for (std::size_t bit = 0; bit < bytes.size() * 8; ++bit) {
            std::string flipped = bytes;
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
            KrRle frame;
            const ReadResult result = readFrame(frame, flipped);
            if (!result.ok) {
                EXPECT_EQ(frame.Lines(), nullptr) << "bit " << bit;
                continue;
            }
            for (int y = 0; y < frame.Height(); ++y)
                for (int x = 0; x < 64; ++x)
                    frame.HitTest(x + frame.XOffset(), y + frame.YOffset());
        }
    }
}

// Every bit count 0 to 8 of each channel, with runs of many lengths that
// start at every bit of a byte. Long runs are decoded in groups of pixels,
// the rest of a run and runs near the end of the bytes one pixel at a time;
// each frame is read from the bytes of its record alone and with more bytes
// after them, and both give the pixels the stream holds.
TEST(KrRleReadTest, DecodesEveryChannelWidthAtEveryBitOffset)
{
    constexpr int kWidth = 64;
    constexpr int kLines = 8;
    // First column and pixel count of each line's two runs.
    constexpr int kRuns[kLines][4] = {{0, 1, 3, 40},  {2, 5, 9, 33},   {0, 8, 10, 16},
                                      {1, 9, 12, 23}, {0, 15, 17, 31}, {3, 16, 20, 8},
                                      {0, 23, 25, 9}, {0, 31, 33, 5}};
    std::uint32_t state = 11;
    for (int layout = 0; layout < 9 * 9 * 9 * 9; ++layout) {
        HandFrame f = HandFrame::Sized(kWidth, kLines);
        for (int c = 0, rest = layout; c < 4; ++c, rest /= 9) {
            f.bits[c] = std::uint8_t(rest % 9);
            // As high as the channel's largest value allows.
            f.minimum[c] = std::uint8_t(noise(state) % (257 - (1u << f.bits[c])));
        }
        std::vector<Expected> expected;
        for (int y = 0; y < kLines; ++y) {
            // Each line's spare bits move its runs one bit further on.
            f.Line(0, 2, y);
            for (int r = 0; r < 2; ++r) {
                const int first = kRuns[y][2 * r];
                const int count = kRuns[y][2 * r + 1];
                f.Segment(std::uint32_t(first), std::uint32_t(first + count - 1));
                for (int x = first; x < first + count; ++x) {
                    std::uint32_t value[4];
                    for (int c = 0; c < 4; ++c)
                        value[c] = (noise(state) >> 8) & ((1u << f.bits[c]) - 1);
                    f.Values(value[0], value[1], value[2], value[3]);
                    expected.push_back({x, y,
                                        Pixel(std::uint8_t(f.minimum[0] + value[0]),
                                              std::uint8_t(f.minimum[1] + value[1]),
                                              std::uint8_t(f.minimum[2] + value[2]),
                                              std::uint8_t(f.minimum[3] + value[3]))});
                }
            }
        }
        const std::string bytes = f.Bytes();
        for (const std::string& following : {std::string(), std::string(40, '\xA5')}) {
            KrRle frame;
            const ReadResult result = readFrame(frame, bytes + following);
            ASSERT_TRUE(result.ok) << "bits " << int(f.bits[0]) << int(f.bits[1]) << int(f.bits[2])
                                   << int(f.bits[3]) << ": " << result.error;
            EXPECT_EQ(result.left, following.size());
            for (const Expected& e : expected)
                ASSERT_EQ(pixelOf(frame, e.x, e.y), e.pixel)
                    << "bits " << int(f.bits[0]) << int(f.bits[1]) << int(f.bits[2])
                    << int(f.bits[3]) << " at " << e.x << ", " << e.y
                    << (following.empty() ? "" : " with bytes after");
        }
    }
}

// A channel beyond 255 fails the frame, and the reason names the first one
// in the run, wherever in the run it lies.
TEST(KrRleReadTest, NamesTheFirstChannelBeyond255)
{
    struct Case {
        int count;   // pixels in the run
        int beyond;  // the first pixel whose green passes 255
    };
    for (const Case& c : {Case{2, 1}, Case{20, 3}, Case{20, 13}, Case{20, 19}, Case{64, 60}}) {
        HandFrame f = HandFrame::Sized(c.count, 1);
        f.minimum = {0, 250, 0, 255};
        f.bits = {8, 4, 0, 0};
        f.Line(0, 1);
        f.Segment(0, std::uint32_t(c.count - 1));
        for (int x = 0; x < c.count; ++x)
            f.Values(std::uint32_t(x), x == c.beyond ? 9 : x > c.beyond ? 12 : 5, 0, 0);
        for (const std::string& following : {std::string(), std::string(40, '\xA5')}) {
            KrRle frame;
            const ReadResult result = readFrame(frame, f.Bytes() + following);
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.error.find("channel value 259"), std::string::npos)
                << c.count << " pixels, beyond at " << c.beyond << ": " << result.error;
            EXPECT_EQ(frame.Lines(), nullptr);
        }
    }
}

// Exact pool counts serve every line, segment and pixel; short pools make
// the reader fall back to the heap, and the frame frees that memory itself.
TEST(KrRleReadTest, TakesMemoryFromTheLoadPools)
{
    const vaultwriter::RleFrame source = vaultwriter::RleFrame::FromPicture(
        [] {
            vaultwriter::Picture p(9, 4, Pixel(1, 2, 3));
            p.Set(4, 1, 0);
            p.Set(0, 3, 0);
            return p;
        }());
    std::string bytes;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(source, bytes));
    const vaultwriter::PoolCounts counts = vaultwriter::CountPools(source);

    struct PoolCase {
        std::uint64_t pixels, lines, segments;
        bool exact;
    };
    for (const PoolCase& c : {PoolCase{counts.a, counts.b, counts.c, true},
                              PoolCase{counts.a - 1, counts.b, counts.c - 1, false},
                              PoolCase{0, 0, 0, false}}) {
        KrLoadPools pools;
        pools.Create(c.pixels, c.lines, c.segments, 1u << 20);
        KrLoadPools::Scope scope(&pools);
        KrRle frame;
        ASSERT_TRUE(readFrame(frame, bytes).ok);
        EXPECT_EQ(pools.HeapFallbacks() == 0, c.exact);
        EXPECT_EQ(pixelOf(frame, 5, 1), Pixel(1, 2, 3));
        EXPECT_EQ(pixelOf(frame, 4, 1), 0u);
        if (c.exact) {
            EXPECT_EQ(pools.Pool(KrLoadPools::PIXELS).Used(), counts.a);
            EXPECT_EQ(pools.Pool(KrLoadPools::LINES).Used(), counts.b);
            EXPECT_EQ(pools.Pool(KrLoadPools::SEGMENTS).Used(), counts.c);
        }
    }
}

// A picture of w x h opaque-black pixels except where set.
struct Surface {
    SDL_Surface* surface;
    Surface(int w, int h)
        : surface(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                       0xFF000000))
    {
        SDL_FillRect(surface, nullptr, 0);
    }
    ~Surface() { SDL_FreeSurface(surface); }
    void Set(int x, int y, std::uint32_t pixel)
    {
        static_cast<std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] = pixel;
    }
};

TEST(KrRleCreateTest, TrimsTransparentEdgesAndKeepsInnerPixels)
{
    Surface picture(10, 8);
    picture.Set(3, 2, Pixel(255, 0, 0));
    picture.Set(6, 5, Pixel(0, 0, 255, 100));
    KrRle frame;
    ASSERT_TRUE(frame.Create(picture.surface, 0, 0, 10, 8, 1, 1, 7, 8, 9, 0));
    EXPECT_EQ(frame.XOffset(), 2);
    EXPECT_EQ(frame.YOffset(), 1);
    EXPECT_EQ(frame.Width(), 4);
    EXPECT_EQ(frame.Height(), 4);
    EXPECT_EQ(frame.HorizontalAdvance(), 7);
    EXPECT_EQ(frame.Extra(), 9);
    EXPECT_TRUE(frame.IsTranslucent());
    EXPECT_EQ(pixelOf(frame, 0, 0), Pixel(255, 0, 0));
    EXPECT_EQ(pixelOf(frame, 3, 3), Pixel(0, 0, 255, 100));
    // Transparent pixels inside the kept rectangle stay as pixels.
    ASSERT_NE(frame.PixelAt(1, 1), nullptr);
    EXPECT_EQ(frame.PixelAt(1, 1)->alpha, 0);
}

TEST(KrRleCreateTest, AllTransparentOrOffThePictureGivesAnEmptyFrame)
{
    Surface picture(6, 6);
    picture.Set(5, 5, Pixel(1, 1, 1));
    struct Area {
        int x, y, w, h;
    };
    for (const Area& a : {Area{0, 0, 5, 5}, Area{0, 0, 0, 6}, Area{10, 10, 4, 4}, Area{-8, -8, 4, 4}}) {
        KrRle frame;
        EXPECT_FALSE(frame.Create(picture.surface, a.x, a.y, a.w, a.h, 0, 0, 3, 0, 0, 0));
        EXPECT_EQ(frame.Width(), 0);
        EXPECT_EQ(frame.Height(), 0);
        EXPECT_EQ(frame.HorizontalAdvance(), 3);
        EXPECT_FALSE(frame.HitTest(0, 0));
    }
    // A rectangle reaching past the picture reads only what lies on it.
    KrRle frame;
    ASSERT_TRUE(frame.Create(picture.surface, 4, 4, 100, 100, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(frame.Width(), 1);
    EXPECT_EQ(frame.XOffset(), 5);
}

// Offsets come from the file and a node may be placed and scaled anywhere:
// bounds beyond int are clamped to it, never wrapped round to the other side.
TEST(KrRleBoundsTest, BoundsBeyondIntAreClamped)
{
    struct Case {
        const char* name;
        std::int32_t xOffset;
        float x, scale;
        KrRect expected;
    };
    const Case cases[] = {
        {"offset near the largest int", INT_MAX - 2, 100.0f, 1.0f, KrRect(INT_MAX, 0, INT_MAX, 0)},
        {"offset near the smallest int", INT_MIN + 1, -100.0f, 1.0f, KrRect(INT_MIN, 0, INT_MIN, 0)},
        {"position beyond int", 0, 3e9f, 1.0f, KrRect(INT_MAX, 0, INT_MAX, 0)},
        {"huge scale", 5, 0.0f, 1e30f, KrRect(INT_MAX, 0, INT_MAX, INT_MAX)},
        {"huge negative scale", 5, 0.0f, -1e30f, KrRect(INT_MIN, 0, INT_MIN, INT_MIN)},
        {"ordinary scale", 5, 10.0f, 2.0f, KrRect(20, 0, 35, 1)},
    };
    for (const Case& c : cases) {
        HandFrame f = HandFrame::Sized(8, 1);
        f.xOffset = c.xOffset;
        f.Line(0, 1);
        f.Segment(0, 7);
        for (int i = 0; i < 8; ++i) f.Values(0, 0, 0, 0);
        KrRle frame;
        ASSERT_TRUE(readFrame(frame, f.Bytes()).ok) << c.name;
        KrTransform t;
        t.x = c.x;
        t.scaleX = c.scale;
        t.scaleY = c.scale;
        KrRect bounds;
        frame.CalculateBounds(t, bounds);
        EXPECT_EQ(bounds, c.expected) << c.name;
    }
}

// The scaled copy's hotspot is the scaled offset: one beyond int is clamped,
// not wrapped round to the other side.
TEST(KrRleBoundsTest, ScaledCopyOfAFarOffsetStaysOnItsSide)
{
    HandFrame f = onePixelFromMinima();
    f.xOffset = 0x40000000;
    f.yOffset = -0x40000000;
    KrRle frame;
    ASSERT_TRUE(readFrame(frame, f.Bytes()).ok);
    const std::unique_ptr<KrRle> copy = KrRle::CreateScaledCopy(frame, 4.0f, 4.0f);
    ASSERT_EQ(copy->Width(), 4);
    EXPECT_EQ(copy->XOffset(), INT_MAX);
    EXPECT_EQ(copy->YOffset(), -INT_MAX);
}

class KrRleFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vaultwriter::Picture picture(40, 3, 0);
        picture.Set(0, 0, Pixel(9, 9, 9, 127));
        picture.Set(1, 0, Pixel(9, 9, 9, 128));
        picture.Set(33, 1, Pixel(9, 9, 9, 255));
        picture.Set(39, 2, Pixel(9, 9, 9, 1));
        vaultwriter::RleFrame source = vaultwriter::RleFrame::FromPicture(picture, 3, 0);
        source.horizontalAdvance = 5;
        source.verticalAdvance = 7;
        source.extra = 42;
        std::string bytes;
        ASSERT_TRUE(vaultwriter::EncodeRleFrame(source, bytes));
        ASSERT_TRUE(readFrame(frame, bytes).ok);
        ASSERT_EQ(frame.XOffset(), -3);
    }
    KrRle frame;
};

TEST_F(KrRleFrameTest, HitTestNeedsAlphaOf128)
{
    EXPECT_FALSE(frame.HitTest(-3, 0));  // alpha 127
    EXPECT_TRUE(frame.HitTest(-2, 0));   // alpha 128
    EXPECT_FALSE(frame.HitTest(-1, 0));  // no segment
    EXPECT_TRUE(frame.HitTest(30, 1));
    EXPECT_FALSE(frame.HitTest(36, 2));  // alpha 1
    EXPECT_FALSE(frame.HitTest(37, 1));  // right of the frame
    EXPECT_FALSE(frame.HitTest(-4, 0));  // left of it
    EXPECT_FALSE(frame.HitTest(30, 3));  // below it
}

TEST_F(KrRleFrameTest, CollisionMaskHasOneBitPerCoveredColumn)
{
    KrCollisionMask* mask = frame.GetCollisionMask(1.0f, 1.0f);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->WordsPerRow(), 2);
    EXPECT_EQ(mask->Height(), 3);
    EXPECT_EQ(mask->Row(0)[0], 0xC0000000u);
    EXPECT_EQ(mask->Row(0)[1], 0u);
    EXPECT_EQ(mask->Row(1)[0], 0u);
    EXPECT_EQ(mask->Row(1)[1], 1u << 30);  // column 33
    EXPECT_EQ(mask->Row(2)[1], 1u << 24);  // column 39: alpha does not enter
    EXPECT_EQ(frame.GetCollisionMask(2.0f, 2.0f), mask);
}

TEST_F(KrRleFrameTest, ScaledCopyScalesOffsetsAndAdvances)
{
    std::unique_ptr<KrRle> copy = KrRle::CreateScaledCopy(frame, 2.0f, 2.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->XOffset(), -6);
    EXPECT_EQ(copy->YOffset(), 0);
    EXPECT_EQ(copy->HorizontalAdvance(), 10);
    EXPECT_EQ(copy->VerticalAdvance(), 14);
    EXPECT_EQ(copy->Extra(), 42);
    // The opaque pixel at column 33 of line 1 lands, smoothed, around
    // column 67 of lines 2 and 3.
    EXPECT_TRUE(copy->HitTest(-6 + 68, 3));
    EXPECT_FALSE(copy->HitTest(-6 + 20, 3));
}

TEST_F(KrRleFrameTest, CanvasCopyKeepsPixelsAndHotspot)
{
    int hotspotX = 0;
    int hotspotY = 0;
    std::unique_ptr<KrCanvasResource> canvas = frame.ToCanvasResource(hotspotX, hotspotY);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->ResourceName(), "fromSprite");
    EXPECT_EQ(canvas->Width(), 40);
    EXPECT_EQ(canvas->Height(), 3);
    EXPECT_EQ(hotspotX, 3);
    EXPECT_EQ(hotspotY, 0);
    EXPECT_EQ(canvas->PixelStore().PixelAt(33, 1)->alpha, 255);
    EXPECT_EQ(canvas->PixelStore().PixelAt(2, 0)->alpha, 0);
}

// A copy borrows the lines: deleting it leaves the original whole, and the
// original frees them once (the address sanitizer build catches a second
// free).
TEST_F(KrRleFrameTest, CopiedValuesBorrowTheLines)
{
    {
        KrRle copy;
        frame.CopyValuesTo(copy);
        EXPECT_EQ(copy.Lines(), frame.Lines());
        EXPECT_EQ(copy.XOffset(), -3);
        EXPECT_EQ(copy.HorizontalAdvance(), 5);
        EXPECT_TRUE(copy.HitTest(30, 1));
        EXPECT_NE(copy.GetCollisionMask(1.0f, 1.0f), frame.GetCollisionMask(1.0f, 1.0f));
        KrRle copyOfCopy;
        copy.CopyValuesTo(copyOfCopy);
        EXPECT_TRUE(copyOfCopy.HitTest(30, 1));
    }
    EXPECT_TRUE(frame.HitTest(30, 1));
    EXPECT_EQ(pixelOf(frame, 33, 1), Pixel(9, 9, 9, 255));
}

}  // namespace
