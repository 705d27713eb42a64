#include "engine/resources/KrAction.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/pixels/KrPaintInfo.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using spritetest::readSprite;
using spritetest::solidFrame;
using spritetest::widthCodedAction;
using vaultwriter::Pixel;

// A sprite in a tree whose walk has cleared its invalid flags; the shown
// frame of the width-coded actions is its bounds' width - 1.
class KrSpriteTest : public ::testing::Test {
protected:
    KrSpriteTest()
        : resource_(readSprite<KrSpriteResource>(
              {"S", 0, {widthCodedAction("IDLE", 1, 5), widthCodedAction("WALK", 2, 5), widthCodedAction("HOP", 3, 2)}})),
          tree_(nullptr, {KrRect(0, 0, 99, 99)})
    {
        sprite_ = new KrSprite(resource_.get());
        tree_.AddNode(nullptr, sprite_);
    }

    void settle() { tree_.UpdateTransforms(); }
    int shownWidth() const { return sprite_->Bounds(0).xmax - sprite_->Bounds(0).xmin + 1; }

    std::unique_ptr<KrSpriteResource> resource_;
    KrNodeTree tree_;
    KrSprite* sprite_;
};

struct SelectionCase {
    const char* name;
    const char* startAction;
    int startFrame;
    std::function<void(KrSprite&)> change;
    const char* action;
    int frame;
    bool invalidated;
};

TEST_F(KrSpriteTest, FrameAndActionSelection)
{
    const SelectionCase cases[] = {
        {"frame beyond the last", "IDLE", 0, [](KrSprite& s) { s.SetFrame(9); }, "IDLE", 4, true},
        {"negative frame", "IDLE", 3, [](KrSprite& s) { s.SetFrame(-2); }, "IDLE", 0, true},
        {"same frame", "IDLE", 3, [](KrSprite& s) { s.SetFrame(3); }, "IDLE", 3, false},
        {"action by name starts over", "IDLE", 3, [](KrSprite& s) { s.SetAction("WALK"); }, "WALK", 0, true},
        {"action by id keeps the frame", "IDLE", 3, [](KrSprite& s) { s.SetAction(2); }, "WALK", 3, true},
        {"action by id clamps the frame", "IDLE", 3, [](KrSprite& s) { s.SetAction(3); }, "HOP", 1, true},
        {"current action by name", "IDLE", 3, [](KrSprite& s) { s.SetAction("IDLE"); }, "IDLE", 3, false},
        {"current action by id", "IDLE", 3, [](KrSprite& s) { s.SetAction(1); }, "IDLE", 3, false},
        {"unknown name", "IDLE", 3, [](KrSprite& s) { s.SetAction("RUN"); }, "IDLE", 3, false},
        {"unknown id", "IDLE", 3, [](KrSprite& s) { s.SetAction(77); }, "IDLE", 3, false},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        sprite_->SetAction(c.startAction);
        sprite_->SetFrame(c.startFrame);
        settle();
        ASSERT_FALSE(sprite_->IsInvalid(0));
        c.change(*sprite_);
        EXPECT_EQ(sprite_->GetAction()->Name(), c.action);
        EXPECT_EQ(sprite_->Frame(), c.frame);
        EXPECT_EQ(sprite_->IsInvalid(0), c.invalidated);
        settle();
        EXPECT_EQ(shownWidth(), c.frame + 1);
        EXPECT_EQ(sprite_->GetCurrentFrame(), sprite_->GetAction()->GetFrame(c.frame));
    }
}

TEST_F(KrSpriteTest, StartsOnTheFirstActionAndClonesItsActionAndFrame)
{
    EXPECT_EQ(sprite_->GetAction()->Name(), "IDLE");
    EXPECT_EQ(sprite_->Frame(), 0);
    EXPECT_EQ(sprite_->ImageResource(), resource_.get());
    EXPECT_EQ(sprite_->ToSprite(), sprite_);

    sprite_->SetAction("WALK");
    sprite_->SetFrame(2);
    sprite_->SetPos(5, 6, KR_ALL_WINDOWS);
    std::unique_ptr<KrImNode> copy(sprite_->Clone());
    KrSprite* clone = copy->ToSprite();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetAction(), sprite_->GetAction());
    EXPECT_EQ(clone->Frame(), 2);
    EXPECT_EQ(clone->X(0), 0.0f) << "node state is not copied";
}

TEST_F(KrSpriteTest, HitsOpaqueEnoughPixelsUnlessItsCompositeAlphaIsZero)
{
    vaultwriter::Picture picture(4, 1, Pixel(0, 0, 0, 0));
    picture.Set(1, 0, Pixel(9, 9, 9, 128));
    picture.Set(2, 0, Pixel(9, 9, 9, 127));
    picture.Set(3, 0, Pixel(9, 9, 9, 255));
    auto resource = readSprite<KrSpriteResource>({"P", 0, {{"A", 0, {vaultwriter::RleFrame::FromPicture(picture)}}}});
    auto* sprite = new KrSprite(resource.get());
    tree_.AddNode(nullptr, sprite);
    sprite->SetPos(10, 20, KR_ALL_WINDOWS);
    settle();

    const struct {
        int x;
        bool hit;
    } cases[] = {{10, false}, {11, true}, {12, false}, {13, true}, {14, false}};
    for (const auto& c : cases) {
        std::vector<KrImage*> results;
        EXPECT_EQ(sprite->HitTest(c.x, 20, 0, results, 0), c.hit) << "x " << c.x;
        EXPECT_EQ(results.size(), c.hit ? 1u : 0u);
    }

    KrColorTransform invisible;
    invisible.SetAlpha(0);
    sprite->SetColor(invisible, KR_ALL_WINDOWS);
    settle();
    std::vector<KrImage*> results;
    EXPECT_FALSE(sprite->HitTest(13, 20, 0, results, 0));
    EXPECT_TRUE(results.empty());
}

TEST_F(KrSpriteTest, HideBroadcastHidesSpritesButNotPlainNodes)
{
    auto* group = new KrImNode();
    auto* plain = new KrImNode();
    tree_.AddNode(nullptr, group);
    tree_.RemoveNode(sprite_);
    tree_.AddNode(group, sprite_);
    tree_.AddNode(group, plain);
    group->BroadcastCommand("hide");
    EXPECT_EQ(sprite_->Visible(0), 0.0f);
    EXPECT_EQ(plain->Visible(0), 1.0f);
    group->BroadcastCommand("show");
    EXPECT_EQ(sprite_->Visible(0), 1.0f);
}

TEST(KrSpriteDrawTest, ASpriteWithNothingToShowDrawsNothingAndIsNeverHit)
{
    auto noActions = readSprite<KrSpriteResource>({"N", 0, {}});
    auto noFrames = readSprite<KrSpriteResource>({"F", 0, {{"EMPTY", 0, {}}}});
    std::vector<KrRGBA> pixels(4 * 4, KrRGBA(0, 0, 0, 0));
    auto target = KrPaintInfo::FromPixels(4, 4, pixels.data());
    ASSERT_NE(target, nullptr);
    for (KrSpriteResource* resource : {noActions.get(), noFrames.get(), static_cast<KrSpriteResource*>(nullptr)}) {
        KrSprite sprite(resource);
        sprite.SetFrame(3);
        sprite.SetAction(0);
        EXPECT_EQ(sprite.Frame(), 0);
        EXPECT_EQ(sprite.GetCurrentFrame(), nullptr);
        sprite.CalcTransform(0);
        EXPECT_FALSE(sprite.Bounds(0).IsValid());
        KrRect box(0, 0, 1, 1);
        sprite.QueryBoundingBox(box, 0);
        EXPECT_FALSE(box.IsValid());
        std::vector<KrImage*> results;
        EXPECT_FALSE(sprite.HitTest(0, 0, 0, results, 0));
        sprite.Draw(target.get(), KrRect(0, 0, 3, 3), 0);
        EXPECT_EQ(sprite.getUOfffsetFloat(0), 0.0f);
        sprite.setUvOffsetFloat(0, 1.0f, 1.0f);
    }
    for (const KrRGBA& p : pixels) ASSERT_EQ(p.alpha, 0);
}

TEST(KrSpriteDrawTest, DrawsItsCurrentFrameAtItsPosition)
{
    auto resource = readSprite<KrSpriteResource>(
        {"S", 0, {{"A", 0, {solidFrame(2, 2, Pixel(255, 0, 0)), solidFrame(2, 2, Pixel(0, 0, 255))}}}});
    std::vector<KrRGBA> pixels(6 * 6, KrRGBA(0, 0, 0, 0));
    auto target = KrPaintInfo::FromPixels(6, 6, pixels.data());
    ASSERT_NE(target, nullptr);
    KrSprite sprite(resource.get());
    sprite.SetPos(3, 1, KR_ALL_WINDOWS);
    sprite.SetFrame(1);
    sprite.CalcTransform(0);
    sprite.Draw(target.get(), KrRect(0, 0, 5, 5), 0);
    EXPECT_EQ(pixels[1 * 6 + 3], KrRGBA(0, 0, 255, 255));
    EXPECT_EQ(pixels[2 * 6 + 4], KrRGBA(0, 0, 255, 255));
    EXPECT_EQ(pixels[1 * 6 + 2].alpha, 0);
    EXPECT_EQ(pixels[3 * 6 + 3].alpha, 0);
}

}  // namespace
