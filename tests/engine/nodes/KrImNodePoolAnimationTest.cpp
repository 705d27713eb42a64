#include "engine/nodes/KrImNodePoolAnimation.h"

#include "engine/KrEngine.h"
#include "engine/Runnable.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrAction.h"
#include "engine/resources/KrTex.h"
#include "engine/resources/KrTexSpriteResource.h"
#include "engine/resources/KrTextureResource.h"
#include "tests/support/EngineRandomCheck.h"
#include "tests/support/RenderWindowTest.h"
#include "tests/support/SpriteTestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Pool = KrImNodePoolAnimation;

class CountingFinalizer : public Runnable {
public:
    explicit CountingFinalizer(int& runs) : m_runs(runs) {}
    void run() override { ++m_runs; }

private:
    int& m_runs;
};

// Never finishes; counts the frames it is stepped.
class CountingAnimation : public Animation {
public:
    void start(KrImNode*) override {}
    void stop() override {}
    bool isFinished() override { return false; }
    void update(KrImNode*, float) override { ++updates; }
    float getTime() override { return 0.0f; }
    void setDuration(float) override {}
    float getDuration() override { return 0.0f; }
    Animation* clone() override { return nullptr; }
    bool isRunning() override { return true; }

    int updates = 0;
};

// An engine whose tree holds, under its offset root, a node before the
// sprite, the 8 x 8 texture sprite at (100, 50) and a node after it.
class PoolAnimationTest : public RenderWindowTest {
protected:
    void SetUp() override
    {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine = std::make_unique<KrEngine>(screen_);
        ASSERT_TRUE(engine->initedSuccessFully());
        vaultwriter::Texture record;
        record.name = "T";
        record.number = 3;
        record.picture = vaultwriter::Picture(8, 8, vaultwriter::Pixel(200, 100, 50));
        texture = spritetest::readPayload<KrTextureResource>(spritetest::texturePayload(record));
        resource = spritetest::readPayload<KrTexSpriteResource>(spritetest::texSpritePayload(
            {"S", 0, {{"A", 0, {spritetest::rectFrame(3, 0, 0, 8, 8)}}}}));
        resource->Actions()[0]->GetFrame(0)->ToTex()->SetTexture(texture.get());

        tree()->AddNode(nullptr, before);
        sprite = new KrSprite(resource.get());
        sprite->SetPos(100.0f, 50.0f, KR_ALL_WINDOWS);
        tree()->AddNode(nullptr, sprite);
        tree()->AddNode(nullptr, after);
        after->SetAnimation(&afterCounter);
    }

    void TearDown() override
    {
        // The nodes go before the resources their sprites show.
        engine.reset();
        RenderWindowTest::TearDown();
    }

    KrNodeTree* tree() const { return engine->Tree(); }

    std::unique_ptr<Pool> makePool(int columns, int rows, bool hideWhenDone = false)
    {
        auto pool =
            std::make_unique<Pool>(columns, rows, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1, hideWhenDone);
        pool->setEngine(engine.get());
        pool->setTessRandSeed(42);
        pool->setFinalizer(new CountingFinalizer(finalized), true);
        return pool;
    }

    void play(Pool& pool)
    {
        sprite->SetAnimation(&pool);
        pool.start(sprite);
    }

    // One frame of the game: the tree's animation walk.
    void frame(float dt) { tree()->Root()->UpdateAnimation(dt); }

    std::vector<KrImNode*> children(KrImNode* parent) const
    {
        std::vector<KrImNode*> out;
        for (KrImNode* child = parent->FirstChild(); child; child = child->NextSibling())
            out.push_back(child);
        return out;
    }

    std::vector<KrImNode*> topLevel() const { return children(tree()->OffsetRoot()); }

    std::unique_ptr<KrEngine> engine;
    std::unique_ptr<KrTextureResource> texture;
    std::unique_ptr<KrTexSpriteResource> resource;
    KrImNode* before = new KrImNode();
    KrImNode* after = new KrImNode();
    KrSprite* sprite = nullptr;
    CountingAnimation afterCounter;
    int finalized = 0;
};

TEST_F(PoolAnimationTest, PiecesTakeTheSpritesPlaceAndTheSpriteComesBackAtTheEnd)
{
    auto pool = makePool(3, 2);
    play(*pool);
    ASSERT_TRUE(pool->IsActive());
    KrImNode* root = pool->PieceRoot();
    EXPECT_EQ(topLevel(), (std::vector<KrImNode*>{before, root, after}));
    EXPECT_FALSE(tree()->IsInTree(sprite));
    EXPECT_EQ(children(root).size(), 6u);
    EXPECT_EQ(root->X(0), 100.0f);
    EXPECT_EQ(root->Y(1), 50.0f);

    // No channel: the first frame ends it, though the tree's walk no longer
    // reaches the sprite that holds the animation.
    frame(0.1f);
    EXPECT_TRUE(pool->isFinished());
    EXPECT_FALSE(pool->IsActive());
    EXPECT_EQ(topLevel(), (std::vector<KrImNode*>{before, sprite, after}));
    EXPECT_EQ(sprite->GetAnimation(), nullptr);
    EXPECT_EQ(finalized, 1);
    EXPECT_EQ(resource->Actions().size(), 1u);
    // Putting the sprite back mid-walk skips no sibling and steps none twice.
    EXPECT_EQ(afterCounter.updates, 1);
    EXPECT_EQ(sprite->CTransform(0).Alpha(), 255);
}

TEST_F(PoolAnimationTest, PiecesMoveFromTheSourceToTheDestinationOneAfterAnother)
{
    auto pool = makePool(2, 1, true);
    pool->set(Pool::SRC, AnimatedNode::POS, 0.0f, 0.0f, 0.0f, 0.0f);
    pool->set(Pool::DST, AnimatedNode::POS, 40.0f, 20.0f, 0.0f, 0.0f);
    pool->setTiming(Pool::DST, AnimatedNode::POS, 0.0f, 1.0f, 1.0f);
    play(*pool);
    const std::vector<KrImNode*> pieces = children(pool->PieceRoot());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->X(0), 0.0f);
    EXPECT_EQ(pool->Tweens().Count(), 2);

    frame(0.5f);
    EXPECT_FLOAT_EQ(pieces[0]->X(0), 20.0f);
    EXPECT_FLOAT_EQ(pieces[0]->Y(0), 10.0f);
    EXPECT_EQ(pieces[1]->X(0), 0.0f);  // starts half a second later
    frame(0.5f);
    EXPECT_FLOAT_EQ(pieces[0]->X(0), 40.0f);
    EXPECT_FLOAT_EQ(pieces[1]->X(0), 20.0f);
    EXPECT_EQ(pool->Tweens().Count(), 1);
    frame(0.25f);
    EXPECT_FLOAT_EQ(pieces[1]->X(0), 30.0f);
    EXPECT_EQ(finalized, 0);

    frame(0.5f);
    EXPECT_EQ(finalized, 1);
    EXPECT_EQ(topLevel(), (std::vector<KrImNode*>{before, sprite, after}));
    // Hidden when done: in its place, invisible.
    EXPECT_EQ(sprite->CTransform(0).Alpha(), 0);
    EXPECT_EQ(sprite->CTransform(3).Alpha(), 0);
}

TEST_F(PoolAnimationTest, TheSameSeedGivesTheSamePoolAndRestartingTearsTheOldOneDown)
{
    auto pool = makePool(2, 2);
    pool->set(Pool::SRC, AnimatedNode::SCALE, 0.5f, 2.0f);
    pool->set(Pool::SRC, AnimatedNode::ROTZ, -1.0f, -0.5f, 0.5f, 1.0f);
    pool->set(Pool::DST, AnimatedNode::POS, 10.0f, 10.0f, 5.0f, 50.0f);
    play(*pool);
    std::vector<float> first;
    for (KrImNode* piece : children(pool->PieceRoot())) {
        first.push_back(piece->ScaleX(0));
        first.push_back(piece->RotZ(0));
        EXPECT_GE(piece->ScaleX(0), 0.5f);
        EXPECT_LE(piece->ScaleX(0), 2.0f);
        EXPECT_GE(std::abs(piece->RotZ(0)), 0.5f);
    }
    std::vector<float> destinations;
    for (int i = 0; i < pool->Tweens().Count(); ++i)
        destinations.push_back(pool->Tweens().At(i).to.x);

    pool->start(sprite);
    EXPECT_EQ(finalized, 1);
    EXPECT_EQ(resource->Actions().size(), 2u);
    EXPECT_EQ(topLevel().size(), 3u);
    std::vector<float> second;
    for (KrImNode* piece : children(pool->PieceRoot())) {
        second.push_back(piece->ScaleX(0));
        second.push_back(piece->RotZ(0));
    }
    EXPECT_EQ(second, first);
    ASSERT_EQ(pool->Tweens().Count(), static_cast<int>(destinations.size()));
    for (int i = 0; i < pool->Tweens().Count(); ++i)
        EXPECT_EQ(pool->Tweens().At(i).to.x, destinations[i]);
}

TEST_F(PoolAnimationTest, ASeededPoolLeavesTheEnginesGeneratorAlone)
{
    std::unique_ptr<Pool> pool;
    EXPECT_TRUE(testsupport::leavesEngineRandomAlone([&] {
        pool = makePool(2, 2);
        pool->set(Pool::SRC, AnimatedNode::SCALE, 0.5f, 2.0f);
        pool->set(Pool::DST, AnimatedNode::POS, 10.0f, 10.0f, 5.0f, 50.0f);
        play(*pool);
    }));
}

TEST_F(PoolAnimationTest, StopPutsTheSpriteBackWithoutTheFinalizer)
{
    auto pool = makePool(2, 2);
    pool->set(Pool::DST, AnimatedNode::POS, 10.0f, 10.0f, 5.0f, 50.0f);
    pool->setLoop(Pool::DST, AnimatedNode::POS, AnimatedNode::CYCLE);
    play(*pool);
    for (int i = 0; i < 10; ++i) frame(0.5f);
    EXPECT_TRUE(pool->isRunning());
    sprite->SetAnimation(nullptr);
    EXPECT_TRUE(pool->isFinished());
    EXPECT_EQ(topLevel(), (std::vector<KrImNode*>{before, sprite, after}));
    EXPECT_EQ(finalized, 0);
    EXPECT_EQ(resource->Actions().size(), 1u);
}

TEST_F(PoolAnimationTest, DeletingThePiecesWithTheSceneTakesTheSpriteAlong)
{
    auto pool = makePool(2, 2);
    pool->set(Pool::DST, AnimatedNode::SCALE, 2.0f, 3.0f);
    play(*pool);
    frame(0.1f);
    ASSERT_TRUE(tree()->DeleteNode(pool->PieceRoot()));
    EXPECT_FALSE(pool->IsActive());
    EXPECT_TRUE(pool->isFinished());
    EXPECT_EQ(pool->PieceRoot(), nullptr);
    EXPECT_EQ(topLevel(), (std::vector<KrImNode*>{before, after}));
    EXPECT_EQ(resource->Actions().size(), 1u);
    frame(0.1f);
    pool.reset();
    EXPECT_EQ(finalized, 0);
}

TEST_F(PoolAnimationTest, WithoutASpriteOrAnEngineItEndsAtOnceAndLeavesTheNodeAlone)
{
    auto pool = makePool(2, 2);
    before->SetAnimation(pool.get());
    pool->start(before);
    before->UpdateAnimation(0.1f);
    EXPECT_EQ(finalized, 1);
    EXPECT_EQ(before->GetAnimation(), nullptr);

    auto unbound = makePool(2, 2);
    unbound->setEngine(nullptr);
    play(*unbound);
    EXPECT_FALSE(unbound->IsActive());
    EXPECT_TRUE(tree()->IsInTree(sprite));
    frame(0.1f);
    EXPECT_EQ(finalized, 2);

    auto uncut = makePool(0, 3);
    play(*uncut);
    EXPECT_FALSE(uncut->IsActive());
    EXPECT_TRUE(tree()->IsInTree(sprite));
}

TEST_F(PoolAnimationTest, ResettingAChannelOnEveryKeyTakesItOutOfTheSet)
{
    auto pool = makePool(1, 1);
    pool->set(Pool::SRC, AnimatedNode::SCALE, 1.0f, 2.0f);
    pool->set(Pool::DST, AnimatedNode::SCALE, 1.0f, 2.0f);
    pool->set(Pool::DST, AnimatedNode::COLOR, KrRGBA(1, 2, 3, 4), KrRGBA(10, 20, 30, 40));
    EXPECT_EQ(pool->ChannelSet(), AnimatedNode::SCALE | AnimatedNode::COLOR);
    pool->reset(Pool::SRC, AnimatedNode::SCALE);
    EXPECT_EQ(pool->ChannelSet(), AnimatedNode::SCALE | AnimatedNode::COLOR);
    pool->reset(Pool::DST, AnimatedNode::ALL);
    EXPECT_EQ(pool->ChannelSet(), 0);
}

TEST_F(PoolAnimationTest, TimingTakesSingleChannelsAndAKeyWithoutPositionUsesTheOrigin)
{
    auto pool = makePool(1, 2);
    pool->set(Pool::DST, AnimatedNode::POS, 30.0f, 40.0f, 0.0f, 0.0f);
    pool->setTiming(Pool::DST, AnimatedNode::ZDEPTH, 5.0f, 5.0f, 5.0f);
    pool->setTiming(Pool::DST, AnimatedNode::ALL, 7.0f, 7.0f, 7.0f);
    pool->setTiming(Pool::SRC, AnimatedNode::POS, 9.0f, 9.0f, 9.0f);
    play(*pool);
    const std::vector<KrImNode*> pieces = children(pool->PieceRoot());
    ASSERT_EQ(pieces.size(), 2u);
    for (KrImNode* piece : pieces) {
        EXPECT_EQ(piece->X(0), 0.0f);
        EXPECT_EQ(piece->Y(0), 0.0f);
    }
    ASSERT_EQ(pool->Tweens().Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pool->Tweens().At(i).startTime, 0.0f);
        EXPECT_EQ(pool->Tweens().At(i).endTime, 1.0f);
        EXPECT_EQ(pool->Tweens().At(i).to.x, 30.0f);
    }
}

}  // namespace
