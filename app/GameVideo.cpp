#include "app/Game.h"

#include "app/IniSettings.h"
#include "app/ResourceManager.h"
#include "app/TextManager.h"
#include "app/log/Log.h"
#include "engine/KrEngine.h"
#include "engine/nodes/KrImNode.h"
#include "engine/nodes/KrNodeTree.h"
#include "engine/resources/KrResourceVault.h"
#include "engine/nodes/KrSprite.h"
#include "platform/GlxLoaderContext.h"
#include "platform/MessageBox.h"
#include "platform/X11Window.h"
#include "scenes/DialogWindow.h"

#include <algorithm>
#include <string>

namespace {

std::string modeName(int width, int height, int bpp, bool fullScreen)
{
    return std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bpp) +
           (fullScreen ? "xFullscreen" : "");
}

void setOpenGLAttributes(int bpp)
{
    // The buffer size asked of GLX is a minimum: 32 bits of depth match no
    // visual on common drivers, and the 2-D engine needs no more than 24.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, std::min(bpp, 24));
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Probes the 800x600x16 fallback modes, full screen first; 0 when none is
// available, else the depth to use.
int probeFallbackMode(Uint32& flags)
{
    flags = SDL_OPENGL | SDL_FULLSCREEN | SDL_HWSURFACE;
    int bpp = SDL_VideoModeOK(800, 600, 16, flags);
    if (bpp == 16) return 16;
    if (bpp != 0) {
        log_line(DEBUG()) << "800x600x16xFullscreen failed with suggest of bpp = " << bpp << ".";
        return bpp;
    }
    log_line(DEBUG()) << "800x600x16xFullscreen failed without any suggests.";
    log_line(DEBUG()) << "Checking 800x600x16xWindowed...";
    flags = SDL_OPENGL | SDL_HWSURFACE;
    bpp = SDL_VideoModeOK(800, 600, 16, flags);
    if (bpp == 16) return 16;
    if (bpp != 0) {
        log_line(DEBUG()) << "800x600x16xWindowed failed with suggest of bpp = " << bpp << ".";
    }
    return bpp;
}

}  // namespace

bool Game::initVideo()
{
    const bool fullScreen = getFullscreen();
    int width = getConfigIntInRange("Screen X", 800, 320, 16384);
    int height = getConfigIntInRange("Screen Y", 600, 240, 16384);
    int bpp = getConfigIntInRange("Color Depth", 32, 8, 32);

    // Both renderers draw through OpenGL here, so every mode asks for it.
    Uint32 flags = SDL_OPENGL | SDL_HWSURFACE;
    if (fullScreen) flags |= SDL_FULLSCREEN;
    setOpenGLAttributes(bpp);

    const std::string name = modeName(width, height, bpp, fullScreen);
    log_line(DEBUG()) << "Checking " << name << "...";
    const int suggested = SDL_VideoModeOK(width, height, bpp, flags);
    if (suggested == bpp) {
        log_line(DEBUG()) << "Checking " << name << " success.";
    } else if (suggested != 0) {
        log_line(DEBUG()) << name << " failed with suggest of bpp = " << suggested << ".";
        bpp = std::max(suggested, 16);
    } else {
        log_line(DEBUG()) << name << " failed without any suggests.";
        log_line(DEBUG()) << "Checking 800x600x16xFullscreen...";
        const std::string warning = "Can't init " + name + ". Trying 800x600...";
        log_line(DEBUG()) << warning;
        platform::showMessageBox("Warning", warning, platform::MessageBoxIcon::Warning);
        width = 800;
        height = 600;
        bpp = probeFallbackMode(flags);
        if (bpp == 0) {
            const std::string error =
                "Can't init any suitable resolution. Probably you should update your video drivers.";
            log_line(DEBUG()) << error;
            platform::showMessageBox("Error", error, platform::MessageBoxIcon::Error);
            return false;
        }
    }

    setOpenGLAttributes(bpp);
    SDL_Surface* screen = SDL_SetVideoMode(width, height, bpp, flags);
    if (!screen) {
        const std::string error = SDL_GetError();
        log_line(ERROR()) << "Could not initialize SDL surface: " << error;
        platform::showMessageBox("Error", error, platform::MessageBoxIcon::Error);
        return false;
    }
    m_screen = screen;
    log_line(DEBUG()) << modeName(width, height, bpp, fullScreen) << " success.";

    m_window = platform::gameWindowId();
    if (m_window == 0) return false;
    makeLoaderContext();

    if (!fullScreen) placeWindow(width, height);

    m_scaleX = m_scaleY = 1.0f;
    return true;
}

void Game::makeLoaderContext()
{
    // A new mode keeps the window's context, and so the one shared with it.
    if (m_loaderContext) return;
    m_loaderContext = platform::GlxLoaderContext::create();
    if (!m_loaderContext) {
        log_line(WARNING()) << "Game::initVideo - no OpenGL context for the resource loader; "
                               "its textures are made when first drawn";
    }
    ResourceManager::getInstance()->setLoaderContext(m_loaderContext.get());
}

bool Game::initEngine()
{
    m_engine = std::make_unique<KrEngine>(m_screen, getConfigBool("UseOpenGL", CONFIG_FILE, false));
    if (!m_engine->initedSuccessFully()) {
        log_line(DEBUG()) << "engine->initedSuccessFully == false!";
        // 0x92: the right single quotation mark of Windows-1252.
        platform::showMessageBox("Error",
                                 "The game can\x92t init DirectX.\n"
                                 "Try to update your video driver or contact tech support.",
                                 platform::MessageBoxIcon::Error);
        m_engine.reset();
        return false;
    }
    m_engine->ResetWindows();
    m_fonts = std::make_unique<KrResourceVault>();

    m_root = new KrImNode();
    m_engine->Tree()->AddNode(nullptr, m_root);
    if (m_scaleX > 0.0f) m_root->SetScale(m_scaleX, m_scaleY, KR_ALL_WINDOWS);
    return true;
}

void Game::placeWindow(int width, int height)
{
    const int mode = getConfigInt("Align Window Mode", 0);
    if (mode == 0) return;
    int screenW = 0;
    int screenH = 0;
    if (!platform::screenSize(screenW, screenH)) return;
    // The window manager adds its frame around the client area; X reports
    // none of it up front, so the placement is of the client area.
    if (mode == 1) {
        platform::moveGameWindow((screenW - width) / 2, (screenH - height) / 2);
    } else {
        platform::moveGameWindow(0, 0);
        platform::resizeGameWindow(width, height);
    }
    platform::raiseGameWindow();
}

bool Game::getFullscreen()
{
    if (m_forcedFullScreen) return true;
    // Until the player chooses, the game's configuration says how a fresh
    // install starts.
    const bool configured = getConfigBool("FullScreen", CONFIG_FILE, true);
    return getConfigBool("FullScreen", getSettingsFile(), configured);
}

void Game::setFullscreen(bool value)
{
    if (m_forcedFullScreen) {
        log_line(WARNING()) << "Game::setFullscreen - windowed mode is not available at this "
                               "screen size";
        DialogWindow::showMessage(
            "InfoWindow", TextManager::getInstance()->getText(
                              "MESSAGES.WINDOWED_NOT_AVAILABLE_AT_SMALL_SCREEN_RESOLUTIONS"));
        return;
    }
    if (value == getFullscreen()) return;
    setSettingsBool("FullScreen", value);
    // Toggling keeps the OpenGL context and every texture in it; setting a
    // new mode is the way back when the window system cannot toggle.
    if (m_screen && SDL_WM_ToggleFullScreen(m_screen)) return;
    initVideo();
}

bool Game::getCustomCursor()
{
    return getConfigBool("CustomCursor", getSettingsFile(), true);
}

void Game::setCustomCursor(bool value)
{
    if (value == m_customCursor) return;
    m_customCursor = value;
    dropLostCursor();
    KrImNode* current = m_cursor ? m_cursor : m_defaultCursor;
    m_cursor = nullptr;
    if (current) selectCursor(current);
    SDL_ShowCursor(m_customCursor ? SDL_DISABLE : SDL_ENABLE);
    setSettingsBool("CustomCursor", value);
}
