#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"

#include "tests/support/TestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Images 10 x 10 at x = depth, so they do not overlap:
//   a          DEFAULT image
//   post       POSTPROCESS image
//     postKid    DEFAULT image below it
//   group      DEFAULT plain node, depth 30
//     groupKid   DEFAULT image
//     late       POSTPROCESS image
//   hidden     DEFAULT image, hidden
//     hiddenKid  DEFAULT image
//   far        DEFAULT image outside the clip
class DrawWalkTest : public testing::Test {
protected:
    void SetUp() override
    {
        image("a", nullptr, 0);
        KrImNode* post = image("post", nullptr, 20);
        post->SetRenderLayer(KrImNode::POSTPROCESS);
        image("postKid", post, 40);
        auto* group = new KrImNode();
        group->SetNodeName("group");
        group->SetZDepth(30);
        tree.AddNode(nullptr, group);
        image("groupKid", group, 60);
        image("late", group, 80)->SetRenderLayer(KrImNode::POSTPROCESS);
        KrImNode* hidden = image("hidden", nullptr, 100);
        hidden->SetVisible(false, -1);
        image("hiddenKid", hidden, 120);
        image("far", nullptr, 700);
        tree.UpdateTransforms();
    }

    KrImNode* image(const std::string& name, KrImNode* parent, int x)
    {
        auto* node = new TestImage(name, 10, 10, &drawn);
        node->SetPos(static_cast<float>(x), 0.0f, -1);
        node->SetZDepth(x);
        tree.AddNode(parent, node);
        return node;
    }

    std::vector<std::string> draw(int mode, const KrRect& clip = KrRect(0, 0, 199, 199))
    {
        drawn.clear();
        tree.DrawLayer(mode, clip, nullptr, 0);
        return drawn;
    }

    std::vector<std::string> drawn;
    KrNodeTree tree{nullptr, {KrRect(0, 0, 799, 599)}};
};

TEST_F(DrawWalkTest, DefaultPassSkipsPostprocessSubtreesAndHiddenOnes)
{
    EXPECT_EQ(draw(0), (std::vector<std::string>{"a", "groupKid"}));
}

TEST_F(DrawWalkTest, PostprocessPassDrawsPostprocessNodesWithTheirWholeSubtree)
{
    EXPECT_EQ(draw(1), (std::vector<std::string>{"post", "postKid", "late"}));
}

TEST_F(DrawWalkTest, ClipLimitsWhatIsDrawn)
{
    EXPECT_EQ(draw(0, KrRect(55, 0, 65, 5)), std::vector<std::string>{"groupKid"});
    EXPECT_EQ(draw(1, KrRect(50, 0, 55, 5)), std::vector<std::string>{});
    EXPECT_EQ(draw(1, KrRect(49, 9, 60, 60)), std::vector<std::string>{"postKid"}) << "edges are inclusive";
    EXPECT_EQ(draw(0, KrRect(300, 300, 400, 400)), std::vector<std::string>{});
}

TEST_F(DrawWalkTest, HidingAParentHidesItsSubtreeInEitherPass)
{
    tree.OffsetRoot()->FirstChild()->NextSibling()->SetVisible(false, -1);  // post
    tree.UpdateTransforms();
    EXPECT_EQ(draw(1), std::vector<std::string>{"late"});

    tree.OffsetRoot()->SetVisible(false, -1);
    tree.UpdateTransforms();
    EXPECT_EQ(draw(0), std::vector<std::string>{});
    EXPECT_EQ(draw(1), std::vector<std::string>{});
}

TEST_F(DrawWalkTest, HigherDepthIsDrawnLater)
{
    KrImNode* a = tree.OffsetRoot()->FirstChild();
    a->SetZDepth(65);
    tree.UpdateTransforms();
    EXPECT_EQ(draw(0), (std::vector<std::string>{"groupKid", "a"}));
}

TEST_F(DrawWalkTest, UnknownWindowDrawsNothing)
{
    drawn.clear();
    tree.DrawLayer(0, KrRect(0, 0, 199, 199), nullptr, 1);
    tree.DrawLayer(0, KrRect(0, 0, 199, 199), nullptr, -1);
    EXPECT_TRUE(drawn.empty());
}

}  // namespace
