// The engine's classes and node globals as scripts reach them through the
// real Lua manager.
#include "engine/resources/KrAction.h"
#include "engine/nodes/KrBox.h"
#include "engine/resources/KrBoxResource.h"
#include "engine/KrColorTransform.h"
#include "engine/resources/KrFontResource.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/KrRGBA.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/nodes/KrSprite.h"
#include "engine/nodes/KrTextBox.h"
#include "engine/nodes/KrUVSprite.h"
#include "engine/widgets/KrPushButton.h"
#include "engine/widgets/KrToggleButton.h"
#include "engine/widgets/XKrTextWidget.h"
#include "scenes/NodeTreeFunctions.h"
#include "tests/support/LuaManagerTestFixture.h"
#include "tests/support/VaultTestData.h"

#include <luabind/luabind.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the calls of the operations that scripts must reach virtually.
class RecordingNode : public KrImNode {
public:
    void SetColor(const KrColorTransform& color, int window) override
    {
        calls.push_back("SetColor " + std::to_string(window));
        KrImNode::SetColor(color, window);
    }
    void SetVisible(bool visible, int window) override
    {
        calls.push_back(std::string("SetVisible ") + (visible ? "true " : "false ") + std::to_string(window));
        KrImNode::SetVisible(visible, window);
    }
    void SetTraceable(bool traceable, int window) override
    {
        calls.push_back(std::string("SetTraceable ") + (traceable ? "true " : "false ") +
                        std::to_string(window));
        KrImNode::SetTraceable(traceable, window);
    }

    std::vector<std::string> calls;
};

// "HERO": a sprite with the actions WALK (id 1, two frames) and STAND (id 2);
// "FONT": a font; "STRIP": a texture sprite of one 16 x 8 frame.
std::unique_ptr<KrResourceVault> bindingVault()
{
    vaultwriter::VaultWriter writer;
    writer.AddSprite(vaulttest::TestSprite("HERO", 1));
    writer.AddFont(vaulttest::TestFont("FONT"));
    vaultwriter::TexFrame frame;
    frame.textureNumber = 1;
    frame.width = 16;
    frame.height = 8;
    writer.AddTexSprite({"STRIP", 3, {{"NONE", 0, {frame}}}});
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "test.dat"));
    return vault;
}

// Scripts see "stage" (the game's root node of a tree of the test's own),
// "node" (a plain node under it) and "vault".
class EngineBindingsTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        LuaManagerTestFixture::SetUp();
        m_tree.AddNode(nullptr, m_stage);
        m_tree.AddNode(m_stage, m_node);
        setNodeTreeTarget(&m_tree, m_stage);
        start();
        setGlobal("stage", m_stage);
        setGlobal("node", m_node);
        setGlobal("vault", m_vault.get());
    }

    void TearDown() override
    {
        // Lua's own nodes go with the state, before the tree.
        LuaManagerTestFixture::TearDown();
        setNodeTreeTarget(nullptr, nullptr);
    }

    template <class T>
    void setGlobal(const char* name, T* value)
    {
        luabind::globals(state())[name] = value;
    }

    template <class T>
    T* global(const char* name)
    {
        return luabind::object_cast_nothrow<T*>(luabind::globals(state())[name]).get_value_or(nullptr);
    }

    int childCount(KrImNode* parent) const
    {
        int count = 0;
        while (parent->ChildAt(count)) ++count;
        return count;
    }

    void collect() { LuaManager::getInstance()->collectGarbage(); }

    // Sprites in the tree use the vault's resources to the end.
    std::unique_ptr<KrResourceVault> m_vault = bindingVault();
    KrNodeTree m_tree{nullptr, {KrRect(0, 0, 99, 99)}};
    KrImNode* m_stage = new KrImNode;
    KrImNode* m_node = new KrImNode;
};

TEST_F(EngineBindingsTest, ColoursAreMadeWithEitherConstructor)
{
    run("black = KrRGBA()\n"
        "given = KrRGBA(10, 20, 30, 40)\n"
        "changed = KrRGBA(); changed:Set(1, 2, 3, 4)\n"
        "identity = KrColorTransform()\n"
        "solid = KrColorTransform(KrRGBA(200, 100, 50, 128))");
    ASSERT_NE(global<KrRGBA>("black"), nullptr);
    EXPECT_EQ(*global<KrRGBA>("black"), KrRGBA(0, 0, 0, 255));
    ASSERT_NE(global<KrRGBA>("given"), nullptr);
    const KrRGBA& given = *global<KrRGBA>("given");
    EXPECT_EQ(given.red, 10);
    EXPECT_EQ(given.green, 20);
    EXPECT_EQ(given.blue, 30);
    EXPECT_EQ(given.alpha, 40);
    ASSERT_NE(global<KrRGBA>("changed"), nullptr);
    EXPECT_EQ(*global<KrRGBA>("changed"), KrRGBA(1, 2, 3, 4));
    ASSERT_NE(global<KrColorTransform>("identity"), nullptr);
    EXPECT_TRUE(global<KrColorTransform>("identity")->IsIdentity());
    ASSERT_NE(global<KrColorTransform>("solid"), nullptr);
    EXPECT_EQ(*global<KrColorTransform>("solid"), KrColorTransform(KrRGBA(200, 100, 50, 128)));
}

// Each colour-transform method reaches its own native operation: the script
// and the native call, made on transforms that differ in every field, agree.
TEST_F(EngineBindingsTest, ColourTransformMethodsReachTheirOperations)
{
    struct Case {
        std::string call;
        std::function<void(KrColorTransform&)> native;
    };
    const std::vector<Case> cases = {
        {"t:SetIdentity()", [](KrColorTransform& t) { t.SetIdentity(); }},
        {"t:Brighten(40)", [](KrColorTransform& t) { t.Brighten(40); }},
        {"t:Darken(70)", [](KrColorTransform& t) { t.Darken(70); }},
        {"t:SetRed(11, 12)", [](KrColorTransform& t) { t.SetRed(11, 12); }},
        {"t:SetGreen(21, 22)", [](KrColorTransform& t) { t.SetGreen(21, 22); }},
        {"t:SetBlue(31, 32)", [](KrColorTransform& t) { t.SetBlue(31, 32); }},
        {"t:SetAlpha(99)", [](KrColorTransform& t) { t.SetAlpha(99); }},
        {"t:SetColor(KrRGBA(5, 6, 7, 8))", [](KrColorTransform& t) { t.SetColor(KrRGBA(5, 6, 7, 8)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        run("t = KrColorTransform(); t:SetRed(100, 1); t:SetGreen(110, 2); t:SetBlue(120, 3); t:SetAlpha(130)\n" +
            c.call);
        KrColorTransform expected;
        expected.Set(100, 1, 110, 2, 120, 3, 130);
        c.native(expected);
        ASSERT_NE(global<KrColorTransform>("t"), nullptr);
        EXPECT_EQ(*global<KrColorTransform>("t"), expected);
    }
}

// Each setter reaches the node, and its getter reads the value back in the
// window asked for.
TEST_F(EngineBindingsTest, NodeSettersAndGettersMeetOnTheNode)
{
    struct Case {
        std::string call;
        std::string getter;
        std::string expected;
        std::function<float(const KrImNode&)> native;
        float nativeExpected;
    };
    const std::vector<Case> cases = {
        {"node:SetPos(3.5, -4, -1)", "node:X(0) .. ' ' .. node:Y(0)", "3.5 -4",
         [](const KrImNode& n) { return n.X(0) - n.Y(0); }, 7.5f},
        {"node:SetRotX(0.25, 0)", "node:RotX(0)", "0.25", [](const KrImNode& n) { return n.RotX(0); }, 0.25f},
        {"node:SetRotY(0.5, -1)", "node:RotY(0)", "0.5", [](const KrImNode& n) { return n.RotY(0); }, 0.5f},
        {"node:SetRotZ(0.75, 0)", "node:RotZ(0)", "0.75", [](const KrImNode& n) { return n.RotZ(0); }, 0.75f},
        {"node:SetScale(2, 3, -1)", "node:ScaleX(0) .. ' ' .. node:ScaleY(0)", "2 3",
         [](const KrImNode& n) { return n.ScaleX(0) * 10 + n.ScaleY(0); }, 23},
        {"node:SetZDepth(7)", "node:ZDepth()", "7", [](const KrImNode& n) { return n.ZDepth(); }, 7},
        {"node:SetNodeId(42)", "node:NodeId()", "42", [](const KrImNode& n) { return n.NodeId(); }, 42},
        {"node:SetVisible(0.5, -1)", "node:Visible(0)", "1", [](const KrImNode& n) { return n.IsVisible(0); }, 1},
        {"node:SetVisible(0, 0)", "node:Visible(0)", "0", [](const KrImNode& n) { return n.IsVisible(0); }, 0},
        {"node:SetTraceable(0, -1)", "node:Traceable(0)", "0", [](const KrImNode& n) { return n.IsTraceable(0); },
         0},
        {"node:SetTraceable(2, -1)", "node:Traceable(0)", "1", [](const KrImNode& n) { return n.IsTraceable(0); },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        run(c.call);
        EXPECT_EQ(evaluate(c.getter), c.expected);
        EXPECT_FLOAT_EQ(c.native(*m_node), c.nativeExpected);
    }

    run("node:SetNodeName('door')");
    EXPECT_EQ(m_node->NodeName(), "door");
    EXPECT_EQ(evaluate("node:NodeName()"), "door");
}

TEST_F(EngineBindingsTest, VisibleAnswersForTheNodeWithItsAncestors)
{
    run("stage:SetVisible(0, -1)");
    EXPECT_EQ(evaluate("node:Visible(0)"), "0");
    EXPECT_EQ(evaluate("stage:Visible(0)"), "0");
}

// CTransform hands the script a copy: changing it changes the node only once
// the script sets it back.
TEST_F(EngineBindingsTest, ColourTransformOfANodeIsTheScriptsCopy)
{
    run("copy = node:CTransform(0); copy:SetAlpha(10)");
    EXPECT_EQ(m_node->CTransform(0).Alpha(), 255);
    run("node:SetColor(copy, -1)");
    EXPECT_EQ(m_node->CTransform(0).Alpha(), 10);
    run("copy:SetAlpha(20)");
    EXPECT_EQ(m_node->CTransform(0).Alpha(), 10);
}

TEST_F(EngineBindingsTest, VisibilityTracingAndColourReachANodesOverrides)
{
    RecordingNode recording;
    setGlobal("recording", static_cast<KrImNode*>(&recording));
    run("recording:SetVisible(1, -1)\n"
        "recording:SetTraceable(0, 0)\n"
        "recording:SetColor(KrColorTransform(), 0)");
    EXPECT_EQ(recording.calls,
              (std::vector<std::string>{"SetVisible true -1", "SetTraceable false 0", "SetColor 0"}));
}

// A wrong argument stops the call before it reaches the node.
TEST_F(EngineBindingsTest, CallsThatFitNoSignatureRaiseErrorsAndChangeNothing)
{
    run("node:SetPos(5, 6, -1)");
    EXPECT_NE(errorOf("node:SetPos('left', 1, -1)"), "");
    EXPECT_NE(errorOf("node:SetPos(1, 2)"), "");
    EXPECT_NE(errorOf("addNode(KrRGBA(), stage)"), "");
    EXPECT_NE(errorOf("KrSprite(KrRGBA())"), "");
    EXPECT_FLOAT_EQ(m_node->X(0), 5);
    EXPECT_FLOAT_EQ(m_node->Y(0), 6);
    EXPECT_EQ(childCount(m_stage), 1);
}

TEST_F(EngineBindingsTest, VaultsHandOutTheirResourcesOrNil)
{
    run("hero = vault:GetSpriteResource('HERO')\n"
        "strip = vault:GetSpriteResource('STRIP')\n"
        "font = vault:GetFontResource('FONT')");
    EXPECT_EQ(global<KrSpriteResource>("hero"), m_vault->GetSpriteResource("HERO"));
    EXPECT_EQ(global<KrSpriteResource>("strip"), m_vault->GetSpriteResource("STRIP"));
    ASSERT_NE(global<KrFontResource>("font"), nullptr);
    EXPECT_EQ(global<KrFontResource>("font"), m_vault->GetFontResource("FONT"));
    EXPECT_EQ(evaluate("vault:GetSpriteResource('NOBODY')"), "nil");
    EXPECT_EQ(evaluate("vault:GetFontResource('HERO')"), "nil");
}

// A string picks the action by name, a number by id; an unknown name or id
// leaves the action shown.
TEST_F(EngineBindingsTest, SpriteActionsAreChosenByNameOrById)
{
    run("sprite = KrSprite(vault:GetSpriteResource('HERO'))");
    KrSprite* sprite = global<KrSprite>("sprite");
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->GetAction(), nullptr);
    EXPECT_EQ(sprite->GetAction()->Name(), "WALK");

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sprite:SetAction('STAND')", "STAND"}, {"sprite:SetAction(1)", "WALK"},
        {"sprite:SetAction('RUN')", "WALK"},    {"sprite:SetAction(2)", "STAND"},
        {"sprite:SetAction(9)", "STAND"},       {"sprite:SetAction('WALK')", "WALK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        run(c.first);
        EXPECT_EQ(sprite->GetAction()->Name(), c.second);
    }
}

// The texture-offset methods, which generated expression code calls, work
// on the first texture frame.
TEST_F(EngineBindingsTest, SpritesShiftTheirTextureCorners)
{
    run("strip = KrSprite(vault:GetSpriteResource('STRIP'))\n"
        "strip:setUvOffsetFloat(2, 0.25, -0.5)\n"
        "plain = KrSprite(vault:GetSpriteResource('HERO'))\n"
        "plain:setUvOffsetFloat(2, 0.25, -0.5)");
    EXPECT_EQ(evaluate("strip:getUOfffsetFloat(2) .. ' ' .. strip:getVOffsetFloat(2)"), "0.25 -0.5");
    EXPECT_EQ(evaluate("strip:getUOfffsetFloat(1) .. ' ' .. strip:getVOffsetFloat(1)"), "0 0");
    EXPECT_EQ(evaluate("plain:getUOfffsetFloat(2) .. ' ' .. plain:getVOffsetFloat(2)"), "0 0");
}

TEST_F(EngineBindingsTest, UVSpritesResizeTheirFrame)
{
    run("bar = KrUVSprite(vault:GetSpriteResource('STRIP'))\n"
        "before = bar:GetWidth() .. ' ' .. bar:GetHeight()\n"
        "bar:SetWidth(40); bar:SetHeight(3)\n"
        "single = bar:GetWidth() .. ' ' .. bar:GetHeight()\n"
        "bar:SetSize(5, 6)\n"
        "bar:SetPos(1, 2, -1)");
    EXPECT_EQ(evaluate("before"), "16 8");
    EXPECT_EQ(evaluate("single"), "40 3");
    EXPECT_EQ(evaluate("bar:GetWidth() .. ' ' .. bar:GetHeight()"), "5 6");
    KrUVSprite* bar = global<KrUVSprite>("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetWidth(), 5);
    EXPECT_FLOAT_EQ(bar->X(0), 1);
}

// A node handed over as a plain node arrives as the most derived class that
// scripts know, with every method of it and of its bases.
TEST_F(EngineBindingsTest, NodesArriveAsTheirOwnClass)
{
    KrUVSprite* bar = new KrUVSprite(m_vault->GetSpriteResource("STRIP"));
    m_tree.AddNode(m_stage, bar);
    KrSprite* hero = new KrSprite(m_vault->GetSpriteResource("HERO"));
    m_tree.AddNode(m_stage, hero);
    setGlobal("bar", static_cast<KrImNode*>(bar));
    setGlobal("hero", static_cast<KrImNode*>(hero));
    run("bar:SetWidth(12); bar:SetPos(4, 0, -1)\n"
        "hero:SetAction('STAND'); hero:SetVisible(0, -1)");
    EXPECT_EQ(bar->GetWidth(), 12);
    EXPECT_FLOAT_EQ(bar->X(0), 4);
    EXPECT_EQ(hero->GetAction()->Name(), "STAND");
    EXPECT_FALSE(hero->IsVisible(0));
}

TEST_F(EngineBindingsTest, SetAdditiveKeepsTheColourAndSetsAlphaAndBlending)
{
    run("setAdditive(node, true, 128)");
    for (int window = 0; window < KR_MAX_WINDOWS; ++window) {
        const KrColorTransform color = m_node->CTransform(window);
        EXPECT_TRUE(color.IsAdditive());
        EXPECT_EQ(color.Alpha(), 128);
        EXPECT_EQ(color.Multipliers(), KrRGBA(255, 255, 255, 0));
    }

    run("local red = KrColorTransform(); red:SetRed(255, 0); red:SetGreen(0, 0); red:SetBlue(0, 0)\n"
        "node:SetColor(red, -1)\n"
        "setAdditive(node, false, 384)");
    const KrColorTransform color = m_node->CTransform(0);
    EXPECT_FALSE(color.IsAdditive());
    EXPECT_EQ(color.Alpha(), 128) << "only the low eight bits of the alpha count";
    EXPECT_EQ(color.Multipliers(), KrRGBA(255, 0, 0, 0));

    run("setAdditive(nil, true, 1)");
}

TEST_F(EngineBindingsTest, SetNodeScaleTakesOneScaleForBothAxesOrTwo)
{
    const std::vector<std::pair<std::string, std::pair<float, float>>> cases = {
        {"setNodeScale(node, 2)", {2, 2}},
        {"setNodeScale(node, 2, 2)", {2, 2}},
        {"setNodeScale(node, 2, 3)", {2, 3}},
        {"setNodeScale(node, 0.5)", {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        run("node:SetScale(9, 9, -1)\n" + c.first);
        for (int window = 0; window < KR_MAX_WINDOWS; ++window) {
            EXPECT_FLOAT_EQ(m_node->ScaleX(window), c.second.first);
            EXPECT_FLOAT_EQ(m_node->ScaleY(window), c.second.second);
        }
    }
    run("setNodeScale(nil, 2); setNodeScale(nil, 2, 3)");
}

TEST_F(EngineBindingsTest, AddNodePutsTheNodeUnderItsParentOrTheRoot)
{
    run("addNode(nil, stage)\n"
        "loose = KrImNode(); loose:SetNodeName('loose')\n"
        "addNode(loose, nil)\n"
        "inner = KrImNode()\n"
        "addNode(inner, node)");
    EXPECT_EQ(childCount(m_stage), 2);
    KrImNode* loose = global<KrImNode>("loose");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Parent(), m_stage);
    ASSERT_NE(global<KrImNode>("inner"), nullptr);
    EXPECT_EQ(global<KrImNode>("inner")->Parent(), m_node);
}

// Scripts make a box of their own values, with a type constant of
// KrBoxResource, or show a resource that native code made.
TEST_F(EngineBindingsTest, BoxesAreMadeOfValuesOrOfAResource)
{
    KrBoxResource resource("frame", 20, 10, KrRGBA(9, 8, 7, 255), KrBoxResource::CROSSHAIR);
    setGlobal("frame", &resource);
    run("cross = KrBox(frame)\n"
        "filled = KrBox(6, 5, KrRGBA(10, 20, 30, 40), KrBoxResource.FILL)\n"
        "types = KrBoxResource.OUTLINE .. KrBoxResource.FILL .. KrBoxResource.CROSSHAIR\n"
        "filled:SetPos(2, 3, -1)");
    EXPECT_EQ(evaluate("types"), "012");
    KrBox* cross = global<KrBox>("cross");
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->GetBoxResource(), &resource);
    EXPECT_FALSE(cross->OwnsResource());
    KrBox* filled = global<KrBox>("filled");
    ASSERT_NE(filled, nullptr);
    ASSERT_TRUE(filled->OwnsResource());
    const KrBoxResource& own = *filled->GetBoxResource();
    EXPECT_EQ(own.Width(), 6);
    EXPECT_EQ(own.Height(), 5);
    EXPECT_EQ(own.Type(), KrBoxResource::FILL);
    EXPECT_EQ(own.Colour(), KrRGBA(10, 20, 30, 40));
    EXPECT_FLOAT_EQ(filled->X(0), 2);
    // Boxes are nodes for scripts, and reach them as boxes.
    setGlobal("asNode", static_cast<KrImNode*>(cross));
    EXPECT_EQ(global<KrBox>("asNode"), cross);
    EXPECT_NE(errorOf("KrBox(frame, 1)"), "");
    // The script's boxes go before the resource they show.
    run("cross = nil; asNode = nil");
    collect();
}

// A node in the tree is the tree's, whichever of the two calls put it there:
// a forced collection after the script dropped its value leaves it drawing.
// Both also take nodes that were never the script's, and leave them be.
TEST_F(EngineBindingsTest, AddedNodesBelongToTheTree)
{
    KrImNode* native = new KrImNode;
    native->SetNodeName("native");
    setGlobal("native", native);
    run("do local kept = KrSprite(vault:GetSpriteResource('HERO')); kept:SetNodeName('kept'); "
        "addNodeAdopt(kept, node) end\n"
        "do local lent = KrSprite(vault:GetSpriteResource('HERO')); lent:SetNodeName('lent'); "
        "addNode(lent, node) end\n"
        "addNode(native, node)\n"
        "native = nil");
    collect();
    ASSERT_EQ(childCount(m_node), 3);
    EXPECT_EQ(m_node->ChildAt(0)->NodeName(), "kept");
    EXPECT_EQ(m_node->ChildAt(1)->NodeName(), "lent");
    EXPECT_EQ(m_node->ChildAt(2), native);
    EXPECT_EQ(allLinesOf("lua"), "");
}

// A value whose node went to the tree still reaches it, and handing the node
// over twice changes nothing.
TEST_F(EngineBindingsTest, AddedNodesStayReachableFromTheirValue)
{
    run("box = KrBox(4, 3, KrRGBA(1, 2, 3, 255), KrBoxResource.FILL)\n"
        "addNode(box, node)\n"
        "addNodeAdopt(box, node)\n"
        "box:SetPos(7, 8, -1)");
    collect();
    ASSERT_EQ(childCount(m_node), 1);
    EXPECT_FLOAT_EQ(m_node->ChildAt(0)->X(0), 7);
    EXPECT_EQ(evaluate("box:Y(0)"), "8");
}

}  // namespace

// A node goes with its parent. A script's node whose parent was the script's
// too goes when the parent's value is collected, and the value the script
// kept of it says so on every call instead of reading freed memory.
TEST_F(EngineBindingsTest, ANodeGoesWithTheParentTheScriptLetGo)
{
    run("p = KrImNode(); n = KrImNode(); addNode(n, p)\n"
        "grandchild = KrImNode(); addNode(grandchild, n)\n"
        "p = nil");
    collect();
    for (const char* call :
         {"n:Visible(0)", "grandchild:SetPos(1, 2, -1)", "addNode(KrImNode(), n)"}) {
        SCOPED_TRACE(call);
        const std::string error = errorOf(call);
        EXPECT_NE(error.find("the KrImNode was released"), std::string::npos) << error;
    }
}

// A node the tree refuses (below itself, or already under a parent) stays
// with whoever had it: the script's own node goes when its value does,
// whatever its class.
TEST_F(EngineBindingsTest, ANodeTheTreeRefusesStaysTheScripts)
{
    for (const char* make :
         {"KrImNode()", "KrTextBox(vault:GetFontResource('FONT'), 40, 10, 0, KrTextBox.LEFT)",
          "KrUVSprite(vault:GetSpriteResource('STRIP'))"}) {
        SCOPED_TRACE(make);
        run(std::string("selfish = ") + make +
            "; addNode(selfish, selfish); addNodeAdopt(selfish, selfish)");
        KrImNode* selfish = global<KrImNode>("selfish");
        ASSERT_NE(selfish, nullptr);
        EXPECT_EQ(selfish->Parent(), nullptr);
        const std::weak_ptr<char> life = selfish->Life();
        run("selfish = nil");
        collect();
        EXPECT_TRUE(life.expired());
    }
}

// A node adopted by a parent that only the script held goes with that parent.
TEST_F(EngineBindingsTest, ANodeAdoptedByAParentNobodyKeepsGoesWithIt)
{
    run("child = KrImNode(); addNodeAdopt(child, KrImNode())");
    ASSERT_NE(global<KrImNode>("child"), nullptr);
    const std::weak_ptr<char> child = global<KrImNode>("child")->Life();
    run("child = nil");
    collect();
    EXPECT_TRUE(child.expired());
}

TEST_F(EngineBindingsTest, TextBoxAlignmentsAreNumbersOnTheClass)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"KrTextBox.LEFT", "1"},   {"KrTextBox.CENTER", "2"},   {"KrTextBox.RIGHT", "4"},
        {"KrTextBox.TOP", "8"},    {"KrTextBox.VCENTER", "16"}, {"KrTextBox.BOTTOM", "32"},
        {"bor(KrTextBox.CENTER, KrTextBox.VCENTER)", "18"},
    };
    for (const auto& c : cases) EXPECT_EQ(evaluate(c.first), c.second) << c.first;
    EXPECT_NE(errorOf("return KrTextBox.MIDDLE + 0"), "");
}

// The font "FONT" draws A, B and C with advances 6, 7 and 8.
TEST_F(EngineBindingsTest, TextBoxesSetWrapAndMeasureTheirLines)
{
    run("box = KrTextBox(vault:GetFontResource('FONT'), 20, 27, 0, bor(KrTextBox.LEFT, KrTextBox.TOP))\n"
        "box:SetText('AB', 1)\n"
        "width = box:getLineWidth(1)\n"
        "outside = box:getLineWidth(7)");
    KrTextBox* box = global<KrTextBox>("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetLineText(1), "AB");
    EXPECT_EQ(evaluate("width"), "13");
    EXPECT_EQ(evaluate("outside"), "0");

    EXPECT_EQ(evaluate("box:SetTextMultiLine('AB CA')"), "5");
    EXPECT_EQ(box->GetLineText(0).substr(0, 2), "AB");
    EXPECT_EQ(box->GetLineText(1), "CA");
    EXPECT_EQ(evaluate("box:SetTextMultiLineColored('#FF0000FFA#00FF00FFB')"), "2");
    EXPECT_EQ(box->GetLineText(0), "AB");
    // No Lua value converts to the wide form's parameter.
    EXPECT_NE(errorOf("box:SetTextMultiLineColoredW('AB')"), "");
}

// setTextColor keeps the blend flag; white glyphs draw in the colour given.
TEST_F(EngineBindingsTest, SetTextColorSetsTheMultipliersInEveryWindow)
{
    run("box = KrTextBox(vault:GetFontResource('FONT'), 40, 9, 0, KrTextBox.LEFT)\n"
        "setAdditive(box, true, 255)\n"
        "setTextColor(box, 255, 0, 256 + 7, 128)\n"
        "setTextColor(nil, 1, 2, 3, 4)");
    KrTextBox* box = global<KrTextBox>("box");
    ASSERT_NE(box, nullptr);
    for (int window = 0; window < KR_MAX_WINDOWS; ++window) {
        const KrColorTransform color = box->CTransform(window);
        EXPECT_EQ(color.Multipliers(), KrRGBA(255, 0, 7, 0)) << "only the low eight bits count";
        EXPECT_EQ(color.OffsetsAndAlpha(), KrRGBA(0, 0, 0, 128));
        EXPECT_TRUE(color.IsAdditive());
    }
}

// The buttons take their size before the scheme; the text widgets take the
// native parameters, with or without a capacity in front.
TEST_F(EngineBindingsTest, WidgetsAreMadeWithASchemeOfTheFont)
{
    run("scheme = KrScheme(vault:GetFontResource('FONT'))\n"
        "push = KrPushButton(40, 12, scheme); push:SetText('AB')\n"
        "toggle = KrToggleButton(30, 11, scheme); toggle:SetTextChar('CA')\n"
        "field = KrTextWidget(50, 10, true, false, true, scheme)\n"
        "small = KrTextWidget(8, 50, 10, false, true, true, scheme)\n"
        "edit = XKrTextWidget(60, 10, false, false, true, scheme)\n"
        "smallEdit = XKrTextWidget(4, 60, 10, false, false, true, scheme)\n"
        "push:SetPos(3, 4, -1); addNode(toggle, stage)");
    ASSERT_NE(global<KrScheme>("scheme"), nullptr);
    EXPECT_EQ(global<KrScheme>("scheme")->font, m_vault->GetFontResource("FONT"));

    auto* push = dynamic_cast<KrPushButton*>(global<KrImNode>("push"));
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->Width(), 40);
    EXPECT_EQ(push->Height(), 12);
    EXPECT_EQ(push->LabelText(), L"AB");
    EXPECT_FLOAT_EQ(push->X(0), 3);
    auto* toggle = dynamic_cast<KrToggleButton*>(global<KrImNode>("toggle"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->Width(), 30);
    EXPECT_EQ(toggle->LabelText(), L"CA");
    EXPECT_EQ(toggle->Parent(), m_stage);

    struct Field {
        const char* name;
        bool edit;
        int capacity;
    };
    for (const Field& f : {Field{"field", false, KrTextWidget::DEFAULT_CAPACITY}, Field{"small", false, 8},
                           Field{"edit", true, KrTextWidget::DEFAULT_CAPACITY}, Field{"smallEdit", true, 4}}) {
        SCOPED_TRACE(f.name);
        auto* field = dynamic_cast<KrTextWidget*>(global<KrImNode>(f.name));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(dynamic_cast<XKrTextWidget*>(field) != nullptr, f.edit);
        EXPECT_EQ(field->Capacity(), f.capacity);
    }
    EXPECT_NE(errorOf("KrPushButton(scheme, 40, 12)"), "");
}
