// The texture scroller as scripts make and use it.
#include "engine/nodes/KrNodeTree.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/UVScroll.h"
#include "tests/app/LuaManagerTestFixture.h"
#include "tests/engine/SpriteTestData.h"
#include "tests/scenes/ScriptNodeClasses.h"

#include <luabind/adopt_policy.hpp>

#include <memory>
#include <string>

namespace {

using scenetest::nodeOf;

class CountedSprite : public KrSprite {
public:
    explicit CountedSprite(KrSpriteResource* resource) : KrSprite(resource) {}
    ~CountedSprite() override { ++deleted; }
    static int deleted;
};
int CountedSprite::deleted = 0;

KrSpriteResource* spriteResource = nullptr;
KrSprite* lastSprite = nullptr;

// A sprite that its Lua value owns, as the engine's constructor makes one.
KrSprite* makeSprite()
{
    lastSprite = new CountedSprite(spriteResource);
    return lastSprite;
}

// The node functions work on a tree of the test's own, with "stage" as the
// game's root node; scripts get "stage" and makeSprite.
class UVScrollBindings : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        CountedSprite::deleted = 0;
        m_resource = spritetest::readSprite<KrSpriteResource>(
            {"Plain", 0, {spritetest::widthCodedAction("IDLE", 1, 1)}});
        spriteResource = m_resource.get();
        m_stage->SetNodeName("stage");
        m_tree.AddNode(nullptr, m_stage);
        setNodeTreeTarget(&m_tree, m_stage);
        start();
        luabind::module(state())[luabind::def("makeSprite", &makeSprite, luabind::adopt(luabind::result))];
        luabind::globals(state())["stage"] = m_stage;
    }

    void TearDown() override
    {
        LuaManagerTestFixture::TearDown();
        setNodeTreeTarget(nullptr, nullptr);
    }

    void collect() { LuaManager::getInstance()->collectGarbage(); }

    int childCount(KrImNode* node) const
    {
        int count = 0;
        while (node->ChildAt(count)) ++count;
        return count;
    }

    std::unique_ptr<KrSpriteResource> m_resource;
    KrNodeTree m_tree{nullptr, {KrRect(0, 0, 99, 99)}};
    KrImNode* m_stage = new KrImNode;
};

TEST_F(UVScrollBindings, ItsNodeGoesUnderTheParentOrElseTheGameRoot)
{
    run("underRoot = UVScroll(nil, 1.5)\n"
        "underParent = UVScroll(underRoot:getRoot(), 2)\n"
        "rootNode = underRoot:getRoot(); innerNode = underParent:getRoot()");
    KrImNode* rootNode = nodeOf(state(), "rootNode");
    ASSERT_NE(rootNode, nullptr);
    EXPECT_EQ(rootNode->Parent(), m_stage);
    ASSERT_NE(nodeOf(state(), "innerNode"), nullptr);
    EXPECT_EQ(nodeOf(state(), "innerNode")->Parent(), rootNode);
}

TEST_F(UVScrollBindings, AScrollerIsItsScriptsAndGoesWithItsNode)
{
    run("do local scroll = UVScroll(stage, 1) end");
    EXPECT_EQ(childCount(m_stage), 1);
    collect();
    EXPECT_EQ(childCount(m_stage), 0);
}

// The sprite is the scroller node's from the call on: collecting the
// script's value leaves it; collecting the scroller deletes it.
TEST_F(UVScrollBindings, SetSpriteHandsTheSpriteToTheScrollersNode)
{
    run("scroll = UVScroll(nil, 1)\n"
        "do local sprite = makeSprite(); scroll:setSprite(sprite, 4) end");
    collect();
    EXPECT_EQ(CountedSprite::deleted, 0);
    KrImNode* root = m_stage->FirstChild();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FirstChild(), lastSprite);
    // A plain sprite has no texture to shift: it hangs unshifted.
    const std::vector<std::string> errors = linesOf("ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no texture frame"), std::string::npos);

    run("scroll = nil");
    collect();
    EXPECT_EQ(CountedSprite::deleted, 1);
    EXPECT_EQ(childCount(m_stage), 0);
}

}  // namespace
