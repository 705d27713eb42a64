#pragma once

#include "engine/nodes/KrTextBox.h"
#include "hiddenobject/TaskBar.h"
#include "hiddenobject/TaskHint.h"
#include "tests/hiddenobject/HiddenObjectTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace hiddenobjecttest {

// A scene for a real task bar: its icons hang under a common root of the
// test's own, flights wait for the test to land them, and the end of the
// scene is recorded in the Lua trace.
class TaskBarHost : public TestHost {
public:
    TaskBarHost(KrNodeTree& tree, KrImNode* parent) : TestHost(tree, parent)
    {
        commonRoot = new KrImNode();
        commonRoot->SetNodeName("_common_root_");
        addNode(commonRoot, parent);
        description = new KrTextBox(nullptr, 400, 40, 0, 0);
        addNode(description, parent);
    }

    ~TaskBarHost() override
    {
        bar.reset();
        deleteNode(description);
        deleteNode(commonRoot);
    }

    // An icon node under the common root.
    KrImNode* addIcon(const std::string& name, float x = 0.0f, float y = 0.0f)
    {
        auto* icon = new KrImNode();
        icon->SetNodeName(name);
        icon->SetPos(x, y, KR_ALL_WINDOWS);
        addNode(icon, commonRoot);
        return icon;
    }

    KrImNode* icon(const std::string& name) const
    {
        for (KrImNode* child = commonRoot->FirstChild(); child; child = child->NextSibling())
            if (child->NodeName() == name) return child;
        ADD_FAILURE() << "no icon " << name;
        return nullptr;
    }

    bool shown(const std::string& iconName) const { return icon(iconName)->IsVisible(0); }

    // Loads the objects and makes the task bar from states' TaskBar element,
    // as the scene does, then enters the objects' first states and starts
    // the current task.
    void loadScene(const std::string& states, const std::string& sprites)
    {
        load(states, sprites);
        makeBar(states);
        enterStates();
        bar->startTask();
    }

    // A new task bar from states' TaskBar element, as a new scene makes it.
    void makeBar(const std::string& states)
    {
        bar.reset();
        TiXmlDocument document;
        document.Parse(states.c_str());
        bar = std::make_unique<TaskBar>(*this);
        bar->load(document.RootElement()->FirstChildElement("TaskBar"));
    }

    HiddenObjectTaskBar* getTaskBar() override { return bar.get(); }
    KrImNode* getTaskBarIconsRoot() override { return commonRoot; }
    KrTextBox* findTextBox(const std::string& name) override
    {
        return name == "taskDescription" && withDescription ? description : nullptr;
    }
    void finishScene() override { LuaManager::getInstance()->call("record", std::string("sceneFinished")); }
    void checkCurrentTask() override
    {
        TestHost::checkCurrentTask();
        if (bar) bar->checkCurrentTask();
    }

    // Nothing flies without a sprite of the state the object left.
    bool startFlyOut(HiddenObject* object, AnimationEventListener* listener, float x, float y,
                     void* userData) override
    {
        const HiddenObjectState* left = object->getStateByIndex(object->getPrevStateIndex());
        if (!left || !left->getSprite()) return false;
        auto* sprite = new KrImNode();
        addNode(sprite, getHiddenObjectsNode());
        flights.push_back({object, listener, x, y, userData, sprite});
        return true;
    }
    void* endFlyOut(KrImNode* sprite) override
    {
        for (auto flight = flights.begin(); flight != flights.end(); ++flight) {
            if (flight->sprite != sprite) continue;
            void* userData = flight->userData;
            flights.erase(flight);
            return userData;
        }
        return nullptr;
    }

    // Ends the last phase of the object's flight.
    void land(const std::string& objectName)
    {
        for (const Flight& flight : flights) {
            if (flight.object->getName() != objectName) continue;
            flight.listener->onAnimationEvent(
                AnimationEvent(AnimationEvent::ANIMATION_FINISHED, nullptr, flight.sprite));
            return;
        }
        ADD_FAILURE() << "no flight of " << objectName;
    }

    struct Flight {
        HiddenObject* object;
        AnimationEventListener* listener;
        float x;
        float y;
        void* userData;
        KrImNode* sprite;
    };

    KrImNode* commonRoot;
    KrTextBox* description;
    bool withDescription = true;
    std::unique_ptr<TaskBar> bar;
    std::vector<Flight> flights;
};

// Hidden objects with a real task bar. The scene's Lua task handlers record
// "finished i" and "started i"; the scene's end records "sceneFinished".
class TaskBarTest : public HiddenObjectTest {
protected:
    void SetUp() override
    {
        HiddenObjectTest::SetUp();
        auto made = std::make_unique<TaskBarHost>(tree, gameRoot);
        scene = made.get();
        host = std::move(made);
        run("function room_Task_finished(bar, index) record('finished ' .. index .. '/' .. "
            "bar:getTasksQuantity()) end\n"
            "function room_Task_started(bar, index) record('started ' .. index .. ' at ' .. "
            "bar:getCurrentTaskIndex()) end\n");
    }

    // Finds the object: it switches to the state and, when it flies, lands.
    void find(const std::string& name, const std::string& state, bool landIt = true)
    {
        host->object(name).setStateByName(state, false);
        if (landIt) scene->land(name);
        host->update(0.0f);
    }

    // A states.xml with the task bar's element and the objects.
    static std::string sceneXml(const std::string& taskBar, const std::string& objects)
    {
        return "<HiddenObjectScene vaultId=\"objects.dat\">" + taskBar + objects +
               "</HiddenObjectScene>";
    }

    TaskBarHost* scene = nullptr;
};

}  // namespace hiddenobjecttest
