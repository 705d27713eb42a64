#include "engine/resources/KrAction.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/nodes/KrUVSprite.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

namespace {

using spritetest::readPayload;
using spritetest::rectFrame;
using spritetest::texSpritePayload;

class KrUVSpriteTest : public ::testing::Test {
protected:
    KrUVSpriteTest()
        : resource_(readPayload<KrTexSpriteResource>(
              texSpritePayload({"BAR", 0, {{"A", 1, {rectFrame(3, 0, 0, 32, 8), rectFrame(3, 32, 0, 8, 8)}}}})))
    {
    }

    KrAction& action() { return *resource_->Actions()[0]; }

    std::unique_ptr<KrTexSpriteResource> resource_;
};

TEST_F(KrUVSpriteTest, EachSpriteResizesAPrivateCopyOfFrameZero)
{
    KrUVSprite first(resource_.get());
    KrUVSprite second(resource_.get());
    ASSERT_EQ(action().FrameCount(), 4);
    EXPECT_EQ(first.Frame(), 2);
    EXPECT_EQ(second.Frame(), 3);
    EXPECT_EQ(first.GetWidth(), 32);

    first.SetWidth(100);
    second.SetSize(10, 20);
    first.SetHeight(3);
    EXPECT_EQ(first.GetWidth(), 100);
    EXPECT_EQ(first.GetHeight(), 3);
    EXPECT_EQ(second.GetWidth(), 10);
    EXPECT_EQ(second.GetHeight(), 20);
    EXPECT_EQ(action().GetFrame(0)->Width(), 32) << "the shared frame keeps its size";

    // The drawn rectangle follows the size.
    first.CalcTransform(0);
    EXPECT_EQ(first.Bounds(0), KrRect(0, 0, 99, 2));
}

TEST_F(KrUVSpriteTest, TheCopyLeavesTheActionWithItsSprite)
{
    auto first = std::make_unique<KrUVSprite>(resource_.get());
    auto second = std::make_unique<KrUVSprite>(resource_.get());
    auto third = std::make_unique<KrUVSprite>(resource_.get());
    second->SetWidth(7);
    third->SetWidth(9);
    ASSERT_EQ(action().FrameCount(), 5);

    first.reset();
    ASSERT_EQ(action().FrameCount(), 4);
    EXPECT_EQ(second->Frame(), 2) << "follows its copy as it moves down";
    EXPECT_EQ(second->GetWidth(), 7);
    EXPECT_EQ(third->Frame(), 3);
    EXPECT_EQ(third->GetWidth(), 9);

    third.reset();
    second.reset();
    EXPECT_EQ(action().FrameCount(), 2);
    EXPECT_EQ(action().GetFrame(1)->Width(), 8);
}

TEST_F(KrUVSpriteTest, ASpriteShowingAnotherFrameStillRemovesItsCopy)
{
    auto sprite = std::make_unique<KrUVSprite>(resource_.get());
    sprite->SetFrame(1);
    EXPECT_EQ(sprite->Frame(), 1);
    sprite.reset();
    EXPECT_EQ(action().FrameCount(), 2);
}

TEST(KrUVSpriteWithoutFramesTest, WithoutFramesOrTextureFramesNothingIsCopiedOrResized)
{
    auto empty = readPayload<KrTexSpriteResource>(texSpritePayload({"E", 0, {{"A", 1, {}}}}));
    {
        KrUVSprite sprite(empty.get());
        sprite.SetSize(5, 5);
        EXPECT_EQ(sprite.GetWidth(), 0);
        EXPECT_EQ(empty->Actions()[0]->FrameCount(), 0);
    }
    EXPECT_EQ(empty->Actions()[0]->FrameCount(), 0);

    auto runLength = spritetest::readSprite<KrSpriteResource>({"R", 0, {spritetest::widthCodedAction("A", 1, 2)}});
    {
        KrUVSprite sprite(runLength.get());
        EXPECT_EQ(runLength->Actions()[0]->FrameCount(), 3);
        sprite.SetWidth(50);
        EXPECT_EQ(sprite.GetWidth(), 1) << "only texture frames change size";
    }
    EXPECT_EQ(runLength->Actions()[0]->FrameCount(), 2);
    KrUVSprite none(nullptr);
    EXPECT_EQ(none.GetHeight(), 0);
}

}  // namespace
