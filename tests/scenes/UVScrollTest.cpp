// The texture scroller: its own node, the texture shifted under a fixed
// quad, a sprite without a texture frame, and a node deleted by its scene
// before the scroller goes.
#include "scenes/UVScroll.h"

#include "engine/resources/KrAction.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using nodetest::namedNode;

class UVScrollTest : public ::testing::Test {
protected:
    KrTex* stripFrame() { return m_vault->GetSpriteResource("STRIP")->Actions()[0]->GetFrame(0)->ToTex(); }

    nodetest::OwnTree m_tree;
    std::unique_ptr<KrResourceVault> m_vault = nodetest::testVault();
};

TEST_F(UVScrollTest, MakesItsNodeUnderTheParentOrTheDefaultParent)
{
    KrImNode* parent = namedNode("parent", m_tree.top());
    {
        UVScroll underParent(parent, 1.0f);
        UVScroll underRoot(nullptr, 1.0f);
        ASSERT_NE(underParent.getRoot(), nullptr);
        EXPECT_EQ(underParent.getRoot()->Parent(), parent);
        EXPECT_EQ(underRoot.getRoot()->Parent(), m_tree.top());
    }
    EXPECT_EQ(parent->FirstChild(), nullptr) << "the scroller deletes its node";
    EXPECT_EQ(parent->NextSibling(), nullptr);
}

TEST_F(UVScrollTest, ShiftsTheTextureAndKeepsTheQuadInPlace)
{
    ASSERT_NE(stripFrame(), nullptr);
    UVScroll scroll(m_tree.top(), 0.5f);
    auto* sprite = new KrSprite(m_vault->GetSpriteResource("STRIP"));
    scroll.setSprite(sprite, 5.0f);

    EXPECT_EQ(sprite->Parent(), scroll.getRoot());
    EXPECT_FLOAT_EQ(stripFrame()->GetCornerOffset(0).x, 0.0f);
    EXPECT_FLOAT_EQ(stripFrame()->GetCornerOffset(0).y, 5.0f);
    EXPECT_FLOAT_EQ(sprite->X(0), 0.0f);
    EXPECT_FLOAT_EQ(sprite->Y(0), -5.0f);

    // The sprite's corner lands where it did: shifted by the offset, moved
    // back by the position.
    sprite->CalcTransformChain();
    const KrRect before = sprite->Bounds(0);
    auto* again = new KrSprite(m_vault->GetSpriteResource("STRIP"));
    scroll.setSprite(again, -2.0f);
    EXPECT_FLOAT_EQ(stripFrame()->GetCornerOffset(0).y, 3.0f) << "offsets add up on the shared frame";
    EXPECT_FLOAT_EQ(again->Y(0), -3.0f);
    again->CalcTransformChain();
    EXPECT_EQ(again->Bounds(0), before);
}

TEST_F(UVScrollTest, ASpriteWithoutTextureFrameIsShownUnshiftedAfterAnError)
{
    UVScroll scroll(m_tree.top(), 1.0f);
    auto* sprite = new KrSprite(m_vault->GetSpriteResource("BALL"));
    sprite->SetNodeName("ball");

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    scroll.setSprite(sprite, 5.0f);
    EXPECT_EQ(log.linesOf("ERROR"),
              std::vector<std::string>{"UVScroll::setSprite - sprite ball has no texture frame to scroll"});
    EXPECT_EQ(sprite->Parent(), scroll.getRoot()) << "the tree holds the sprite";
    EXPECT_FLOAT_EQ(sprite->Y(0), 0.0f);

    log.clear();
    scroll.setSprite(nullptr, 1.0f);
    EXPECT_EQ(log.linesOf("ERROR"), std::vector<std::string>{"UVScroll::setSprite - no sprite"});
}

// Scripts own the scroller and the collector frees it late: by then the
// scene may have deleted its tree, with the scroller's node in it.
TEST_F(UVScrollTest, ANodeDeletedWithItsSceneIsNotDeletedAgain)
{
    KrImNode* sceneRoot = namedNode("scene", m_tree.top());
    auto scroll = std::make_unique<UVScroll>(sceneRoot, 1.0f);
    scroll->setSprite(new KrSprite(m_vault->GetSpriteResource("STRIP")), 1.0f);

    deleteNode(sceneRoot);
    EXPECT_EQ(scroll->getRoot(), nullptr);

    testsupport::RecordedLog& log = testsupport::RecordedLog::start();
    auto* late = new KrSprite(m_vault->GetSpriteResource("STRIP"));
    late->SetNodeName("late");
    scroll->setSprite(late, 1.0f);
    EXPECT_EQ(log.linesOf("ERROR"),
              std::vector<std::string>{"UVScroll::setSprite - the scroller's node was deleted, sprite late not shown"});
    EXPECT_EQ(late->Parent(), nullptr);
    delete late;

    scroll.reset();
    EXPECT_EQ(m_tree.top()->FirstChild(), nullptr);
}

}  // namespace
