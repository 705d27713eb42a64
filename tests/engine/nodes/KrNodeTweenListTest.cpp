#include "engine/nodes/KrNodeTween.h"
#include "engine/nodes/KrImNode.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A position tween from (0, 0) to (100, 0) over 2 s starting at 1 s, read
// back at a time.
struct PositionCase {
    int power;
    int loop;
    float time;
    float x;
    bool kept;
};

void PrintTo(const PositionCase& c, std::ostream* out)
{
    *out << "power " << c.power << " loop " << c.loop << " at " << c.time;
}

class PositionTweenTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(PositionTweenTest, PlacesTheNodeOnItsEasedPath)
{
    const PositionCase& c = GetParam();
    KrImNode node;
    KrNodeTweenList list;
    list.SetPower(0, c.power);
    list.AddPosition(&node, 1.0f, 2.0f, 100.0f, 0.0f, c.loop);
    // Steps up to the time the way frames would, so that loops turn over.
    for (float t = 0.0f; t < c.time; t += 0.25f) list.Update(t);
    list.Update(c.time);
    EXPECT_NEAR(node.X(0), c.x, 1e-3f);
    EXPECT_EQ(node.Y(0), 0.0f);
    EXPECT_EQ(list.Count(), c.kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PositionTweenTest,
    ::testing::Values(PositionCase{1, 0, 0.5f, 0.0f, true},  // not started: untouched
                      PositionCase{1, 0, 2.0f, 50.0f, true}, PositionCase{2, 0, 2.0f, 25.0f, true},
                      PositionCase{-2, 0, 2.0f, 75.0f, true},
                      PositionCase{0, 0, 1.5f, 100.0f, true}, PositionCase{3, 0, 2.0f, 12.5f, true},
                      PositionCase{1, 0, 3.0f, 100.0f, false},
                      PositionCase{1, 0, 9.0f, 100.0f, false},
                      // A cycle starts over from its from-values each span.
                      PositionCase{1, AnimatedNode::CYCLE, 4.0f, 50.0f, true},
                      PositionCase{1, AnimatedNode::CYCLE, 6.5f, 75.0f, true},
                      // A ping-pong runs back in the second span.
                      PositionCase{1, AnimatedNode::PING_PONG, 4.0f, 50.0f, true},
                      PositionCase{1, AnimatedNode::PING_PONG, 4.5f, 25.0f, true},
                      // and forward again in the third.
                      PositionCase{1, AnimatedNode::PING_PONG, 6.5f, 75.0f, true},
                      // Only the loop bits of the argument count.
                      PositionCase{1, 0xFF, 9.0f, 100.0f, false}));

TEST(KrNodeTweenListTest, EachChannelEasesWithItsOwnPowerFromTheNodesValues)
{
    KrImNode node;
    node.SetPos(10.0f, 20.0f, KR_ALL_WINDOWS);
    node.SetUniformScale(2.0f);
    node.SetRotZ(1.0f, KR_ALL_WINDOWS);
    KrNodeTweenList list;
    list.SetPower(1, 2);
    list.SetPower(2, -1);
    list.AddScale(&node, 0.0f, 1.0f, 4.0f, 0);
    list.AddRotation(&node, 0.0f, 1.0f, 3.0f, 0);
    list.Update(0.5f);
    EXPECT_FLOAT_EQ(node.ScaleX(0), 2.5f);
    EXPECT_FLOAT_EQ(node.ScaleY(1), 2.5f);
    EXPECT_FLOAT_EQ(node.RotZ(0), 2.0f);
    // Channels a tween does not own stay as they were.
    EXPECT_EQ(node.X(0), 10.0f);
    EXPECT_EQ(node.Y(0), 20.0f);
}

TEST(KrNodeTweenListTest, ColourBytesMoveTruncatedTowardZero)
{
    KrImNode node;
    KrColorTransform to;
    to.Set(55, 101, 255, 0, 255, 0, 0);  // red multiplier 55, red offset 101, alpha 0
    KrNodeTweenList list;
    list.AddColor(&node, 0.0f, 4.0f, &to, 0);
    list.Update(1.0f);
    const KrColorTransform color = node.CTransform(1);
    EXPECT_EQ(color.Multipliers().red, 255 - 50);  // 255 + (int)(0.25 * -200)
    EXPECT_EQ(color.OffsetsAndAlpha().red, 25);    // (int)(0.25 * 101)
    EXPECT_EQ(color.Alpha(), 255 - 63);            // 255 + (int)(-63.75)
    EXPECT_EQ(color.Multipliers().green, 255);
    list.Update(4.0f);
    EXPECT_EQ(node.CTransform(0), to);
    EXPECT_TRUE(list.Empty());
}

TEST(KrNodeTweenListTest, NullColourTargetKeepsTheNodesColour)
{
    KrImNode node;
    KrColorTransform dim;
    dim.SetAlpha(80);
    node.SetColor(dim, KR_ALL_WINDOWS);
    KrNodeTweenList list;
    list.AddColor(&node, 0.0f, 1.0f, nullptr, 0);
    list.Update(0.5f);
    EXPECT_EQ(node.CTransform(0), dim);
}

TEST(KrNodeTweenListTest, ReplaceFlagDropsTheNodesOtherTweensOnly)
{
    KrImNode node;
    KrImNode other;
    KrNodeTweenList list;
    list.AddPosition(&node, 0.0f, 2.0f, 100.0f, 0.0f, 0);
    list.AddPosition(&other, 0.0f, 2.0f, 100.0f, 0.0f, 0);
    list.SetReplace(true);
    list.AddScale(&node, 0.0f, 2.0f, 3.0f, 0);
    ASSERT_EQ(list.Count(), 2);
    list.Update(1.0f);
    EXPECT_EQ(node.X(0), 0.0f);
    EXPECT_FLOAT_EQ(node.ScaleX(0), 2.0f);
    EXPECT_FLOAT_EQ(other.X(0), 50.0f);

    list.SetReplace(false);
    list.AddRotation(&node, 0.0f, 2.0f, 1.0f, 0);
    EXPECT_EQ(list.Count(), 3);
    list.RemoveNode(&node);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0).node, &other);
}

TEST(KrNodeTweenListTest, ZeroDurationJumpsToTheTargetAndNullNodeIsRefused)
{
    KrImNode node;
    KrNodeTweenList list;
    list.AddPosition(nullptr, 0.0f, 1.0f, 5.0f, 5.0f, 0);
    EXPECT_TRUE(list.Empty());
    list.AddPosition(&node, 1.0f, 0.0f, 5.0f, 6.0f, AnimatedNode::CYCLE);
    list.Update(1.0f);
    EXPECT_EQ(node.X(0), 5.0f);
    EXPECT_EQ(node.Y(0), 6.0f);
    EXPECT_EQ(list.Count(), 1);
}

TEST(KrNodeTweenListTest, HugePowersStayQuickAndInRange)
{
    EXPECT_EQ(KrNodeTweenList::Ease(0.5f, 1000000000), 0.0f);
    EXPECT_EQ(KrNodeTweenList::Ease(0.5f, -1000000000), 1.0f);
    EXPECT_EQ(KrNodeTweenList::Ease(1.0f, 1000000000), 1.0f);
    EXPECT_EQ(KrNodeTweenList::Ease(0.0f, 0), 1.0f);
}

}  // namespace
