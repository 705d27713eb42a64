#include "engine/KrStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

KrStream StreamOf(const std::vector<std::uint8_t>& bytes, std::uint64_t offset = 0)
{
    return KrStream(bytes.data(), bytes.size(), offset);
}

TEST(KrStreamTest, ReadsLittleEndianValues)
{
    const std::vector<std::uint8_t> bytes = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12};
    KrStream stream = StreamOf(bytes);
    EXPECT_EQ(stream.ReadByte(), 0xAB);
    EXPECT_EQ(stream.ReadLE16(), 0x1234);
    EXPECT_EQ(stream.ReadSLE32(), -2);
    EXPECT_EQ(stream.ReadLE32(), 0x12345678u);
    EXPECT_FALSE(stream.Failed());
    EXPECT_EQ(stream.Remaining(), 0u);
}

TEST(KrStreamTest, ReadStringStopsAtTheNulAndConsumesIt)
{
    const std::vector<std::uint8_t> bytes = {0, 'a', 'b', 0, 'c'};
    KrStream stream = StreamOf(bytes);
    std::string text = "old";
    ASSERT_TRUE(stream.ReadString(text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(stream.Position(), 1u);
    ASSERT_TRUE(stream.ReadString(text));
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(stream.ReadByte(), 'c');
}

TEST(KrStreamTest, StringWithoutNulFailsEmpty)
{
    const std::vector<std::uint8_t> bytes = {'a', 'b'};
    KrStream stream = StreamOf(bytes);
    std::string text = "old";
    EXPECT_FALSE(stream.ReadString(text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(stream.Failed());
}

// One short read fails the stream for good: later reads that would fit
// return nothing, and the first reason with its file offset is kept.
TEST(KrStreamTest, ShortReadFailsForGoodWithTheFirstReason)
{
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5};
    KrStream stream = StreamOf(bytes, 100);
    EXPECT_EQ(stream.ReadLE32(), 0x04030201u);
    EXPECT_EQ(stream.ReadLE16(), 0);
    EXPECT_TRUE(stream.Failed());
    EXPECT_EQ(stream.ReadByte(), 0);
    stream.Fail("a later reason");
    EXPECT_NE(stream.Error().find("end of data"), std::string::npos) << stream.Error();
    EXPECT_NE(stream.Error().find("offset 104"), std::string::npos) << stream.Error();
}

TEST(KrStreamTest, SubStreamHoldsExactlyItsBytesAtFileOffsets)
{
    const std::vector<std::uint8_t> bytes = {9, 1, 2, 3, 7};
    KrStream stream = StreamOf(bytes);
    stream.ReadByte();
    KrStream sub = stream.Sub(3);
    EXPECT_EQ(stream.ReadByte(), 7);
    EXPECT_EQ(sub.Position(), 1u);
    EXPECT_EQ(sub.ReadLE16(), 0x0201);
    EXPECT_EQ(sub.ReadLE16(), 0);
    EXPECT_TRUE(sub.Failed());
    EXPECT_FALSE(stream.Failed());
    EXPECT_NE(sub.Error().find("offset 3"), std::string::npos) << sub.Error();
}

TEST(KrStreamTest, SubStreamLongerThanTheRestFailsBoth)
{
    const std::vector<std::uint8_t> bytes = {1, 2};
    KrStream stream = StreamOf(bytes);
    KrStream sub = stream.Sub(3);
    EXPECT_TRUE(stream.Failed());
    EXPECT_TRUE(sub.Failed());
    EXPECT_EQ(sub.Remaining(), 0u);
}

TEST(KrStreamTest, CheckCountRefusesCountsTheRestCannotHold)
{
    const std::vector<std::uint8_t> bytes(12);
    struct Case {
        std::uint64_t count;
        std::uint64_t bytesEach;
        bool fits;
    };
    const Case cases[] = {
        {3, 4, true},
        {4, 4, false},
        {12, 1, true},
        {std::numeric_limits<std::uint64_t>::max(), 2, false},
        {std::numeric_limits<std::uint32_t>::max(), std::numeric_limits<std::uint32_t>::max(), false},
        {0, 1000, true},
    };
    for (const Case& c : cases) {
        KrStream stream = StreamOf(bytes);
        EXPECT_EQ(stream.CheckCount(c.count, c.bytesEach, "item"), c.fits) << c.count << " x " << c.bytesEach;
        EXPECT_EQ(stream.Failed(), !c.fits);
    }
}

TEST(KrStreamTest, ReadingNothingSucceedsAlsoOnAnEmptyStream)
{
    KrStream empty;
    std::vector<std::uint8_t> out = {1};
    EXPECT_TRUE(empty.ReadBytes(out, 0));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(empty.Failed());
    EXPECT_FALSE(empty.ReadBytes(out, 1));
    EXPECT_TRUE(empty.Failed());
}

TEST(KrStreamTest, HugeByteCountFailsWithoutAllocating)
{
    const std::vector<std::uint8_t> bytes(8);
    KrStream stream = StreamOf(bytes);
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(stream.ReadBytes(out, std::numeric_limits<std::uint64_t>::max()));
    EXPECT_EQ(out.capacity(), 0u);
    EXPECT_TRUE(stream.Failed());
}

} // namespace
