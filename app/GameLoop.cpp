#include "app/Game.h"

#include "app/SoundManager.h"
#include "scenes/SceneManager.h"
#include "app/log/Log.h"
#include "engine/KrEngine.h"
#include "engine/widgets/KrEventManager.h"

#include <string>

namespace {

std::string appStateText(Uint8 state)
{
    std::string text;
    if (state & SDL_APPMOUSEFOCUS) text += " SDL_APPMOUSEFOCUS ";
    if (state & SDL_APPINPUTFOCUS) text += " SDL_APPINPUTFOCUS ";
    if (state & SDL_APPACTIVE) text += " SDL_APPACTIVE ";
    return text;
}

}  // namespace

void Game::tick()
{
    if (!m_alive) return;
    if (m_quitRequested) {
        quit();
        return;
    }
    if (m_inactive) {
        m_ticker.idle();
        return;
    }
    const float step = m_ticker.tick();
    if (step > 0.0f) {
        if (m_soundManager) m_soundManager->update(step);
        if (m_sceneManager) m_sceneManager->update(step);
        m_ticker.consume();
        m_drawPending = true;
    }
    // The update may have deleted the scene whose node was the cursor.
    dropLostCursor();
    // A tick that only waited would draw the picture already on screen.
    if (m_drawPending) drawEngine();
}

void Game::drawEngine()
{
    m_drawPending = false;
    if (m_engine) m_engine->Draw();
}

void Game::processEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        KrEventManager* widgets = KrEventManager::GetInstance();
        const bool taken = widgets && widgets->HandleEvent(event, m_engine.get());
        switch (event.type) {
        case SDL_ACTIVEEVENT:
            handleActivation(event.active);
            break;
        case SDL_KEYDOWN: {
            const Uint8* keys = SDL_GetKeyState(nullptr);
            if (event.key.keysym.sym == SDLK_F4 && (keys[SDLK_LALT] || keys[SDLK_RALT])) {
                m_quitRequested = true;
            }
            break;
        }
        case SDL_QUIT:
            quit();
            break;
        case SDL_VIDEOEXPOSE:
            drawEngine();
            break;
        case SDL_MOUSEMOTION:
            // The cursor is drawn by the engine.
            m_drawPending = true;
            break;
        default:
            break;
        }
        dispatchEvent(event, taken);
    }
}

void Game::handleActivation(const SDL_ActiveEvent& event)
{
    Uint8 state = SDL_GetAppState();
    const Uint8 bits[] = {SDL_APPMOUSEFOCUS, SDL_APPINPUTFOCUS, SDL_APPACTIVE};
    for (Uint8 bit : bits) {
        if (event.state & bit) state = event.gain ? (state | bit) : (state & ~bit);
    }
    log_line(DEBUG()) << "event.active.state: " << (event.gain ? "ON" : "OFF")
                      << appStateText(event.state);
    log_line(DEBUG()) << "SDL_GetAppState(): " << appStateText(state);

    m_inactive = !((state & SDL_APPINPUTFOCUS) && (state & SDL_APPACTIVE));
    m_drawPending = true;
    if (m_inactive) {
        if (m_soundManager) m_soundManager->mute();
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        if (m_soundManager) m_soundManager->unmute();
        if (m_customCursor) SDL_ShowCursor(SDL_DISABLE);
    }
}
