// Saving one scene's state into a well-filled profile: the whole saved state
// is serialised and replaced on disk (temporary file, fsync, rename) together
// with the profile list, as happens whenever a scene settles or is left. It
// must stay well under one frame at 25 frames per second (40 ms).
//
// The profile holds 40 scenes of 50 hidden objects each, every object with
// the attributes a hidden object saves. The files live in a temporary folder
// on the same kind of disk as the player's save folder.
#include "app/ProfileManager.h"
#include "platform/Paths.h"
#include "scenes/StoryStateObject.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

constexpr int kScenes = 40;
constexpr int kObjectsPerScene = 50;

class BenchScene : public StoryStateObject {
public:
    explicit BenchScene(int index) : name_("Scene" + std::to_string(index)) {}

    std::string getStateName() const override { return name_; }
    void loadState(TiXmlNode*) override {}

    void saveState(TiXmlNode* state) override
    {
        auto* scene = new TiXmlElement("Scene");
        scene->SetAttribute("startDialogShown", 1);
        scene->SetAttribute("finishDialogShown", 0);
        scene->SetDoubleAttribute("sceneTime", 1234.5678 + saves_);
        state->LinkEndChild(scene);
        auto* hiddenObjectScene = new TiXmlElement("HiddenObjectScene");
        hiddenObjectScene->SetAttribute("professorTooltip", 0);
        state->LinkEndChild(hiddenObjectScene);
        for (int i = 0; i < kObjectsPerScene; ++i) {
            auto* object = new TiXmlElement("HiddenObject");
            object->SetAttribute("name", name_ + "_object" + std::to_string(i));
            object->SetAttribute("currentStateIndex", (i + saves_) % 4);
            object->SetAttribute("currentStateValid", 1);
            object->SetAttribute("prevStateIndex", i % 3);
            object->SetAttribute("stateSharedData", "");
            object->SetAttribute("nonActiveZDepth", 100 + i);
            for (const char* flag : {"active", "enabled", "waitLock", "attached"}) object->SetAttribute(flag, 1);
            object->SetDoubleAttribute("x", 12.25 * i);
            object->SetDoubleAttribute("y", 7.5 * i);
            object->SetDoubleAttribute("rot", 0.0);
            object->SetDoubleAttribute("scX", 1.0);
            object->SetDoubleAttribute("scY", 1.0);
            object->SetAttribute("alpha", 255);
            state->LinkEndChild(object);
        }
        ++saves_;
    }

private:
    std::string name_;
    int saves_ = 0;
};

void BM_SaveObjectStateIntoAFullProfile(benchmark::State& state)
{
    std::string pattern = platform::temporaryFolder() + "orrelind-profile-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::string folder = pattern;
    {
        ProfileManager manager(folder + "/");
        manager.getActiveProfile()->setName("Bench");
        std::vector<BenchScene> scenes;
        for (int i = 0; i < kScenes; ++i) scenes.emplace_back(i);
        for (BenchScene& scene : scenes) manager.saveObjectState(&scene);

        int next = 0;
        for (auto _ : state) {
            manager.saveObjectState(&scenes[static_cast<std::size_t>(next)]);
            next = (next + 1) % kScenes;
        }
        state.counters["saved_state_bytes"] = static_cast<double>(
            std::filesystem::file_size(folder + "/profiles/profile0.xml"));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveObjectStateIntoAFullProfile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
