// Who frees the pieces of a tessellated sprite and the frames they show,
// checked by the engine built with AddressSanitizer: a use after free, a
// double free or a leak fails the test.

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrTessellation.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<KrTexSpriteResource> texSprite()
{
    return spritetest::readPayload<KrTexSpriteResource>(spritetest::texSpritePayload(
        {"S", 0, {{"A", 0, {spritetest::rectFrame(3, 0, 0, 64, 32)}}}}));
}

TEST(KrTessellationOwnershipTest, UntessellatingFreesThePiecesAndTheirAction)
{
    auto resource = texSprite();
    KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
    for (int round = 0; round < 3; ++round) {
        KrImNode* root = new KrImNode();
        ASSERT_TRUE(tessellateSpriteInto(&tree, root, resource.get(), 4, 3, 0.5f, 0.5f, 11));
        if (round == 1) {
            ASSERT_TRUE(tree.AddNode(nullptr, root));
        }
        untessellateSprite(root);
        EXPECT_EQ(resource->Actions().size(), 1u);
    }
}

TEST(KrTessellationOwnershipTest, PiecesLeftInTheTreeGoWithItAndTheActionWithTheResource)
{
    auto resource = texSprite();
    {
        KrNodeTree tree(nullptr, {KrRect(0, 0, 99, 99)});
        KrImNode* root = tessellateSprite(nullptr, resource.get(), 2, 2, 0.0f, 0.0f, 1);
        EXPECT_EQ(root, nullptr);
        root = new KrImNode();
        ASSERT_TRUE(tessellateSpriteInto(&tree, root, resource.get(), 5, 5, 0.9f, 0.9f, 2));
        ASSERT_TRUE(tree.AddNode(nullptr, root));
    }
    EXPECT_EQ(resource->Actions().size(), 2u);
}

}  // namespace
