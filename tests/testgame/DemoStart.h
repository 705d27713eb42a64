#pragma once

#include "app/Game.h"
#include "engine/KrRect.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrSprite.h"
#include "scenes/Scene.h"
#include "scenes/SceneManager.h"
#include "tests/support/GameHarness.h"
#include "tests/testgame/TestGame.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The tests of the demo's story scenes get there as a new player would:
// the splash plays, the start menu asks a name, and "Play" starts the story
// at the lake.
namespace demostart {

// The frames, loading aside, that a wait for a scene of the story may take:
// ten times and more what the longest of them takes (a scene's coming with
// its talk, about 360).
constexpr int kSceneFrames = 4000;

// Steps frames until done holds, at most kSceneFrames besides those in which
// the loader is at work (see GameHarness::stepUntil): what the frames wait
// for may load on the loader thread, which takes real time however fast the
// frames go, so a loaded machine only slows the wait.
template <class Done>
bool waitForLoaded(testsupport::GameHarness& harness, const Done& done)
{
    return done() || harness.stepUntil(done, kSceneFrames);
}

// Steps frames until the log holds line (see waitForLoaded).
inline bool waitForLoadedLine(testsupport::GameHarness& harness, const std::string& line)
{
    return waitForLoaded(harness, [&] { return harness.logHas(line); });
}

// A click as a player makes it: the pointer goes there, the button goes
// down and comes up.
inline void click(testsupport::GameHarness& harness, int x, int y)
{
    harness.moveMouse(x, y);
    harness.step();
    harness.pressMouse(1, x, y);
    harness.step();
    harness.releaseMouse(1, x, y);
    harness.step();
}

// A player whose story stands at action; saved is what the profile keeps
// of the scenes besides.
inline void givePlayerAt(const testsupport::GameHarness& harness, const std::string& action,
                         const std::string& saved = "")
{
    testgame::givePlayer(
        harness,
        "    <State name=\"Stories\" currentStory=\"1\">\n"
        "        <NONE action=\"\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
        "        <Evening action=\"" +
            action +
            "\" nextAction=\"\" diffLevel=\"0\" tutorialLevel=\"1\" />\n"
            "    </State>\n" +
            saved);
}

// Steps until the scene is the one on top and no change runs: its fade-in
// is over. Its vaults may load on the loader thread first (see
// waitForLoaded).
inline ::testing::AssertionResult waitForScene(testsupport::GameHarness& harness,
                                               const std::string& name)
{
    SceneManager* scenes = harness.game().getSceneManager();
    const auto settled = [&] {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == name && !scenes->isChangeRunning();
    };
    if (!waitForLoaded(harness, settled))
        return ::testing::AssertionFailure() << name << " did not come\n" << harness.log();
    return ::testing::AssertionSuccess();
}

// The "Go on" sign of the lake and the night, in the top right corner.
constexpr int kGoOnX = 705;
constexpr int kGoOnY = 36;

// The middle of the laboratory's reagent, the tool its chart wants, and of
// the dawn's "To the menu" sign.
constexpr int kReagentX = 320, kReagentY = 460;
constexpr int kToMenuX = 400, kToMenuY = 520;

// The middle of the start menu's "Play" plank.
constexpr int kPlayX = 400;
constexpr int kPlayY = 280;

// A player who knows the splash clicks it away: each picture goes on to
// its fade-out. Steps until what follows it is on screen.
inline ::testing::AssertionResult clickThroughTheSplash(testsupport::GameHarness& harness)
{
    SceneManager* scenes = harness.game().getSceneManager();
    bool splashSeen = false;
    int looks = 0;
    const auto passed = [&] {
        const Scene* top = scenes->getActiveScene();
        const bool splash = top && top->getName() == "Splash";
        splashSeen = splashSeen || splash;
        if (splashSeen && top && !splash && !scenes->isChangeRunning()) return true;
        if (splash && looks++ % 10 == 0) {
            harness.pressMouse(1, 10, 10);
            harness.releaseMouse(1, 10, 10);
        }
        return false;
    };
    // What follows the splash may load behind it: its frames do not count.
    if (passed() || harness.stepUntil(passed, kSceneFrames)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the splash did not end\n" << harness.log();
}

// A player the profile already knows: after the splash the start menu
// comes, and "Play" goes on with the story where the player left it.
inline ::testing::AssertionResult playFromTheStartMenu(testsupport::GameHarness& harness)
{
    SceneManager* scenes = harness.game().getSceneManager();
    const auto onStartMenu = [scenes] {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == "StartMenu" && !scenes->isChangeRunning();
    };
    if (!harness.stepUntil(onStartMenu, 3000))
        return ::testing::AssertionFailure() << "the start menu did not come\n" << harness.log();
    harness.pressMouse(1, kPlayX, kPlayY);
    harness.step();
    harness.releaseMouse(1, kPlayX, kPlayY);
    harness.step();
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult playAsNewPlayer(testsupport::GameHarness& harness, const std::string& name)
{
    SceneManager* scenes = harness.game().getSceneManager();
    const auto onNameEntry = [scenes] {
        const Scene* top = scenes->getActiveScene();
        return top && top->getName() == "InputWindow" && !scenes->isChangeRunning();
    };
    if (!harness.stepUntil(onNameEntry, 3000))
        return ::testing::AssertionFailure() << "no name was asked for\n" << harness.log();
    harness.typeText(name);
    harness.pressKey(SDLK_RETURN, '\r');
    harness.releaseKey(SDLK_RETURN);
    const ::testing::AssertionResult played = playFromTheStartMenu(harness);
    if (!played) return played;
    // The lake's vaults load on the loader thread in real time, however fast
    // the frames go.
    if (!waitForLoadedLine(harness, "scene Lake on screen"))
        return ::testing::AssertionFailure() << "the lake did not come\n" << harness.log();
    return ::testing::AssertionSuccess();
}

// The log's lines that would alarm a reader: the ERROR and WARNING
// channels, Lua errors on any channel, and the low-level "ERROR: " lines.
inline std::vector<std::string> alarmingLines(const std::string& log)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[ERROR]", 0) == 0 || line.rfind("[WARNING]", 0) == 0 ||
            line.rfind("ERROR: ", 0) == 0 || line.find("LUA ERROR") != std::string::npos)
            found.push_back(line);
    }
    return found;
}

// The dusk sky in full light, not on its way to black.
inline bool isDuskSkyInFullLight(const testsupport::Rgb& rgb)
{
    return testgame::isColour(rgb, testsupport::Rgb{143, 113, 109}, 6);
}

// The moon, also while its halo breathes.
inline bool isMoonlit(const testsupport::Rgb& rgb)
{
    return rgb.r > 180 && rgb.b > 150;
}

// Wood of a sign; the backdrops behind the signs are blue or dark.
inline bool isWood(const testsupport::Rgb& rgb)
{
    return rgb.r > rgb.b + 40;
}

// The lake's and the night's signs along the foot of the window.
constexpr int kMusicX = 40, kMusicY = 550;
constexpr int kVolumeX = 265, kVolumeY = 560;
constexpr int kDiaryX = 705, kDiaryY = 560;

// The volume slider's bar (art/make_art.py) runs along y = 300 to 315 from
// x = 272, deep teal at its left end; a new player's music plays at half
// volume, so the bar ends at x = 400.
constexpr int kBarY = 308;
constexpr int kBarLeftX = 276;
constexpr int kBarMiddleX = 390;
constexpr testsupport::Rgb kBarLeftColour{20, 110, 120};
constexpr testsupport::Rgb kBarMiddleColour{126, 161, 125};
// Inside the volume window's panel, left of its title, and the window's
// close button.
constexpr int kVolumePanelX = 305, kVolumePanelY = 266;
constexpr int kVolumeCloseX = 400, kVolumeCloseY = 360;

// A rectangle of the window, bounds included.
struct Area {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    Area grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
};

inline std::ostream& operator<<(std::ostream& out, const Area& area)
{
    return out << "(" << area.left << ", " << area.top << ") - (" << area.right << ", "
               << area.bottom << ")";
}

// Where a sprite is drawn.
inline Area drawnArea(KrImNode* node)
{
    KrSprite* sprite = node ? node->ToSprite() : nullptr;
    if (!sprite) return {};
    sprite->CalcTransformChain();
    KrRect bounds;
    sprite->QueryBoundingBox(bounds, 0);
    return {bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax};
}

// Pixels of area that light up: far brighter in after than in before.
inline int litPixels(const testsupport::GamePicture& after, const testsupport::GamePicture& before,
                     const Area& area)
{
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const testsupport::Rgb now = after.at(x, y);
            const testsupport::Rgb was = before.at(x, y);
            if (now.r + now.g + now.b - (was.r + was.g + was.b) >= 150) ++count;
        }
    }
    return count;
}

}  // namespace demostart
