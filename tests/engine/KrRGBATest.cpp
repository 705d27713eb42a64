#include "engine/KrRGBA.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

TEST(KrRGBATest, DefaultIsOpaqueBlackAndValuesAreClamped)
{
    const KrRGBA black;
    EXPECT_EQ(black, KrRGBA(0, 0, 0, 255));

    const KrRGBA clamped(300, -4, 17, 256);
    EXPECT_EQ(clamped.red, 255);
    EXPECT_EQ(clamped.green, 0);
    EXPECT_EQ(clamped.blue, 17);
    EXPECT_EQ(clamped.alpha, 255);
}

TEST(KrRGBATest, OverlaysAPixelWord)
{
    const std::uint32_t pixel = 0x80FF4010;  // alpha 0x80, red 0xFF, green 0x40, blue 0x10
    KrRGBA c;
    std::memcpy(static_cast<void*>(&c), &pixel, sizeof c);
    EXPECT_EQ(c, KrRGBA(0xFF, 0x40, 0x10, 0x80));
}

struct ParseCase {
    std::string text;
    bool ok;
    KrRGBA colour;
};

class KrRGBAFromStringTest : public testing::TestWithParam<ParseCase> {};

TEST_P(KrRGBAFromStringTest, ReadsHexDigits)
{
    const ParseCase& c = GetParam();
    KrRGBA colour(9, 9, 9, 9);
    testing::internal::CaptureStdout();
    EXPECT_EQ(colour.FromString(c.text), c.ok);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(colour, c.colour);
    if (c.ok)
        EXPECT_EQ(output, "");
    else
        EXPECT_NE(output.find("ERROR: KrRGBA::FromString - not a colour <" + c.text + ">"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, KrRGBAFromStringTest,
                         testing::Values(ParseCase{"#FF8000", true, KrRGBA(255, 128, 0, 0)},
                                         ParseCase{"#FF800080", true, KrRGBA(255, 128, 0, 128)},
                                         ParseCase{"FF8000", true, KrRGBA(255, 128, 0, 0)},
                                         ParseCase{"#0a0B0c", true, KrRGBA(10, 11, 12, 0)},
                                         ParseCase{"#FF80", false, KrRGBA(0, 0, 0, 0)},
                                         ParseCase{"#FF8000801", false, KrRGBA(0, 0, 0, 0)},
                                         ParseCase{"#GG8000", false, KrRGBA(0, 0, 0, 0)},
                                         ParseCase{"##FF8000", false, KrRGBA(0, 0, 0, 0)},
                                         ParseCase{"", false, KrRGBA(0, 0, 0, 0)}));

}  // namespace
