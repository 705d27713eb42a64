#include "app/Entry.h"

#include "app/Game.h"
#include "app/IniSettings.h"
#include "app/SdlApplication.h"
#include "app/log/Log.h"
#include "platform/CrashReporter.h"
#include "platform/Locale.h"
#include "platform/SingleInstanceLock.h"
#include "platform/X11Window.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const char* const INSTANCE_NAME = "Velto Prod. Orrelind-1";

void applyConfiguredLocale()
{
    const std::string name = getConfigString(CONFIG_FILE, "setlocale", "");
    if (name.empty()) {
        log_line(WARNING()) << "setlocale not defined";
        return;
    }
    const std::string result = platform::setCharacterLocale(name);
    if (result.empty()) {
        log_line(ERROR()) << "setlocale " << name << " failed";
    } else {
        // The locale asked for is what the game runs with: nothing to warn of.
        log_line(DEBUG()) << "setlocale: " << name << ", res = " << result;
    }
}

void logBuildDescription()
{
    const std::string number = getConfigString(VERSION_FILE, "VersionNumber", "[build version not specified]");
    const std::string time = getConfigString(VERSION_FILE, "BuildTime", "[not specified]");
    const std::string date = getConfigString(VERSION_FILE, "BuildDate", "[not specified]");
    const std::string config = getConfigString(VERSION_FILE, "BuildConfig", "[not specified]");
    log_line(DEBUG()) << "Build version = " << number << ", build time = " << time << " " << date
                      << ", configuration=" << config;
}

}  // namespace

int runGame(const SdlApplication& application)
{
    applyConfiguredLocale();

    // The running instance's log must survive a second start, so the check
    // comes before the log file is opened (and truncated).
    platform::SingleInstanceLock instance(INSTANCE_NAME);
    std::string lockError;
    if (!instance.acquire(&lockError)) {
        if (lockError.empty()) {
            std::fprintf(stderr, "Orrelind is already running\n");
            platform::raiseWindow(instance.publishedWindow());
            return 0;
        }
        log_line(WARNING()) << "Single-instance check unavailable: " << lockError;
    }

    if (!platform::installCrashReporter()) {
        log_line(WARNING()) << "Crash reporter not installed: " << std::strerror(errno);
    }

    // Without a log the game still runs; standard error has said why.
    setupLogging();

    if (!getConfigBool("WriteLogs", CONFIG_FILE, false)) log_manager::instance().enable("*", false);

    logBuildDescription();

    if (!application.started()) {
        log_line(ERROR()) << "Can't init SDL: " << SDL_GetError();
        return 1;
    }

    Game* game = Game::getInstance();
    if (!game->init()) return 1;
    if (instance.held()) instance.publishWindow(game->getWindow());

    game->start();
    game->processEvents();
    while (game->isAlive()) {
        game->tick();
        game->processEvents();
    }

    log_line(DEBUG()) << "!Game::getInstance()->isAlive()";
    delete game->shutdown();
    closeLogFile();
    instance.release();
    return 0;
}
