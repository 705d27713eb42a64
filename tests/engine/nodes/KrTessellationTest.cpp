#include "engine/nodes/KrTessellation.h"

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/tarnsel/Random.h"
#include "tests/support/EngineRandomCheck.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Corner = std::pair<int, int>;

// A texture sprite whose one frame shows the 30 x 12 rectangle at (10, 20)
// of its picture, drawn with that corner at the sprite's position.
class TessellationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resource = spritetest::readPayload<KrTexSpriteResource>(spritetest::texSpritePayload(
            {"S", 0, {{"A", 0, {spritetest::rectFrame(3, 10, 20, 30, 12)}}}}));
    }

    // The pieces of root in child order.
    static std::vector<KrImNode*> pieces(KrImNode* root)
    {
        std::vector<KrImNode*> out;
        for (KrImNode* piece = root->FirstChild(); piece; piece = piece->NextSibling())
            out.push_back(piece);
        return out;
    }

    static KrTex* frameOf(KrImNode* piece)
    {
        KrSprite* sprite = piece->FirstChild() ? piece->FirstChild()->ToSprite() : nullptr;
        return sprite && sprite->GetCurrentFrame() ? sprite->GetCurrentFrame()->ToTex() : nullptr;
    }

    static std::vector<Corner> corners(const KrTex& frame)
    {
        std::vector<Corner> out;
        for (int i = 0; i < 4; ++i)
            out.emplace_back(frame.CornerPoint(i).x, frame.CornerPoint(i).y);
        return out;
    }

    // Every piece draws its part where the sprite drew it: piece position
    // plus frame offset equals the source frame's offset.
    static void expectInPlace(KrImNode* root)
    {
        for (KrImNode* piece : pieces(root)) {
            const KrTex* frame = frameOf(piece);
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(piece->X(0) + frame->XOffset(), -10.0f);
            EXPECT_EQ(piece->Y(0) + frame->YOffset(), -20.0f);
        }
    }

    KrNodeTree tree{nullptr, {KrRect(0, 0, 799, 599)}};
    std::unique_ptr<KrTexSpriteResource> resource;
    KrImNode* root = new KrImNode();
};

TEST_F(TessellationTest, OneByOneGivesThePictureItselfAroundItsCentre)
{
    ASSERT_TRUE(tessellateSpriteInto(&tree, root, resource.get(), 1, 1, 1.0f, 1.0f, 5));
    ASSERT_EQ(resource->Actions().size(), 2u);
    KrAction* action = resource->GetAction(tessellationActionName(root));
    ASSERT_NE(action, nullptr);
    ASSERT_EQ(action->FrameCount(), 2);

    const std::vector<KrImNode*> all = pieces(root);
    ASSERT_EQ(all.size(), 1u);
    KrTex* frame = frameOf(all[0]);
    ASSERT_EQ(frame, action->GetFrame(1));
    EXPECT_TRUE(frame->HasCornerPoints());
    EXPECT_EQ(corners(*frame), (std::vector<Corner>{{10, 20}, {40, 20}, {40, 32}, {10, 32}}));
    // The centre (25, 26) becomes the piece's origin.
    EXPECT_EQ(all[0]->X(0), 15.0f);
    EXPECT_EQ(all[0]->Y(0), 6.0f);
    EXPECT_EQ(frame->XOffset(), -25);
    EXPECT_EQ(frame->YOffset(), -26);
    // The action's first frame stays a plain copy of the source.
    const KrTex* copy = action->GetFrame(0)->ToTex();
    EXPECT_FALSE(copy->HasCornerPoints());
    EXPECT_EQ(corners(*copy), corners(*resource->Actions()[0]->GetFrame(0)->ToTex()));
    EXPECT_EQ(copy->XOffset(), -10);
    EXPECT_FALSE(tree.IsInTree(root));
    untessellateSprite(root);
}

TEST_F(TessellationTest, ThreeByTwoJittersOnlyTheInnerCornersFromItsSeed)
{
    // The inner corners draw x then y, left to right: jitter 1 moves x by up
    // to half a 10-pixel cell, jitter 0.5 y by up to a quarter of 6 pixels.
    tarnsel::RandomGenerator random(77);
    std::vector<Corner> inner;
    for (int i = 1; i <= 2; ++i) {
        const double rx = random.next15() / 32767.0;
        const double ry = random.next15() / 32767.0;
        inner.emplace_back(10 + 10 * i + static_cast<int>((rx - 0.5) * 1.0 * 10),
                           26 + static_cast<int>((ry - 0.5) * 0.5 * 6));
    }
    ASSERT_TRUE(tessellateSpriteInto(&tree, root, resource.get(), 3, 2, 1.0f, 0.5f, 77));

    const std::vector<KrImNode*> all = pieces(root);
    ASSERT_EQ(all.size(), 6u);
    const Corner a = inner[0];
    const Corner b = inner[1];
    const std::vector<std::vector<Corner>> expected = {
        {{10, 20}, {20, 20}, a, {10, 26}}, {{20, 20}, {30, 20}, b, a},
        {{30, 20}, {40, 20}, {40, 26}, b}, {{10, 26}, a, {20, 32}, {10, 32}},
        {a, b, {30, 32}, {20, 32}},        {b, {40, 26}, {40, 32}, {30, 32}},
    };
    for (std::size_t k = 0; k < all.size(); ++k) {
        ASSERT_NE(frameOf(all[k]), nullptr);
        EXPECT_EQ(corners(*frameOf(all[k])), expected[k]) << "piece " << k;
    }
    expectInPlace(root);

    // The same seed cuts the same grid again.
    KrImNode* again = new KrImNode();
    ASSERT_TRUE(tessellateSpriteInto(&tree, again, resource.get(), 3, 2, 1.0f, 0.5f, 77));
    EXPECT_EQ(corners(*frameOf(pieces(again)[4])), expected[4]);
    untessellateSprite(again);
    untessellateSprite(root);
    EXPECT_EQ(resource->Actions().size(), 1u);
}

// Pools cut with a fixed seed: the engine's generator, which shuffles the
// puzzles, must go on as if nothing had been cut.
TEST_F(TessellationTest, ASeededCutLeavesTheEnginesGeneratorAlone)
{
    bool cut = false;
    EXPECT_TRUE(testsupport::leavesEngineRandomAlone(
        [&] { cut = tessellateSpriteInto(&tree, root, resource.get(), 3, 2, 1.0f, 1.0f, 77); }));
    ASSERT_TRUE(cut);
    untessellateSprite(root);
}

TEST_F(TessellationTest, WildJitterStaysInsideTheFrame)
{
    for (const float jitter : {1.0e30f, -1.0e30f, std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity()}) {
        KrImNode* pool = new KrImNode();
        ASSERT_TRUE(tessellateSpriteInto(&tree, pool, resource.get(), 3, 2, jitter, jitter, 9));
        for (KrImNode* piece : pieces(pool)) {
            for (const Corner& c : corners(*frameOf(piece))) {
                EXPECT_TRUE(c.first >= 10 && c.first <= 40) << jitter << ": x " << c.first;
                EXPECT_TRUE(c.second >= 20 && c.second <= 32) << jitter << ": y " << c.second;
            }
        }
        untessellateSprite(pool);
    }
    delete root;
}

TEST_F(TessellationTest, BadCountsAndNonTextureSpritesAreRefused)
{
    const std::pair<int, int> counts[] = {{0, 1}, {1, 0}, {-3, 2}, {2, -1}, {257, 1}, {1, 257}};
    for (const auto& [columns, rows] : counts) {
        EXPECT_FALSE(
            tessellateSpriteInto(&tree, root, resource.get(), columns, rows, 0.0f, 0.0f, 1))
            << columns << " x " << rows;
    }
    EXPECT_FALSE(tessellateSpriteInto(&tree, root, nullptr, 1, 1, 0.0f, 0.0f, 1));
    auto plain = spritetest::readSprite<KrSpriteResource>(
        {"P", 0, {spritetest::widthCodedAction("A", 0, 1)}});
    EXPECT_FALSE(tessellateSpriteInto(&tree, root, plain.get(), 1, 1, 0.0f, 0.0f, 1));
    EXPECT_EQ(tessellateSprite(nullptr, resource.get(), 1, 1, 0.0f, 0.0f, 1), nullptr);

    EXPECT_EQ(root->FirstChild(), nullptr);
    EXPECT_EQ(resource->Actions().size(), 1u);
    EXPECT_EQ(plain->Actions().size(), 1u);
    delete root;
}

TEST_F(TessellationTest, UntessellatingTakesThePiecesOutOfTheTree)
{
    ASSERT_TRUE(tessellateSpriteInto(&tree, root, resource.get(), 2, 2, 0.3f, 0.3f, 3));
    ASSERT_TRUE(tree.AddNode(nullptr, root));
    untessellateSprite(root);
    EXPECT_EQ(tree.OffsetRoot()->FirstChild(), nullptr);
    EXPECT_EQ(resource->Actions().size(), 1u);
}

}  // namespace
