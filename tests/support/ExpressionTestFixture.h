#pragma once

#include "engine/nodes/KrImNodeListener.h"
#include "scenes/ExpressionNode.h"
#include "tests/support/SceneTestFixture.h"

#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

namespace scenetest {

// Records the named events a node sends to its listener.
struct EventRecorder : KrImNodeListener {
    void onNodeEvent(std::string event, float delay) override { events.push_back(event + "@" + std::to_string(delay)); }
    std::vector<std::string> events;
};

// Expression nodes loaded from XML text into the test's own tree, with a
// Lua manager whose start-up script can compile generated functions.
class ExpressionTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start();
    }

    // A node of class T read from the element, hung under parent (the game
    // root when null); links are not resolved yet.
    template <class T = ExpressionNode>
    T* load(const std::string& xml, KrImNode* parent = nullptr)
    {
        auto document = std::make_unique<TiXmlDocument>();
        document->Parse(xml.c_str());
        EXPECT_FALSE(document->Error()) << document->ErrorDesc() << " in " << xml;
        auto* node = new T();
        node->LoadFromXML(document->RootElement(), nullptr);
        tree.AddNode(parent ? parent : gameRoot, node);
        // Nodes keep a pointer to the element they were read from.
        m_documents.push_back(std::move(document));
        return node;
    }

    KrImNode* plainNode(const std::string& name, KrImNode* parent = nullptr)
    {
        auto* node = new KrImNode();
        node->SetNodeName(name);
        tree.AddNode(parent ? parent : gameRoot, node);
        return node;
    }

    void resolve(KrImNode* node) { node->ResolveLinks(gameRoot); }

    // The commands the recording nodes got since the last call.
    std::vector<std::string> takeCommands()
    {
        std::vector<std::string> taken;
        taken.swap(nodes.commands);
        return taken;
    }

private:
    std::vector<std::unique_ptr<TiXmlDocument>> m_documents;
};

}  // namespace scenetest
