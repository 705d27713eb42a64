#include "engine/KrColorTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

struct Channels {
    int redMul, greenMul, blueMul;
    int redOff, greenOff, blueOff;
    int alpha;
};

void expectChannels(const KrColorTransform& t, const Channels& e)
{
    EXPECT_EQ(t.Multipliers().red, e.redMul);
    EXPECT_EQ(t.Multipliers().green, e.greenMul);
    EXPECT_EQ(t.Multipliers().blue, e.blueMul);
    EXPECT_EQ(t.OffsetsAndAlpha().red, e.redOff);
    EXPECT_EQ(t.OffsetsAndAlpha().green, e.greenOff);
    EXPECT_EQ(t.OffsetsAndAlpha().blue, e.blueOff);
    EXPECT_EQ(t.Alpha(), e.alpha);
}

using Setup = std::function<void(KrColorTransform&)>;

KrColorTransform made(const Setup& setup)
{
    KrColorTransform t;
    setup(t);
    return t;
}

// Setters: stored values after normalisation and the derived flags.
struct SetterCase {
    std::string name;
    Setup setup;
    Channels expected;
    bool identity, hasAlpha, hasColor;
};

class ColorTransformSetterTest : public testing::TestWithParam<SetterCase> {};

TEST_P(ColorTransformSetterTest, StoresNormalisedValuesAndFlags)
{
    const SetterCase& c = GetParam();
    const KrColorTransform t = made(c.setup);
    expectChannels(t, c.expected);
    EXPECT_EQ(t.IsIdentity(), c.identity);
    EXPECT_EQ(t.HasAlpha(), c.hasAlpha);
    EXPECT_EQ(t.HasColor(), c.hasColor);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTransformSetterTest,
    testing::Values(
        SetterCase{"Identity", [](KrColorTransform&) {}, {255, 255, 255, 0, 0, 0, 255}, true, false, false},
        // 100 + 155 x 255 / 256 = 254 stays within a byte.
        SetterCase{"Brighten100", [](KrColorTransform& t) { t.Brighten(100); },
                   {155, 155, 155, 100, 100, 100, 255}, false, false, true},
        SetterCase{"Darken55", [](KrColorTransform& t) { t.Darken(55); }, {200, 200, 200, 0, 0, 0, 255}, false,
                   false, true},
        SetterCase{"DarkenBeyondAByteClamps", [](KrColorTransform& t) { t.Darken(300); },
                   {0, 0, 0, 0, 0, 0, 255}, false, false, true},
        // 10 + 254 >= 256: the multiplier drops to (65025 - 2550) / 256.
        SetterCase{"SetRedLowersMultiplier", [](KrColorTransform& t) { t.SetRed(255, 10); },
                   {244, 255, 255, 10, 0, 0, 255}, false, false, true},
        SetterCase{"SetGreenClampsOutOfRange", [](KrColorTransform& t) { t.SetGreen(-1, 300); },
                   {255, 0, 255, 0, 255, 0, 255}, false, false, true},
        SetterCase{"SetAlphaAboveRangeStaysIdentity", [](KrColorTransform& t) { t.SetAlpha(300); },
                   {255, 255, 255, 0, 0, 0, 255}, true, false, false},
        SetterCase{"SetAlphaBelowRange", [](KrColorTransform& t) { t.SetAlpha(-5); },
                   {255, 255, 255, 0, 0, 0, 0}, false, true, false},
        SetterCase{"SolidColour", [](KrColorTransform& t) { t.SetColor(KrRGBA(10, 20, 30, 40)); },
                   {0, 0, 0, 10, 20, 30, 40}, false, true, true},
        SetterCase{"SetIdentityClearsDerivedFlags",
                   [](KrColorTransform& t) {
                       t.SetAlpha(128);
                       t.Brighten(20);
                       t.SetIdentity();
                   },
                   {255, 255, 255, 0, 0, 0, 255}, true, false, false},
        SetterCase{"SetOrderIsRedGreenBlue", [](KrColorTransform& t) { t.Set(1, 2, 3, 4, 5, 6, 7); },
                   {1, 3, 5, 2, 4, 6, 7}, false, true, true},
        SetterCase{"SetFromFloatsTruncatesAndClamps",
                   [](KrColorTransform& t) { t.SetFromFloats(12.9f, -3.7f, 300.2f, NAN, 0.5f, 7.99f, 254.99f); },
                   {12, 255, 0, 0, 0, 7, 254}, false, true, true}),
    [](const testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

// Composite: the parent goes onto the child.
struct CompositeCase {
    std::string name;
    Setup child;
    Setup parent;
    Channels expected;
    bool additive;
};

class ColorTransformCompositeTest : public testing::TestWithParam<CompositeCase> {};

TEST_P(ColorTransformCompositeTest, CombinesChildUnderParent)
{
    const CompositeCase& c = GetParam();
    KrColorTransform t = made(c.child);
    t.Composite(made(c.parent));
    expectChannels(t, c.expected);
    EXPECT_EQ(t.IsAdditive(), c.additive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTransformCompositeTest,
    testing::Values(
        CompositeCase{"AlphasMultiply", [](KrColorTransform& t) { t.SetAlpha(128); },
                      [](KrColorTransform& t) { t.SetAlpha(128); }, {255, 255, 255, 0, 0, 0, 64}, false},
        CompositeCase{"AdditiveParentMakesChildAdditive", [](KrColorTransform&) {},
                      [](KrColorTransform& t) { t.SetAdditive(true); }, {255, 255, 255, 0, 0, 0, 255}, true},
        CompositeCase{"AdditiveChildStaysAdditive", [](KrColorTransform& t) { t.SetAdditive(true); },
                      [](KrColorTransform& t) { t.Darken(5); }, {250, 250, 250, 0, 0, 0, 255}, true},
        // Offsets are scaled by the parent's multiplier: 100 x 155 / 255 + 100.
        CompositeCase{"OffsetsScaleAndAdd", [](KrColorTransform& t) { t.Brighten(100); },
                      [](KrColorTransform& t) { t.Brighten(100); }, {94, 94, 94, 160, 160, 160, 255}, false},
        // 255 x 255 / 255 + 1 = 256 must not wrap to 0 (white turning black).
        CompositeCase{"WhiteUnderSlightlyBrightenedParentStaysWhite",
                      [](KrColorTransform& t) { t.SetColor(KrRGBA(255, 255, 255, 255)); },
                      [](KrColorTransform& t) {
                          t.SetRed(255, 1);
                          t.SetGreen(255, 1);
                          t.SetBlue(255, 1);
                      },
                      {0, 0, 0, 255, 255, 255, 255}, false},
        CompositeCase{"PerChannelMultipliers", [](KrColorTransform& t) { t.SetRed(200, 0); },
                      [](KrColorTransform& t) {
                          t.SetRed(128, 0);
                          t.SetBlue(51, 0);
                      },
                      {100, 255, 51, 0, 0, 0, 255}, false}),
    [](const testing::TestParamInfo<CompositeCase>& info) { return info.param.name; });

struct ApplyCase {
    std::string name;
    Setup setup;
    KrRGBA in;
    KrRGBA out;
};

class ColorTransformApplyTest : public testing::TestWithParam<ApplyCase> {};

TEST_P(ColorTransformApplyTest, TransformsAColour)
{
    const ApplyCase& c = GetParam();
    const KrRGBA result = made(c.setup).Apply(c.in);
    EXPECT_EQ(result.red, c.out.red);
    EXPECT_EQ(result.green, c.out.green);
    EXPECT_EQ(result.blue, c.out.blue);
    EXPECT_EQ(result.alpha, c.out.alpha);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTransformApplyTest,
    testing::Values(
        // Channels are scaled by 255/256, so even the identity loses a step.
        ApplyCase{"IdentityScalesBy255Over256", [](KrColorTransform&) {}, KrRGBA(10, 20, 30, 40),
                  KrRGBA(9, 19, 29, 39)},
        ApplyCase{"SolidColourIgnoresInputColour", [](KrColorTransform& t) { t.SetColor(KrRGBA(1, 2, 3, 128)); },
                  KrRGBA(200, 100, 50, 255), KrRGBA(1, 2, 3, 127)},
        ApplyCase{"BrightenedWhiteStaysWithinAByte", [](KrColorTransform& t) { t.Brighten(100); },
                  KrRGBA(255, 255, 255, 255), KrRGBA(254, 254, 254, 254)},
        ApplyCase{"LoweredMultiplierKeepsFullInputBelow256", [](KrColorTransform& t) { t.SetRed(255, 10); },
                  KrRGBA(255, 0, 0, 255), KrRGBA(253, 0, 0, 254)},
        ApplyCase{"FullOffsetAtFullInput", [](KrColorTransform& t) { t.SetBlue(255, 255); },
                  KrRGBA(0, 0, 255, 0), KrRGBA(0, 0, 255, 0)}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

TEST(ColorTransformEqualityTest, ComparesValuesAndAdditiveButNotDerivedFlags)
{
    KrColorTransform a;
    KrColorTransform b;
    b.SetAlpha(128);
    b.SetAlpha(255);
    EXPECT_EQ(a, b);

    b.SetAdditive(true);
    EXPECT_NE(a, b);

    KrColorTransform c;
    c.Brighten(1);
    EXPECT_NE(a, c);
}

TEST(ColorTransformConstructionTest, FromColourIsTheSolidColourTransform)
{
    const KrRGBA colour(10, 20, 30, 40);
    KrColorTransform expected;
    expected.SetColor(colour);
    EXPECT_EQ(KrColorTransform(colour), expected);
    EXPECT_FALSE(KrColorTransform(colour).IsAdditive());
}

}  // namespace
