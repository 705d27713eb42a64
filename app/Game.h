#pragma once

#include "app/FrameClock.h"
#include "app/FrameTicker.h"
#include "app/InputEventManager.h"
#include "app/MouseEventHandler.h"
#include "app/RegisteredInstance.h"
#include "engine/Runnable.h"
#include "engine/tarnsel/Lifeline.h"

#include <SDL.h>

#include <memory>
#include <string>

class KrEngine;
class KrFontResource;
class KrImNode;
class KrResourceVault;
class KrSprite;
class AnimationManager;
class SceneManager;
class SoundManager;
class StoryManager;
namespace platform {
class GlxLoaderContext;
}

// Who owns the managers, and how code reaches them. There are two ways:
//
// - What the game owns (the scene, sound, animation and story managers, the
//   engine, the font vault) lives in std::unique_ptr members of Game. A class
//   among them that has a getInstance derives from RegisteredInstance: the
//   object registers itself for getInstance when it is made and unregisters
//   when it is deleted, so getInstance reaches the one alive now, or none.
//   The game itself is reached the same way; the first Game::getInstance
//   makes it, and the program entry deletes it.
// - Services that live as long as the process (ResourceManager, TextManager,
//   LuaManager, ProfileManager, and the blank EmptyScene) are function-local
//   statics of their getInstance: made on first use, destroyed at exit. The
//   LuaManager's Lua state closes earlier, when the scene manager shuts down
//   (LuaManager::destroyInstance); a later getInstance opens a new one. A
//   test that runs another game forgets the profiles in between
//   (ProfileManager::destroyInstance).
//
// Getters return plain pointers and never pass ownership. The log manager
// and the engine's resource factory are made on first use and never
// destroyed, because code running during exit may still use them.
//
// The application: owns the window and everything on it, runs the frame
// tick and the event pump for the main loop, and starts and shuts down the
// game's services in their order.
class Game : public InputEventManager,
             public MouseEventHandler,
             public RegisteredInstance<Game>,
             public tarnsel::Lifeline {
public:
    // The game alive now: the first call makes it unless a game was made
    // before; null once it is deleted, and no later call makes another one.
    static Game* getInstance();
    // Registers the game for getInstance. An owner that runs one game after
    // another (a test) makes each itself and deletes it after its shutdown.
    Game();

    bool init();
    void start();
    // Stops and frees the services; returns the game for the caller to delete.
    Game* shutdown();
    ~Game() override;

    bool isAlive() const { return m_alive; }
    void quit();
    Runnable* getQuitRunner() { return &m_quitRunner; }

    void tick();
    void processEvents();
    // The game paces itself by clock instead of the system's; called before
    // init. Tests use it to run the game at a fixed step.
    void setFrameClock(FrameClock& clock) { m_ticker.setClock(clock); }
    float getFramePeriod() const { return m_ticker.framePeriod(); }
    // Seconds accumulated towards the next update; during an update, the
    // real time since the previous one plus what that one carried over.
    float getDeltaTime() const { return m_ticker.accumulated(); }
    float getCurrentTime() const { return m_ticker.lastTick() * 0.001f; }

    KrEngine* getEngine() const { return m_engine.get(); }
    SoundManager* getSoundManager() const { return m_soundManager.get(); }
    // The scene manager alive now: the game's own, or one a test made.
    SceneManager* getSceneManager() const;
    AnimationManager* getAnimationManager() const { return m_animationManager.get(); }
    StoryManager* getStoryManager() const { return m_storyManager.get(); }
    // Every scene root and the cursor hang under it.
    KrImNode* getRootNode() const { return m_root; }

    int screenWidth() const { return m_screen ? m_screen->w : 0; }
    int screenHeight() const { return m_screen ? m_screen->h : 0; }
    unsigned long getWindow() const { return m_window; }

    float screenToLogicalX(float x) override;
    float screenToLogicalY(float y) override;

    bool onMouseMove(float x, float y, const Uint8* keys) override;

    bool getFullscreen();
    void setFullscreen(bool value);
    bool getCustomCursor();
    void setCustomCursor(bool value);

    // Makes node the mouse cursor (null: the default cursor) and returns the
    // previous one. With movePointer the system pointer jumps to the new
    // cursor's hot spot. A cursor node that leaves the tree (deleted with
    // its scene, say) gives way to the default cursor.
    KrImNode* setCursor(KrImNode* node, bool movePointer);
    KrImNode* getCursor();
    KrSprite* getDefaultCursor() const { return m_defaultCursor; }
    void setCursorHidden(bool hidden);

    // The font of that name from the font vault; an unknown name gives the
    // vault's first font, with a warning.
    KrFontResource* getFontResource(const std::string& name);

    void setOpenOnExit(const std::string& target) { m_exitTarget = target; }

    // Ends the game when run; scripts get the game's own one.
    class QuitRunner : public Runnable {
    public:
        void run() override;
    };

private:
    bool initVideo();
    bool initEngine();
    void drawEngine();
    void placeWindow(int width, int height);
    std::string localeFolder();
    void loadFonts();
    bool loadCommonVault();
    void makeLoaderContext();
    void createDefaultCursor();
    void selectCursor(KrImNode* node);
    void dropLostCursor();
    void handleActivation(const SDL_ActiveEvent& event);

    SDL_Surface* m_screen = nullptr;
    std::unique_ptr<KrEngine> m_engine;
    KrImNode* m_root = nullptr;
    KrImNode* m_cursor = nullptr;
    // Watches m_cursor, and nothing else, as its dependent: the tree drops
    // that link when the cursor node leaves it or is deleted, so a watch
    // without a link tells that m_cursor must not be touched any more.
    std::unique_ptr<KrImNode> m_cursorWatch;
    // For the log, once the node may be gone.
    std::string m_cursorName;
    KrSprite* m_defaultCursor = nullptr;
    float m_hotSpotX = 0.0f;
    float m_hotSpotY = 0.0f;
    std::unique_ptr<KrResourceVault> m_fonts;
    // The resource manager owns it.
    KrResourceVault* m_commonVault = nullptr;
    // The loader thread's OpenGL context, sharing textures with the window's.
    std::unique_ptr<platform::GlxLoaderContext> m_loaderContext;
    // Deleted in the reverse order: the stories and the scenes go before the
    // engine whose tree holds their nodes.
    std::unique_ptr<SceneManager> m_sceneManager;
    std::unique_ptr<SoundManager> m_soundManager;
    std::unique_ptr<AnimationManager> m_animationManager;
    std::unique_ptr<StoryManager> m_storyManager;
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    bool m_alive = false;
    bool m_quitRequested = false;
    bool m_inactive = false;
    // Something on screen may have changed since the last draw.
    bool m_drawPending = true;
    FrameClock m_clock;
    FrameTicker m_ticker{m_clock};
    QuitRunner m_quitRunner;
    unsigned long m_window = 0;
    float m_scaleX = -1.0f;
    float m_scaleY = -1.0f;
    std::string m_exitTarget;
    bool m_customCursor = true;
    bool m_forcedFullScreen = false;
};
