// A dialog file "dialogs/dialog_<name>.xml", read by the demo's dialog
// scene and played to its end: each mouse button going up shows the next
// line, then the dialog is skipped, leaves and is released.
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/AnimationManager.h"
#include "scenes/SceneDialog.h"

#include <SDL.h>

namespace fuzz {
namespace {

AnimationManager& animations()
{
    static AnimationManager manager;
    static const bool loaded = [] {
        putFile("data/animations/story.xml", demoFile("animations/story.xml"));
        putFile("data/scenes/init_SceneDialog.xml", demoFile("scenes/dialog/init_SceneDialog.xml"));
        manager.loadFile("story.xml");
        return true;
    }();
    (void)loaded;
    return manager;
}

class ClockedDialog : public SceneDialog {
public:
    ClockedDialog() : SceneDialog("SceneDialog") {}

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
    putFile("data/scenes/dialogs/dialog_Fuzz.xml",
            std::string(reinterpret_cast<const char*>(data), size));
    static const Uint8 keys[SDLK_LAST] = {};
    {
        ClockedDialog dialog;
        dialog.init();
        dialog.loadDialog("Fuzz");
        dialog.setActive(true);
        dialog.freezeChildren(true);
        dialog.freezeChildren(false);
        dialog.startComing();
        for (int step = 0; step < 12; ++step) {
            dialog.advance(step % 3 == 0 ? 0.3f : 1.0f);
            dialog.onMouseUp(SDL_BUTTON_LEFT, 400.0f, 300.0f, keys);
        }
        dialog.sendEvent("press_skip");
        dialog.advance(0.5f);
        dialog.startLeaving();
        dialog.setActive(false);
        dialog.release();
    }
    collectRunGarbage();
}

std::vector<std::string> seeds()
{
    return {
        demoFile("scenes/dialog/dialogs/dialog_night.xml"),
        "<Dialog left='Ann' right='Bo' animGroup='Faces' animLeft='slideLeft' animRight='nothing'>"
        "<Line pers='Ann' text='A'/><Line pers='Bo' text='B'/><Line pers='Cy' text='C'/><Line "
        "text='D'/>"
        "<Line pers='Bo'/><Line pers='Ann' text='E'/></Dialog>",
    };
}

}  // namespace

extern const Target kDialogTarget{"dialog", run, seeds};

}  // namespace fuzz
