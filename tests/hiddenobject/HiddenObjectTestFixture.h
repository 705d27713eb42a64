#pragma once

#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrImage.h"
#include "engine/nodes/KrSprite.h"
#include "engine/resources/KrResourceVault.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectFiles.h"
#include "hiddenobject/HiddenObjectHost.h"
#include "hiddenobject/HiddenObjectState.h"
#include "scenes/AnimationManager.h"
#include "scenes/NodeTreeFunctions.h"
#include "tests/support/SceneTestFixture.h"
#include "tools/vaultwriter/VaultWriter.h"

#include <gtest/gtest.h>
#include <luabind/luabind.hpp>
#include <tinyxml.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace hiddenobjecttest {

// An inventory that records what it is asked; a flight lands when the test
// clears the object's waitLock.
class FakeInventory : public HiddenObjectInventory {
public:
    void addItem(HiddenObject* object, const std::string& target, bool immediate) override
    {
        calls.push_back("add " + object->getName() + " target=" + target +
                        (immediate ? " now" : " fly"));
        items.push_back(object);
        if (!immediate) object->setWaitLock(true);
    }
    void removeItem(HiddenObject* object) override
    {
        calls.push_back("remove " + object->getName());
        items.erase(std::remove(items.begin(), items.end(), object), items.end());
    }
    bool holds(const HiddenObject* object) const override
    {
        return std::find(items.begin(), items.end(), object) != items.end();
    }
    bool hitTestSlot(const HiddenObject* object, float x, float y) const override
    {
        return holds(object) && x >= 700 && y >= 500;
    }
    bool getSlotBounds(const HiddenObject* object, float& x, float& y, int& width,
                       int& height) const override
    {
        if (!holds(object)) return false;
        x = 700;
        y = 500;
        width = 40;
        height = 30;
        return true;
    }
    HiddenObject* getActiveItem() const override { return active; }
    void setActiveItem(HiddenObject* object) override
    {
        calls.push_back("select " + object->getName());
        active = object;
    }
    void clearActiveItem(bool putBack) override
    {
        calls.push_back(std::string("deselect") + (putBack ? " back" : ""));
        active = nullptr;
    }

    std::vector<std::string> calls;
    std::vector<HiddenObject*> items;
    HiddenObject* active = nullptr;
};

class FakeTaskBar : public HiddenObjectTaskBar {
public:
    void putItem(HiddenObject* object) override
    {
        calls.push_back("put " + object->getName());
        object->setWaitLock(true);
    }
    void forceFinish(HiddenObject* object) override
    {
        calls.push_back("finish " + object->getName());
        object->setWaitLock(false);
    }

    std::vector<std::string> calls;
};

// A scene for the objects: a node tree of the test's own, a vault of test
// sprites, and a record of what the objects asked of it.
class TestHost : public HiddenObjectHost {
public:
    TestHost(KrNodeTree& tree, KrImNode* parent) : m_tree(tree)
    {
        m_objectsNode = new KrImNode();
        m_objectsNode->SetNodeName("_HiddenObjects_");
        addNode(m_objectsNode, parent);

        // "BOX": 20x20 opaque; "HALF": 20x20, its right half transparent.
        vaultwriter::VaultWriter writer;
        writer.AddSprite({"BOX",
                          1,
                          {{"NONE",
                            0,
                            {vaultwriter::RleFrame::FromPicture(
                                vaultwriter::Picture(20, 20, vaultwriter::Pixel(255, 0, 0)))}}}});
        vaultwriter::Picture half(20, 20, vaultwriter::Pixel(0, 255, 0));
        for (int y = 0; y < 20; ++y)
            for (int x = 10; x < 20; ++x) half.Set(x, y, vaultwriter::Pixel(0, 0, 0, 0));
        writer.AddSprite({"HALF", 2, {{"NONE", 0, {vaultwriter::RleFrame::FromPicture(half)}}}});
        const std::string bytes = writer.Bytes();
        EXPECT_TRUE(m_vault.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                 nullptr, "objects.dat"));
    }

    ~TestHost() override { deleteNode(m_objectsNode); }

    const std::string& getSceneName() const override { return sceneName; }
    Scene* getLuaScene() override { return nullptr; }
    HiddenObject* getHiddenObject(const std::string& name) override
    {
        for (const auto& object : objects)
            if (object->getName() == name) return object.get();
        return nullptr;
    }
    KrImNode* getHiddenObjectsNode() override { return m_objectsNode; }
    const std::string& getVaultId() const override { return vaultId; }
    KrResourceVault* getVault(const std::string& name) override
    {
        return name == "objects.dat" ? &m_vault : nullptr;
    }
    AnimationManager* getAnimationManager() override { return &animations; }
    KrImage* topImageAt(int x, int y) override
    {
        m_tree.UpdateTransforms();
        std::vector<KrImage*> results;
        int window = -1;
        m_tree.HitTest(x, y, results, window);
        return results.empty() ? nullptr : results.front();
    }
    HiddenObjectInventory* getInventory() override { return &inventory; }
    HiddenObjectTaskBar* getTaskBar() override { return &taskBar; }
    void playSound(HiddenObjectSound sound) override { sounds.push_back(sound); }
    void setCursor(KrImNode* node) override { cursor = node; }
    void setTooltipText(const std::string& textId) override { tooltipText = textId; }
    void showTooltip() override { tooltipShown = true; }
    void showObjectHint(const TooltipDescription* description, HiddenObjectState* state) override
    {
        hintText = description->textId;
        hintOwner = state;
    }
    void hideObjectHint() override
    {
        hintText.clear();
        hintOwner = nullptr;
    }
    HiddenObjectState* getObjectHintOwner() const override { return hintOwner; }
    void checkCurrentTask() override { ++taskChecks; }
    void addToGlint(const std::string& group, HiddenObjectState* state) override
    {
        glints.push_back(group + ":" + state->getName());
    }
    KrImNode* getTaskBarIconsRoot() override { return nullptr; }
    KrTextBox* findTextBox(const std::string&) override { return nullptr; }
    void finishScene() override {}
    bool startFlyOut(HiddenObject*, AnimationEventListener*, float, float, void*) override
    {
        return false;
    }
    void* endFlyOut(KrImNode*) override { return nullptr; }

    // Loads the objects from the two files' texts (sprites may be empty for
    // none), as the scene does.
    void load(const std::string& states, const std::string& sprites = std::string())
    {
        // Sprites go before their objects, as with the scene's tree: the
        // objects' actions own the animations the sprites run.
        while (KrImNode* child = m_objectsNode->FirstChild()) deleteNode(child);
        // The name shown belongs to a state deleted with its object.
        hideObjectHint();
        objects.clear();
        m_states.Clear();
        m_sprites.Clear();
        m_states.Parse(states.c_str());
        ASSERT_FALSE(m_states.Error()) << m_states.ErrorDesc();
        if (!sprites.empty()) {
            m_sprites.Parse(sprites.c_str());
            ASSERT_FALSE(m_sprites.Error()) << m_sprites.ErrorDesc();
        }
        objects = loadHiddenObjects(this, m_states.RootElement(),
                                    sprites.empty() ? nullptr : m_sprites.RootElement());
    }

    // Every object enters its current state, as the scene's start does.
    void enterStates()
    {
        for (const auto& object : objects) object->setState(object->getCurrentStateIndex(), false);
    }

    void update(float dt)
    {
        for (const auto& object : objects) object->update(dt);
    }

    HiddenObject& object(const std::string& name)
    {
        HiddenObject* found = getHiddenObject(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    std::string sceneName = "room";
    std::string vaultId = "objects.dat";
    AnimationManager animations;
    FakeInventory inventory;
    FakeTaskBar taskBar;
    std::vector<HiddenObjectSound> sounds;
    KrImNode* cursor = nullptr;
    std::string tooltipText;
    bool tooltipShown = false;
    std::string hintText;
    HiddenObjectState* hintOwner = nullptr;
    int taskChecks = 0;
    std::vector<std::string> glints;
    std::vector<std::unique_ptr<HiddenObject>> objects;

private:
    KrNodeTree& m_tree;
    KrImNode* m_objectsNode;
    KrResourceVault m_vault;
    TiXmlDocument m_states;
    TiXmlDocument m_sprites;
};

// Objects on a scene of the test's own, with Lua. Lua's "trace" collects
// text that scripts record; the objects reach Lua as HiddenObject values.
class HiddenObjectTest : public scenetest::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        start();
        if (evaluate("HiddenObject") == "nil") {
            luabind::module(
                state())[luabind::class_<HiddenObject>("HiddenObject")
                             .def("getName", &HiddenObject::getName)
                             .def("getCurrentStateName", &HiddenObject::getCurrentStateName)
                             .def("setStateByName", &HiddenObject::setStateByName)
                             .def("forceFinishStateSwitch", &HiddenObject::forceFinishStateSwitch)];
        }
        run("trace = {}\n"
            "function record(text) trace[#trace + 1] = text end\n");
        host = std::make_unique<TestHost>(tree, gameRoot);
    }

    void TearDown() override
    {
        host.reset();
        SceneTest::TearDown();
    }

    // What the scripts recorded, joined by blanks, and forgotten.
    std::string takeTrace()
    {
        const std::string text = evaluate("table.concat(trace, ' ')");
        run("trace = {}");
        return text;
    }

    // A states.xml of the objects' elements.
    static std::string states(const std::string& objects)
    {
        return "<HiddenObjectScene vaultId=\"objects.dat\"><TaskBar/>" + objects +
               "</HiddenObjectScene>";
    }

    std::unique_ptr<TestHost> host;
};

}  // namespace hiddenobjecttest
