#include "engine/animation/ParameterCurve.h"

#include "engine/tarnsel/NoValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

namespace {

using Interp = IParameterCurve::Interpolation;

struct KeySpec {
    float time;
    float value;
    Interp interpolation;
};

// Catmull-Rom in its matrix form, written independently of the curve's own
// grouping of the basis.
float catmullRom(float p0, float p1, float p2, float p3, float u)
{
    const double a = 2.0 * p1;
    const double b = -p0 + p2;
    const double c = 2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3;
    const double d = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
    return static_cast<float>(0.5 * (a + b * u + c * u * u + d * u * u * u));
}

float lerp(float from, float to, float u)
{
    return from + (to - from) * u;
}

ParameterCurve makeCurve(const std::vector<KeySpec>& keys)
{
    ParameterCurve curve;
    for (const KeySpec& key : keys)
        curve.addKey(key.time, key.value, key.interpolation);
    return curve;
}

struct EvalCase {
    const char* name;
    std::vector<KeySpec> keys;
    float start;
    float end;  // NO_VALUE: no rescaling
    bool cycled;
    float time;
    float expected;
};

// Names the case in test listings.
void PrintTo(const EvalCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurveEvaluationTest : public ::testing::TestWithParam<EvalCase> {};

TEST_P(CurveEvaluationTest, MatchesTheReferenceValue)
{
    const EvalCase& c = GetParam();
    ParameterCurve curve = makeCurve(c.keys);
    curve.setEndValue(c.end);
    ASSERT_TRUE(curve.initStartValue(c.start));

    const float value = curve.evaluate(c.time, c.cycled);

    EXPECT_FALSE(std::isnan(value));
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

constexpr Interp C = IParameterCurve::CONSTANT;
constexpr Interp L = IParameterCurve::LINEAR;
constexpr Interp S = IParameterCurve::SPLINE;
const float NONE = tarnsel::NO_VALUE;

// Two linear steps of +10: the value table is [0, 10, 20].
const std::vector<KeySpec> RAMP = {{1.0f, 10.0f, L}, {2.0f, 10.0f, L}};
// Up and back down to the start: [0, 10, 20, 0], a closed loop.
const std::vector<KeySpec> LOOP = {{1.0f, 10.0f, S}, {2.0f, 10.0f, S}, {3.0f, -20.0f, S}};
// Three rises: [0, 10, 20, 30], an open loop.
const std::vector<KeySpec> RISE = {{1.0f, 10.0f, S}, {2.0f, 10.0f, S}, {3.0f, 10.0f, S}};

INSTANTIATE_TEST_SUITE_P(
    Linear, CurveEvaluationTest,
    ::testing::Values(EvalCase{"beforeFirstKey", RAMP, 0.0f, NONE, false, 0.5f, 5.0f},
                      EvalCase{"atFirstKey", RAMP, 0.0f, NONE, false, 1.0f, 10.0f},
                      EvalCase{"betweenKeys", RAMP, 0.0f, NONE, false, 1.5f, 15.0f},
                      EvalCase{"atLastKey", RAMP, 0.0f, NONE, false, 2.0f, 20.0f},
                      EvalCase{"pastEnd", RAMP, 0.0f, NONE, false, 9.0f, 20.0f},
                      EvalCase{"fromNodeValue", RAMP, 7.0f, NONE, false, 1.25f, 7.0f + 12.5f},
                      EvalCase{"rescaledToEnd", RAMP, 0.0f, 40.0f, false, 0.5f, 10.0f},
                      EvalCase{"rescaledMidway", RAMP, 0.0f, 40.0f, false, 1.5f, 30.0f},
                      EvalCase{"rescaledFromStart", RAMP, 10.0f, 0.0f, false, 1.0f, 5.0f},
                      // Keys adding up to nothing: no rescaling, the end replaces the last entry only.
                      EvalCase{"flatSumKeepsSteps", {{1.0f, 5.0f, L}, {2.0f, -5.0f, L}}, 3.0f, 9.0f, false, 1.0f, 8.0f},
                      EvalCase{"flatSumMovesToEnd", {{1.0f, 5.0f, L}, {2.0f, -5.0f, L}}, 3.0f, 9.0f, false, 1.5f, 8.5f},
                      EvalCase{"flatSumLandsOnEnd", {{1.0f, 5.0f, L}, {2.0f, -5.0f, L}}, 3.0f, 9.0f, false, 2.0f, 9.0f},
                      EvalCase{"cycledMakesNoDifference", RAMP, 0.0f, NONE, true, 1.5f, 15.0f}),
    [](const ::testing::TestParamInfo<EvalCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Constant, CurveEvaluationTest,
    ::testing::Values(EvalCase{"holdsStart", {{1.0f, 10.0f, C}, {2.0f, 10.0f, C}}, 0.0f, NONE, false, 0.99f, 0.0f},
                      EvalCase{"jumpsAtKey", {{1.0f, 10.0f, C}, {2.0f, 10.0f, C}}, 0.0f, NONE, false, 1.0f, 10.0f},
                      EvalCase{"holdsKey", {{1.0f, 10.0f, C}, {2.0f, 10.0f, C}}, 0.0f, NONE, false, 1.99f, 10.0f},
                      EvalCase{"lastKey", {{1.0f, 10.0f, C}, {2.0f, 10.0f, C}}, 0.0f, NONE, false, 2.0f, 20.0f},
                      // The key at the end of a segment decides its interpolation.
                      EvalCase{"mixedConstantSegment", {{1.0f, 10.0f, L}, {2.0f, 10.0f, C}}, 0.0f, NONE, false, 1.5f, 10.0f},
                      EvalCase{"mixedLinearSegment", {{1.0f, 10.0f, C}, {2.0f, 10.0f, L}}, 0.0f, NONE, false, 1.5f, 15.0f}),
    [](const ::testing::TestParamInfo<EvalCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Spline, CurveEvaluationTest,
    ::testing::Values(
        // Before the first key the start value serves as the two first control values.
        EvalCase{"beforeFirstKey", LOOP, 0.0f, NONE, false, 0.5f, catmullRom(0, 0, 10, 20, 0.5f)},
        EvalCase{"beforeFirstKeyQuarter", LOOP, 0.0f, NONE, false, 0.25f, catmullRom(0, 0, 10, 20, 0.25f)},
        EvalCase{"inner", LOOP, 0.0f, NONE, false, 1.5f, catmullRom(0, 10, 20, 0, 0.5f)},
        EvalCase{"lastSegmentClamps", LOOP, 0.0f, NONE, false, 2.5f, catmullRom(10, 20, 0, 0, 0.5f)},
        EvalCase{"atKey", LOOP, 0.0f, NONE, false, 2.0f, 20.0f},
        EvalCase{"pastEnd", LOOP, 0.0f, NONE, false, 3.5f, 0.0f},
        // A closed loop wraps over its three distinct entries, skipping the seam.
        EvalCase{"closedLoopBeforeFirst", LOOP, 0.0f, NONE, true, 0.5f, catmullRom(20, 0, 10, 20, 0.5f)},
        EvalCase{"closedLoopLastSegment", LOOP, 0.0f, NONE, true, 2.5f, catmullRom(10, 20, 0, 10, 0.5f)},
        // An open loop wraps over all four entries.
        EvalCase{"openLoopBeforeFirst", RISE, 0.0f, NONE, true, 0.5f, catmullRom(30, 0, 10, 20, 0.5f)},
        EvalCase{"openLoopLastSegment", RISE, 0.0f, NONE, true, 2.5f, catmullRom(10, 20, 30, 0, 0.5f)},
        EvalCase{"openNotCycledLastSegment", RISE, 0.0f, NONE, false, 2.5f, catmullRom(10, 20, 30, 30, 0.5f)},
        EvalCase{"unevenKeyTimes", {{2.0f, 10.0f, S}, {3.0f, 10.0f, S}, {7.0f, 10.0f, S}}, 0.0f, NONE, false, 4.0f,
                 catmullRom(10, 20, 30, 30, 0.25f)},
        // Two keys are too few for a spline: it is linear.
        EvalCase{"twoKeysAreLinear", {{1.0f, 10.0f, S}, {2.0f, 10.0f, S}}, 0.0f, NONE, false, 1.25f, lerp(10, 20, 0.25f)}),
    [](const ::testing::TestParamInfo<EvalCase>& info) { return info.param.name; });

// Keys sharing a time are all reached at that time; nothing divides by a
// zero-length segment.
INSTANTIATE_TEST_SUITE_P(
    EqualTimes, CurveEvaluationTest,
    ::testing::Values(EvalCase{"linearAtSharedTime", {{1.0f, 10.0f, L}, {1.0f, 5.0f, L}, {2.0f, 10.0f, L}}, 0.0f,
                               NONE, false, 1.0f, 15.0f},
                      EvalCase{"linearAfterSharedTime", {{1.0f, 10.0f, L}, {1.0f, 5.0f, L}, {2.0f, 10.0f, L}}, 0.0f,
                               NONE, false, 1.5f, 20.0f},
                      EvalCase{"constantAtSharedTime", {{1.0f, 10.0f, C}, {1.0f, 5.0f, C}, {2.0f, 10.0f, C}}, 0.0f,
                               NONE, false, 1.0f, 15.0f},
                      EvalCase{"splineAtSharedTime",
                               {{1.0f, 10.0f, S}, {1.0f, 5.0f, S}, {2.0f, 5.0f, S}, {3.0f, 5.0f, S}}, 0.0f, NONE,
                               false, 1.0f, 15.0f},
                      EvalCase{"sharedLastTime", {{1.0f, 10.0f, L}, {2.0f, 10.0f, L}, {2.0f, 10.0f, L}}, 0.0f, NONE,
                               false, 2.0f, 30.0f},
                      EvalCase{"firstKeyAtZero", {{0.0f, 10.0f, L}, {1.0f, 10.0f, L}}, 0.0f, NONE, false, 0.0f, 10.0f},
                      EvalCase{"beforeFirstKeyAtZero", {{0.0f, 10.0f, L}, {1.0f, 10.0f, L}}, 0.0f, NONE, false,
                               -0.5f, 10.0f},
                      EvalCase{"splineFirstKeyAtZero",
                               {{0.0f, 10.0f, S}, {1.0f, 10.0f, S}, {2.0f, 10.0f, S}}, 0.0f, NONE, true, -0.5f, 10.0f}),
    [](const ::testing::TestParamInfo<EvalCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Degenerate, CurveEvaluationTest,
    ::testing::Values(EvalCase{"noKeys", {}, 7.0f, NONE, false, 0.5f, 7.0f},
                      EvalCase{"noKeysWithEnd", {}, 7.0f, 9.0f, false, 0.5f, 9.0f},
                      EvalCase{"unknownInterpolation", {{1.0f, 10.0f, L}, {2.0f, 10.0f, static_cast<Interp>(7)}},
                               0.0f, NONE, false, 1.5f, 20.0f}),
    [](const ::testing::TestParamInfo<EvalCase>& info) { return info.param.name; });

TEST(ParameterCurveTest, LengthIsTheLastKeyTime)
{
    EXPECT_EQ(makeCurve(RAMP).getLength(), 2.0f);
    EXPECT_EQ(ParameterCurve().getLength(), 0.0f);
}

TEST(ParameterCurveTest, NeverBuiltCurveGivesItsFixedStartOrZero)
{
    ParameterCurve free = makeCurve(RAMP);
    EXPECT_EQ(free.evaluate(1.5f, false), 0.0f);

    ParameterCurve fixed = makeCurve(RAMP);
    fixed.setStartValue(4.0f);
    EXPECT_EQ(fixed.evaluate(1.5f, false), 4.0f);
}

TEST(ParameterCurveTest, FixedStartStaysAndFreeStartFollowsTheNode)
{
    ParameterCurve curve = makeCurve(RAMP);
    EXPECT_TRUE(curve.isStartValueFree());
    curve.initStartValue(100.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f, false), 120.0f);

    curve.setStartValue(5.0f);
    EXPECT_FALSE(curve.isStartValueFree());
    curve.initStartValue(100.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f, false), 25.0f);

    curve.setStartValue(tarnsel::NO_VALUE);
    EXPECT_TRUE(curve.isStartValueFree());
    curve.initStartValue(50.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f, false), 70.0f);
}

TEST(ParameterCurveTest, ChangesAfterStartWaitForTheNextStart)
{
    ParameterCurve curve = makeCurve(RAMP);
    curve.initStartValue(0.0f);

    curve.setEndValue(70.0f);
    curve.setStartValue(10.0f);
    curve.addKey(3.0f, 10.0f, IParameterCurve::LINEAR);
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f, false), 10.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(3.0f, false), 20.0f);

    curve.initStartValue(0.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(0.0f, false), 10.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(2.0f, false), 50.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(3.0f, false), 70.0f);

    curve.setEndValue(tarnsel::NO_VALUE);
    curve.initStartValue(0.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(3.0f, false), 40.0f);
}

TEST(ParameterCurveTest, RefusesKeysThatAreNotNumbers)
{
    ParameterCurve curve;
    EXPECT_FALSE(curve.addKey(tarnsel::NO_VALUE, 1.0f, IParameterCurve::LINEAR));
    EXPECT_FALSE(curve.addKey(1.0f, INFINITY, IParameterCurve::LINEAR));
    EXPECT_TRUE(curve.addKey(1.0f, 2.0f, IParameterCurve::LINEAR));
    curve.initStartValue(0.0f);
    EXPECT_EQ(curve.getLength(), 1.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f, false), 2.0f);
}

TEST(ParameterCurveTest, CopyTakesTheKeysButNotStartOrEnd)
{
    ParameterCurve original = makeCurve(RAMP);
    original.setStartValue(100.0f);
    original.setEndValue(500.0f);

    ParameterCurve* copy = original.copyKeys();
    EXPECT_TRUE(copy->isStartValueFree());
    copy->initStartValue(1.0f);
    EXPECT_EQ(copy->getLength(), 2.0f);
    EXPECT_FLOAT_EQ(copy->evaluate(1.5f, false), 16.0f);
    EXPECT_FLOAT_EQ(copy->evaluate(2.0f, false), 21.0f);
    delete copy;
}

} // namespace
