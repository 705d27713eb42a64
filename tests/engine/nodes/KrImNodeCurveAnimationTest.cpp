#include "engine/nodes/KrImNodeCurveAnimation.h"

#include "engine/nodes/KrImNode.h"
#include "engine/animation/ParameterCurve.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

#include "tests/support/CountingNode.h"

namespace {

// A curve that reports its deletion.
class TrackedCurve : public ParameterCurve {
public:
    TrackedCurve(float length, int& deletions) : m_deletions(deletions)
    {
        addKey(length, 1.0f, LINEAR);
    }
    ~TrackedCurve() override { ++m_deletions; }

private:
    int& m_deletions;
};

ParameterCurve* linearCurve(std::initializer_list<std::pair<float, float>> keys)
{
    auto* curve = new ParameterCurve;
    for (const auto& key : keys)
        curve->addKey(key.first, key.second, IParameterCurve::LINEAR);
    return curve;
}

// A curve that holds one value from its start on.
ParameterCurve* flatCurve(float value)
{
    auto* curve = linearCurve({{1.0f, 0.0f}});
    curve->setStartValue(value);
    return curve;
}

class CurveAnimationOnNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        node.SetPos(100.0f, 7.0f, -1);
        node.SetScale(2.0f, 3.0f, -1);
        node.SetRotZ(0.5f, -1);
        color.SetAlpha(100);
        color.SetRed(200, 40);
        node.SetColor(color, -1);
    }

    CountingNode node;
    KrColorTransform color;
};

TEST_F(CurveAnimationOnNodeTest, StartsFromTheNodeAndShowsTimeZeroAtOnce)
{
    KrImNodeCurveAnimation animation;
    animation.setXCurve(linearCurve({{1.0f, 50.0f}, {2.0f, -50.0f}}));
    EXPECT_EQ(animation.getDuration(), 2.0f);

    node.SetPos(10.0f, 7.0f, -1);
    animation.start(&node);
    EXPECT_FLOAT_EQ(node.X(0), 10.0f);

    animation.update(&node, 0.5f);
    EXPECT_FLOAT_EQ(node.X(0), 35.0f);
    animation.update(&node, 1.0f);
    EXPECT_FLOAT_EQ(node.X(0), 35.0f);
    animation.update(&node, 0.5f);
    EXPECT_FLOAT_EQ(node.X(0), 10.0f);
    EXPECT_TRUE(animation.isFinished());
}

TEST_F(CurveAnimationOnNodeTest, PropertiesWithoutCurveKeepTheNodeValuesButAreWrittenEveryFrame)
{
    KrImNodeCurveAnimation animation;
    animation.setXCurve(linearCurve({{1.0f, 20.0f}}));
    animation.start(&node);
    node.transformNotes = 0;
    node.colorNotes = 0;

    animation.update(&node, 0.5f);

    EXPECT_FLOAT_EQ(node.X(0), 110.0f);
    EXPECT_EQ(node.Y(0), 7.0f);
    EXPECT_EQ(node.ScaleX(0), 2.0f);
    EXPECT_EQ(node.ScaleY(0), 3.0f);
    EXPECT_EQ(node.RotZ(0), 0.5f);
    EXPECT_EQ(node.CTransform(0), color);
    EXPECT_EQ(node.transformNotes, 3);
    EXPECT_EQ(node.colorNotes, 1);
}

TEST_F(CurveAnimationOnNodeTest, EveryCurveDrivesItsProperty)
{
    KrImNodeCurveAnimation animation;
    animation.setCurve(KrImNodeCurveAnimation::POS_X, linearCurve({{1.0f, 10.0f}}));
    animation.setCurve(KrImNodeCurveAnimation::POS_Y, linearCurve({{1.0f, 20.0f}}));
    animation.setCurve(KrImNodeCurveAnimation::SCALE_X, linearCurve({{1.0f, 1.0f}}));
    animation.setCurve(KrImNodeCurveAnimation::SCALE_Y, linearCurve({{1.0f, -1.0f}}));
    animation.setCurve(KrImNodeCurveAnimation::ROT_Z, linearCurve({{1.0f, 1.0f}}));
    animation.setCurve(KrImNodeCurveAnimation::ALPHA, linearCurve({{1.0f, 100.0f}}));
    animation.start(&node);

    animation.update(&node, 1.0f);

    EXPECT_FLOAT_EQ(node.X(0), 110.0f);
    EXPECT_FLOAT_EQ(node.Y(0), 27.0f);
    EXPECT_FLOAT_EQ(node.ScaleX(0), 3.0f);
    EXPECT_FLOAT_EQ(node.ScaleY(0), 2.0f);
    EXPECT_FLOAT_EQ(node.RotZ(0), 1.5f);
    EXPECT_EQ(node.CTransform(0).Alpha(), 200);
    // The rest of the colour transform is the node's own.
    EXPECT_EQ(node.CTransform(0).Multipliers().red, 200);
    EXPECT_EQ(node.CTransform(0).OffsetsAndAlpha().red, 40);
}

struct AlphaCase {
    const char* name;
    float value;
    int expected;
};

// Names the case in test listings.
void PrintTo(const AlphaCase& c, std::ostream* os)
{
    *os << c.name;
}

class CurveAlphaTest : public ::testing::TestWithParam<AlphaCase> {};

// Alpha is held within a byte: an overshoot stays opaque and an undershoot
// transparent, never wrapping round.
TEST_P(CurveAlphaTest, IsTruncatedAndHeldWithinAByte)
{
    KrImNode node;
    KrImNodeCurveAnimation animation;
    animation.setAlphaCurve(flatCurve(GetParam().value));
    animation.start(&node);
    animation.update(&node, 0.5f);
    EXPECT_EQ(node.CTransform(0).Alpha(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, CurveAlphaTest,
                         ::testing::Values(AlphaCase{"over", 300.0f, 255}, AlphaCase{"top", 255.0f, 255},
                                           AlphaCase{"fraction", 128.9f, 128}, AlphaCase{"zero", 0.0f, 0},
                                           AlphaCase{"justBelow", -1.0f, 0}, AlphaCase{"farBelow", -300.0f, 0}),
                         [](const ::testing::TestParamInfo<AlphaCase>& info) { return info.param.name; });

TEST(KrImNodeCurveAnimationTest, ReplacedCurveIsDeletedUnlessItIsTheSameCurve)
{
    int deletions = 0;
    {
        KrImNodeCurveAnimation animation;
        auto* first = new TrackedCurve(3.0f, deletions);
        animation.setYCurve(first);
        animation.setYCurve(first);
        EXPECT_EQ(deletions, 0);

        animation.setYCurve(new TrackedCurve(1.0f, deletions));
        EXPECT_EQ(deletions, 1);
        // The duration only ever grows.
        EXPECT_EQ(animation.getDuration(), 3.0f);

        animation.setYCurve(nullptr);
        EXPECT_EQ(deletions, 2);
        animation.setRotationCurve(new TrackedCurve(1.0f, deletions));
    }
    EXPECT_EQ(deletions, 3);
}

// A curve has one place in an animation: a second parameter is refused, so
// the animation never deletes a curve twice.
TEST(KrImNodeCurveAnimationTest, ACurveHeldForOneParameterIsRefusedForAnother)
{
    int deletions = 0;
    {
        KrImNode node;
        KrImNodeCurveAnimation animation;
        auto* curve = new TrackedCurve(2.0f, deletions);
        animation.setXCurve(curve);
        animation.setYCurve(curve);
        animation.setCurve(KrImNodeCurveAnimation::ALPHA, curve);
        node.SetPos(0.0f, 5.0f, -1);
        animation.start(&node);
        animation.update(&node, 1.0f);
        EXPECT_FLOAT_EQ(node.X(0), 0.5f);
        EXPECT_EQ(node.Y(0), 5.0f);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(KrImNodeCurveAnimationTest, UnknownParameterIsIgnored)
{
    int deletions = 0;
    TrackedCurve curve(5.0f, deletions);
    KrImNodeCurveAnimation animation;
    animation.setCurve(6, &curve);
    animation.setCurve(-1, &curve);
    animation.setCurveEndValue(6, 1.0f);
    EXPECT_EQ(animation.getDuration(), 0.0f);
    EXPECT_EQ(deletions, 0);
}

TEST(KrImNodeCurveAnimationTest, EndValueReachesOnlyACurveThatIsThere)
{
    KrImNode node;
    KrImNodeCurveAnimation animation;
    animation.setXCurve(linearCurve({{1.0f, 10.0f}, {2.0f, 10.0f}}));
    animation.setCurveEndValue(KrImNodeCurveAnimation::POS_Y, 99.0f);
    animation.setCurveEndValue(KrImNodeCurveAnimation::POS_X, 40.0f);
    animation.start(&node);

    animation.update(&node, 0.5f);

    EXPECT_FLOAT_EQ(node.X(0), 10.0f);
    EXPECT_EQ(node.Y(0), 0.0f);
}

TEST(KrImNodeCurveAnimationTest, CloneCopiesKeysTrackAndTimingButNotStartEndOrListener)
{
    auto original = std::make_unique<KrImNodeCurveAnimation>(0);
    ParameterCurve* x = linearCurve({{1.0f, 10.0f}, {2.0f, 10.0f}});
    x->setStartValue(500.0f);
    original->setXCurve(x);
    original->setCurveEndValue(KrImNodeCurveAnimation::POS_X, 1000.0f);
    original->addEvent("hit", 1.0f);
    original->setDuration(4.0f);
    original->setTime(1.5f);
    original->setCycled(true);

    std::unique_ptr<Animation> copy(original->clone());
    original.reset();

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 4.0f);
    EXPECT_EQ(copy->getTime(), 1.5f);
    EXPECT_TRUE(copy->isCycled());
    EXPECT_FALSE(copy->isRunning());

    KrImNode node;
    node.SetPos(1.0f, 0.0f, -1);
    copy->start(&node);
    copy->update(&node, 1.5f);
    EXPECT_FLOAT_EQ(node.X(0), 16.0f);
}

// The window given to the animation goes to the node's setters: -1 writes
// every window, an index that names no window writes nothing.
TEST(KrImNodeCurveAnimationTest, WindowArgumentReachesTheSetters)
{
    KrImNode all;
    KrImNodeCurveAnimation everyWindow;
    everyWindow.setXCurve(linearCurve({{1.0f, 10.0f}}));
    everyWindow.start(&all);
    everyWindow.update(&all, 1.0f);
    EXPECT_FLOAT_EQ(all.X(0), 10.0f);

    KrImNode none;
    KrImNodeCurveAnimation noWindow(KR_MAX_WINDOWS);
    noWindow.setXCurve(linearCurve({{1.0f, 10.0f}}));
    noWindow.start(&none);
    noWindow.update(&none, 1.0f);
    EXPECT_EQ(none.X(0), 0.0f);
}

TEST(KrImNodeCurveAnimationTest, StartWithoutNodeOnlyStartsTheClock)
{
    KrImNodeCurveAnimation animation;
    animation.setXCurve(linearCurve({{1.0f, 10.0f}}));
    animation.start(nullptr);
    animation.update(nullptr, 0.5f);
    EXPECT_TRUE(animation.isRunning());
    EXPECT_EQ(animation.getTime(), 0.5f);
}

} // namespace
