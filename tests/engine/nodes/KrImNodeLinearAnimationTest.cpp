#include "engine/nodes/KrImNodeLinearAnimation.h"

#include "engine/nodes/KrImNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

class LinearAnimationOnNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        node.SetPos(30.0f, 40.0f, -1);
        node.SetScale(2.0f, 2.0f, -1);
        node.SetRotZ(0.25f, -1);
        KrColorTransform color;
        color.SetRed(200, 40);
        color.SetAlpha(100);
        node.SetColor(color, -1);
    }

    KrImNode node;
};

TEST_F(LinearAnimationOnNodeTest, RelativeAdditiveLaneMovesByItsAmountFromWhereTheNodeStood)
{
    KrImNodeLinearAnimation animation(2.0f, 0, false);
    animation.setLaneRelative(KrImNodeLinearAnimation::POS_X, 50.0f, true);
    animation.start(&node);
    EXPECT_EQ(node.X(0), 30.0f);

    animation.update(&node, 1.0f);
    EXPECT_FLOAT_EQ(node.X(0), 55.0f);
    EXPECT_EQ(node.Y(0), 40.0f);
    animation.update(&node, 1.0f);
    EXPECT_FLOAT_EQ(node.X(0), 80.0f);
}

TEST_F(LinearAnimationOnNodeTest, RelativeLaneMovesTowardsItsTarget)
{
    KrImNodeLinearAnimation animation(2.0f, 0, false);
    animation.setLaneRelative(KrImNodeLinearAnimation::SCALE_Y, 4.0f, false);
    animation.start(&node);
    animation.update(&node, 0.5f);
    EXPECT_FLOAT_EQ(node.ScaleY(0), 2.5f);
    EXPECT_EQ(node.ScaleX(0), 2.0f);
}

TEST_F(LinearAnimationOnNodeTest, AbsoluteLanesPlaceTheNodeAtStartAndColoursWaitForTheFirstApply)
{
    KrImNodeLinearAnimation animation(1.0f, 0, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::POS_Y, 5.0f, 15.0f, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::SCALE_X, 0.5f, 1.0f, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::ROT_Z, 1.0f, 2.0f, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::ALPHA, 0.0f, 200.0f, false);

    animation.start(&node);
    EXPECT_EQ(node.X(0), 30.0f);
    EXPECT_EQ(node.Y(0), 5.0f);
    EXPECT_EQ(node.ScaleX(0), 0.5f);
    EXPECT_EQ(node.ScaleY(0), 2.0f);
    EXPECT_EQ(node.RotZ(0), 1.0f);
    EXPECT_EQ(node.CTransform(0).Alpha(), 100);

    animation.update(&node, 0.5f);
    EXPECT_FLOAT_EQ(node.Y(0), 10.0f);
    EXPECT_FLOAT_EQ(node.ScaleX(0), 0.75f);
    EXPECT_FLOAT_EQ(node.RotZ(0), 1.5f);
    EXPECT_EQ(node.CTransform(0).Alpha(), 100);
}

TEST_F(LinearAnimationOnNodeTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate)
{
    KrImNodeLinearAnimation animation(0.0f, 0, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::POS_X, 0.0f, 90.0f, false);
    animation.setLaneRelative(KrImNodeLinearAnimation::ALPHA, 10.0f, false);
    animation.start(&node);

    animation.update(&node, 0.04f);

    EXPECT_EQ(node.X(0), 90.0f);
    EXPECT_EQ(node.CTransform(0).Alpha(), 10);
    EXPECT_TRUE(animation.isFinished());
}

TEST_F(LinearAnimationOnNodeTest, RedLaneFadesTheMultiplierAndClearsTheOffsetFromTheFirstUpdate)
{
    KrImNodeLinearAnimation animation(1.0f, 0, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::RED, 255.0f, 0.0f, false);
    animation.start(&node);
    EXPECT_EQ(node.CTransform(0).OffsetsAndAlpha().red, 40);

    animation.update(&node, 0.0f);
    EXPECT_EQ(node.CTransform(0).Multipliers().red, 255);
    EXPECT_EQ(node.CTransform(0).OffsetsAndAlpha().red, 0);

    animation.update(&node, 1.0f);
    EXPECT_EQ(node.CTransform(0).Multipliers().red, 0);
    EXPECT_EQ(node.CTransform(0).Multipliers().green, 255);
    EXPECT_EQ(node.CTransform(0).Alpha(), 100);
}

TEST_F(LinearAnimationOnNodeTest, FadeLanesFollowTheNodesMultipliers)
{
    KrImNodeLinearAnimation animation(1.0f, 0, false);
    for (int lane : {KrImNodeLinearAnimation::RED, KrImNodeLinearAnimation::GREEN, KrImNodeLinearAnimation::BLUE})
        animation.setLaneRelative(lane, 0.0f, false);
    animation.start(&node);

    animation.update(&node, 0.5f);

    const KrColorTransform color = node.CTransform(0);
    EXPECT_EQ(color.Multipliers().red, 100);
    EXPECT_EQ(color.Multipliers().green, 127);
    EXPECT_EQ(color.Multipliers().blue, 127);
}

TEST_F(LinearAnimationOnNodeTest, RotationWithoutLaneIsLeftToOthersAfterStart)
{
    KrImNodeLinearAnimation animation(1.0f, 0, false);
    animation.setLaneRelative(KrImNodeLinearAnimation::POS_X, 10.0f, true);
    animation.start(&node);
    node.SetRotZ(1.0f, -1);
    node.SetPos(30.0f, 70.0f, -1);

    animation.update(&node, 0.5f);

    EXPECT_EQ(node.RotZ(0), 1.0f);
    EXPECT_EQ(node.Y(0), 70.0f);
    EXPECT_FLOAT_EQ(node.X(0), 35.0f);
}

TEST_F(LinearAnimationOnNodeTest, PresetLanesHoldTheNeutralValues)
{
    KrImNodeLinearAnimation animation(1.0f, 0, true);
    animation.start(&node);
    animation.update(&node, 0.5f);

    EXPECT_EQ(node.X(0), 0.0f);
    EXPECT_EQ(node.Y(0), 0.0f);
    EXPECT_EQ(node.ScaleX(0), 1.0f);
    EXPECT_EQ(node.ScaleY(0), 1.0f);
    EXPECT_EQ(node.RotZ(0), 0.0f);
    EXPECT_TRUE(node.CTransform(0).IsIdentity());
}

struct ChannelCase {
    const char* name;
    float value;
    int expected;
};

// Names the case in test listings.
void PrintTo(const ChannelCase& c, std::ostream* os)
{
    *os << c.name;
}

class LinearColorChannelTest : public ::testing::TestWithParam<ChannelCase> {};

// Every colour lane is held within a byte: an undershoot stays transparent
// or dark instead of wrapping round to full.
TEST_P(LinearColorChannelTest, IsTruncatedAndHeldWithinAByte)
{
    const ChannelCase& c = GetParam();
    KrImNode node;
    KrImNodeLinearAnimation animation(1.0f, 0, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::ALPHA, c.value, c.value, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::BLUE, c.value, c.value, false);
    animation.start(&node);
    animation.update(&node, 0.5f);
    EXPECT_EQ(node.CTransform(0).Alpha(), c.expected);
    EXPECT_EQ(node.CTransform(0).Multipliers().blue, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, LinearColorChannelTest,
                         ::testing::Values(ChannelCase{"over", 300.0f, 255}, ChannelCase{"fraction", 128.7f, 128},
                                           ChannelCase{"justBelow", -1.0f, 0}, ChannelCase{"farBelow", -255.0f, 0}),
                         [](const ::testing::TestParamInfo<ChannelCase>& info) { return info.param.name; });

TEST_F(LinearAnimationOnNodeTest, LaneEditsReplaceResetOrIgnore)
{
    KrImNodeLinearAnimation animation(1.0f, 0, false);
    animation.resetLane(KrImNodeLinearAnimation::POS_Y);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::POS_X, 0.0f, 10.0f, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::POS_X, 100.0f, 200.0f, false);
    animation.setLaneAbsolute(KrImNodeLinearAnimation::ROT_Z, 3.0f, 3.0f, false);
    animation.resetLane(KrImNodeLinearAnimation::ROT_Z);
    animation.setLaneAbsolute(9, 5.0f, 5.0f, false);
    animation.setLaneRelative(-1, 5.0f, false);
    animation.resetLane(9);
    animation.start(&node);

    animation.update(&node, 0.5f);

    EXPECT_FLOAT_EQ(node.X(0), 150.0f);
    EXPECT_EQ(node.Y(0), 40.0f);
    EXPECT_EQ(node.RotZ(0), 0.25f);
}

TEST_F(LinearAnimationOnNodeTest, CloneCarriesTheLanesAndTiming)
{
    auto original = std::make_unique<KrImNodeLinearAnimation>(2.0f, 0, false);
    original->setLaneRelative(KrImNodeLinearAnimation::POS_X, 50.0f, true);
    original->setLaneAbsolute(KrImNodeLinearAnimation::ALPHA, 0.0f, 100.0f, false);
    original->setTime(0.5f);
    original->setCycled(true);

    std::unique_ptr<Animation> copy(original->clone());
    original.reset();

    EXPECT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(copy->getTime(), 0.5f);
    EXPECT_TRUE(copy->isCycled());
    copy->start(&node);
    copy->update(&node, 1.0f);
    EXPECT_FLOAT_EQ(node.X(0), 55.0f);
    EXPECT_EQ(node.Y(0), 40.0f);
    EXPECT_EQ(node.ScaleX(0), 2.0f);
    EXPECT_EQ(node.CTransform(0).Alpha(), 50);
}

// As the node's own setters: -1 writes every window, an index that names no
// window leaves the node as it was.
TEST_F(LinearAnimationOnNodeTest, WindowThatNamesNoWindowLeavesTheNodeAlone)
{
    KrImNodeLinearAnimation everyWindow(1.0f, -1, false);
    everyWindow.setLaneRelative(KrImNodeLinearAnimation::POS_X, 10.0f, true);
    everyWindow.start(&node);
    everyWindow.update(&node, 1.0f);
    EXPECT_FLOAT_EQ(node.X(0), 40.0f);

    KrImNodeLinearAnimation noWindow(1.0f, KR_MAX_WINDOWS, true);
    noWindow.start(&node);
    noWindow.update(&node, 1.0f);
    EXPECT_FLOAT_EQ(node.X(0), 40.0f);
    EXPECT_EQ(node.ScaleX(0), 2.0f);
    EXPECT_EQ(node.CTransform(0).Alpha(), 100);
}

} // namespace
