// The splash description "data/splash/splash.xml", read by the splash scene
// with two pictures of our own to show, and played through with clicks.
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/SplashScene.h"

#include <SDL.h>

namespace fuzz {
namespace {

// The demo's picture names, as small bitmaps (the image loader reads them by
// their content).
void putPictures()
{
    static const bool put = [] {
        for (const char* name : {"dawn.png", "ripples.png"}) {
            SDL_Surface* surface =
                SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 3, 24, 0xFF, 0xFF00, 0xFF0000, 0);
            if (!surface) return false;
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 200, 150, 90));
            const std::string path = workspace() + "/data/splash/" + name;
            putFile(std::string("data/splash/") + name, "");
            SDL_SaveBMP(surface, path.c_str());
            SDL_FreeSurface(surface);
        }
        return true;
    }();
    (void)put;
}

void run(const std::uint8_t* data, std::size_t size)
{
    InWorkspace inWorkspace;
    sceneTree();
    putPictures();
    putFile("data/splash/splash.xml", std::string(reinterpret_cast<const char*>(data), size));
    static const Uint8 keys[SDLK_LAST] = {};
    {
        SplashScene scene("Splash");
        scene.init();
        scene.setActive(true);
        scene.freezeChildren(true);
        scene.freezeChildren(false);
        scene.startComing();
        for (int step = 0; step < 20; ++step) {
            scene.update(step % 4 == 0 ? 0.05f : 0.7f);
            if (step % 6 == 5) scene.onMouseUp(SDL_BUTTON_LEFT, 10.0f, 10.0f, keys);
        }
        scene.startLeaving();
        scene.setActive(false);
        scene.release();
    }
    collectRunGarbage();
}

std::vector<std::string> seeds()
{
    return {
        demoFile("splash/splash.xml"),
        "<Splash hold='0' in='-1' out='1e30' firstIn='nan' lastOut='0.5'><Image/><Image "
        "filename='dawn.png'/>"
        "<Image filename='missing.png'/><Image filename='ripples.png'/><Image "
        "filename='dawn.png'/></Splash>",
    };
}

}  // namespace

extern const Target kSplashTarget{"splash", run, seeds};

}  // namespace fuzz
