// A cut-scene's extension file "init_<scene>_Ext.xml", read by a cut-scene
// over the demo's nightfall node file and played: the scene comes on
// screen, its animations run past their end with mouse buttons going up on
// the way, and it leaves and is released.
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/AnimationManager.h"
#include "scenes/CutScene.h"

#include <SDL.h>

namespace fuzz {
namespace {

const char* const kSceneName = "FuzzCut";

AnimationManager& animations()
{
    static AnimationManager manager;
    static const bool loaded = [] {
        for (const char* group : {"story.xml", "nightfall.xml"}) {
            putFile(std::string("data/animations/") + group,
                    demoFile(std::string("animations/") + group));
            manager.loadFile(group);
        }
        putFile(std::string("data/scenes/init_") + kSceneName + ".xml",
                demoFile("scenes/nightfall/init_Nightfall.xml"));
        return true;
    }();
    (void)loaded;
    return manager;
}

class ClockedCutScene : public CutScene {
public:
    ClockedCutScene() : CutScene(kSceneName) {}

    void advance(float seconds)
    {
        m_now += seconds;
        update(seconds);
    }

protected:
    float currentTime() const override { return m_now; }
    AnimationManager* animationManager() const override { return &animations(); }

private:
    float m_now = 0.0f;
};

void run(const std::uint8_t* data, std::size_t size)
{
    InWorkspace inWorkspace;
    sceneTree();
    animations();
    putFile(std::string("data/scenes/init_") + kSceneName + "_Ext.xml",
            std::string(reinterpret_cast<const char*>(data), size));
    static const Uint8 keys[SDLK_LAST] = {};
    {
        ClockedCutScene scene;
        scene.init();
        scene.setActive(true);
        scene.freezeChildren(true);
        scene.freezeChildren(false);
        scene.startComing();
        for (int step = 0; step < 16; ++step) {
            scene.advance(step < 8 ? 0.25f : 2.0f);
            if (step % 5 == 4) scene.onMouseUp(SDL_BUTTON_LEFT, 400.0f, 300.0f, keys);
        }
        scene.sendEvent("press_skip");
        scene.startLeaving();
        scene.setActive(false);
        scene.resetCompleted();
        scene.release();
    }
    collectRunGarbage();
}

std::vector<std::string> seeds()
{
    return {
        demoFile("scenes/nightfall/init_Nightfall_Ext.xml"),
        "<Scene skipButton='skip' finishEvent='halfway' animationName='Intro'>"
        "<Object name='Moon'/><Object name='missing'/><Object/></Scene>",
    };
}

}  // namespace

extern const Target kCutSceneTarget{"cutscene", run, seeds};

}  // namespace fuzz
