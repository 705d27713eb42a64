#include "scriptapi/ScriptApi.h"

#include "app/Game.h"
#include "app/SoundManager.h"

#include <luabind/luabind.hpp>

#include <string>

namespace {

// The globals reach the game's sound manager without the global `game`;
// before the game has one (or after it shut down) they do nothing.
SoundManager* soundManager()
{
    Game* game = Game::getInstance();
    return game ? game->getSoundManager() : nullptr;
}

void setBgMusic(const std::string& name)
{
    if (SoundManager* sound = soundManager()) sound->setBgMusic(name);
}

void setVolumeFx(float volume)
{
    if (SoundManager* sound = soundManager()) sound->setVolumeFx(volume);
}

void setVolumeMusic(float volume)
{
    if (SoundManager* sound = soundManager()) sound->setVolumeMusic(volume);
}

float getVolumeFx()
{
    SoundManager* sound = soundManager();
    return sound ? sound->getVolumeFx() : 0.0f;
}

float getVolumeMusic()
{
    SoundManager* sound = soundManager();
    return sound ? sound->getVolumeMusic() : 0.0f;
}

}  // namespace

luabind::scope registerGameBindings()
{
    return luabind::def("setBgMusic", &setBgMusic),
           luabind::def("setVolumeFx", &setVolumeFx),
           luabind::def("setVolumeMusic", &setVolumeMusic),
           luabind::def("getVolumeFx", &getVolumeFx),
           luabind::def("getVolumeMusic", &getVolumeMusic);
}
