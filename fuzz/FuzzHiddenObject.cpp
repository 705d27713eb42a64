#include "fuzz/FuzzHiddenObject.h"

#include "engine/nodes/KrSprite.h"
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzWorkspace.h"
#include "hiddenobject/HiddenObject.h"
#include "hiddenobject/HiddenObjectScene.h"
#include "hiddenobject/HiddenObjectState.h"

#include <SDL.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fuzz {

namespace {

const char* const kSceneName = "FuzzHidden";

// Game time as the test sets it: without a game it would stand still.
class ClockedHiddenObjectScene : public HiddenObjectScene {
public:
    ClockedHiddenObjectScene() : HiddenObjectScene(kSceneName) {}

    void advance(float seconds)
    {
        m_now += seconds;
        update(seconds);
    }

protected:
    float currentTime() const override { return m_now; }

private:
    float m_now = 0.0f;
};

// The pointer stays on the screen (800 by 600), as the game's does: a
// sprite placed far off it is pressed at the screen's edge.
float onScreen(float v, float size)
{
    return std::isfinite(v) ? std::clamp(v, 0.0f, size - 1.0f) : size / 2.0f;
}

// Where each object can be pressed: the centre of its state's sprite, or
// the middle of the screen.
std::vector<std::pair<float, float>> objectPoints(const HiddenObjectScene& scene)
{
    std::vector<std::pair<float, float>> points;
    for (const auto& object : scene.getObjects()) {
        float x = 400.0f;
        float y = 300.0f;
        const HiddenObjectState* state = object->getCurrentState();
        if (KrSprite* sprite = state ? state->getSprite() : nullptr)
            HiddenObjectScene::getSpriteCentre(sprite, x, y);
        points.emplace_back(onScreen(x, 800.0f), onScreen(y, 600.0f));
    }
    return points;
}

void pressEveryObject(ClockedHiddenObjectScene& scene)
{
    static const Uint8 keys[SDLK_LAST] = {};
    for (const auto& [x, y] : objectPoints(scene)) {
        scene.onMouseMove(x, y, keys);
        scene.onMouseDown(SDL_BUTTON_LEFT, x, y, keys);
        scene.advance(0.1f);
    }
    // A false click on the background.
    scene.onMouseDown(SDL_BUTTON_LEFT, 5.0f, 5.0f, keys);
    scene.advance(0.5f);
}

void start(ClockedHiddenObjectScene& scene, const TiXmlElement* saved)
{
    scene.init();
    if (saved) {
        TiXmlElement state(*saved);
        scene.loadState(&state);
    }
    scene.runInitExpressions();
    scene.setActive(true);
    scene.freezeChildren(true);
    scene.freezeChildren(false);
    scene.startComing();
}

void stop(ClockedHiddenObjectScene& scene)
{
    scene.startLeaving();
    scene.setActive(false);
    scene.release();
}

}  // namespace

void putHiddenObjectFiles(const std::string& states, const std::string& sprites,
                          const std::string& nodes)
{
    putStageFile(std::string("data/scenes/init_") + kSceneName + ".xml",
                 nodes.empty() ? demoFile("scenes/boathouse/init_Boathouse.xml") : nodes);
    putStageFile("data/scenes/states.xml", states);
    putStageFile("data/scenes/sprites.xml", sprites);
}

void playHiddenObjectScene(const TiXmlElement* saved)
{
    ClockedHiddenObjectScene scene;
    start(scene, saved);
    pressEveryObject(scene);
    scene.sendEvent("press_hint");
    for (int step = 0; step < 4; ++step) scene.advance(1.5f);
    TiXmlElement state("State");
    scene.saveState(&state);
    scene.loadState(&state);
    scene.advance(0.5f);
    TiXmlElement again("State");
    scene.saveState(&again);
    stop(scene);
}

void playFalseClicks()
{
    static const Uint8 keys[SDLK_LAST] = {};
    ClockedHiddenObjectScene scene;
    start(scene, nullptr);
    for (int click = 0; click < 12; ++click) {
        scene.onMouseDown(SDL_BUTTON_LEFT, 5.0f, 5.0f, keys);
        scene.advance(0.2f);
    }
    for (int step = 0; step < 6; ++step) scene.advance(10.0f);
    scene.onMouseDown(SDL_BUTTON_LEFT, 5.0f, 5.0f, keys);
    stop(scene);
}

std::string savedHiddenObjectState(int rounds)
{
    ClockedHiddenObjectScene scene;
    start(scene, nullptr);
    for (int round = 0; round < rounds; ++round) {
        pressEveryObject(scene);
        for (int step = 0; step < 4; ++step) scene.advance(0.5f);
    }
    TiXmlElement state("State");
    state.SetAttribute("name", kSceneName);
    scene.saveState(&state);
    stop(scene);
    TiXmlPrinter printer;
    state.Accept(&printer);
    return printer.Str();
}

}  // namespace fuzz
