#include "app/Game.h"

#include "app/IniSettings.h"
#include "app/LuaManager.h"
#include "scenes/AnimationManager.h"
#include "scenes/LoadingScreen.h"
#include "scenes/SceneManager.h"
#include "scenes/StoryManager.h"
#include "app/ResourceManager.h"
#include "app/SoundManager.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/nodes/KrSprite.h"
#include "engine/tarnsel/Random.h"
#include "platform/Clock.h"
#include "platform/GlxLoaderContext.h"
#include "platform/Shell.h"
#include "platform/X11Window.h"

#include <limits>

namespace {

bool s_made = false;

// Updates a second ("Max FPS"), at most 1000. A rate of none or fewer means
// nothing: taken as one frame a second, the game would crawl, so the default
// stands in.
int configuredFrameRate()
{
    const int defaultRate = 25;
    const int rate =
        getConfigIntInRange("Max FPS", defaultRate, std::numeric_limits<int>::min(), 1000);
    if (rate > 0) return rate;
    log_line(WARNING()) << "Config: <Max FPS> = " << rate << " is no frame rate, using "
                        << defaultRate;
    return defaultRate;
}

}  // namespace

Game* Game::getInstance()
{
    // Once the game is deleted it is gone for good: a late caller gets null
    // instead of a second, uninitialised game. The game registers itself; the
    // program entry owns and deletes it.
    if (!s_made) new Game();
    return registered();
}

Game::Game() : m_cursorWatch(std::make_unique<KrImNode>())
{
    s_made = true;
}

Game::~Game() = default;

SceneManager* Game::getSceneManager() const
{
    return SceneManager::getInstance();
}

void Game::QuitRunner::run()
{
    if (Game* game = Game::getInstance()) game->quit();
}

void Game::quit()
{
    m_alive = false;
    log_line(DEBUG()) << "alive = false";
}

bool Game::init()
{
    // Without a text table every text shows its id.
    TextManager::getInstance()->load(localeFolder() + "text.dat");
    SDL_WM_SetCaption(TextManager::getInstance()->getText("APP.CAPTION").c_str(), nullptr);

    // The system cursor stays hidden while the game draws its own.
    SDL_ShowCursor(m_customCursor ? SDL_DISABLE : SDL_ENABLE);

    const std::string& saveFolder = getSaveFolder();
    if (!saveFolder.empty()) {
        createPath(saveFolder);
        setSettingsFile(saveFolder + "settings.ini");
    }

    // A window as large as the desktop cannot be shown windowed: full screen
    // is forced for this run, without touching the player's own choice.
    const int width = getConfigIntInRange("Screen X", 800, 320, 16384);
    const int height = getConfigIntInRange("Screen Y", 600, 240, 16384);
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info && info->current_w > 0 && info->current_h > 0 &&
        (info->current_w <= width || info->current_h <= height)) {
        m_forcedFullScreen = true;
        log_line(DEBUG()) << "Game::init - desktop " << info->current_w << "x" << info->current_h
                          << " is not larger than " << width << "x" << height
                          << ", full screen is forced";
    }

    setCustomCursor(getCustomCursor());

    m_sceneManager = std::make_unique<SceneManager>();
    m_soundManager = std::make_unique<SoundManager>();
    m_animationManager = std::make_unique<AnimationManager>();
    m_storyManager = std::make_unique<StoryManager>();
    // Without sound the game runs silent.
    m_soundManager->init();

    // Creating the manager runs the start-up script and its init.
    LuaManager::getInstance();

    if (!initVideo()) return false;
    if (!initEngine()) return false;

    SDL_WarpMouse(0, 0);
    tarnsel::seedRandom(platform::monotonicMs());
    loadFonts();

    m_ticker.start(1.0f / static_cast<float>(configuredFrameRate()));

    ResourceManager::getInstance()->setup();

    m_sceneManager->loadSceneVaults("LoadingScreen");
    m_sceneManager->initNewScene(new LoadingScreen("LoadingScreen"));

    if (loadCommonVault()) createDefaultCursor();

    addMouseHandler(this);
    return true;
}

void Game::start()
{
    m_alive = true;
    m_storyManager->init();
    m_storyManager->load();
    m_sceneManager->clearActiveScenes();
    tick();
    LuaManager::getInstance()->call("start");
}

Game* Game::shutdown()
{
    platform::hideGameWindow();
    if (m_soundManager) m_soundManager->mute();

    if (!m_exitTarget.empty()) {
        std::string error;
        if (!platform::openWithShell(m_exitTarget, &error)) {
            log_line(ERROR()) << "Game::shutdown() can't ShellExecute (open) " << m_exitTarget
                              << " (error = " << error << ")";
        }
    }

    ResourceManager::getInstance()->stopAndWait();
    // Saves and releases the scenes, then closes the Lua state: no Lua
    // function may run after this.
    if (m_sceneManager) m_sceneManager->shutdown();
    if (m_storyManager) m_storyManager->save();
    if (m_animationManager) m_animationManager->clear();

    removeMouseHandler(this);
    if (m_defaultCursor) {
        m_engine->Tree()->DeleteNode(m_defaultCursor);
        m_defaultCursor = nullptr;
    }
    m_cursor = nullptr;
    ResourceManager::getInstance()->unloadAll();
    m_commonVault = nullptr;
    m_fonts.reset();
    // The tree deletes the root node with every other node.
    m_engine.reset();
    m_root = nullptr;
    ResourceManager::getInstance()->setLoaderContext(nullptr);
    m_loaderContext.reset();
    // SDL owns the screen surface and frees it when it quits.
    m_screen = nullptr;

    if (m_soundManager) {
        m_soundManager->shutdown();
        m_soundManager.reset();
    }
    return this;
}

float Game::screenToLogicalX(float x)
{
    const float scaled = m_scaleX > 0.0f ? x / m_scaleX : x;
    return m_root ? scaled - m_root->X(0) : scaled;
}

float Game::screenToLogicalY(float y)
{
    const float scaled = m_scaleY > 0.0f ? y / m_scaleY : y;
    return m_root ? scaled - m_root->Y(0) : scaled;
}

bool Game::onMouseMove(float x, float y, const Uint8*)
{
    dropLostCursor();
    if (m_cursor) m_cursor->SetPos(x - m_hotSpotX, y - m_hotSpotY, KR_ALL_WINDOWS);
    m_mouseX = x;
    m_mouseY = y;
    return false;
}
