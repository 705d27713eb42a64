#include "app/SdlApplication.h"

#include "app/log/Log.h"

#include <SDL.h>
#include <X11/Xlib.h>

SdlApplication::SdlApplication()
{
    // The resource loader thread draws into a second OpenGL context, so Xlib
    // must be thread-safe before SDL opens the display.
    XInitThreads();
    m_started = SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_CDROM | SDL_INIT_NOPARACHUTE) != -1;
    if (!m_started) return;
    // A machine without a sound device still runs the game, silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == -1) {
        log_line(WARNING()) << "SDL audio is not available: " << SDL_GetError();
    }
    SDL_WM_SetCaption("Orrelind ", nullptr);
}

SdlApplication::~SdlApplication()
{
    // The Lua state, which a normal run has closed already, closes at exit
    // with its manager, before this runs.
    if (m_started) SDL_Quit();
}
