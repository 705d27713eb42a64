#pragma once

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/KrRect.h"
#include "engine/resources/KrResourceVault.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "scenes/SceneNodeLoader.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Fixtures for the node loader, node path and node tree tests: an engine
// tree of their own (no engine, one 800x600 window) installed as the tree
// the node functions work on, a vault of test sprites, and a scene whose
// roots are built without the scene manager.
namespace nodetest {

class OwnTree {
public:
    OwnTree() : m_tree(nullptr, {KrRect(0, 0, 799, 599)}) { setNodeTreeTarget(&m_tree, m_tree.OffsetRoot()); }
    ~OwnTree() { setNodeTreeTarget(nullptr, nullptr); }
    OwnTree(const OwnTree&) = delete;
    OwnTree& operator=(const OwnTree&) = delete;

    KrNodeTree& tree() { return m_tree; }
    KrImNode* top() { return m_tree.OffsetRoot(); }

private:
    KrNodeTree m_tree;
};

inline KrImNode* namedNode(const std::string& name, KrImNode* parent = nullptr)
{
    auto* node = new KrImNode();
    node->SetNodeName(name);
    if (parent) addNode(node, parent);
    return node;
}

// "BALL": a 4x4 run-length sprite; "STRIP": a texture sprite whose one
// frame shows the rectangle (0, 0, 16, 8) of texture number 1.
inline std::unique_ptr<KrResourceVault> testVault()
{
    vaultwriter::VaultWriter writer;
    writer.AddSprite({"BALL", 1, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(vaultwriter::Picture(4, 4, vaultwriter::Pixel(255, 0, 0)))}}}});
    vaultwriter::TexFrame frame;
    frame.textureNumber = 1;
    frame.width = 16;
    frame.height = 8;
    writer.AddTexSprite({"STRIP", 2, {{"NONE", 0, {frame}}}});
    const std::string bytes = writer.Bytes();
    auto vault = std::make_unique<KrResourceVault>();
    EXPECT_TRUE(vault->Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), nullptr, "test.dat"));
    return vault;
}

// A scene with its three roots and nothing else; the tree goes with it.
class ProbeScene : public Scene {
public:
    explicit ProbeScene(const std::string& name) : Scene(name)
    {
        m_sceneRoot = namedNode("_scene_root_");
        m_backgroundRoot = namedNode("_background_root_", m_sceneRoot);
        m_commonRoot = namedNode("_common_root_", m_sceneRoot);
        m_sceneRoot->SetListener(this);
        m_commonRoot->SetListener(this);
    }
    ~ProbeScene() override { deleteNode(m_sceneRoot); }
};

// A number as the dump writes it in describe(): integers without a point.
inline std::string number(float v)
{
    std::ostringstream out;
    out << (std::fabs(v - std::round(v)) < 1e-4f ? std::round(v) : v);
    return out.str();
}

// The subtree below node as "name@x,y(children) next ...": the position only
// when it is not the origin, children in child order.
inline std::string describe(const KrImNode* node)
{
    std::string text;
    for (const KrImNode* child = node->FirstChild(); child; child = child->NextSibling()) {
        if (!text.empty()) text += ' ';
        text += child->NodeName();
        if (child->X(0) != 0.0f || child->Y(0) != 0.0f) text += "@" + number(child->X(0)) + "," + number(child->Y(0));
        if (child->FirstChild()) text += "(" + describe(child) + ")";
    }
    return text;
}

// A document parsed from text, asserted to be well formed.
inline std::unique_ptr<TiXmlDocument> parsed(const std::string& xml)
{
    auto document = std::make_unique<TiXmlDocument>();
    document->Parse(xml.c_str());
    EXPECT_FALSE(document->Error()) << document->ErrorDesc() << " in " << xml;
    return document;
}

}  // namespace nodetest
