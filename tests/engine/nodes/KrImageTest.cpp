#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrNodeTree.h"

#include "tests/support/TestImage.h"

#include <gtest/gtest.h>

namespace {

TEST(KrImageTest, HideAndShowReachImagesButNotPlainNodes)
{
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    auto* group = new KrImNode();
    auto* image = new TestImage("image", 4, 4);
    auto* plain = new KrImNode();
    auto* nested = new TestImage("nested", 4, 4);
    tree.AddNode(nullptr, group);
    tree.AddNode(group, image);
    tree.AddNode(group, plain);
    tree.AddNode(plain, nested);

    group->BroadcastCommand("hide");
    EXPECT_EQ(image->Visible(0), 0.0f);
    EXPECT_EQ(nested->Visible(0), 0.0f);
    EXPECT_EQ(plain->Visible(0), 1.0f);
    EXPECT_EQ(group->Visible(0), 1.0f);

    group->BroadcastCommand("postprocess");
    EXPECT_EQ(image->Visible(0), 0.0f) << "other commands are ignored";

    group->BroadcastCommand("show");
    EXPECT_EQ(image->Visible(0), 1.0f);
    EXPECT_EQ(nested->Visible(0), 1.0f);
}

TEST(KrImageTest, IsItsOwnImage)
{
    TestImage image("image", 1, 1);
    KrImNode& node = image;
    EXPECT_EQ(node.ToImage(), &image);
    KrImNode plain;
    EXPECT_EQ(plain.ToImage(), nullptr);
}

}  // namespace
