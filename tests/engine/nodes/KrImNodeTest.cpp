#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/CountingNode.h"

namespace {

TEST(KrImNodeTest, NewNodeHasTheInitialState)
{
    const KrImNode node;
    EXPECT_EQ(node.ZDepth(), 0);
    EXPECT_EQ(node.NodeId(), 0);
    EXPECT_EQ(node.NodeName(), "");
    EXPECT_EQ(node.ScaleX(0), 1.0f);
    EXPECT_EQ(node.ScaleY(0), 1.0f);
    EXPECT_EQ(node.Visible(0), 1.0f);
    EXPECT_EQ(node.Traceable(0), 1.0f);
    EXPECT_EQ(node.Bounds(0), KrRect(INT_MIN + 1, INT_MIN + 1, INT_MIN, INT_MIN));
    EXPECT_FALSE(node.Bounds(0).IsValid());
    EXPECT_TRUE(node.IsInvalid(0));
    EXPECT_TRUE(node.CTransform(0).IsIdentity());
    EXPECT_EQ(node.RenderLayer(), KrImNode::DEFAULT);
    EXPECT_EQ(node.CompositeQuality(0), 1);
    EXPECT_EQ(node.Parent(), nullptr);
    EXPECT_EQ(node.GetAnimation(), nullptr);
}

// A fixture with the node already walked clean, so marks come from the call.
class KrImNodeSetterTest : public testing::Test {
protected:
    void SetUp() override
    {
        node.SetPos(1.0f, 2.0f, -1);
        node.SetScale(3.0f, 4.0f, -1);
        node.SetRotation(0.1f, 0.2f, 0.3f, -1);
        node.SetVisible(true, -1);
        node.Invalidate(-1);
        tree.AddNode(nullptr, &node);
        tree.UpdateTransforms();
        node.transformNotes = 0;
        node.colorNotes = 0;
    }
    void TearDown() override { tree.RemoveNode(&node); }

    KrNodeTree tree{nullptr, {KrRect(0, 0, 99, 99)}};
    CountingNode node;
};

struct SetterCase {
    std::string name;
    std::function<void(KrImNode&)> call;
    bool marksInvalid;
    int transformNotes;
    int colorNotes;
};

class KrImNodeSetterCasesTest : public KrImNodeSetterTest, public testing::WithParamInterface<SetterCase> {};

TEST_P(KrImNodeSetterCasesTest, MarksOnlyChangesInvalidButAlwaysNotifies)
{
    const SetterCase& c = GetParam();
    ASSERT_FALSE(node.IsInvalid(0));
    c.call(node);
    EXPECT_EQ(node.IsInvalid(0), c.marksInvalid);
    EXPECT_EQ(node.transformNotes, c.transformNotes);
    EXPECT_EQ(node.colorNotes, c.colorNotes);
}

KrColorTransform brightened()
{
    KrColorTransform c;
    c.Brighten(40);
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KrImNodeSetterCasesTest,
    testing::Values(
        SetterCase{"SamePos", [](KrImNode& n) { n.SetPos(1.0f, 2.0f, 0); }, false, 1, 0},
        SetterCase{"NewPos", [](KrImNode& n) { n.SetPos(1.0f, 5.0f, -1); }, true, 1, 0},
        SetterCase{"SameScale", [](KrImNode& n) { n.SetScale(3.0f, 4.0f, -1); }, false, 1, 0},
        SetterCase{"NewScale", [](KrImNode& n) { n.SetScale(3.0f, 1.0f, 0); }, true, 1, 0},
        SetterCase{"SameRotation", [](KrImNode& n) { n.SetRotZ(0.3f, -1); }, false, 1, 0},
        SetterCase{"NewRotation", [](KrImNode& n) { n.SetRotY(0.5f, -1); }, true, 1, 0},
        SetterCase{"SameVisible", [](KrImNode& n) { n.SetVisible(true, -1); }, false, 1, 0},
        SetterCase{"Hidden", [](KrImNode& n) { n.SetVisible(0.0f, -1); }, true, 1, 0},
        SetterCase{"TraceableNeverMarks", [](KrImNode& n) { n.SetTraceable(false, -1); }, false, 1, 0},
        SetterCase{"SameColor", [](KrImNode& n) { n.SetColor(KrColorTransform(), -1); }, false, 0, 1},
        SetterCase{"NewColor", [](KrImNode& n) { n.SetColor(brightened(), -1); }, true, 0, 1},
        SetterCase{"DepthMarksWithoutNotifying", [](KrImNode& n) { n.SetZDepth(4); }, true, 0, 0},
        SetterCase{"SameDepthDoesNothing", [](KrImNode& n) { n.SetZDepth(0); }, false, 0, 0},
        SetterCase{"NewQualityMarksWithoutNotifying", [](KrImNode& n) { n.SetQuality(2, -1); }, true, 0, 0},
        SetterCase{"InvalidateAll", [](KrImNode& n) { n.Invalidate(-1); }, true, 0, 0},
        // Window indexes may come from scripts: anything but -1 and 0..count-1
        // is ignored entirely.
        SetterCase{"PosInUnknownWindow", [](KrImNode& n) { n.SetPos(9.0f, 9.0f, 1); }, false, 0, 0},
        SetterCase{"ScaleInNegativeWindow", [](KrImNode& n) { n.SetScale(9.0f, 9.0f, -2); }, false, 0, 0},
        SetterCase{"ColorInUnknownWindow", [](KrImNode& n) { n.SetColor(brightened(), 7); }, false, 0, 0},
        SetterCase{"VisibleInUnknownWindow", [](KrImNode& n) { n.SetVisible(false, 100); }, false, 0, 0},
        SetterCase{"QualityInUnknownWindow", [](KrImNode& n) { n.SetQuality(2, 1); }, false, 0, 0},
        SetterCase{"InvalidateUnknownWindow", [](KrImNode& n) { n.Invalidate(-3); }, false, 0, 0}),
    [](const testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST_F(KrImNodeSetterTest, UnknownWindowsChangeNothingAndReadAsWindowZero)
{
    node.SetPos(9.0f, 9.0f, 3);
    node.SetTraceable(false, INT_MIN);
    EXPECT_EQ(node.X(0), 1.0f);
    EXPECT_EQ(node.X(3), 1.0f);
    EXPECT_EQ(node.Y(-7), 2.0f);
    EXPECT_EQ(node.Traceable(0), 1.0f);
}

TEST_F(KrImNodeSetterTest, SingleAngleSettersKeepTheOtherAnglesOfWindowZero)
{
    node.SetRotX(1.0f, -1);
    EXPECT_FLOAT_EQ(node.RotX(0), 1.0f);
    EXPECT_FLOAT_EQ(node.RotY(0), 0.2f);
    EXPECT_FLOAT_EQ(node.RotZ(0), 0.3f);
    EXPECT_FLOAT_EQ(node.XForm(0).sinX, std::sin(1.0f));
    EXPECT_FLOAT_EQ(node.XForm(0).cosX, std::cos(1.0f));
}

TEST_F(KrImNodeSetterTest, MoveByAndUniformScaleActOnAllWindows)
{
    node.MoveBy(2.0f, -3.0f);
    EXPECT_EQ(node.X(0), 3.0f);
    EXPECT_EQ(node.Y(0), -1.0f);
    node.SetUniformScale(0.5f);
    EXPECT_EQ(node.ScaleX(0), 0.5f);
    EXPECT_EQ(node.ScaleY(0), 0.5f);
}

TEST_F(KrImNodeSetterTest, SetTransformRecomputesTheAngleCaches)
{
    KrTransform t;
    t.x = 4.0f;
    t.rotZ = 1.0f;  // caches left stale on purpose
    node.SetTransform(t);
    EXPECT_TRUE(node.IsInvalid(0));
    EXPECT_EQ(node.X(0), 4.0f);
    EXPECT_FLOAT_EQ(node.XForm(0).sinZ, std::sin(1.0f));
    EXPECT_FLOAT_EQ(node.XForm(0).cosZ, std::cos(1.0f));
    EXPECT_EQ(node.transformNotes, 1);
}

TEST(KrImNodeTest, VisibleAndTraceableFollowTheAncestors)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto* parent = new KrImNode();
    auto* child = new KrImNode();
    tree.AddNode(nullptr, parent);
    tree.AddNode(parent, child);

    parent->SetVisible(false, -1);
    EXPECT_EQ(child->Visible(0), 0.0f);
    EXPECT_TRUE(child->IsTraceable(0));
    parent->SetVisible(true, -1);
    parent->SetTraceable(false, -1);
    EXPECT_EQ(child->Traceable(0), 0.0f);
    EXPECT_TRUE(child->IsVisible(0));
}

TEST(KrImNodeTest, ChildIndexAndChildAtFollowTheListOrder)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    KrImNode* parent = tree.OffsetRoot();
    std::vector<KrImNode*> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(new KrImNode());
        tree.AddNode(parent, children.back());
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(children[i]->ChildIndex(), i);
        EXPECT_EQ(parent->ChildAt(i), children[i]);
    }
    EXPECT_EQ(parent->ChildAt(3), nullptr);
    EXPECT_EQ(parent->ChildAt(-1), nullptr);
    KrImNode detached;
    EXPECT_EQ(detached.ChildIndex(), 0);
}

TEST(KrImNodeTest, BroadcastReachesAParentBeforeItsChildren)
{
    std::vector<std::string> log;
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto make = [&](const std::string& name, KrImNode* parent, int depth) {
        auto* n = new CountingNode();
        n->SetNodeName(name);
        n->SetZDepth(depth);
        n->log = &log;
        tree.AddNode(parent, n);
        return n;
    };
    KrImNode* a = make("a", nullptr, 1);
    make("a2", a, 2);
    make("a1", a, 1);
    make("b", nullptr, 2);

    tree.OffsetRoot()->BroadcastCommand("postprocess");
    EXPECT_EQ(log, (std::vector<std::string>{"a:postprocess", "a1:postprocess", "a2:postprocess",
                                             "b:postprocess"}));
}

TEST(KrImNodeTest, SetEnabledReachesTheSubtreeWhileIsEnabledIsTheOwnFlag)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto* parent = new KrImNode();
    auto* child = new KrImNode();
    tree.AddNode(nullptr, parent);
    tree.AddNode(parent, child);

    parent->SetEnabled(false);
    EXPECT_FALSE(child->IsEnabled());
    child->SetEnabled(true);
    EXPECT_TRUE(child->IsEnabled());
    EXPECT_FALSE(parent->IsEnabled());
}

// A node owns its children: deleted anywhere, in the tree or outside it, it
// takes its whole subtree with it, and leaves its own parent's child list.
TEST(KrImNodeTest, DeletingANodeDeletesItsSubtree)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    int deletions = 0;
    for (const bool inTree : {false, true}) {
        SCOPED_TRACE(inTree ? "in the tree" : "outside any tree");
        deletions = 0;
        auto* keeper = new KrImNode();
        if (inTree) tree.AddNode(nullptr, keeper);
        auto* node = new CountingNode(&deletions);
        tree.AddNode(keeper, node);
        auto* child = new CountingNode(&deletions);
        tree.AddNode(node, child);
        tree.AddNode(child, new CountingNode(&deletions));
        tree.AddNode(node, new CountingNode(&deletions));
        const std::weak_ptr<char> childLife = child->Life();

        delete node;
        EXPECT_EQ(deletions, 4);
        EXPECT_TRUE(childLife.expired());
        EXPECT_EQ(keeper->FirstChild(), nullptr);
        if (inTree) {
            tree.DeleteNode(keeper);
        } else {
            delete keeper;
        }
    }
}

TEST(KrImNodeTest, CloneIsAFreshNode)
{
    KrImNode node;
    node.SetPos(5.0f, 6.0f, -1);
    node.SetNodeName("original");
    std::unique_ptr<KrImNode> copy(node.Clone());
    EXPECT_EQ(copy->X(0), 0.0f);
    EXPECT_EQ(copy->NodeName(), "");
}

TEST(KrImNodeTest, RenderLayerAcceptsOnlyTheTwoLayers)
{
    KrImNode node;
    node.SetRenderLayer(KrImNode::POSTPROCESS);
    testing::internal::CaptureStdout();
    node.SetRenderLayer(7);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: "), std::string::npos);
    EXPECT_EQ(node.RenderLayer(), KrImNode::POSTPROCESS);
}

}  // namespace
