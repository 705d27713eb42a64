#include "engine/tarnsel/Angle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using tarnsel::wrapAngle;

constexpr float PI = 3.1415927f;

struct AngleCase {
    const char* name;
    float angle;
    float wrapped;
    float tolerance = 1e-6f;
};

void PrintTo(const AngleCase& c, std::ostream* out)
{
    *out << c.name;
}

class WrapAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(WrapAngleTest, MapsIntoTheHalfOpenRange)
{
    EXPECT_NEAR(wrapAngle(GetParam().angle), GetParam().wrapped, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapAngleTest,
    testing::Values(AngleCase{"Zero", 0.0f, 0.0f},
                    AngleCase{"MinusHalfPi", -PI / 2, -PI / 2},
                    AngleCase{"ThreeHalvesPi", 3 * PI / 2, -PI / 2},
                    AngleCase{"PiStays", PI, PI},
                    AngleCase{"MinusPiBecomesPi", -PI, PI},
                    AngleCase{"TwoPi", 2 * PI, 0.0f},
                    AngleCase{"SevenHalvesPi", 7 * PI / 2, -PI / 2},
                    AngleCase{"MinusSevenHalvesPi", -7 * PI / 2, PI / 2},
                    // A float near 6284 is only good to about 0.0005.
                    AngleCase{"ManyTurns", 1000 * 2 * PI + 1.0f, 1.0f, 1e-3f}),
    [](const auto& info) { return std::string(info.param.name); });

// Angles inside the range come back bit for bit, however close to 0.
TEST(WrapAngleExactTest, KeepsAnglesAlreadyInRange)
{
    for (float a : {-1e-10f, 1e-30f, -3.0f, 3.0f, 0.5f, -PI / 2})
        EXPECT_EQ(wrapAngle(a), a) << a;
}

// Repeated additions of 2 pi stop changing a float this large, so a loop
// never ends; these must come back at once and inside the range.
TEST(WrapAngleExtremeTest, HugeAnglesReduce)
{
    for (float a : {1e30f, -1e30f, FLT_MAX, -FLT_MAX, 1e8f, -1e8f, 16777217.0f}) {
        const float r = wrapAngle(a);
        EXPECT_GT(r, -PI) << a;
        EXPECT_LE(r, PI) << a;
    }
}

// Such an angle has no direction: 0 keeps every caller's sines, cosines and
// comparisons meaningful.
TEST(WrapAngleExtremeTest, NonFiniteAnglesGiveZero)
{
    EXPECT_EQ(wrapAngle(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(wrapAngle(-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(wrapAngle(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
