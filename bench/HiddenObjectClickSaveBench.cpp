// From a press on a hidden object to its scene's state saved on disk: the
// press switches the object, the next update finds every object idle and
// saves the scene into the player's profile (temporary file, fsync, rename),
// as happens after each find. The profile holds 40 scenes of 50 hidden
// objects each: the pressed scene itself and 39 others. Goal: under 5 ms of
// this thread's CPU time a click (the CPU column; the wait for the disk at
// the fsync is wall time only, and varies with the disk).
#include "app/IniSettings.h"
#include "app/ProfileManager.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "scenes/StoryStateObject.h"
#include "tests/support/SharedSaveFolder.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kScenes = 40;
constexpr int kObjectsPerScene = 50;

// Another scene of the profile, saved as a hidden-object scene saves.
class OtherScene : public StoryStateObject {
public:
    explicit OtherScene(int index) : m_name("Other" + std::to_string(index)) {}
    std::string getStateName() const override { return m_name; }
    void loadState(TiXmlNode*) override {}
    void saveState(TiXmlNode* state) override
    {
        auto* scene = new TiXmlElement("HiddenObjectScene");
        for (int i = 0; i < kObjectsPerScene; ++i) {
            auto* object = new TiXmlElement("HiddenObject");
            object->SetAttribute("name", m_name + "_object" + std::to_string(i));
            object->SetAttribute("currentStateIndex", i % 2);
            object->SetAttribute("currentStateValid", 1);
            object->SetAttribute("prevStateIndex", 0);
            object->SetAttribute("stateSharedData", "");
            object->SetAttribute("nonActiveZDepth", 2147483647);
            for (const char* flag : {"active", "enabled", "waitLock", "attached"}) object->SetAttribute(flag, 1);
            scene->LinkEndChild(object);
        }
        state->LinkEndChild(scene);
    }

private:
    std::string m_name;
};

// The pressed scene's files: 50 objects in a grid of 40 x 40 squares, each
// switching between two states by a press. Their sprite is not in any
// vault: the squares take the presses, and nothing is drawn.
void writeSceneFiles()
{
    std::filesystem::create_directories("data/scenes");
    std::ofstream("data/scenes/init_Bench.xml") << "<Scene/>";
    std::ofstream states("data/scenes/states.xml");
    std::ofstream sprites("data/scenes/sprites.xml");
    states << "<HiddenObjectScene><TaskBar/>";
    sprites << "<HOSceneSprites>";
    for (int i = 0; i < kObjectsPerScene; ++i) {
        const int x = (i % 10) * 80;
        const int y = (i / 10) * 80;
        states << "<HiddenObject name='thing" << i << "'><States><State name='a' onclickState='b'/>"
               << "<State name='b' onclickState='a'/></States></HiddenObject>";
        const std::string square = std::to_string(x) + "," + std::to_string(y) + ", " + std::to_string(x + 40) + "," +
                                   std::to_string(y) + ", " + std::to_string(x + 40) + "," + std::to_string(y + 40) +
                                   ", " + std::to_string(x) + "," + std::to_string(y + 40);
        sprites << "<Object name='thing" << i << "'><State name='a' sprite='NONE' points='" << square
                << "'/><State name='b' sprite='NONE' points='" << square << "'/></Object>";
    }
    states << "</HiddenObjectScene>";
    sprites << "</HOSceneSprites>";
}

void BM_HiddenObjectClickToSaved(benchmark::State& state)
{
    // The profiles go to a save folder of the benchmarks' own, never the
    // user's: the one the game benchmarks of this process use too.
    testsupport::TempDir work;
    if (work.path().empty() || !testsupport::emptySharedSaveFolder()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    writeSceneFiles();
    ProfileManager::destroyInstance();

    ProfileManager* profiles = ProfileManager::getInstance();
    profiles->setKeepState(true);
    profiles->getActiveProfile()->setName("Bench");
    {
        std::vector<OtherScene> others;
        for (int i = 0; i < kScenes - 1; ++i) others.emplace_back(i);
        for (OtherScene& other : others) profiles->saveObjectState(&other);

        HiddenObjectScene scene("Bench");
        scene.init();
        scene.runInitExpressions();
        scene.update(0.02f);
        int next = 0;
        for (auto _ : state) {
            scene.onMouseDown(1, static_cast<float>((next % 10) * 80 + 20), static_cast<float>((next / 10) * 80 + 20),
                              nullptr);
            scene.update(0.02f);
            next = (next + 1) % kObjectsPerScene;
        }
        state.counters["objects"] = static_cast<double>(scene.getObjects().size());
        scene.release();
    }
    std::error_code error;
    state.counters["saved_state_bytes"] = static_cast<double>(
        std::filesystem::file_size(getSaveFolder() + "profiles/profile0.xml", error));
    ProfileManager::destroyInstance();
    std::filesystem::current_path(previous);
}
BENCHMARK(BM_HiddenObjectClickToSaved)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
