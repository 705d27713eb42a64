#include "tools/vaultwriter/RecordEncoder.h"

#include "tests/tools/ReadBack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vaultwriter::Pixel;
using vaultwriter::RleFrame;
using vaultwriter::RleLine;
using vaultwriter::RleSegment;

std::string LE32(std::uint32_t v)
{
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

std::string LE16(std::uint16_t v)
{
    return {char(v), char(v >> 8)};
}

RleFrame TwoLineFrame()
{
    RleFrame frame;
    frame.xOffset = -1;
    frame.yOffset = -2;
    frame.width = 3;
    frame.horizontalAdvance = 4;
    frame.verticalAdvance = 5;
    frame.extra = 6;
    frame.lines.resize(2);
    frame.lines[0].segments.push_back(RleSegment{1, {Pixel(10, 20, 30), Pixel(11, 20, 30)}});
    return frame;
}

TEST(EncodeRleFrameTest, MatchesTheHandComputedLayout)
{
    std::string out = "x";
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(TwoLineFrame(), out));

    // Line 0: flags 00, k 0001, count 1; segment flags 000, k 0010, first 01,
    // last 10, red values 0 and 1 (1 bit; the other channels have 0 bits).
    // Line 1: flags 00, k 0000. 26 bits, padded to 4 bytes.
    const std::string expected = "x" + LE16(0) + LE32(std::uint32_t(-1)) + LE32(std::uint32_t(-2)) + LE32(3) +
                                 LE32(2) + LE32(4) + LE32(5) + LE32(6) +
                                 std::string("\x0A\x01\x14\x00\x1E\x00\xFF\x00", 8) +
                                 std::string("\x06\x09\x90\x00", 4);
    EXPECT_EQ(out, expected);
}

TEST(EncodeRleFrameTest, MarksTranslucentSegmentsLinesAndTheFrame)
{
    RleFrame frame;
    frame.width = 8;
    frame.lines.resize(2);
    frame.lines[0].segments = {RleSegment{0, {Pixel(1, 1, 1)}}, RleSegment{4, {Pixel(1, 1, 1, 127)}}};
    frame.lines[1].segments = {RleSegment{2, {Pixel(1, 1, 1)}}};

    std::string out;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(frame, out));
    toolstest::ByteReader in(out);
    const toolstest::ReadFrame read = toolstest::ReadRleFrame(in);
    EXPECT_EQ(read.flags, 1);
    EXPECT_EQ(read.lineFlags, "10");
    EXPECT_EQ(read.segmentFlags, "010");

    frame.lines[0].segments[1].pixels[0] = Pixel(1, 1, 1);
    out.clear();
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(frame, out));
    toolstest::ByteReader opaque(out);
    EXPECT_EQ(toolstest::ReadRleFrame(opaque).flags, 0);
}

TEST(EncodeRleFrameTest, PixelsReadBackAsMinimumPlusValue)
{
    RleFrame frame;
    frame.width = 40;
    frame.lines.resize(4);
    frame.lines[0].segments = {RleSegment{0, {Pixel(200, 0, 7, 255), Pixel(200, 255, 9, 128)}},
                               RleSegment{33, {Pixel(200, 128, 8, 1)}}};
    frame.lines[2].segments = {RleSegment{39, {Pixel(200, 3, 255, 200)}}};

    std::string out;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(frame, out));
    toolstest::ByteReader in(out);
    const toolstest::ReadFrame read = toolstest::ReadRleFrame(in);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read.minimum, (std::array<std::uint8_t, 4>{200, 0, 7, 1}));
    EXPECT_EQ(read.bits, (std::array<std::uint8_t, 4>{0, 8, 8, 8}));
    ASSERT_EQ(read.frame.lines.size(), 4u);
    for (std::size_t y = 0; y < 4; ++y) {
        ASSERT_EQ(read.frame.lines[y].segments.size(), frame.lines[y].segments.size()) << y;
        for (std::size_t s = 0; s < frame.lines[y].segments.size(); ++s) {
            EXPECT_EQ(read.frame.lines[y].segments[s].first, frame.lines[y].segments[s].first);
            EXPECT_EQ(read.frame.lines[y].segments[s].pixels, frame.lines[y].segments[s].pixels);
        }
    }
}

TEST(EncodeRleFrameTest, FrameWithoutLinesHasZeroChannelsAndNoStream)
{
    RleFrame frame;
    frame.width = 5;
    std::string out;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(frame, out));
    EXPECT_EQ(out.size(), 2u + 7 * 4 + 8);
    EXPECT_EQ(out.substr(30), std::string(8, '\0'));
}

TEST(EncodeRleFrameTest, RefusesValuesBeyondFifteenBitsAndLeavesTheOutputAlone)
{
    RleFrame wideColumn;
    wideColumn.lines.resize(1);
    wideColumn.lines[0].segments = {RleSegment{32767, {Pixel(1, 1, 1)}}};
    std::string out = "kept";
    EXPECT_TRUE(vaultwriter::EncodeRleFrame(wideColumn, out));

    wideColumn.lines[0].segments[0].pixels.push_back(Pixel(1, 1, 1)); // last column 32768
    out = "kept";
    EXPECT_FALSE(vaultwriter::EncodeRleFrame(wideColumn, out));
    EXPECT_EQ(out, "kept");

    RleFrame manySegments;
    manySegments.lines.resize(1);
    manySegments.lines[0].segments.resize(32768);
    EXPECT_FALSE(vaultwriter::EncodeRleFrame(manySegments, out));
    EXPECT_EQ(out, "kept");
}

TEST(EncodeRleFrameTest, StatedChannelsAllowFramesAReaderMustRefuse)
{
    RleFrame frame;
    frame.width = 1;
    frame.lines.resize(1);
    frame.lines[0].segments = {RleSegment{0, {Pixel(100, 0, 0, 255)}}};

    vaultwriter::RleChannels channels;
    channels.minimum = {200, 0, 0, 255};
    channels.bits = {9, 0, 0, 0};
    std::string out;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(frame, channels, out));

    toolstest::ByteReader in(out);
    in.Seek(30);
    EXPECT_EQ(in.Byte(), 200);
    EXPECT_EQ(in.Byte(), 9);
    in.Seek(38);
    toolstest::BitReader bits(in);
    bits.Get(2 + 4 + 1 + 3 + 4); // line flags, k 0, count; segment flags, k 0
    EXPECT_EQ(bits.Get(9), (100u - 200u) & 511u);
}

TEST(EncodeRleFrameTest, AnEmptySegmentStatesLastBeforeFirst)
{
    RleFrame frame;
    frame.width = 8;
    frame.lines.resize(1);
    frame.lines[0].segments = {RleSegment{5, {}}};
    std::string out;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(frame, out));
    toolstest::ByteReader in(out);
    in.Seek(38);
    toolstest::BitReader bits(in);
    bits.Get(2 + 4 + 1 + 3);
    ASSERT_EQ(bits.Get(4), 3u);
    EXPECT_EQ(bits.Get(3), 5u);
    EXPECT_EQ(bits.Get(3), 4u);
}

TEST(RleFrameFromPictureTest, SplitsRowsIntoRunsOfVisiblePixels)
{
    vaultwriter::Picture picture(5, 3);
    picture.Set(0, 0, Pixel(1, 2, 3));
    picture.Set(1, 0, Pixel(4, 5, 6, 1));
    picture.Set(3, 0, Pixel(7, 8, 9));
    picture.Set(4, 2, Pixel(7, 8, 9, 0)); // alpha 0 is left out whatever its colour

    const RleFrame frame = RleFrame::FromPicture(picture, 2, 1);
    EXPECT_EQ(frame.xOffset, -2);
    EXPECT_EQ(frame.yOffset, -1);
    EXPECT_EQ(frame.width, 5);
    ASSERT_EQ(frame.lines.size(), 3u);
    ASSERT_EQ(frame.lines[0].segments.size(), 2u);
    EXPECT_EQ(frame.lines[0].segments[0].first, 0);
    EXPECT_EQ(frame.lines[0].segments[0].pixels, (std::vector<std::uint32_t>{Pixel(1, 2, 3), Pixel(4, 5, 6, 1)}));
    EXPECT_EQ(frame.lines[0].segments[1].first, 3);
    EXPECT_TRUE(frame.lines[1].segments.empty());
    EXPECT_TRUE(frame.lines[2].segments.empty());
    EXPECT_EQ(vaultwriter::CountPools(frame), (vaultwriter::PoolCounts{3, 3, 2}));
}

TEST(SpritePayloadsTest, LayOutNameIdActionsAndTheFontTail)
{
    vaultwriter::Font font;
    font.sprite = {"F", 7, {{"A", -1, {TwoLineFrame()}}}};
    font.firstCode = 33;
    font.flags = 0x1234;
    font.spaceCode = 160;

    std::string frame;
    ASSERT_TRUE(vaultwriter::EncodeRleFrame(TwoLineFrame(), frame));
    std::string out;
    ASSERT_TRUE(vaultwriter::EncodeFontPayload(font, out));
    EXPECT_EQ(out, std::string("F\0", 2) + LE32(7) + LE32(1) + std::string("A\0", 2) + LE32(std::uint32_t(-1)) +
                       LE32(1) + frame + LE32(33) + LE16(0x1234) + LE32(160));
}

TEST(SimplePayloadsTest, FollowTheRecordLayouts)
{
    vaultwriter::Picture picture(2, 1);
    picture.Set(0, 0, Pixel(1, 2, 3, 4));
    picture.Set(1, 0, Pixel(5, 6, 7, 8));

    struct Case {
        const char* what;
        std::string got;
        std::string expected;
    };
    std::vector<Case> cases;
    std::string out;

    vaultwriter::EncodeTilePayload({"T", 3, picture, true}, out);
    cases.push_back({"tile with alpha", out,
                     std::string("T\0", 2) + LE32(3) + LE32(1) + LE32(2) + LE32(1) + "\x01\x02\x03\x04\x05\x06\x07\x08"});
    out.clear();
    vaultwriter::EncodeTilePayload({"T", 3, picture, false}, out);
    cases.push_back({"tile without alpha", out,
                     std::string("T\0", 2) + LE32(3) + LE32(0) + LE32(2) + LE32(1) + "\x01\x02\x03\x05\x06\x07"});
    out.clear();
    vaultwriter::EncodeTextDataPayload({"N", 9, "hello"}, out);
    cases.push_back({"text data", out, std::string("N\0", 2) + LE32(9) + std::string("hello\0", 6)});
    out.clear();
    vaultwriter::EncodeBinaryDataPayload({"B", 1, std::string("\0\1", 2)}, out);
    cases.push_back({"binary data", out, std::string("B\0", 2) + LE32(1) + LE32(2) + std::string("\0\1", 2)});
    out.clear();
    vaultwriter::EncodeBinaryDataPayload({"E", 0, ""}, out);
    cases.push_back({"empty binary data", out, std::string("E\0", 2) + LE32(0) + LE32(0)});
    out.clear();
    vaultwriter::Sound sound{"S", 2, vaultwriter::MakeAudioDescription(22050, 0x8010, 2, 512), "abcd"};
    vaultwriter::EncodeSoundPayload(sound, out);
    cases.push_back({"sound", out,
                     std::string("S\0", 2) + LE32(2) + LE32(22050) + LE16(0x8010) + "\x02" + std::string(1, '\0') +
                         LE16(512) + std::string(2, '\0') + LE32(2048) + std::string(8, '\0') + LE32(4) + "abcd"});
    out.clear();
    ASSERT_TRUE(vaultwriter::EncodeTexturePayload({"X", 4, 12, true, vaultwriter::TextureForm::Raw, picture}, out));
    cases.push_back({"raw texture: pixels as blue, green, red, alpha", out,
                     std::string("X\0", 2) + LE32(4) + LE32(12) + LE32(1) + LE32(2) + LE32(1) +
                         "\x03\x02\x01\x04\x07\x06\x05\x08"});
    out.clear();
    vaultwriter::EncodeJpeg2000TexturePayload("J", 5, 6, false, "ccc", "a", out);
    cases.push_back({"JPEG-2000 texture", out,
                     std::string("J\0", 2) + LE32(5) + LE32(6) + LE32(2) + LE32(3) + "ccc" + LE32(1) + "a"});
    out.clear();
    vaultwriter::TexFrame frame{0, 3, 32, 0, 16, 8, -40, -2, 17, 18, 19};
    vaultwriter::EncodeTexSpritePayload({"TS", 8, {{"walk", 2, {frame}}, {"idle", 3, {}}}}, out);
    cases.push_back({"texture sprite", out,
                     std::string("TS\0", 3) + LE32(8) + LE32(2) + std::string("walk\0", 5) + LE32(2) + LE32(1) +
                         LE16(0) + LE32(3) + LE32(32) + LE32(0) + LE32(16) + LE32(8) + LE32(std::uint32_t(-40)) +
                         LE32(std::uint32_t(-2)) + LE32(17) + LE32(18) + LE32(19) + std::string("idle\0", 5) +
                         LE32(3) + LE32(0)});

    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(MakeAudioDescriptionTest, SetsTheSilenceOfUnsignedSamples)
{
    const vaultwriter::AudioDescription d = vaultwriter::MakeAudioDescription(11025, 0x0008, 1, 256);
    EXPECT_EQ(d[7], 0x80);
    EXPECT_EQ(d[12] | (d[13] << 8), 256);
}

} // namespace
