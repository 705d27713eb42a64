// The node tree functions: adding under a parent or the default parent,
// unlinking, deleting a subtree, reparenting that keeps a node in place, the
// first sprite child, and the refusal without a tree.
#include "scenes/NodeTreeFunctions.h"

#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/CountingNode.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nodetest::namedNode;

class NodeTreeFunctionsTest : public ::testing::Test {
protected:
    nodetest::OwnTree m_tree;
};

TEST_F(NodeTreeFunctionsTest, AddNodeHangsUnderTheParentOrTheDefaultParent)
{
    KrImNode* parent = namedNode("parent", nullptr);
    addNode(parent, nullptr);
    EXPECT_EQ(parent->Parent(), m_tree.top());
    EXPECT_TRUE(m_tree.tree().IsInTree(parent));

    KrImNode* child = namedNode("child");
    addNodeAdopt(child, parent);
    EXPECT_EQ(child->Parent(), parent);

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    addNode(nullptr, parent);
    addNode(nullptr, nullptr);
    EXPECT_EQ(nodetest::describe(m_tree.top()), "parent(child)");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(NodeTreeFunctionsTest, RemoveNodeUnlinksWithoutDeletingAndDeleteNodeDeletesTheSubtree)
{
    int deleted = 0;
    KrImNode* parent = new CountingNode(&deleted);
    addNode(parent, nullptr);
    KrImNode* child = new CountingNode(&deleted);
    addNode(child, parent);
    addNode(new CountingNode(&deleted), child);

    removeNode(child);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(parent->FirstChild(), nullptr);
    EXPECT_NE(child->FirstChild(), nullptr) << "the subtree stays with the node";
    EXPECT_EQ(deleted, 0);

    deleteNode(child);
    EXPECT_EQ(deleted, 2);
    deleteNode(nullptr);
    deleteNode(parent);
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(m_tree.top()->FirstChild(), nullptr);
}

struct Placement {
    float x, y, scaleX, scaleY, rotZ;
};

void place(KrImNode* node, const Placement& p)
{
    node->SetPos(p.x, p.y, KR_ALL_WINDOWS);
    node->SetScale(p.scaleX, p.scaleY, KR_ALL_WINDOWS);
    node->SetRotZ(p.rotZ, KR_ALL_WINDOWS);
}

TEST_F(NodeTreeFunctionsTest, ReparentNodeKeepsThePlacementAcrossParents)
{
    struct Case {
        const char* what;
        Placement oldParent, newParent, node, expected;
    };
    const Case cases[] = {
        {"moved", {10, 20, 1, 1, 0}, {4, 5, 1, 1, 0}, {1, 2, 1, 1, 0}, {7, 17, 1, 1, 0}},
        {"scaled and turned", {0, 0, 3, 4, 0.5f}, {0, 0, 1.5f, 2, 0.25f}, {0, 0, 1, 0.5f, 0.1f}, {0, 0, 2, 1, 0.35f}},
        {"new parent of zero scale", {0, 0, 2, 2, 0}, {0, 0, 0, 1, 0}, {0, 0, 3, 3, 0}, {0, 0, 3, 6, 0}},
    };
    for (const Case& c : cases) {
        KrImNode* oldParent = namedNode("old", m_tree.top());
        KrImNode* newParent = namedNode("new", m_tree.top());
        KrImNode* node = namedNode("node", oldParent);
        place(oldParent, c.oldParent);
        place(newParent, c.newParent);
        place(node, c.node);

        reparentNode(node, newParent);
        EXPECT_EQ(node->Parent(), newParent) << c.what;
        EXPECT_FLOAT_EQ(node->X(0), c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(node->Y(0), c.expected.y) << c.what;
        EXPECT_FLOAT_EQ(node->ScaleX(0), c.expected.scaleX) << c.what;
        EXPECT_FLOAT_EQ(node->ScaleY(0), c.expected.scaleY) << c.what;
        EXPECT_FLOAT_EQ(node->RotZ(0), c.expected.rotZ) << c.what;
        deleteNode(oldParent);
        deleteNode(newParent);
    }
}

TEST_F(NodeTreeFunctionsTest, ReparentNodeOfALooseNodeAddsItUnchanged)
{
    KrImNode* newParent = namedNode("new", m_tree.top());
    place(newParent, {50, 60, 2, 2, 1});
    KrImNode* node = namedNode("node");
    place(node, {1, 2, 3, 4, 0.5f});

    reparentNode(node, newParent);
    EXPECT_EQ(node->Parent(), newParent);
    EXPECT_FLOAT_EQ(node->X(0), 1);
    EXPECT_FLOAT_EQ(node->Y(0), 2);
    EXPECT_FLOAT_EQ(node->ScaleX(0), 3);
    EXPECT_FLOAT_EQ(node->RotZ(0), 0.5f);
}

TEST_F(NodeTreeFunctionsTest, ReparentNodeToNoParentLeavesTheNodeUnlinked)
{
    int deleted = 0;
    KrImNode* oldParent = namedNode("old", m_tree.top());
    KrImNode* node = new CountingNode(&deleted);
    addNode(node, oldParent);
    node->SetPos(3, 4, KR_ALL_WINDOWS);

    reparentNode(node, nullptr);
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_EQ(oldParent->FirstChild(), nullptr);
    EXPECT_EQ(deleted, 0);
    EXPECT_FLOAT_EQ(node->X(0), 3);
    delete node;
}

// Moving a watched node ends its links (the tree drops them on the way):
// the log says so, naming the node, where it once went unnoticed.
TEST_F(NodeTreeFunctionsTest, ReparentingAWatchedNodeLogsTheLinksItDrops)
{
    KrImNode* oldParent = namedNode("old", m_tree.top());
    KrImNode* newParent = namedNode("new", m_tree.top());
    KrImNode* source = namedNode("source", oldParent);
    KrImNode* watcher = namedNode("watcher", m_tree.top());
    KrImNode* plain = namedNode("plain", oldParent);
    KrImNode::AddDependent(watcher, source);

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    reparentNode(plain, newParent);
    EXPECT_TRUE(log.linesOf("WARNING").empty());
    reparentNode(source, newParent);
    EXPECT_EQ(log.linesOf("WARNING"), std::vector<std::string>{"reparentNode: source drops its 1 expression link(s)"});
    EXPECT_EQ(source->DependencyLinkCount(), 0u);
    EXPECT_EQ(watcher->DependencyLinkCount(), 0u);
}

TEST_F(NodeTreeFunctionsTest, FindFirstSpriteTakesTheFirstSpriteChild)
{
    const auto vault = nodetest::testVault();
    KrImNode* holder = namedNode("holder", m_tree.top());
    EXPECT_EQ(findFirstSprite(holder), nullptr);
    EXPECT_EQ(findFirstSprite(nullptr), nullptr);

    namedNode("plain", holder);
    KrImNode* deep = namedNode("deep", holder);
    addNode(new KrSprite(vault->GetSpriteResource("BALL")), deep);
    EXPECT_EQ(findFirstSprite(holder), nullptr) << "only direct children count";

    auto* first = new KrSprite(vault->GetSpriteResource("BALL"));
    auto* second = new KrSprite(vault->GetSpriteResource("STRIP"));
    addNode(first, holder);
    addNode(second, holder);
    EXPECT_EQ(findFirstSprite(holder), first);
    deleteNode(holder);
}

TEST(NodeTreeFunctionsWithoutTreeTest, EveryCallIsRefusedWithAnError)
{
    // No tree installed and no game engine made.
    int deleted = 0;
    auto* node = new CountingNode(&deleted);
    KrImNode* parent = namedNode("parent");

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    addNode(node, parent);
    deleteNode(node);
    EXPECT_EQ(node->Parent(), nullptr);
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(log.linesOf("ERROR"), (std::vector<std::string>{"addNode: no engine tree", "deleteNode: no engine tree"}));
    delete node;
    delete parent;
}

}  // namespace
