// The game configuration "data/config.ini" and the player's "settings.ini"
// (the input cut in two at its first NUL byte), read for what the game does
// with their values: the screen and frame rate within their ranges, the
// locale's vault folder, a solved game scene's timeout, a hidden-object
// scene's false-click limits and penalty, and the player's settings, which
// read back as they were written whatever else the file holds.
#include "app/IniSettings.h"
#include "app/ResourceManager.h"
#include "fuzz/FuzzHiddenObject.h"
#include "fuzz/FuzzScene.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/FuzzWorkspace.h"
#include "scenes/GameScene.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

class ClockedGameScene : public GameScene {
public:
    ClockedGameScene() : GameScene("FuzzSettings") {}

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

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void checkRanges()
{
    struct Range {
        const char* key;
        int fallback;
        int low;
        int high;
    };
    for (const Range& range :
         {Range{"Screen X", 800, 320, 16384}, Range{"Screen Y", 600, 240, 16384},
          Range{"Color Depth", 32, 8, 32}, Range{"Max FPS", 25, 1, 1000}}) {
        const int value = getConfigIntInRange(range.key, range.fallback, range.low, range.high);
        if (value < range.low || value > range.high)
            fail("a configured value lies outside its range");
    }
    keep(static_cast<std::size_t>(getConfigInt("Align Window Mode", 0)));
    keep(getConfigBool("UseOpenGL", CONFIG_FILE, false) +
         getConfigBool("WriteLogs", CONFIG_FILE, false));
}

void checkSettingsWrittenBack()
{
    const float volume = getConfigFloat(getSettingsFile(), "VolumeFX", 0.5f);
    if (setSettingsFloat("VolumeFX", volume) &&
        getConfigFloat(getSettingsFile(), "VolumeFX", -1.0f) != volume)
        fail("VolumeFX does not read back as written");
    const bool configured = getConfigBool("FullScreen", CONFIG_FILE, true);
    const bool fullScreen = !getConfigBool("FullScreen", getSettingsFile(), configured);
    if (setSettingsBool("FullScreen", fullScreen) &&
        getConfigBool("FullScreen", getSettingsFile(), !fullScreen) != fullScreen)
        fail("FullScreen does not read back as written");
}

void run(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> files = splitInput(data, size, 2);
    InWorkspace inWorkspace;
    sceneTree();
    putFile("data/config.ini", files[0]);
    const std::string& saveFolder = getSaveFolder();
    if (saveFolder.empty()) std::abort();
    createPath(saveFolder);
    putFile(saveFolder.substr(workspace().size() + 1) + "settings.ini", files[1]);
    setSettingsFile(saveFolder + "settings.ini");

    checkRanges();
    {
        ResourceManager resources;
        resources.setup();
        keep(static_cast<std::size_t>(resources.getVaultSize("common.dat")));
    }
    {
        ClockedGameScene scene;
        scene.sendEvent("scene_solved");
        for (int step = 0; step < 4; ++step) scene.advance(2.0f);
    }
    // The false-click limits and penalty are the scene's, not its objects':
    // a bare scene with a background and the penalty's nodes takes them.
    putHiddenObjectFiles(
        "<HiddenObjectScene vaultId='boathouse.dat' rapidClicking='1'/>", "<HOSceneSprites/>",
        "<Scene vault='boathouse.dat'><Sprite name='Background' resource='BACKGROUND'/>"
        "<Tooltip name='rapidClickingWarningTooltip' type='hint' textId='NONE'/>"
        "<Sprite name='rapidClickingProtectionEffect' resource='BOX' visible='0'/>"
        "</Scene>");
    playFalseClicks();
    collectRunGarbage();
    checkSettingsWrittenBack();
}

std::vector<std::string> seeds()
{
    const std::string config =
        "[Config]\nsetlocale=C\nWriteLogs=false\nlocale=eng\nScreen X=800\nScreen Y=600\nColor "
        "Depth=32\n"
        "UseOpenGL=true\nAlign Window Mode=1\nMax "
        "FPS=60\ngamesceneSolvedTimeout=3\nfalseClickTimeLimit=2\n"
        "falseClicksAmountLimit=4\nfalseClickTimePenalty=5\nbgMusicFadePeriod=1.5\n";
    const std::string settings =
        "[Config]\r\nFullScreen=false\r\nCustomCursor=1\r\nVolumeFX=0.25\r\nVolumeMusic=0.75\r\n";
    return {
        config + '\0' + settings,
        "[config]\nscreen x = 100000\nMax "
        "FPS=0\nfalseClicksAmountLimit=-2\nfalseClickTimeLimit=nan\n"
        "gamesceneSolvedTimeout=-1\nlocale=../eng" +
            std::string(1, '\0') + "[CONFIG]\nvolumefx=7\nFullScreen=TRUE\n",
    };
}

}  // namespace

extern const Target kSettingsTarget{"settings", run, seeds};

}  // namespace fuzz
