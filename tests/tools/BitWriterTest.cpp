#include "tools/vaultwriter/BitWriter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(BitWidthTest, CountsBinaryDigits)
{
    const std::vector<std::pair<std::uint32_t, int>> cases = {
        {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {255, 8}, {256, 9}, {32767, 15}, {32768, 16}, {0xFFFFFFFFu, 32},
    };
    for (const auto& [value, width] : cases) EXPECT_EQ(vaultwriter::BitWidth(value), width) << value;
}

struct PutCase {
    const char* what;
    std::vector<std::pair<std::uint32_t, int>> puts;
    std::string bytes;
    std::size_t bitCount;
};

class BitWriterPutTest : public testing::TestWithParam<PutCase> {};

TEST_P(BitWriterPutTest, WritesMostSignificantBitFirstAndPadsWithZeros)
{
    vaultwriter::BitWriter bits;
    for (const auto& [value, width] : GetParam().puts) bits.Put(value, width);
    EXPECT_EQ(bits.Bytes(), GetParam().bytes);
    EXPECT_EQ(bits.BitCount(), GetParam().bitCount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitWriterPutTest,
    testing::Values(PutCase{"nothing", {}, "", 0},
                    PutCase{"zero-width values write nothing", {{0, 0}, {0, 0}}, "", 0},
                    PutCase{"one bit lands in the top bit", {{1, 1}}, "\x80", 1},
                    PutCase{"values fill a byte from the top", {{2, 2}, {1, 3}, {5, 3}}, "\x8D", 8},
                    PutCase{"a value crosses a byte boundary", {{0, 6}, {0xF, 4}}, std::string("\x03\xC0", 2), 10},
                    PutCase{"a 32-bit value over five bytes", {{1, 4}, {0x89ABCDEFu, 32}},
                            std::string("\x18\x9A\xBC\xDE\xF0", 5), 36},
                    PutCase{"a 16-bit value after a bit", {{0, 1}, {0xFFFF, 16}}, std::string("\x7F\xFF\x80", 3),
                            17}),
    [](const testing::TestParamInfo<PutCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

} // namespace
