#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class DepthOrderTest : public testing::Test {
protected:
    KrImNode* add(const std::string& name, int depth)
    {
        auto* node = new KrImNode();
        node->SetNodeName(name);
        node->SetZDepth(depth);
        tree.AddNode(nullptr, node);
        return node;
    }
    std::vector<std::string> order() const
    {
        std::vector<std::string> names;
        for (KrImNode* n = tree.OffsetRoot()->FirstChild(); n; n = n->NextSibling()) names.push_back(n->NodeName());
        return names;
    }

    KrNodeTree tree{nullptr, {KrRect(0, 0, 99, 99)}};
};

TEST_F(DepthOrderTest, InsertionGoesAfterSiblingsOfEqualDepth)
{
    add("3a", 3);
    add("1", 1);
    add("3b", 3);
    add("2", 2);
    EXPECT_EQ(order(), (std::vector<std::string>{"1", "2", "3a", "3b"}));
}

struct ResortCase {
    std::string name;
    std::vector<int> depths;  // siblings, named by their index
    int moved;                // index of the node that changes depth
    int newDepth;
    std::vector<std::string> expected;
};

class DepthResortTest : public DepthOrderTest, public testing::WithParamInterface<ResortCase> {};

TEST_P(DepthResortTest, MovesTheNodeToItsPlace)
{
    const ResortCase& c = GetParam();
    std::vector<KrImNode*> nodes;
    for (size_t i = 0; i < c.depths.size(); ++i) nodes.push_back(add(std::to_string(i), c.depths[i]));
    tree.UpdateTransforms();

    nodes[c.moved]->SetZDepth(c.newDepth);
    EXPECT_EQ(order(), c.expected);
    EXPECT_EQ(nodes[c.moved]->ZDepth(), c.newDepth);
    EXPECT_TRUE(nodes[c.moved]->IsInvalid(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DepthResortTest,
    testing::Values(
        // Moving towards the front it lands before the equal depths...
        ResortCase{"UpFromFrontLandsBeforeEquals", {0, 5, 5, 9}, 0, 5, {"0", "1", "2", "3"}},
        ResortCase{"UpPastLowerLandsBeforeEquals", {0, 3, 5, 5, 9}, 0, 5, {"1", "0", "2", "3", "4"}},
        ResortCase{"UpToTheEnd", {0, 3, 5}, 0, 10, {"1", "2", "0"}},
        // ...and moving towards the back it lands after them.
        ResortCase{"DownFromBackLandsAfterEquals", {0, 5, 5, 9}, 3, 5, {"0", "1", "2", "3"}},
        ResortCase{"DownPastHigherLandsAfterEquals", {0, 5, 5, 7, 9}, 4, 5, {"0", "1", "2", "4", "3"}},
        ResortCase{"DownToTheFront", {2, 3, 5}, 2, -1, {"2", "0", "1"}},
        ResortCase{"WithinItsGapStays", {1, 4, 9}, 1, 6, {"0", "1", "2"}}),
    [](const testing::TestParamInfo<ResortCase>& info) { return info.param.name; });

TEST(DepthDetachedTest, ChangesDepthWithoutAParent)
{
    KrImNode node;
    node.SetZDepth(4);
    EXPECT_EQ(node.ZDepth(), 4);
}

}  // namespace
