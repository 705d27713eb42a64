#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr float HALF_PI = 1.57079632679f;

// A parent under the tree's offset root (at the window origin) with one child.
class NodeTransformTest : public testing::Test {
protected:
    void SetUp() override
    {
        tree.AddNode(nullptr, parent);
        tree.AddNode(parent, child);
    }

    KrNodeTree tree{nullptr, {KrRect(0, 0, 799, 599)}};
    KrImNode* parent = new KrImNode();
    KrImNode* child = new KrImNode();
};

TEST_F(NodeTransformTest, RotatedScaledParentMovesAndScalesTheChild)
{
    parent->SetPos(10.0f, 0.0f, -1);
    parent->SetRotZ(HALF_PI, -1);
    parent->SetUniformScale(2.0f);
    child->SetPos(1.0f, 0.0f, -1);
    tree.UpdateTransforms();

    const KrTransform& c = child->CompositeXForm(0);
    EXPECT_NEAR(c.x, 10.0f, 1e-4f);
    EXPECT_NEAR(c.y, 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(c.scaleY, 2.0f);
    EXPECT_FLOAT_EQ(c.rotZ, HALF_PI);
    EXPECT_NEAR(c.sinZ, 1.0f, 1e-6f);
    EXPECT_NEAR(c.cosZ, 0.0f, 1e-6f);
}

TEST_F(NodeTransformTest, TranslationOnlyParentJustShifts)
{
    parent->SetPos(5.0f, 7.0f, -1);
    child->SetPos(1.0f, 2.0f, -1);
    child->SetScale(3.0f, 4.0f, -1);
    child->SetRotZ(0.5f, -1);
    tree.UpdateTransforms();

    const KrTransform& c = child->CompositeXForm(0);
    EXPECT_FLOAT_EQ(c.x, 6.0f);
    EXPECT_FLOAT_EQ(c.y, 9.0f);
    EXPECT_FLOAT_EQ(c.scaleX, 3.0f);
    EXPECT_FLOAT_EQ(c.rotZ, 0.5f);
}

TEST_F(NodeTransformTest, AnglesAboutXAndYAddUpButDoNotMovePositions)
{
    parent->SetRotation(0.25f, 0.5f, 0.0f, -1);
    child->SetPos(3.0f, 4.0f, -1);
    child->SetRotX(0.25f, -1);
    tree.UpdateTransforms();

    const KrTransform& c = child->CompositeXForm(0);
    EXPECT_FLOAT_EQ(c.x, 3.0f);
    EXPECT_FLOAT_EQ(c.y, 4.0f);
    EXPECT_FLOAT_EQ(c.rotX, 0.5f);
    EXPECT_FLOAT_EQ(c.rotY, 0.5f);
    EXPECT_FLOAT_EQ(c.sinX, std::sin(0.5f));
    EXPECT_FLOAT_EQ(c.cosY, std::cos(0.5f));
}

TEST_F(NodeTransformTest, ObjectAndScreenCoordinatesAreInverse)
{
    parent->SetPos(10.0f, 0.0f, -1);
    parent->SetRotZ(HALF_PI, -1);
    parent->SetScale(2.0f, 3.0f, -1);
    child->SetPos(1.0f, 1.0f, -1);
    tree.UpdateTransforms();

    const KrVector2 screen = child->ObjectToScreen({2.0f, 1.0f});
    // Child composite: position (7, 2), scale (2, 3), a quarter turn.
    EXPECT_NEAR(screen.x, 7.0f - 3.0f, 1e-4f);
    EXPECT_NEAR(screen.y, 2.0f + 4.0f, 1e-4f);
    const KrVector2 back = child->ScreenToObject(screen);
    EXPECT_NEAR(back.x, 2.0f, 1e-4f);
    EXPECT_NEAR(back.y, 1.0f, 1e-4f);
    const KrVector2 fromInt = child->ScreenToObjectInt(4, 6);
    EXPECT_NEAR(fromInt.x, 2.0f, 1e-4f);
    EXPECT_NEAR(fromInt.y, 1.0f, 1e-4f);
}

TEST_F(NodeTransformTest, ColourComposesDownTheTree)
{
    KrColorTransform half;
    half.SetAlpha(128);
    parent->SetColor(half, -1);
    child->SetColor(half, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(child->CompositeCForm(0).Alpha(), 64);
    EXPECT_EQ(child->CTransform(0).Alpha(), 128);
}

TEST_F(NodeTransformTest, AnAdditiveParentWithIdentityColoursPassesAdditiveOn)
{
    KrColorTransform additive;
    additive.SetAdditive(true);
    parent->SetColor(additive, -1);
    tree.UpdateTransforms();
    EXPECT_TRUE(parent->CompositeCForm(0).IsIdentity());
    EXPECT_TRUE(child->CompositeCForm(0).IsAdditive());
}

TEST_F(NodeTransformTest, QualityComesFromTheNearestAncestorOnlyWhenScaledOrRotated)
{
    KrImNode* grandchild = new KrImNode();
    tree.AddNode(child, grandchild);
    parent->SetQuality(3, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(grandchild->CompositeQuality(0), 1) << "unscaled and unrotated draws with quality 1";

    grandchild->SetUniformScale(2.0f);
    tree.UpdateTransforms();
    EXPECT_EQ(grandchild->CompositeQuality(0), 3);

    child->SetQuality(2, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(grandchild->CompositeQuality(0), 2);

    child->SetQuality(0, -1);
    parent->SetQuality(0, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(grandchild->CompositeQuality(0), 1);
}

TEST_F(NodeTransformTest, FromAncestorsUsesLocalTransformsOnly)
{
    parent->SetPos(10.0f, 20.0f, -1);
    child->SetPos(1.0f, 2.0f, -1);
    // Only local transforms are composed; no composite has been computed.
    child->CalcTransformFromAncestors(0);
    EXPECT_FLOAT_EQ(child->CompositeXForm(0).x, 11.0f);
    EXPECT_FLOAT_EQ(child->CompositeXForm(0).y, 22.0f);
}

TEST(NodeTransformChainTest, RecomputesFromTheRootDown)
{
    KrNodeTree tree(nullptr, {KrRect(30, 40, 799, 599)});
    auto* parent = new KrImNode();
    auto* child = new KrImNode();
    tree.AddNode(nullptr, parent);
    tree.AddNode(parent, child);
    tree.UpdateTransforms();
    parent->SetPos(5.0f, 5.0f, -1);
    child->SetPos(1.0f, 1.0f, -1);

    child->CalcTransformChain();
    EXPECT_FLOAT_EQ(child->CompositeXForm(0).x, 36.0f) << "window origin 30 + 5 + 1";
    EXPECT_FLOAT_EQ(child->CompositeXForm(0).y, 46.0f);
}

}  // namespace
