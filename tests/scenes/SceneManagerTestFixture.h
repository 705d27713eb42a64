#pragma once

#include "engine/nodes/KrImNode.h"
#include "scenes/EmptyScene.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "tests/support/SceneTestFixture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace scenemanagertest {

// What the recording scenes of one test went through, as "<scene> <step>".
inline std::vector<std::string>& journal()
{
    static std::vector<std::string> entries;
    return entries;
}

// A scene that notes the steps of its life the manager drives.
class RecordingScene : public Scene {
public:
    explicit RecordingScene(const std::string& name) : Scene(name) {}
    ~RecordingScene() override { note("deleted"); }

    void init() override
    {
        note("init");
        Scene::init();
    }
    void release() override
    {
        note("release");
        Scene::release();
        if (onRelease) onRelease();
    }
    void setActive(bool active) override
    {
        if (active != isActive()) note(active ? "active" : "inactive");
        Scene::setActive(active);
    }
    void startComing() override
    {
        note("coming");
        Scene::startComing();
    }
    void startLeaving() override
    {
        note("leaving");
        Scene::startLeaving();
    }
    void saveState(TiXmlNode* state) override
    {
        note("saved");
        Scene::saveState(state);
    }
    void update(float dt) override
    {
        ++updates;
        Scene::update(dt);
    }

    // Runs where a Lua shutdown action would.
    std::function<void()> onRelease;
    int updates = 0;

private:
    void note(const std::string& step) { journal().push_back(getName() + " " + step); }
};

// The scene list every manager test reads.
constexpr const char* kSceneList =
    "<Scenes>"
    "<Scene id='A' fadeInTime='0.2' fadeOutTime='0.2'><Vault id='a.dat'/></Scene>"
    "<Scene id='B' fadeInTime='0.2' fadeOutTime='0.2'><Vault id='b.dat'/></Scene>"
    "<Scene id='C' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='D' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='Keep' persistent='1' fadeInTime='0' fadeOutTime='0'/>"
    "<Scene id='Dialog' modal='1' fadeInTime='0.2' fadeOutTime='0.2'/>"
    "<Scene id='Popup' modal='1' fadeInTime='0' fadeOutTime='0'/>"
    "</Scenes>";

// A scene manager on the scene list above, in a working folder of its own,
// with the scenes' roots hung in a tree of the test's own.
class SceneManagerTest : public scenetest::SceneTest {
protected:
    static constexpr float kFrame = 0.05f;

    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        start();
        writeSceneList(kSceneList);
        for (const char* name : {"A", "B", "C", "D", "Keep", "Dialog", "Popup"}) {
            writeFile(std::string("data/scenes/init_") + name + ".xml", "<Scene/>");
        }
        journal().clear();
        manager = std::make_unique<SceneManager>();
    }

    void TearDown() override
    {
        manager.reset();
        scenetest::SceneTest::TearDown();
    }

    void writeSceneList(const std::string& text)
    {
        std::filesystem::create_directories("data/scenes");
        writeFile("data/scenes/scenes.xml", text);
    }

    RecordingScene* scene(const std::string& name) { return manager->create<RecordingScene>(name); }

    // Updates until no change runs (at most frames frames); the number of
    // frames it took.
    int settle(int frames = 100)
    {
        int run = 0;
        while (run < frames && (run == 0 || manager->isChangeRunning())) {
            manager->update(kFrame);
            ++run;
        }
        return run;
    }

    // Brings a scene on screen through the blank scene and forgets the
    // journal of it.
    RecordingScene* showFirst(const std::string& name)
    {
        RecordingScene* first = scene(name);
        manager->changeSceneFromCurrent(first);
        settle();
        journal().clear();
        return first;
    }

    // The names on the active stack, bottom first.
    std::vector<std::string> stack() const
    {
        std::vector<std::string> names;
        for (const Scene* active : manager->getActiveScenes()) names.push_back(active->getName());
        return names;
    }

    // The distinct stacks seen after each frame until the change ends.
    std::vector<std::vector<std::string>> stacksUntilSettled()
    {
        std::vector<std::vector<std::string>> seen{stack()};
        for (int frame = 0; frame < 100 && manager->isChangeRunning(); ++frame) {
            manager->update(kFrame);
            if (stack() != seen.back()) seen.push_back(stack());
        }
        return seen;
    }

    // The lines of a channel that the manager logged.
    std::vector<std::string> managerLines(const std::string& channel)
    {
        std::vector<std::string> lines;
        for (const std::string& line : linesOf(channel)) {
            if (line.find("SceneManager") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }

    // The journal entries of one scene.
    static std::vector<std::string> stepsOf(const std::string& name)
    {
        std::vector<std::string> steps;
        for (const std::string& entry : journal()) {
            if (entry.compare(0, name.size() + 1, name + " ") == 0) steps.push_back(entry.substr(name.size() + 1));
        }
        return steps;
    }

    static int redOf(const Scene* scene) { return scene->getRoot()->CTransform(0).Multipliers().red; }
    static int alphaOf(const Scene* scene) { return scene->getRoot()->CTransform(0).Alpha(); }

    std::unique_ptr<SceneManager> manager;
};

}  // namespace scenemanagertest
