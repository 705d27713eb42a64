#pragma once

#include "app/ProfileManager.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "scenes/NodeTreeFunctions.h"
#include "scenes/Scene.h"
#include "tests/support/LuaManagerTestFixture.h"
#include "tests/support/SharedSaveFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace scenetest {

// What happened to the recording nodes of one test.
struct NodeLog {
    std::vector<std::string> commands;
    int deleted = 0;
    float updated = 0.0f;
};

// A node that records the commands it gets, the changes of the nodes it
// watches, the time it is advanced by and its deletion.
class RecordingNode : public KrImNode {
public:
    RecordingNode(const std::string& name, NodeLog& log) : m_log(log) { SetNodeName(name); }
    ~RecordingNode() override { ++m_log.deleted; }

    void HandleCommand(const std::string& command) override { m_log.commands.push_back(NodeName() + " " + command); }
    void DependencyChanged(KrImNode* source) override
    {
        m_log.commands.push_back(NodeName() + " saw " + source->NodeName());
    }
    void UpdateAnimation(float dt) override
    {
        m_log.updated += dt;
        KrImNode::UpdateAnimation(dt);
    }

private:
    NodeLog& m_log;
};

// A scene on a clock the test sets, recording the events it sends.
template <class Base>
class ClockedScene : public Base {
public:
    explicit ClockedScene(const std::string& name) : Base(name) {}

    void sendEvent(const std::string& event) override
    {
        sent.push_back(event);
        Base::sendEvent(event);
    }

    // As a description with luaInit would.
    void enableLua() { this->m_luaInit = true; }

    float now = 0.0f;
    std::vector<std::string> sent;

protected:
    float currentTime() const override { return now; }
};

using TestScene = ClockedScene<Scene>;

// Scenes in a working folder of their own (with Lua), on a node tree of
// their own whose "game root" stands in for the game's, with profiles that
// start unused in the tests' shared save folder and are forgotten after.
class SceneTest : public LuaManagerTestFixture {
protected:
    void SetUp() override
    {
        forgetProfiles();
        LuaManagerTestFixture::SetUp();
        gameRoot = new KrImNode();
        tree.AddNode(nullptr, gameRoot);
        setNodeTreeTarget(&tree, gameRoot);
    }

    void TearDown() override
    {
        setNodeTreeTarget(nullptr, nullptr);
        LuaManagerTestFixture::TearDown();
        forgetProfiles();
    }

    static void forgetProfiles()
    {
        ProfileManager::destroyInstance();
        testsupport::emptySharedSaveFolder();
    }

    // The names of node's children, in child order.
    static std::vector<std::string> childNames(const KrImNode* node)
    {
        std::vector<std::string> names;
        for (const KrImNode* child = node->FirstChild(); child; child = child->NextSibling())
            names.push_back(child->NodeName());
        return names;
    }

    // A recording node hung under parent.
    RecordingNode* addRecordingNode(const std::string& name, KrImNode* parent)
    {
        auto* node = new RecordingNode(name, nodes);
        tree.AddNode(parent, node);
        return node;
    }

    ProfileManager& profiles() { return *ProfileManager::getInstance(); }

    KrNodeTree tree{nullptr, {KrRect(0, 0, 799, 599)}};
    KrImNode* gameRoot = nullptr;
    NodeLog nodes;
};

}  // namespace scenetest
