#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include "tests/support/TestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One window (0, 0) .. (799, 599). Under one parent: "low" (depth 1) and
// "high" (depth 2), both 20 x 20 at (100, 100), added high first; "kid", a
// 5 x 5 child of "low" at (110, 110); "edge", 5 x 5 at (10, 10).
class HitTest : public testing::Test {
protected:
    void SetUp() override
    {
        parent = new KrImNode();
        tree.AddNode(nullptr, parent);
        high = image("high", parent, 100, 2, 20);
        low = image("low", parent, 100, 1, 20);
        kid = image("kid", low, 10, 0, 5);
        edge = image("edge", nullptr, 10, 0, 5);
        tree.UpdateTransforms();
    }

    TestImage* image(const std::string& name, KrImNode* under, int pos, int depth, int size)
    {
        auto* node = new TestImage(name, size, size);
        node->SetPos(static_cast<float>(pos), static_cast<float>(pos), -1);
        node->SetZDepth(depth);
        tree.AddNode(under, node);
        return node;
    }

    // The name of what was hit, "" for nothing, "outside" for no window.
    std::string hit(int x, int y)
    {
        std::vector<KrImage*> results{edge};  // stale content must go
        int window = 99;
        tree.HitTest(x, y, results, window);
        if (window == -1) return results.empty() ? "outside" : "outside, yet a result";
        EXPECT_EQ(window, 0);
        EXPECT_LE(results.size(), 1u);
        return results.empty() ? "" : results[0]->NodeName();
    }

    KrNodeTree tree{nullptr, {KrRect(0, 0, 799, 599)}};
    KrImNode* parent = nullptr;
    TestImage* high = nullptr;
    TestImage* low = nullptr;
    TestImage* kid = nullptr;
    TestImage* edge = nullptr;
};

struct PointCase {
    int x, y;
    std::string expected;
};

class HitTestPointsTest : public HitTest, public testing::WithParamInterface<PointCase> {};

TEST_P(HitTestPointsTest, FindsTheTopmostImage)
{
    EXPECT_EQ(hit(GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTestPointsTest,
                         testing::Values(PointCase{105, 105, "high"},  // overlap: higher depth wins
                                         PointCase{112, 112, "high"},  // high also covers low's child
                                         PointCase{10, 10, "edge"},    // first pixel
                                         PointCase{14, 14, "edge"},    // last pixel, inclusive
                                         PointCase{15, 14, ""}, PointCase{14, 15, ""},
                                         PointCase{799, 599, ""},        // last window pixel: inside
                                         PointCase{800, 0, "outside"},   // one beyond
                                         PointCase{0, 600, "outside"}, PointCase{-1, 5, "outside"}));

TEST_F(HitTest, ChildIsTestedBeforeItsParent)
{
    high->SetVisible(false, -1);
    high->SetTraceable(false, -1);
    EXPECT_EQ(hit(112, 112), "kid");
    EXPECT_EQ(hit(105, 105), "low");
}

TEST_F(HitTest, RefusedHitFallsThroughToTheNextImage)
{
    high->RefuseHits();
    EXPECT_EQ(hit(105, 105), "low");
}

TEST_F(HitTest, UntraceableNodeRemovesItsWholeSubtree)
{
    high->SetTraceable(false, -1);
    low->SetTraceable(false, -1);
    kid->SetTraceable(true, -1);
    EXPECT_EQ(hit(112, 112), "");

    low->SetTraceable(true, -1);
    parent->SetTraceable(false, -1);
    EXPECT_EQ(hit(112, 112), "");
}

TEST_F(HitTest, DepthChangesTheWinner)
{
    low->SetZDepth(3);
    tree.UpdateTransforms();
    EXPECT_EQ(hit(112, 112), "kid");
    EXPECT_EQ(hit(101, 101), "low");
}

TEST_F(HitTest, NodesAreFoundWhereTheLastWalkPutThem)
{
    edge->SetPos(300.0f, 300.0f, -1);
    EXPECT_EQ(hit(10, 10), "edge") << "not walked yet";
    tree.UpdateTransforms();
    EXPECT_EQ(hit(10, 10), "");
    EXPECT_EQ(hit(304, 304), "edge");
}

}  // namespace
