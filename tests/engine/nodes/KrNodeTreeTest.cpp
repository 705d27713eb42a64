#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include "tests/support/CountingNode.h"
#include "tests/support/TestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records when the tree recomputes it and when it leaves the tree.
class RecordingNode : public KrImNode {
public:
    RecordingNode(const std::string& name, std::vector<std::string>* log) : m_log(log) { SetNodeName(name); }
    void FlushInvalid(int, bool beforeChange) override
    {
        if (beforeChange) m_log->push_back("calc " + NodeName());
    }
    void LeavingTree() override
    {
        m_log->push_back("leave " + NodeName());
        KrImNode::LeavingTree();
    }

private:
    std::vector<std::string>* m_log;
};

class NodeTreeTest : public testing::Test {
protected:
    RecordingNode* add(const std::string& name, KrImNode* parent = nullptr)
    {
        auto* node = new RecordingNode(name, &log);
        EXPECT_TRUE(tree.AddNode(parent, node));
        return node;
    }
    std::vector<std::string> children(KrImNode* parent) const
    {
        std::vector<std::string> names;
        for (KrImNode* n = parent->FirstChild(); n; n = n->NextSibling()) names.push_back(n->NodeName());
        return names;
    }

    std::vector<std::string> log;
    KrNodeTree tree{nullptr, {KrRect(20, 10, 819, 609)}};
};

TEST_F(NodeTreeTest, RootSitsAtTheWindowOrigin)
{
    KrImNode* node = add("n");
    node->SetPos(5.0f, 6.0f, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(tree.OffsetRoot()->Parent(), tree.Root());
    EXPECT_FLOAT_EQ(node->CompositeXForm(0).x, 25.0f);
    EXPECT_FLOAT_EQ(node->CompositeXForm(0).y, 16.0f);
    EXPECT_TRUE(tree.IsInTree(node));
    EXPECT_FALSE(tree.IsInTree(tree.OffsetRoot()));
}

TEST_F(NodeTreeTest, WalkRecomputesOnlyInvalidNodesAndTheirSubtrees)
{
    RecordingNode* a = add("a");
    add("a1", a);
    add("a2", a);
    RecordingNode* b = add("b");
    add("b1", b);
    tree.UpdateTransforms();
    EXPECT_EQ(log, (std::vector<std::string>{"calc a", "calc a1", "calc a2", "calc b", "calc b1"}));

    log.clear();
    tree.UpdateTransforms();
    EXPECT_TRUE(log.empty()) << "a clean tree recomputes nothing";

    a->SetPos(1.0f, 0.0f, -1);
    b->FirstChild()->SetScale(2.0f, 2.0f, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(log, (std::vector<std::string>{"calc a", "calc a1", "calc a2", "calc b1"}));
    EXPECT_FALSE(a->IsInvalid(0));
}

TEST_F(NodeTreeTest, CompositeBoundsGatherTheSubtreeOnEveryWalk)
{
    KrImNode* group = add("group");
    auto* left = new TestImage("left", 10, 10);
    auto* right = new TestImage("right", 5, 20);
    tree.AddNode(group, left);
    tree.AddNode(group, right);
    left->SetPos(0.0f, 0.0f, -1);
    right->SetPos(100.0f, 50.0f, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(group->CompositeBounds(0), KrRect(20, 10, 124, 79));
    EXPECT_FALSE(group->Bounds(0).IsValid());
    EXPECT_EQ(tree.Root()->CompositeBounds(0), KrRect(20, 10, 124, 79));

    tree.RemoveNode(right);
    tree.UpdateTransforms();
    EXPECT_EQ(group->CompositeBounds(0), KrRect(20, 10, 29, 19));
    tree.DeleteNode(right);
}

TEST_F(NodeTreeTest, ReplaceTakesTheExactPlaceWhateverTheDepth)
{
    add("first");
    RecordingNode* middle = add("middle");
    add("last");
    KrImNode* middleChild = add("middle child", middle);

    auto* replacement = new RecordingNode("new", &log);
    replacement->SetZDepth(50);
    EXPECT_TRUE(tree.ReplaceNode(middle, replacement));
    EXPECT_EQ(children(tree.OffsetRoot()), (std::vector<std::string>{"first", "new", "last"}));
    EXPECT_EQ(replacement->Parent(), tree.OffsetRoot());
    EXPECT_EQ(middle->Parent(), nullptr);
    EXPECT_EQ(middleChild->Parent(), middle) << "the old node keeps its subtree";
    EXPECT_TRUE(replacement->IsInvalid(0));
    EXPECT_TRUE(tree.DeleteNode(middle));
}

TEST_F(NodeTreeTest, RemoveKeepsTheSubtreeAndItCanComeBack)
{
    RecordingNode* a = add("a");
    add("a1", a);
    EXPECT_TRUE(tree.RemoveNode(a));
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_FALSE(tree.IsInTree(a));
    EXPECT_EQ(children(a), std::vector<std::string>{"a1"});
    EXPECT_FALSE(tree.IsInTree(a->FirstChild()));

    EXPECT_TRUE(tree.AddNode(nullptr, a));
    EXPECT_TRUE(tree.IsInTree(a->FirstChild()));
}

TEST_F(NodeTreeTest, DeleteLetsChildrenLeaveBeforeTheirParent)
{
    RecordingNode* a = add("a");
    RecordingNode* a1 = add("a1", a);
    add("a11", a1);
    add("a2", a);
    add("b");
    log.clear();

    EXPECT_TRUE(tree.DeleteNode(a));
    EXPECT_EQ(log, (std::vector<std::string>{"leave a11", "leave a1", "leave a2", "leave a"}));
    EXPECT_EQ(children(tree.OffsetRoot()), std::vector<std::string>{"b"});
}

struct RefusalCase {
    std::string name;
    bool (*call)(KrNodeTree& tree, KrImNode* inTree, KrImNode* detached);
};

class NodeTreeRefusalsTest : public NodeTreeTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(NodeTreeRefusalsTest, RefuseWithAnErrorLineAndLeaveTheTreeAlone)
{
    RecordingNode* inTree = add("in");
    KrImNode* child = add("child", inTree);
    auto* detached = new RecordingNode("out", &log);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GetParam().call(tree, inTree, detached));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR: KrNodeTree::"), std::string::npos);
    EXPECT_EQ(children(tree.OffsetRoot()), std::vector<std::string>{"in"});
    EXPECT_EQ(child->Parent(), inTree);
    EXPECT_EQ(detached->Parent(), nullptr);
    tree.DeleteNode(detached);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTreeRefusalsTest,
    testing::Values(
        RefusalCase{"AddNull", [](KrNodeTree& t, KrImNode*, KrImNode*) { return t.AddNode(nullptr, nullptr); }},
        RefusalCase{"AddTwice", [](KrNodeTree& t, KrImNode* in, KrImNode*) { return t.AddNode(nullptr, in); }},
        RefusalCase{"AddBelowItself",
                    [](KrNodeTree& t, KrImNode*, KrImNode* out) {
                        auto* below = new KrImNode();
                        t.AddNode(out, below);
                        return t.AddNode(below, out);
                    }},
        RefusalCase{"AddTheRoot", [](KrNodeTree& t, KrImNode*, KrImNode*) { return t.AddNode(nullptr, t.Root()); }},
        RefusalCase{"RemoveDetached", [](KrNodeTree& t, KrImNode*, KrImNode* out) { return t.RemoveNode(out); }},
        RefusalCase{"RemoveOffsetRoot",
                    [](KrNodeTree& t, KrImNode*, KrImNode*) { return t.RemoveNode(t.OffsetRoot()); }},
        RefusalCase{"DeleteRoot", [](KrNodeTree& t, KrImNode*, KrImNode*) { return t.DeleteNode(t.Root()); }},
        RefusalCase{"ReplaceDetached",
                    [](KrNodeTree& t, KrImNode* in, KrImNode* out) { return t.ReplaceNode(out, in); }},
        RefusalCase{"ReplaceWithLinkedNode",
                    [](KrNodeTree& t, KrImNode* in, KrImNode*) { return t.ReplaceNode(in, in->FirstChild()); }}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(NodeTreeLifetimeTest, DestructionDeletesEveryNode)
{
    int deleted = 0;
    {
        KrNodeTree tree(nullptr, {KrRect(0, 0, 9, 9)});
        auto* a = new CountingNode(&deleted);
        tree.AddNode(nullptr, a);
        tree.AddNode(a, new CountingNode(&deleted));
        tree.AddNode(nullptr, new CountingNode(&deleted));
    }
    EXPECT_EQ(deleted, 3);
}

}  // namespace
