// The node loader on node files given as text: the element table, sub-nodes
// with the "_" prefix and the placement they keep, Repeat and its cap,
// background sprites, and the scene as listener of what it fills.
#include "scenes/SceneNodeLoader.h"

#include "engine/resources/KrAction.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrSpriteResource.h"
#include "engine/resources/KrTex.h"
#include "scenes/AnimationEffect.h"
#include "scenes/ParticleEffect.h"
#include "scenes/SoundEffect.h"
#include "tests/scenes/NodeLoaderTestTree.h"
#include "tests/support/RecordedLog.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nodetest::describe;
using nodetest::namedNode;

class NodeLoaderStructureTest : public ::testing::Test {
protected:
    // Loads the children of the root element of xml under a fresh node
    // "P"; the errors logged meanwhile go to errors.
    KrImNode* load(const std::string& xml, std::vector<std::string>& errors, Scene* scene = nullptr)
    {
        m_document = nodetest::parsed(xml);
        m_parent = namedNode("P", m_tree.top());
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        const TiXmlElement* root = m_document->RootElement();
        m_last = loadNodesFromXML(scene, m_parent, root, root, m_vault.get());
        errors = log.linesOf("ERROR");
        return m_parent;
    }

    nodetest::OwnTree m_tree;
    std::unique_ptr<KrResourceVault> m_vault = nodetest::testVault();
    std::unique_ptr<TiXmlDocument> m_document;
    KrImNode* m_parent = nullptr;
    KrImNode* m_last = nullptr;
};

TEST_F(NodeLoaderStructureTest, ElementsBecomeNodesUnderTheirParents)
{
    struct Case {
        const char* xml;
        const char* tree;
        std::vector<std::string> errors;
    };
    const std::string unrecognized = "loadNodesFromXML: unrecognized element '";
    const std::string notSupported = "loadNodesFromXML: subNodes (_ prefix) not supported for '";
    const Case cases[] = {
        {"<Scene><Node name='a' x='1'><Brushes name='b'/></Node><Node name='c' y='2'/></Scene>", "a@1,0(b) c@0,2", {}},
        {"<Scene><Node/><Sprite name='BALL'/><sprite resource='STRIP' name='s'/></Scene>", "Node BALL s", {}},
        {"<Scene><Src/><Dst/><Lib/><Handler/><Solver/><Bounds/><Randomizer/><UpNodeContinue/></Scene>", "", {}},
        {"<Scene><Node name='a'/><Widget/><!-- note -->text<Node name='b'/></Scene>", "a b",
         {unrecognized + "Widget' in xml file of scene "}},
        {"<Scene><Include node='a'/><Include file='x.xml'/></Scene>", "",
         {unrecognized + "Include' in xml file of scene ", unrecognized + "Include' in xml file of scene "}},
        // Sub-nodes: a container keeps its place under the previous sibling.
        {"<Scene><Node name='a' x='4' y='1'/><_Node name='b' x='6' y='1'/></Scene>", "a@4,1(b@2,0)", {}},
        {"<Scene><Sprite name='BALL' x='10' y='5'/><_Sprite name='BALL' x='15' y='7'/></Scene>",
         "BALL@10,5(BALL@5,2)", {notSupported + "Sprite' nodes in xml file of scene "}},
        {"<Scene><_Node name='n'/><Node name='m'/></Scene>", "m",
         {"loadNodesFromXML: subNode (_ prefix) used in first child n of node P"}},
        {"<Scene><Sprite name='NOPE'/><_Node name='n'/></Scene>", "",
         {"createSpriteFromXML: Can't find SpriteResource NOPE",
          "loadNodesFromXML: subNode (_ prefix) used in first child n of node P"}},
        {"<Scene><Sprite/></Scene>", "", {"createSpriteFromXML: Can't find SpriteResource "}},
        // Elements that make nothing leave the previous sibling as it was.
        {"<Scene><Node name='a'/><Repeat times='1'><Node name='r'/></Repeat><Src/><Bad/><_Node name='s'/></Scene>",
         "a(s) r", {unrecognized + "Bad' in xml file of scene "}},
        {"<Scene><Node name='a'/><_Src/></Scene>", "a", {notSupported + "Src' nodes in xml file of scene "}},
        {"<Scene><Node name='a'><_Node name='b'/></Node></Scene>", "a",
         {"loadNodesFromXML: subNode (_ prefix) used in first child b of node a"}},
        // Repeat
        {"<Scene><Repeat times='3'><Sprite name='BALL'/></Repeat></Scene>", "BALL BALL BALL", {}},
        {"<Scene><Repeat times='2'><Node name='a'/><Repeat times='2'><Node name='b'/></Repeat></Repeat></Scene>",
         "a b b a b b", {}},
        {"<Scene><Repeat times='0'><Node/></Repeat><Repeat><Node/></Repeat><Repeat times='-4'><Node/></Repeat></Scene>",
         "", {}},
        {"<Scene><Repeat times='many'><Node/></Repeat></Scene>", "",
         {"loadNodesFromXML: attribute times of 'Repeat' has a bad value 'many'"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(describe(load(c.xml, errors)), c.tree) << c.xml;
        EXPECT_EQ(errors, c.errors) << c.xml;
    }
}

TEST_F(NodeLoaderStructureTest, EffectElementsMakeEffectsThatHoldChildren)
{
    std::vector<std::string> errors;
    load("<Scene><SoundEffect name='s' resource='bell.ogg'><Node name='in'/></SoundEffect>"
         "<AnimationEffect name='a' resource='door_open' node='door'/><ParticleEffect name='p'/></Scene>",
         errors);
    EXPECT_EQ(describe(m_parent), "s(in) a p");
    KrImNode* sound = m_parent->FirstChild();
    EXPECT_NE(dynamic_cast<SoundEffect*>(sound), nullptr);
    auto* animation = dynamic_cast<AnimationEffect*>(sound->NextSibling());
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getNodeName(), "door");
    EXPECT_NE(dynamic_cast<ParticleEffect*>(animation->NextSibling()), nullptr);
}

TEST_F(NodeLoaderStructureTest, TheLastNodeCreatedAtTheLevelIsReturned)
{
    std::vector<std::string> errors;
    load("<Scene><Node name='a'><Node name='inner'/></Node><Node name='b'/><Repeat times='2'><Node/></Repeat></Scene>",
         errors);
    ASSERT_NE(m_last, nullptr);
    EXPECT_EQ(m_last->NodeName(), "b");
    load("<Scene><Node name='a'/><Sprite name='NOPE'/></Scene>", errors);
    EXPECT_EQ(m_last, nullptr) << "a failed leaf";
    load("<Scene/>", errors);
    EXPECT_EQ(m_last, nullptr);
}

TEST_F(NodeLoaderStructureTest, ASubNodeKeepsItsPlacementUnderThePreviousSibling)
{
    struct Case {
        const char* what;
        const char* prev;
        float scaleX, scaleY;
    };
    // Parent at (100, 50), scale 2, turned by 0.5; the sub-node at x 30,
    // scale 1, turned by 0.1.
    const Case cases[] = {
        {"scaled previous sibling", "<Node name='p' x='10' scale='4' rot='0.2'/>", 0.5f, 0.5f},
        {"previous sibling of zero scale", "<Node name='p' x='10' scaleX='0' scaleY='4' rot='0.2'/>", 1.0f, 0.5f},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        m_document = nodetest::parsed(std::string("<Scene>") + c.prev + "<_Node name='n' x='30' rot='0.1'/></Scene>");
        m_parent = namedNode("P", m_tree.top());
        m_parent->SetPos(100, 50, KR_ALL_WINDOWS);
        m_parent->SetUniformScale(2);
        m_parent->SetRotZ(0.5f, KR_ALL_WINDOWS);
        loadNodesFromXML(nullptr, m_parent, m_document->RootElement(), m_document->RootElement(), m_vault.get());

        KrImNode* node = m_parent->FirstChild()->FirstChild();
        ASSERT_NE(node, nullptr) << c.what;
        EXPECT_FLOAT_EQ(node->X(0), 120) << c.what;
        EXPECT_FLOAT_EQ(node->Y(0), 50) << c.what;
        EXPECT_FLOAT_EQ(node->RotZ(0), 0.4f) << c.what;
        EXPECT_FLOAT_EQ(node->ScaleX(0), c.scaleX) << c.what;
        EXPECT_FLOAT_EQ(node->ScaleY(0), c.scaleY) << c.what;
    }
}

TEST_F(NodeLoaderStructureTest, NestedRepeatsAreCappedAtTenThousandCopies)
{
    struct Case {
        const char* xml;
        int nodes;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"<Scene><Repeat times='2000000000'><Node/></Repeat></Scene>", 10000,
         {"loadNodesFromXML: Repeat times 2000000000 in xml file of scene  capped at 10000"}},
        {"<Scene><Repeat times='500'><Repeat times='500'><Node/></Repeat></Repeat></Scene>", 10000,
         {"loadNodesFromXML: Repeat times 500 in xml file of scene  capped at 20"}},
        {"<Scene><Repeat times='10000'><Repeat times='3'><Node/></Repeat></Repeat></Scene>", 10000,
         {"loadNodesFromXML: Repeat times 3 in xml file of scene  capped at 1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        testsupport::RecordedLog& log = testsupport::RecordedLog::start();
        KrImNode* parent = load(c.xml, errors);
        int count = 0;
        for (KrImNode* child = parent->FirstChild(); child; child = child->NextSibling()) ++count;
        EXPECT_EQ(count, c.nodes) << c.xml;
        std::vector<std::string> warnings = log.linesOf("WARNING");
        warnings.erase(std::unique(warnings.begin(), warnings.end()), warnings.end());
        EXPECT_EQ(warnings, c.warnings) << c.xml;
        deleteNode(parent);
    }
}

TEST_F(NodeLoaderStructureTest, SpriteAttributesPickTheResourceTheFrameFormAndTheBackground)
{
    nodetest::ProbeScene scene("hall");
    std::vector<std::string> errors;
    load("<Scene><Sprite name='floor' resource='STRIP' nonOrtho='1' x='3'/>"
         "<Sprite name='BALL' isBackground='1'/><Sprite name='BALL' nonOrtho='1' isBackground='0'/></Scene>",
         errors, &scene);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(describe(m_parent), "floor@3,0 BALL");
    EXPECT_EQ(describe(scene.getBackgroundRoot()), "BALL");

    KrSprite* floor = m_parent->FirstChild()->ToSprite();
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->GetSpriteResource(), m_vault->GetSpriteResource("STRIP"));
    EXPECT_TRUE(floor->GetAction()->GetFrame(0)->ToTex()->HasCornerPoints());
}

TEST_F(NodeLoaderStructureTest, TheSceneListensToEveryContainerItFills)
{
    nodetest::ProbeScene scene("hall");
    std::vector<std::string> errors;
    load("<Scene><Node name='a'><Node name='b'><Sprite name='BALL'/></Node></Node><Node name='empty'/></Scene>", errors,
         &scene);
    KrImNode* a = m_parent->FirstChild();
    KrImNode* b = a->FirstChild();
    EXPECT_EQ(m_parent->GetListener(), &scene);
    EXPECT_EQ(a->GetListener(), &scene);
    EXPECT_EQ(b->GetListener(), &scene);
    EXPECT_EQ(b->FirstChild()->GetListener(), nullptr) << "a leaf is not filled";
    EXPECT_EQ(a->NextSibling()->GetListener(), &scene);
}

TEST_F(NodeLoaderStructureTest, WithoutASceneNoListenerIsSet)
{
    std::vector<std::string> errors;
    load("<Scene><Node name='a'><Node name='b'/></Node></Scene>", errors);
    EXPECT_EQ(m_parent->GetListener(), nullptr);
    EXPECT_EQ(m_parent->FirstChild()->GetListener(), nullptr);
}

}  // namespace
