#include "engine/tarnsel/NoValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

TEST(NoValueTest, IsTheNotANumberWithTheAgreedBitPattern)
{
    float value = tarnsel::NO_VALUE;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);

    EXPECT_EQ(bits, 0x7F800001u);
    EXPECT_TRUE(std::isnan(value));
    EXPECT_FALSE(value == tarnsel::NO_VALUE);
}

}  // namespace
